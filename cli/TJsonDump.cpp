/*
 * Turns the program's data records into JSON values, mostly one function per record type, with
 * larger ones built from smaller: a scenario takes its header, configuration, includes, trainsets
 * and vehicles from the functions above it. The functions only read their arguments and keep no
 * state. References between records are written as an ID or index, or as null where there is none.
 * QJsonObject sorts its keys, so the order of insertion does not affect the output.
 */
#include "TJsonDump.h"

#include <cmath>

namespace TJsonDump {

// The null returned for a value that is not finite keeps the key in the object, so a reader finds
// the same set of keys either way.
QJsonValue Number(double value)
{
    // Whole numbers print without a fraction; NaN and infinities have no JSON form.
    if (!std::isfinite(value))
        return QJsonValue();
    return QJsonValue(value);
}

// Hours are not padded but minutes are, and seconds are dropped: 7:05:30 becomes "7:05". An
// invalid time gives an empty string, not null.
QString Time(const QTime &time)
{
    if (!time.isValid())
        return {};
    return QStringLiteral("%1:%2").arg(time.hour()).arg(time.minute(), 2, 10, QLatin1Char('0'));
}

// Maps the address of each physics record to its position in data.Physics, so that Texture() need
// not search the list for every model. The map is valid only as long as that list is neither
// reordered nor changed.
TPhysicsIndexes PhysicsIndexes(const TData &data)
{
    TPhysicsIndexes indexes;
    indexes.reserve(qsizetype(data.Physics.size()));
    for (size_t i = 0; i < data.Physics.size(); ++i)
        indexes.insert(data.Physics[i].get(), int(i));
    return indexes;
}

// The index map has to come from the same data as the texture, since models are matched to physics
// by address.
QJsonObject Texture(const TTexture &t, const TPhysicsIndexes &physics)
{
    QJsonArray models;
    for (const TModel &m : t.Models) {
        // A model without physics and one whose physics is not in the map both get -1, which is
        // written as null. Position 0 is a real index, so the test has to be for less than zero.
        const int fiz = m.Fiz ? physics.value(m.Fiz, -1) : -1;
        models.append(QJsonObject{{QStringLiteral("Model"), m.Model},
                                  {QStringLiteral("Mini"), m.Mini},
                                  {QStringLiteral("MiniD"), m.MiniD},
                                  {QStringLiteral("FizID"), fiz < 0 ? QJsonValue() : QJsonValue(fiz)}});
    }
    return QJsonObject{
        {QStringLiteral("ID"), t.ID},
        {QStringLiteral("Plik"), t.Plik},
        {QStringLiteral("Models"), models},
        {QStringLiteral("Desc"), t.Desc},
        {QStringLiteral("Dir"), t.Dir},
        {QStringLiteral("Typ"), Types::name(t.Typ)},
        {QStringLiteral("Errors"), QJsonArray::fromStringList(t.Errors.names())},
        {QStringLiteral("Version"), t.Version},
        {QStringLiteral("Mark"), t.Mark},
        {QStringLiteral("Owner"), t.Owner},
        {QStringLiteral("Station"), t.Station},
        {QStringLiteral("Revision"), t.Revision},
        {QStringLiteral("Works"), t.Works},
        {QStringLiteral("Author"), t.Author},
        {QStringLiteral("Photos"), t.Photos},
        {QStringLiteral("NextTexID"), t.NextTexID},
        {QStringLiteral("PrevTexID"), t.PrevTexID},
        {QStringLiteral("Crew"), t.Crew},
        {QStringLiteral("Archive"), t.Archive},
    };
}

// The values passed through Number() become null when they are not finite; the others are stored
// directly.
QJsonObject Physics(const TPhysics &p)
{
    return QJsonObject{
        {QStringLiteral("Name"), p.Name},
        {QStringLiteral("Dir"), p.Dir},
        {QStringLiteral("Mass"), Number(p.Mass)},
        {QStringLiteral("VMax"), Number(p.VMax)},
        {QStringLiteral("Length"), Number(p.Length)},
        {QStringLiteral("LoadAccepted"), p.LoadAccepted},
        {QStringLiteral("MaxLoad"), p.MaxLoad},
        {QStringLiteral("AllowedFlagA"), p.AllowedFlagA},
        {QStringLiteral("AllowedFlagB"), p.AllowedFlagB},
        {QStringLiteral("ControlTypeA"), p.ControlTypeA},
        {QStringLiteral("ControlTypeB"), p.ControlTypeB},
    };
}

QJsonObject Load(const TLoad &load)
{
    return QJsonObject{{QStringLiteral("Name"), load.Name}, {QStringLiteral("Weight"), load.Weight}};
}

// Holds the descriptive fields only. Scenario() starts from this object and adds the contents, so
// a key added here appears in both outputs.
QJsonObject ScenarioHeader(const TScenario &s)
{
    return QJsonObject{
        {QStringLiteral("ID"), s.ID},
        {QStringLiteral("Path"), s.Path},
        {QStringLiteral("Name"), s.Name},
        {QStringLiteral("Title"), s.Title},
        {QStringLiteral("Desc"), QJsonArray::fromStringList(s.Desc)},
        {QStringLiteral("Image"), s.Image},
        {QStringLiteral("Files"), QJsonArray::fromStringList(s.Files)},
        {QStringLiteral("Old"), s.Old},
    };
}

// Without withTime the Time key is missing altogether, which a reader can tell from a time that is
// present but empty. StartTime is written in both cases.
QJsonObject Config(const TConfig &c, bool withTime)
{
    QJsonObject o{
        {QStringLiteral("Day"), c.Day},
        {QStringLiteral("Temperature"), Number(c.Temperature)},
        {QStringLiteral("FogStart"), c.FogStart},
        {QStringLiteral("FogEnd"), c.FogEnd},
        {QStringLiteral("Overcast"), Number(c.Overcast)},
        {QStringLiteral("StartTime"), Time(c.StartTime)},
        {QStringLiteral("Other"), c.Other},
    };
    // Only the time of day is taken from this value; its date is not written.
    if (withTime)
        o.insert(QStringLiteral("Time"), Time(c.Time.time()));
    return o;
}

// The kind is written by name rather than by number, so the output does not depend on the order of
// the enumeration.
QJsonObject Include(const TInclude &i)
{
    return QJsonObject{{QStringLiteral("Path"), i.Path},
                       {QStringLiteral("Desc"), i.Desc},
                       {QStringLiteral("Kind"), Types::name(i.Kind)}};
}

// Serves both the vehicles inside a trainset and those standing directly in the scenario, so the
// two lists have the same keys.
QJsonObject Vehicle(const TVehicle &v)
{
    return QJsonObject{
        {QStringLiteral("MinDist"), Number(v.MinDist)},
        {QStringLiteral("MaxDist"), Number(v.MaxDist)},
        {QStringLiteral("Name"), v.Name},
        {QStringLiteral("Dir"), v.Dir},
        {QStringLiteral("ReplacableSkin"), v.ReplacableSkin},
        {QStringLiteral("TypeChk"), v.TypeChk},
        {QStringLiteral("PathName"), v.PathName},
        {QStringLiteral("Dist"), Number(v.Dist)},
        {QStringLiteral("CabOccupancy"), Types::name(v.CabOccupancy)},
        {QStringLiteral("Vel"), Number(v.Vel)},
        {QStringLiteral("Settings"), v.Settings},
        {QStringLiteral("Coupler"), v.Coupler},
        {QStringLiteral("Brake"), v.Brake},
        {QStringLiteral("BrakeState"), v.BrakeState},
        {QStringLiteral("BrakeAdjust"), v.BrakeAdjust},
        {QStringLiteral("Sway"), v.Sway},
        {QStringLiteral("Flatness"), v.Flatness},
        {QStringLiteral("FlatnessRand"), v.FlatnessRand},
        {QStringLiteral("FlatnessProb"), v.FlatnessProb},
        {QStringLiteral("Loadquantity"), v.Loadquantity},
        {QStringLiteral("LoadType"), v.LoadType},
        {QStringLiteral("ThermoDynamic"), v.ThermoDynamic},
        {QStringLiteral("TextureID"), v.Texture ? QJsonValue(v.Texture->ID) : QJsonValue()},
        {QStringLiteral("ModelID"), v.ModelID},
        {QStringLiteral("Number"), v.Number},
        {QStringLiteral("MaxLoad"), v.MaxLoad},
    };
}

// Takes a finished summary; the sums themselves are made by TrainSummary(), which Train() calls.
QJsonObject Summary(const TTrainSummary &s)
{
    return QJsonObject{{QStringLiteral("Length"), Number(s.Length)},
                       {QStringLiteral("Mass"), Number(s.Mass)},
                       {QStringLiteral("Load"), Number(s.Load)},
                       {QStringLiteral("Count"), s.Count}};
}

// Caption and Summary are not fields of the trainset but are worked out during the call, which is
// why the context and the data are needed here. The vehicles are written in the order they have in
// the trainset.
QJsonObject Train(const TReadContext &context, const TData &data, const TTrain &t)
{
    QJsonArray vehicles;
    for (const TVehicle &v : t.Vehicles)
        vehicles.append(Vehicle(v));
    return QJsonObject{
        {QStringLiteral("TrainName"), t.TrainName},
        {QStringLiteral("Track"), t.Track},
        {QStringLiteral("Dist"), Number(t.Dist)},
        {QStringLiteral("Vel"), Number(t.Vel)},
        {QStringLiteral("Desc"), t.Desc},
        {QStringLiteral("AI"), t.AI},
        {QStringLiteral("TimeTable"), t.TimeTable},
        {QStringLiteral("Logo"), t.Logo},
        {QStringLiteral("Mini"), t.Mini},
        {QStringLiteral("Irrelevant"), t.Irrelevant},
        {QStringLiteral("Caption"), TrainCaption(context.Messages(), t)},
        {QStringLiteral("Summary"), Summary(TrainSummary(context, data, &t, false))},
        {QStringLiteral("Vehicles"), vehicles},
    };
}

// The log is handed in by the caller and copied as it is; nothing here adds to it. An empty list
// of includes, trainsets or vehicles still gives its key, with an empty array.
QJsonObject Scenario(const TReadContext &context, const TData &data, const TScenario &scn, const QStringList &log)
{
    QJsonObject o = ScenarioHeader(scn);
    // The Time key is written only if the configuration has TimeNamed set.
    o.insert(QStringLiteral("Config"), Config(scn.Config, scn.Config.TimeNamed));
    QJsonArray includes;
    for (const TInclude &i : scn.Includes)
        includes.append(Include(i));
    o.insert(QStringLiteral("Includes"), includes);
    // These lines become one string with Windows line ends, unlike the description in the header,
    // which stays an array of lines.
    o.insert(QStringLiteral("Other"), scn.Other.join(QStringLiteral("\r\n")));
    QJsonArray trains;
    // Trains holds pointers, and each is dereferenced without a test, so the list must not contain
    // a null entry.
    for (const auto &t : scn.Trains)
        trains.append(Train(context, data, *t));
    o.insert(QStringLiteral("Trains"), trains);
    QJsonArray vehicles;
    // These are the vehicles held by the scenario itself; those belonging to a trainset appear
    // under that trainset.
    for (const TVehicle &v : scn.Vehicles)
        vehicles.append(Vehicle(v));
    o.insert(QStringLiteral("Vehicles"), vehicles);
    o.insert(QStringLiteral("Log"), QJsonArray::fromStringList(log));
    return o;
}

} // namespace TJsonDump
