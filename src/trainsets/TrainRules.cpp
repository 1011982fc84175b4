/*
 * Holds the rules for vehicles standing in a trainset: which couplings fit, how a unit is turned,
 * where a drop is accepted, who gets the crew, what counts as mass and load, and how captions and
 * brake codes are formed. The functions work on the lists passed to them and keep no state of
 * their own besides fixed tables. A vehicle's Coupler describes the joint to the vehicle behind
 * it, so any change of order or orientation calls for AutoCoupler again. Physics data may be
 * absent, and each rule has its own fallback for that.
 */
#include "TrainRules.h"

#include "core/TRandom.h"

#include <algorithm>
#include <stdexcept>

namespace {

// A vehicle that never got a catalogue entry behaves like one pointing at the placeholder.
TTyp typOf(const TVehicle &v) { return v.Texture ? v.Texture->Typ : tyUNKNOWN; }
int idOf(const TVehicle &v) { return v.Texture ? v.Texture->ID : 0; }
int nextOf(const TVehicle &v) { return v.Texture ? v.Texture->NextTexID : -1; }
int prevOf(const TVehicle &v) { return v.Texture ? v.Texture->PrevTexID : -1; }

bool isLocomotive(TTyp t) { return t == tyELEKTROWOZ || t == tySPALINOWOZ || t == tyPAROWOZ; }

// The coupling rules treat every negative offset as turned.
bool facesForward(const TVehicle &v) { return v.Dist >= 0; }

// Only a single flag can be a member of a flag set.
bool inFlagSet(int flag, int value)
{
    // A power of two shares no bit with its predecessor: 4 & 3 is 0, while 6 & 5 is 4, so 6 is
    // refused. The upper bound matches the highest flag FlagSet knows.
    const bool single = flag > 0 && flag <= 128 && (flag & (flag - 1)) == 0;
    return single && (FlagSet(value) & flag) != 0;
}

void logPhysicsFault(const TReadContext &context, const TVehicle &v, const char *what)
{
    // The model's name cannot be read when the model index itself is broken; the vehicle's
    // model name as written in the scenario points at the same physics file.
    QString model = v.TypeChk;
    context.LogAdd(context.LabelStr(LOG_CHECK_VALUE_FAULT) + QLatin1String(what)
                + context.LabelStr(LOG_CHECK_PHYSICS_FILE) + QLatin1Char(' ') + model);
}

QString modelMini(const TVehicle &v)
{
    const TModel *m = v.Model();
    return m ? m->Mini : QString();
}

// Items of a physics' accepted loads: split at commas and blanks, a double-quoted item whole.
QStringList loadItems(const QString &text)
{
    QStringList items;
    const int n = int(text.size());
    int i = 0;
    // Tabs, line breaks and other control characters count as blanks here.
    auto isSeparator = [](QChar c) { return c == QLatin1Char(',') || c.unicode() <= ' '; };
    while (i < n) {
        while (i < n && isSeparator(text[i]))
            ++i;
        if (i >= n)
            break;
        QString item;
        if (text[i] == QLatin1Char('"')) {
            ++i;
            while (i < n) {
                if (text[i] == QLatin1Char('"')) {
                    // Inside quotes a doubled quote stands for one quote character and does not
                    // end the item. An item whose closing quote is missing runs to the end of the
                    // text.
                    if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                        item += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i++];
            }
        } else {
            while (i < n && !isSeparator(text[i]))
                item += text[i++];
        }
        if (!item.isEmpty())
            items << item;
    }
    return items;
}

const QStringList &brakeCaptions()
{
    static const QStringList captions = {
        QStringLiteral("Brak"),
        QStringLiteral("G - nastawa towarowa"),
        QStringLiteral("P - nastawa pasażerska"),
        QStringLiteral("R - nastawa pospieszna"),
        QStringLiteral("R + magn. ham. szynowy"),
        QStringLiteral("Q - bez powietrza"),
    };
    return captions;
}

const QStringList &brakeStateCaptions()
{
    static const QStringList captions = {
        QStringLiteral("N - hamulec włączony"),
        QStringLiteral("0 - wyłączony, odluźniony"),
        QStringLiteral("1 - wył., odl. z 10% szansą"),
    };
    return captions;
}

const QStringList &brakeAdjustCaptions()
{
    static const QStringList captions = {
        QStringLiteral("N - nastawienie neutralne"),
        QStringLiteral("T - próżny"),
        QStringLiteral("H - ładowny I"),
        QStringLiteral("F - ładowny II"),
    };
    return captions;
}

// Each code belongs to the caption at the same position, so captions and codes must be extended or
// reordered together: item 4, the rail brake, is "M". The first code of each table is empty.
const QStringList brakeCodes = {QString(), QStringLiteral("G"), QStringLiteral("P"),
                                QStringLiteral("R"), QStringLiteral("M"), QStringLiteral("Q")};
const QStringList brakeStateCodes = {QString(), QStringLiteral("0"), QStringLiteral("1")};
const QStringList brakeAdjustCodes = {QString(), QStringLiteral("T"), QStringLiteral("H"), QStringLiteral("F")};

QString codeAt(const QStringList &codes, int item)
{
    // A box without a selection passes -1 and gets the same empty code as item 0.
    return item >= 0 && item < codes.size() ? codes[item] : QString();
}

// Finds the item for a stored code, comparing case exactly. With neutralN, "N" means item 0 like
// an empty code. An unknown code gives -1, no selection.
int itemOf(const QStringList &codes, const QString &code, bool neutralN)
{
    if (code.isEmpty() || (neutralN && code == QLatin1String("N")))
        return 0;
    for (int i = 1; i < codes.size(); ++i)
        if (codes[i] == code)
            return i;
    return -1;
}

} // namespace

int AllowedFlagOf(const TReadContext &context, const TVehicle &vehicle, bool Front)
{
    try {
        // Looking up the physics can throw out_of_range when the vehicle's model index is broken;
        // the handler logs it and allows no flag, so AutoCoupler leaves that joint uncoupled.
        const TPhysics *fiz = vehicle.Fiz();
        if (!fiz)
            return cfMechanical + cfBrake;
        // The front of a forward vehicle is end A, and so is the rear of a turned one. For Front
        // false and Dist -1 both sides are false, so A is chosen.
        const bool endA = Front == facesForward(vehicle);
        return endA ? fiz->AllowedFlagA : fiz->AllowedFlagB;
    } catch (const std::out_of_range &) {
        logPhysicsFault(context, vehicle, " AllowedFlag. ");
        return 0;
    }
}

QString ControlTypeOf(const TReadContext &context, const TVehicle &vehicle, bool Front)
{
    try {
        const TPhysics *fiz = vehicle.Fiz();
        // Two vehicles without physics both give an empty type and so compare as equal.
        if (!fiz)
            return QString();
        const bool endA = Front == facesForward(vehicle);
        return endA ? fiz->ControlTypeA : fiz->ControlTypeB;
    } catch (const std::out_of_range &) {
        logPhysicsFault(context, vehicle, " ControlType. ");
        return QString();
    }
}

int FlagSet(int value)
{
    int result = 0;
    // Takes flags from 128 downwards as long as they fit. Values from 0 to 255 come back
    // unchanged, negative ones give 0, and larger ones give all eight flags: 300 leaves 45 after
    // the last step and returns 255.
    for (int flag = 128; flag >= 1; flag /= 2) {
        if (value >= flag) {
            result |= flag;
            value -= flag;
        }
    }
    return result;
}

int CommonFlags(int a, int b) { return FlagSet(a) & FlagSet(b); }

void AutoCoupler(const TReadContext &context, TVehicles &vehicles, int I)
{
    if (I < 0 || I >= int(vehicles.size()) - 1)
        return;
    // The joint lies between the rear of this vehicle and the front of the next, hence the
    // different Front arguments.
    const int a = AllowedFlagOf(context, vehicles[I], false);
    const QString ca = ControlTypeOf(context, vehicles[I], false);
    const int b = AllowedFlagOf(context, vehicles[I + 1], true);
    const QString cb = ControlTypeOf(context, vehicles[I + 1], true);
    int coupler = CommonFlags(a, b);
    // A control coupling needs the same control type on both sides; the other common flags stay.
    if ((FlagSet(coupler) & cfControl) && ca != cb)
        coupler -= cfControl;
    vehicles[I].Coupler = coupler;
}

bool CouplerChangeAllowed(const TReadContext &context, const TVehicles &vehicles, int I, int Old, int New)
{
    // The difference has to be exactly one flag: going from 3 to 7 gives 4. No change gives 0,
    // which inFlagSet refuses.
    const int added = (New - Old) & 0xFF;
    const TVehicle &vehicle = vehicles.at(I);
    const int a = AllowedFlagOf(context, vehicle, false);
    const QString ca = ControlTypeOf(context, vehicle, false);
    // Behind the last vehicle there is no neighbour to limit the choice, and FlagSet turns 300
    // into all flags. The control type cb stays empty there, so a control coupling passes only if
    // ca is empty as well.
    int b = 300;
    QString cb;
    if (I < int(vehicles.size()) - 1) {
        b = AllowedFlagOf(context, vehicles[I + 1], true);
        cb = ControlTypeOf(context, vehicles[I + 1], true);
    }
    return inFlagSet(added, a) && inFlagSet(added, b)
           && (!(FlagSet(New) & cfControl) || ca == cb);
}

void TurnUnit(const TReadContext &context, TVehicles &vehicles, int I)
{
    QList<int> unit = UnitIndexes(vehicles, I);
    // Only the sign survives a turn: an offset of 5 becomes -1, and turning again gives 0.
    for (int k : unit)
        vehicles[k].Dist = vehicles[k].Dist >= 0 ? -1 : 0;
    // Sorted positions let the swaps mirror the unit in place, so A B C becomes C B A and the
    // vehicles outside it do not move.
    std::sort(unit.begin(), unit.end());
    for (int lo = 0, hi = int(unit.size()) - 1; lo < hi; ++lo, --hi)
        std::swap(vehicles[unit[lo]], vehicles[unit[hi]]);
    // The swaps carried the old couplings along, so the joints behind the unit's vehicles are
    // computed anew. The joint in front of the unit is not touched here; TurnWagonsRandomly covers
    // it with AutoCouplerAll.
    for (int k : unit)
        AutoCoupler(context, vehicles, k);
}

bool CanDropAt(const TVehicles &vehicles, int S, int T)
{
    if (T <= S)
        return true;
    const int count = int(vehicles.size());
    // Dropping further back is refused where the vehicle at T is linked to a neighbour. With a
    // unit at 3 and 4 and a source at 1, T = 3 fails on this test and T = 4 on the last one.
    if (T > 0 && T < count - 1 && nextOf(vehicles[T]) == idOf(vehicles[T + 1]))
        return false;
    // Reached with a negative S; without it the last test would read the vehicle before the first.
    if (T <= 0)
        return true;
    return prevOf(vehicles.at(T)) != idOf(vehicles.at(T - 1));
}

TCabOccupancy DefaultCabOccupancy(const TVehicles &vehicles, int P)
{
    // Types that come after tyEZT in the enumeration get no driver by default.
    if (typOf(vehicles.at(P)) > tyEZT)
        return coNobody;
    // Only vehicles in front of P are searched, so one inserted at the head gets a driver even if
    // a later vehicle has one.
    for (int k = 0; k < P; ++k) {
        const TCabOccupancy c = vehicles[k].CabOccupancy;
        if (c == coHeadDriver || c == coRearDriver)
            return coNobody;
    }
    return coHeadDriver;
}

bool IsDrivable(const TTrain &train)
{
    if (train.Vehicles.empty())
        return false;
    auto driven = [](const TVehicle &v) {
        return v.CabOccupancy == coHeadDriver || v.CabOccupancy == coRearDriver;
    };
    // A driver in the middle of the trainset does not make it drivable.
    return driven(train.Vehicles.front()) || driven(train.Vehicles.back());
}

bool CountsInMass(const TVehicle &vehicle, bool WithDriven)
{
    // TrainSummary relies on this test: it reads the mass through the physics pointer without
    // checking it again.
    if (!vehicle.Fiz())
        return false;
    const TTyp typ = typOf(vehicle);
    // A driven vehicle is left out unless it is a tyEZT or tySZYNOBUS, or the caller asks for
    // driven ones too.
    return vehicle.CabOccupancy == coPassenger || vehicle.CabOccupancy == coNobody
           || typ == tyEZT || typ == tySZYNOBUS || WithDriven;
}

TTrainSummary TrainSummary(const TReadContext &context, const TData &data, const TTrain *train, bool WithDriven)
{
    TTrainSummary summary;
    if (!train)
        return summary;
    for (auto it = train->Vehicles.rbegin(); it != train->Vehicles.rend(); ++it) {
        const TVehicle &v = *it;
        const TPhysics *fiz = v.Fiz();
        if (CountsInMass(v, WithDriven)) {
            summary.Mass += fiz->Mass;
            if (AcceptsLoad(fiz, v.LoadType)) {
                const int k = data.LoadsIndex(v.LoadType);
                // A kind missing from the weight table weighs a tonne a unit.
                const double weight = k >= 0 ? data.Loads[k].Weight : 1000;
                summary.Load += double(v.Loadquantity) * weight;
            } else if (!v.LoadType.isEmpty()) {
                context.LogAdd(v.Name + QLatin1String(" - ") + context.LabelStr(LOG_UNSUPPORTED_LOAD));
            }
        }
        // Length includes driven vehicles whatever WithDriven says.
        if (fiz)
            summary.Length += fiz->Length;
    }
    summary.Count = int(train->Vehicles.size());
    return summary;
}

bool AcceptsLoad(const TPhysics *physics, const QString &LoadName)
{
    if (!physics || LoadName.isEmpty())
        return false;
    // Searches the whole list as one text, ignoring case, so a name that is only part of a listed
    // item is accepted too.
    return physics->LoadAccepted.toUpper().contains(LoadName.toUpper());
}

int LoadLimit(const TVehicle &vehicle)
{
    // Zero is a real limit here; only a negative value, as AddingVehicle sets it, falls back to
    // the physics.
    if (vehicle.MaxLoad >= 0)
        return vehicle.MaxLoad;
    const TPhysics *fiz = vehicle.Fiz();
    if (fiz && fiz->MaxLoad > 0)
        return fiz->MaxLoad;
    return 0;
}

void SetMaxLoads(TVehicles &vehicles)
{
    for (TVehicle &v : vehicles) {
        const TTyp typ = typOf(v);
        // Only vehicles that already name a load are filled, so the amount always has a kind.
        if (typ == tyUNKNOWN || isLocomotive(typ) || v.LoadType.isEmpty())
            continue;
        if (const TPhysics *fiz = v.Fiz())
            v.Loadquantity = fiz->MaxLoad;
    }
}

void CopyLoadForward(TVehicles &vehicles, int I, const QString &LoadName, int Count)
{
    // With I = -1 the copy starts at the first vehicle. Vehicles that do not accept the load keep
    // their own.
    for (int k = std::max(I + 1, 0); k < int(vehicles.size()); ++k) {
        TVehicle &v = vehicles[k];
        if (AcceptsLoad(v.Fiz(), LoadName)) {
            v.LoadType = LoadName;
            v.Loadquantity = Count;
        }
    }
}

void RandomLoads(TVehicles &vehicles)
{
    for (TVehicle &v : vehicles) {
        if (isLocomotive(typOf(v)))
            continue;
        const TPhysics *fiz = v.Fiz();
        if (!fiz)
            continue;
        // Only the kind is drawn; the amount stays. An empty list is skipped, since there is
        // nothing to draw from.
        const QStringList items = loadItems(fiz->LoadAccepted);
        if (!items.isEmpty())
            v.LoadType = items[TRandom::instance().Next(int(items.size()))];
    }
}

QString TrainCaption(const TMessages &messages, const TTrain &train)
{
    if (train.Vehicles.empty()) {
        QString text = messages.LabelStr(CAP_NO_VEHICLES);
        return text.replace(QLatin1String("%s"), train.Track);
    }
    const TVehicle &first = train.Vehicles.front();
    QString caption = typOf(first) > tyEZT ? first.TypeChk : first.Name;
    int n = 1;
    const int count = int(train.Vehicles.size());
    for (int k = 1; k < count; ++k) {
        const TVehicle &prev = train.Vehicles[k - 1];
        const TVehicle &v = train.Vehicles[k];
        // Types before tySZYNOBUS are listed one by one even when they look alike.
        const bool repeat = typOf(v) >= tySZYNOBUS
                            && modelMini(v).compare(modelMini(prev), Qt::CaseInsensitive) == 0;
        if (repeat) {
            ++n;
            // A run that reaches the end has no following vehicle to close it, so its count is
            // written here.
            if (k == count - 1)
                caption += QLatin1Char('(') + QString::number(n) + QLatin1Char(')');
            continue;
        }
        // Closes the previous run before the next name: a locomotive E with wagons W W W X gives
        // "E + W(3) + X".
        if (n > 1) {
            caption += QLatin1Char('(') + QString::number(n) + QLatin1Char(')');
            n = 1;
        }
        caption += QLatin1String(" + ") + (idOf(v) >= 1 ? modelMini(v) : v.TypeChk);
    }
    return caption;
}

QStringList BrakeCaptions() { return brakeCaptions(); }
QStringList BrakeStateCaptions() { return brakeStateCaptions(); }
QStringList BrakeAdjustCaptions() { return brakeAdjustCaptions(); }

QString BrakeCode(int item) { return codeAt(brakeCodes, item); }
QString BrakeStateCode(int item) { return codeAt(brakeStateCodes, item); }
QString BrakeAdjustCode(int item) { return codeAt(brakeAdjustCodes, item); }

// "N" is not a code of this box and gives -1, unlike in the two boxes below.
int BrakeItem(const QString &code) { return itemOf(brakeCodes, code, false); }
int BrakeStateItem(const QString &code) { return itemOf(brakeStateCodes, code, true); }
int BrakeAdjustItem(const QString &code) { return itemOf(brakeAdjustCodes, code, true); }
