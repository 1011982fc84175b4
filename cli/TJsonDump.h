#pragma once

#include "core/TReadContext.h"

#include "core/TData.h"
#include "trainsets/TrainRules.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>

// JSON forms of the data store's records for peronik-cli. Keys are the records' field names;
// enumerations are written as member names, catalogue and physics references as indexes.
namespace TJsonDump {

QJsonValue Number(double value);
QString Time(const QTime &time); // "h:MM"
// Physics records by their index in the store, so a catalogue dump looks each one up once.
using TPhysicsIndexes = QHash<const TPhysics *, int>;
TPhysicsIndexes PhysicsIndexes(const TData &data);
QJsonObject Texture(const TTexture &texture, const TPhysicsIndexes &physics);
QJsonObject Physics(const TPhysics &physics);
QJsonObject Load(const TLoad &load);
QJsonObject ScenarioHeader(const TScenario &scenario);
QJsonObject Config(const TConfig &config, bool withTime);
QJsonObject Vehicle(const TVehicle &vehicle);
QJsonObject Train(const TReadContext &context, const TData &data, const TTrain &train);
QJsonObject Summary(const TTrainSummary &summary);
QJsonObject Include(const TInclude &include);
// A fully parsed scenario: header, weather, optional elements, trainsets, single vehicles and the
// log lines of its parse.
QJsonObject Scenario(const TReadContext &context, const TData &data, const TScenario &scenario, const QStringList &log);

} // namespace TJsonDump
