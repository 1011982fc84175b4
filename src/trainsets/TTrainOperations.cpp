/*
 * Edits the vehicle list of one trainset: inserting, removing, moving, reskinning, shuffling,
 * turning and copying vehicles. Vehicles linked through the NextTexID and PrevTexID of their
 * catalogue entries form a unit, which stands in reverse order when it is turned. The operations
 * share the trainset pointer, the selected index and the inputs, so the inputs must be set before
 * an operation that reads them. Positions are plain list indexes and go stale after an insertion
 * or removal. Couplings and crew come from TrainRules, and the returned flags tell the caller what
 * to redraw.
 */
#include "TTrainOperations.h"

#include "core/Numbers.h"
#include "core/TRandom.h"
#include "VehicleNaming.h"
#include "formats/EntryText.h"

#include <algorithm>
#include <climits>
#include <functional>

namespace {

// A vehicle without a catalogue entry behaves like one pointing at the placeholder.
int idOf(const TVehicle &v) { return v.Texture ? v.Texture->ID : 0; }
// A missing entry gives -1, which cannot match the 0 that idOf returns for a vehicle without an
// entry.
int nextOf(const TVehicle &v) { return v.Texture ? v.Texture->NextTexID : -1; }
int prevOf(const TVehicle &v) { return v.Texture ? v.Texture->PrevTexID : -1; }
int crewOf(const TVehicle &v) { return v.Texture ? v.Texture->Crew : 0; }
TTyp typOf(const TVehicle &v) { return v.Texture ? v.Texture->Typ : tyUNKNOWN; }

bool isLocomotive(TTyp t) { return t == tyELEKTROWOZ || t == tySPALINOWOZ || t == tyPAROWOZ; }
// Relies on the car types standing together in the enumeration, from tyA to tyZ.
bool isCar(TTyp t) { return t >= tyA && t <= tyZ; }

// The editor marks a turned vehicle with exactly this offset.
bool isTurned(const TVehicle &v) { return v.Dist == -1; }

// The name rule without uniqueness never looks at the scenario.
QString vehicleName(const TVehicle &vehicle)
{
    static const TScenario none;
    return UniqueVehicleName(none, vehicle, false);
}

} // namespace

// Only pointers to data and train are kept, so both must outlive this object; the context is held
// by value.
TTrainOperations::TTrainOperations(const TReadContext &context, const TData &data, TTrain *train, int selVehicle,
                                   TEditorInputs inputs)
    : m_context(context), m_data(&data), m_train(train), m_selVehicle(selVehicle), m_inputs(std::move(inputs))
{
}

// The id is used directly as a position in Textures. An id outside the catalogue gives nullptr,
// which AddingVehicle and AssignTexToVehicle accept as nothing to do.
TTexture *TTrainOperations::entryAt(int id) const
{
    const auto &textures = m_data->Textures;
    return id >= 0 && size_t(id) < textures.size() ? textures[size_t(id)].get() : nullptr;
}

// False without a trainset too, so one call covers both the null check and the range check.
bool TTrainOperations::validIndex(int i) const
{
    return m_train && i >= 0 && i < int(m_train->Vehicles.size());
}

void TTrainOperations::keepSelectionValid()
{
    // An empty or absent trainset gives -1 here, which brings the selection down to "none".
    const int last = m_train ? int(m_train->Vehicles.size()) - 1 : -1;
    while (m_selVehicle > last)
        --m_selVehicle;
}

void TTrainOperations::moveOne(int from, int to)
{
    // Rotating only the range between the two positions shifts the vehicles there by one and keeps
    // their order. With A B C D, moving 0 to 2 gives B C A D, and moving 2 to 0 gives C A B D.
    auto &v = m_train->Vehicles;
    if (from < to)
        std::rotate(v.begin() + from, v.begin() + from + 1, v.begin() + to + 1);
    else if (from > to)
        std::rotate(v.begin() + to, v.begin() + from, v.begin() + from + 1);
}

void TTrainOperations::AssignTexToVehicle(TVehicle &Vehicle, TTexture *Tex, const QString &ModelName)
{
    if (!Tex)
        return;
    int modelID = 0;
    if (!ModelName.isEmpty()) {
        for (size_t i = 0; i < Tex->Models.size(); ++i) {
            if (Tex->Models[i].Mini.compare(ModelName, Qt::CaseInsensitive) == 0) {
                modelID = int(i);
                break;
            }
        }
    }
    Vehicle.ModelID = modelID;
    Vehicle.Dir = Tex->Dir;
    Vehicle.ReplacableSkin = Tex->Plik;
    Vehicle.Texture = Tex;
    Vehicle.TypeChk = Tex->Models.empty() ? QString() : Tex->Models[size_t(modelID)].Model;
    Vehicle.PathName = Tex->Dir;
    // Built last, when the vehicle already carries its new entry, model and skin.
    Vehicle.Name = vehicleName(Vehicle);
    // Overrides the load count that AddingVehicle took from the panel; LoadType stays as it was.
    if (isLocomotive(Tex->Typ))
        Vehicle.Loadquantity = 0;
}

// Inserts one part and then calls itself for the linked parts, each call following the links in
// one direction only. Adding the middle part B of A-B-C at 2 puts B at 2, C at 3, and then A at 2,
// which pushes B to 3 and C to 4. The returned position therefore holds the first part in
// catalogue order.
int TTrainOperations::AddingVehicle(int Position, TTexture *Tex, bool CheckPrev, bool CheckNext)
{
    if (!m_train || !Tex)
        return -1;
    TVehicle vehicle;
    vehicle.MinDist = -1;
    vehicle.MaxDist = 0;
    vehicle.Dist = 0;
    vehicle.Vel = 0;
    vehicle.Settings = QStringLiteral("0");
    // A negative value means no limit of its own; LoadLimit then asks the physics.
    vehicle.MaxLoad = -1;

    const TVehiclePanelValues &panel = m_inputs.Panel;
    vehicle.Sway = LeadingInt(panel.Sway);
    vehicle.Flatness = LeadingInt(panel.Flatness);
    vehicle.FlatnessProb = LeadingInt(panel.FlatnessProb);
    vehicle.FlatnessRand = LeadingInt(panel.FlatnessRand);
    vehicle.Brake = BrakeCode(panel.BrakeItem);
    vehicle.BrakeAdjust = BrakeAdjustCode(panel.BrakeAdjustItem);
    vehicle.BrakeState = BrakeStateCode(panel.BrakeStateItem);
    vehicle.LoadType = panel.LoadType;
    vehicle.Loadquantity = panel.LoadCount;

    TVehicles &vehicles = m_train->Vehicles;
    const int count = int(vehicles.size());
    // Inserting outside the list would corrupt it; the nearest end is meant.
    Position = std::clamp(Position, 0, count);
    vehicles.insert(vehicles.begin() + Position, std::move(vehicle));

    // This reference is valid only until the next insertion, which may reallocate the list. After
    // the recursive calls start, the vehicle has to be reached by index again.
    TVehicle &added = vehicles[size_t(Position)];
    // Must come before the crew is chosen, because DefaultCabOccupancy reads the type from the
    // assigned entry.
    AssignTexToVehicle(added, Tex, m_inputs.ModelName);
    added.CabOccupancy = DefaultCabOccupancy(vehicles, Position);
    // The insertion made two new joints, one in front of the vehicle and one behind it.
    // AutoCoupler ignores a joint that does not exist at either end of the list.
    AutoCoupler(m_context, vehicles, Position - 1);
    AutoCoupler(m_context, vehicles, Position);
    // A lone vehicle has no joint for AutoCoupler to compute, so it gets a basic coupling here.
    if (vehicles.size() == 1 && added.Coupler == 0)
        added.Coupler = cfMechanical + cfBrake;

    // CheckPrev is off for the following part; otherwise it would add this part again and the
    // recursion would not end.
    if (CheckNext && Tex->NextTexID > 0)
        AddingVehicle(Position + 1, entryAt(Tex->NextTexID), false, true);
    if (CheckPrev && Tex->PrevTexID > 0) {
        // The crew sits in the part that comes first; the preceding parts go in front of this one.
        vehicles[size_t(Position)].CabOccupancy = coNobody;
        AddingVehicle(Position, entryAt(Tex->PrevTexID), true, false);
    }
    return Position;
}

TRefresh TTrainOperations::AddVehicle(int Position, TTexture *Tex, bool CheckPrev, bool CheckNext)
{
    if (!Tex)
        Tex = m_inputs.Texture;
    const int at = AddingVehicle(Position, Tex, CheckPrev, CheckNext);
    if (at < 0)
        return rfNone;
    m_selVehicle = at;
    return rfCaption | rfStrip;
}

int TTrainOperations::RemoveVehicles(int Index, const TVehicles *Vehicles)
{
    if (!Vehicles)
        Vehicles = vehicles();
    if (!Vehicles || Index < 0 || Index >= int(Vehicles->size()))
        return 0;
    // The unit is looked up in Vehicles, but the erasing in RemoveVehicle happens in the
    // trainset's own list at the same indexes.
    const QList<int> unit = UnitIndexes(*Vehicles, Index);
    return RemoveVehicle(Index, &unit);
}

int TTrainOperations::RemoveVehicle(int Index, const QList<int> *Indexes)
{
    if (!m_train)
        return 0;
    QList<int> doomed = Indexes ? *Indexes : QList<int>{Index};
    // Erasing from the highest index down keeps the remaining indexes valid: for 1 and 2, erasing
    // 1 first would move the other vehicle to 1.
    std::sort(doomed.begin(), doomed.end(), std::greater<int>());
    // A repeated index would otherwise erase the neighbour that slid into the freed place.
    doomed.erase(std::unique(doomed.begin(), doomed.end()), doomed.end());
    int removed = 0;
    for (int i : doomed) {
        if (!validIndex(i))
            continue;
        m_train->Vehicles.erase(m_train->Vehicles.begin() + i);
        ++removed;
    }
    keepSelectionValid();
    return removed;
}

bool TTrainOperations::RemoveAllTrains(TScenario *SCN)
{
    if (!SCN)
        return false;
    for (const auto &train : SCN->Trains) {
        if (!train)
            return false;
        while (!train->Vehicles.empty())
            train->Vehicles.erase(train->Vehicles.begin());
    }
    // The trainsets themselves remain in the scenario, only without vehicles. With no trainset
    // set, the editing operations return early.
    m_train = nullptr;
    m_selVehicle = -1;
    return true;
}

TRefresh TTrainOperations::MoveVehicle(int From, int To)
{
    const TRefresh refresh = rfCaption | rfStrip;
    if (!validIndex(From)) {
        if (validIndex(To))
            m_selVehicle = To;
        return refresh;
    }
    const TVehicles &v = m_train->Vehicles;
    const int count = int(v.size());
    // A turned unit stands in reverse order, so its links are followed the other way round;
    // walking only forward links would tear it apart.
    const bool turned = isTurned(v[size_t(From)]);
    auto backLink = turned ? prevOf : nextOf; // of the vehicle in front
    auto foreLink = turned ? nextOf : prevOf; // of the vehicle behind
    // From moves to the unit's leftmost position, whichever part was grabbed.
    while (From > 0 && backLink(v[size_t(From - 1)]) == idOf(v[size_t(From)]))
        --From;
    // Counts the parts behind the leftmost one, so the unit covers From to From + n.
    int n = 0;
    if ((turned ? prevOf : nextOf)(v[size_t(From)]) >= 1) {
        while (From + n + 1 < count && foreLink(v[size_t(From + n + 1)]) == idOf(v[size_t(From + n)]))
            ++n;
    }

    // A target inside the unit itself needs no move; moving the parts onto each other would
    // scramble their order.
    const bool inside = To >= From && To <= From + n;
    if (validIndex(To) && !inside) {
        // Moving right, the next part slides into From after each step, so the same move is
        // repeated and the unit's last part ends at To: A1 A2 X Y with From 0 and To 3 becomes A2
        // X Y A1, then X Y A1 A2. Moving left, both positions advance and the first part lands at
        // To.
        if (From < To) {
            for (int k = 0; k <= n; ++k)
                moveOne(From, To);
        } else {
            for (int k = 0; k <= n; ++k)
                moveOne(From + k, To + k);
        }
    }
    if (validIndex(To))
        m_selVehicle = To;
    return refresh;
}

int TTrainOperations::UnitStart(int I) const
{
    if (!validIndex(I))
        return I;
    const TVehicles &v = m_train->Vehicles;
    // A forward unit has its first catalogue part at the left. A turned one, standing as C B A,
    // has it at the right, so from B at 1 the walk goes to 2.
    if (!isTurned(v[size_t(I)])) {
        while (I > 0 && nextOf(v[size_t(I - 1)]) == idOf(v[size_t(I)]))
            --I;
    } else {
        while (I + 1 < int(v.size()) && nextOf(v[size_t(I + 1)]) == idOf(v[size_t(I)]))
            ++I;
    }
    return I;
}

int TTrainOperations::ReskinFollowers(TTexture *F, int s)
{
    if (!validIndex(s) || !F)
        return 0;
    TVehicles &v = m_train->Vehicles;
    // The following catalogue parts of a turned unit stand to the left of its start.
    const int step = isTurned(v[size_t(s)]) ? -1 : 1;
    TTexture *current = F;
    int n = 0;
    for (int pos = s + step; pos >= 0 && pos < int(v.size()); pos += step) {
        // A vehicle without a previous link begins another unit or stands alone, so the new livery
        // must not spill into it. A three-part livery over a two-part unit thus changes one
        // follower, and its third part goes unused.
        if (prevOf(v[size_t(pos)]) < 0 || current->NextTexID <= 0)
            break;
        TTexture *next = entryAt(current->NextTexID);
        if (!next)
            break;
        AssignTexToVehicle(v[size_t(pos)], next, m_inputs.ModelName);
        current = next;
        ++n;
    }
    return n;
}

TRefresh TTrainOperations::ReplaceUnit(TTexture *T, int I)
{
    if (!T || !validIndex(I))
        return rfNone;
    // The new vehicle goes where the old unit began in the trainset, also for a turned unit
    // whose first catalogue part stands at its far end.
    const QList<int> unit = UnitIndexes(m_train->Vehicles, I);
    // Taken before the removal, while the indexes still fit the list. If the unit stood at the
    // end, start then equals the new size and the insertion appends.
    const int start = *std::min_element(unit.begin(), unit.end());
    RemoveVehicles(I, nullptr);
    return AddVehicle(start, T, true, true);
}

TRefresh TTrainOperations::ReskinFromCatalogue()
{
    TTexture *T = m_inputs.Texture;
    if (!T || !validIndex(m_selVehicle))
        return rfNone;
    TVehicles &v = m_train->Vehicles;
    // Reskinning in place keeps the brakes, crew and load type, while replacing the unit takes
    // brakes and load from the panel again.
    if (crewOf(v[size_t(m_selVehicle)]) != T->Crew)
        return ReplaceUnit(T, m_selVehicle);
    const int s = UnitStart(m_selVehicle);
    // The chosen entry may be a later part of its unit; starting from its first part keeps livery
    // parts and vehicles in step.
    TTexture *F = entryAt(T->FirstIndex(m_data->Textures));
    if (!F)
        F = T;
    AssignTexToVehicle(v[size_t(s)], F, m_inputs.ModelName);
    const int n = ReskinFollowers(F, s);
    return (n > 0 ? rfStrip : rfVehicleImage) | rfCaption | rfSummary;
}

TRefresh TTrainOperations::AutoCouplerAll()
{
    if (!m_train)
        return rfNone;
    // The last vehicle has no neighbour behind it, so AutoCoupler leaves its Coupler as it is.
    for (int i = 0; i < int(m_train->Vehicles.size()); ++i)
        AutoCoupler(m_context, m_train->Vehicles, i);
    return rfCoupler;
}

TRefresh TTrainOperations::ShuffleWagons()
{
    if (!m_train || m_selVehicle < 0 || m_selVehicle >= int(m_train->Vehicles.size()) - 1)
        return rfNone;
    TVehicles &v = m_train->Vehicles;
    // Any part of a multi-part car stays where it is: swapping one part away would split the unit.
    QList<int> candidates;
    for (int i = m_selVehicle; i < int(v.size()); ++i)
        if (isCar(typOf(v[size_t(i)])) && nextOf(v[size_t(i)]) < 0 && prevOf(v[size_t(i)]) < 0)
            candidates << i;
    const int c = int(candidates.size());
    TRandom &random = TRandom::instance();
    // Makes as many random swaps as there are candidates, and a pair may name the same place
    // twice. Without candidates the loop does not run, so no number is drawn from an empty range.
    for (int k = 0; k < c; ++k) {
        const int a = candidates[random.Next(c)];
        const int b = candidates[random.Next(c)];
        std::swap(v[size_t(a)], v[size_t(b)]);
    }
    // AutoCouplerAll does real work inside this expression: the swaps carried each Coupler along
    // to a new neighbour.
    return rfCaption | rfStrip | AutoCouplerAll();
}

TRefresh TTrainOperations::TurnWagonsRandomly()
{
    if (!m_train || m_selVehicle < 0 || m_selVehicle >= int(m_train->Vehicles.size()) - 1)
        return rfNone;
    TVehicles &v = m_train->Vehicles;
    // Collected before any turning. Turning A B C leaves C B A, so a loop testing as it goes would
    // meet A again at the far end and could turn the unit back. Testing for no previous link gives
    // each unit a single toss, and a unit whose first part stands before the selection is left
    // alone.
    QList<int> candidates;
    for (int i = m_selVehicle; i < int(v.size()); ++i)
        if (prevOf(v[size_t(i)]) < 0)
            candidates << i;
    for (int i : candidates)
        if (CoinToss())
            TurnUnit(m_context, v, i);
    return rfCaption | rfStrip | AutoCouplerAll();
}

TRefresh TTrainOperations::AppendVehicles(const TVehicles &Source)
{
    if (!m_train)
        return rfNone;
    // A copy first: the source may be this very trainset's list.
    const TVehicles source = Source;
    for (const TVehicle &vehicle : source) {
        TVehicle copy;
        vehicle.AssignTo(copy);
        copy.Name = vehicleName(copy);
        m_train->Vehicles.push_back(std::move(copy));
    }
    // The first vehicle of the whole trainset is selected, even when the new ones were added
    // behind others.
    m_selVehicle = m_train->Vehicles.empty() ? -1 : 0;
    return rfCaption | rfStrip;
}

TRefresh TTrainOperations::ReplaceVehicles(const TVehicles &Source)
{
    if (!m_train)
        return rfNone;
    // Clearing first would empty the source too when it is this trainset's own list.
    const TVehicles source = Source;
    m_train->Vehicles.clear();
    return AppendVehicles(source);
}

QString TTrainOperations::TrainText(TTrain &Train)
{
    QString name = Train.TrainName;
    // Blanks separate the fields of the trainset line, so "Ex 123" is written as "Ex_123". Only
    // the local copy of the name changes.
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    if (name.isEmpty())
        name = QStringLiteral("none");
    if (Train.Track.isEmpty())
        Train.Track = QStringLiteral("none");
    const QLatin1String crlf("\r\n");
    QString text = QLatin1String("trainset ") + name + u' ' + Train.Track + u' ' + Numbers::FloatToStr(Train.Dist)
                   + u' ' + Numbers::FloatToStr(Train.Vel) + crlf;
    for (const QString &line : TrainToText(Train.Vehicles))
        text += line + crlf;
    text += QLatin1String("endtrainset");
    return text;
}

int TTrainOperations::LeadingInt(const QString &text)
{
    int i = 0;
    const int n = int(text.size());
    while (i < n && text[i].unicode() <= ' ')
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    qint64 value = 0;
    // Capping at INT_MAX + 1 keeps a long run of digits from overflowing, yet still lets a
    // negative number reach INT_MIN. "99999999999" ends as 2147483647, " -7px" as -7 and "12.5" as
    // 12.
    for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = std::min<qint64>(value * 10 + (text[i].unicode() - '0'), qint64(INT_MAX) + 1);
    if (negative)
        return int(-value);
    return int(std::min<qint64>(value, INT_MAX));
}
