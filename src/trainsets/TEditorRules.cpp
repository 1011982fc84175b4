/*
 * Works out editor decisions from the values passed in and changes none of them. The caller
 * describes the selection, a drop or an edit and gets back a position, a set of flags or a small
 * result to carry out. For a drop, AcceptsDrop decides whether it is allowed, and DropEffect then
 * turns the same TDrop into an add or a move without repeating those checks.
 */
#include "TEditorRules.h"

#include "TTrainOperations.h"

namespace {

// Without a texture the id is 0 and both links are -1, so two such vehicles never count as one
// unit.
int idOf(const TVehicle &v) { return v.Texture ? v.Texture->ID : 0; }
int nextOf(const TVehicle &v) { return v.Texture ? v.Texture->NextTexID : -1; }
int prevOf(const TVehicle &v) { return v.Texture ? v.Texture->PrevTexID : -1; }

// A turned earlier part is followed by the part that precedes it in the catalogue.
bool sameUnit(const TVehicle &earlier, const TVehicle &later)
{
    return prevOf(later) == idOf(earlier) || (earlier.Dist < 0 && nextOf(later) == idOf(earlier));
}

} // namespace

namespace TEditorRules {

// b counts the parts from the selected one to the end of its unit. With a unit at positions 1 to 3
// and 1 selected, b grows to 3 and the result is 4. A selection of -1 fails the first test at once
// and gives 0.
int PositionBehindUnit(const TVehicles &vehicles, int SelVehicle)
{
    const int count = int(vehicles.size());
    int b = 1;
    while (SelVehicle + b - 1 >= 0 && SelVehicle + b < count
           && sameUnit(vehicles[size_t(SelVehicle + b - 1)], vehicles[size_t(SelVehicle + b)]))
        ++b;
    return SelVehicle + b;
}

TActionStates ActionStates(const TEditorState &s)
{
    TActionStates a;
    const bool train = s.SelTrain >= 0;
    const bool vehicle = train && s.SelVehicle >= 0 && s.SelVehicle < s.VehicleCount;
    // True only when another vehicle stands behind the selected one: of three vehicles, 0 and 1
    // qualify.
    const bool beforeLast = vehicle && s.SelVehicle < s.VehicleCount - 1;
    a.AddVehicle = s.LiveryChosen && train;
    a.RemoveVehicle = vehicle;
    a.RemoveTrainVisible = train && s.VehicleCount > 0;
    a.CopyCoupler = vehicle && s.SelVehicle > 0;
    a.AutoCoupler = train && s.VehicleCount > 1;
    a.CopyLoad = vehicle && s.SelVehicle > 0;
    a.CopyLoadToAll = beforeLast && !s.LoadType.isEmpty();
    a.SetMaxLoadToAll = vehicle;
    a.RandomLoad = vehicle;
    a.SetNumber = vehicle;
    a.TrainRandomOrder = beforeLast;
    a.TrainRandomTurn = beforeLast;
    a.CopyToClipboardVisible = train && s.VehicleCount > 0;
    a.PasteFromClipboardVisible = s.ClipboardHoldsTrain;
    return a;
}

bool ClipboardHoldsTrainset(const QString &text)
{
    return text.size() >= 101 && text.contains(QLatin1String("dynamic"), Qt::CaseSensitive);
}

TTrainsetsPopup TrainsetsPopup(bool FromStrip, int SelVehicle, int VehicleCount, int ListedTrains)
{
    TTrainsetsPopup p;
    p.Opens = ListedTrains > 0;
    p.RemoveVehicleVisible = FromStrip;
    p.TrainRandomOrderVisible = FromStrip;
    p.TrainScheduleVisible = FromStrip && SelVehicle >= 0 && SelVehicle < VehicleCount - 1;
    return p;
}

QStringList CouplerCaptions()
{
    return {QStringLiteral("Mechanicznie"),     QStringLiteral("Hamulec"),        QStringLiteral("Ukrotnienie"),
            QStringLiteral("Wysokie napięcie"), QStringLiteral("Przejście"),      QStringLiteral("Powietrze 8atm"),
            QStringLiteral("Ogrzewanie"),       QStringLiteral("Blokada")};
}

int CouplerFromTicks(const QList<bool> &ticked)
{
    int value = 0;
    // Ticks on items 0, 1 and 3 give 1 + 2 + 8 = 11; items beyond the eighth are ignored.
    for (int k = 0; k < ticked.size() && k < 8; ++k)
        if (ticked[k])
            value += 1 << k;
    return value;
}

TCouplerEdit EditCoupler(const TReadContext &context, const TVehicles &vehicles, int I, int New, bool CtrlHeld)
{
    const int Old = vehicles[size_t(I)].Coupler;
    if (New <= Old || CtrlHeld || CouplerChangeAllowed(context, vehicles, I, Old, New))
        return {New, false};
    return {Old, true};
}

bool LoadCountEditable(const TVehicle &vehicle)
{
    const TTyp typ = vehicle.Texture ? vehicle.Texture->Typ : tyUNKNOWN;
    // The comparison depends on the order in which TTyp declares its types.
    return typ >= tySZYNOBUS && !vehicle.LoadType.isEmpty();
}

int LoadKindItem(const QStringList &kinds, const QString &LoadType)
{
    // Load kinds are matched ignoring letter case everywhere else (weights, accepted loads), so a
    // scenario's "wegiel" shows as the physics' "Wegiel"; an exact spelling wins when both exist.
    const int exact = int(kinds.indexOf(LoadType));
    if (exact >= 0 || LoadType.isEmpty())
        return exact;
    for (int i = 0; i < kinds.size(); ++i)
        if (kinds[i].compare(LoadType, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int NumberFromAnswer(const QString &answer)
{
    return TTrainOperations::LeadingInt(answer.isEmpty() ? QStringLiteral("0") : answer);
}

bool AcceptsDrop(const TVehicles &vehicles, const TDrop &drop, bool LiveryChosen, int SelTrain)
{
    if (!LiveryChosen)
        return false;
    switch (drop.Target) {
    case dtPicture:
        // The range test comes first, so CanDropAt only gets a target that exists.
        return drop.SourceTag != drop.TargetTag && drop.TargetTag >= 0 && drop.TargetTag < int(vehicles.size())
               && CanDropAt(vehicles, drop.SourceTag, drop.TargetTag);
    case dtFrame:
        return drop.Source == dsMini;
    case dtBackground:
        return drop.Source == dsMini && SelTrain >= 0;
    }
    return false;
}

TDropEffect DropEffect(const TVehicles &vehicles, const TDrop &drop)
{
    switch (drop.Target) {
    case dtPicture:
        // A move names the target vehicle itself; which half was hit plays no part.
        if (drop.Source == dsFrame)
            return {dkMove, drop.SourceTag, drop.TargetTag};
        // Dropped on vehicle 2, the left half inserts at 2 and the right half at 3, behind it.
        return {dkAdd, -1, drop.TargetTag + (drop.RightHalf ? 1 : 0)};
    case dtFrame:
        return {dkAdd, -1, drop.TargetTag + (drop.RightHalf ? 1 : 0)};
    case dtBackground:
        return {dkAdd, -1, int(vehicles.size())};
    }
    return {};
}

} // namespace TEditorRules
