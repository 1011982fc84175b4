/*
 * Builds the text of a scenario to start from a loaded one and the start choices, and saves it
 * under a name of its own. Generate writes choices into scn itself (configuration, speed, vehicle
 * names) and composes the lines from it: settings, includes, FirstInit, trainsets, loose vehicles.
 * The changes stay in scn, so a later call begins with them. Save only writes the lines it is
 * given, so Generate has to come first.
 */
#include "TScenarioGenerator.h"

#include "trainsets/VehicleNaming.h"
#include "core/Numbers.h"
#include "core/TUtil.h"
#include "core/TextFiles.h"
#include "formats/EntryText.h"
#include "formats/ScenarioConfigText.h"
#include "platform/Platform.h"

#include <QFileInfo>

namespace {

// The path with its extension replaced (or added when it has none).
QString withExtension(const QString &path, const QString &extension)
{
    // Searching from the end and stopping at a separator keeps a dot in a folder name from being
    // taken for an extension: with ".sbt", "a.b/c" becomes "a.b/c.sbt" and "a/c.scm" becomes
    // "a/c.sbt".
    for (qsizetype i = path.size() - 1; i >= 0; --i) {
        const QChar c = path[i];
        if (c == u'.')
            return path.left(i) + extension;
        if (c == u'\\' || c == u'/' || c == u':')
            break;
    }
    return path + extension;
}

QString includeLine(const TInclude &include)
{
    return QStringLiteral("include ") + include.Path + QStringLiteral(" end");
}

bool isMultipleUnit(const TVehicle &vehicle)
{
    // Texture may be null; such a vehicle counts as no multiple unit and is renamed alone.
    return vehicle.Texture && (vehicle.Texture->Typ == tySZYNOBUS || vehicle.Texture->Typ == tyEZT);
}

} // namespace

QStringList TScenarioGenerator::Generate(const TReadContext &context, TScenario &scn, const TStartChoices &choices, const TExists &exists)
{
    TConfig config = scn.Config;
    // The scale is reversed: position 510 gives a fog end of 2000, position 2010 one of 500.
    config.FogEnd = 2510 - choices.FogPosition;
    config.Day = choices.Day;
    config.Temperature = choices.Temperature;
    config.Time = QDateTime(config.Time.isValid() ? config.Time.date() : QDate::currentDate(), choices.Time);
    scn.Config = config;

    QStringList lines = TextFiles::SplitLines(ChangeConfig(TextFiles::JoinLines(scn.Other), scn.Config));

    auto fileExists = [&](const QString &relativePath) {
        return exists ? exists(relativePath) : QFileInfo::exists(context.Path(relativePath));
    };
    // A terrain include is left out when its .sbt counterpart exists under scenery; other kinds
    // are not written by this loop.
    for (const TInclude &include : scn.Includes)
        if (include.Kind == itTerrain
            && !fileExists(QStringLiteral("scenery\\") + withExtension(include.Path, QStringLiteral(".sbt"))))
            lines << includeLine(include);
    for (const TInclude &include : choices.CheckedOptional)
        lines << includeLine(include);

    // The sign is tested before the cast, as -1 would turn into a huge size_t; later uses of
    // SelTrain rely on this flag.
    const bool trainSelected = choices.SelTrain >= 0 && size_t(choices.SelTrain) < scn.Trains.size();
    if (trainSelected && !scn.Trains[size_t(choices.SelTrain)]->Vehicles.empty()) {
        TTrain &train = *scn.Trains[size_t(choices.SelTrain)];
        // Battery 2 only touches speeds below 0.2: 0 and 0.15 both become 0.1, while 40 stays.
        if (choices.Battery == 1)
            train.Vel = 0;
        else if (choices.Battery == 2 && train.Vel < 0.2)
            train.Vel = 0.1;
        // A Ctrl-held start may come with a trainset but no vehicle: nothing is driven then.
        if (choices.SelVehicle >= 0 && size_t(choices.SelVehicle) < train.Vehicles.size()) {
            TVehicle &driven = train.Vehicles[size_t(choices.SelVehicle)];
            // A multiple unit has its whole trainset passed on for renaming, any other vehicle
            // only itself.
            if (!isMultipleUnit(driven))
                driven.Name = UniqueVehicleName(scn, driven, true);
            else
                RenameUnitVehicles(scn, train.Vehicles);
        }
    }

    lines << QStringLiteral("FirstInit");
    for (size_t i = 0; i < scn.Trains.size(); ++i) {
        const TTrain &train = *scn.Trains[i];
        // The driven trainset stays even when marked as decoration: without it the simulator
        // would be asked to drive a vehicle that is not there.
        if (choices.IgnoreIrrelevant && train.Irrelevant && !(trainSelected && size_t(choices.SelTrain) == i))
            continue;
        // An empty name or track would shift the header's words, as on the clipboard "none" stands in.
        const auto word = [](const QString &text) { return text.isEmpty() ? QStringLiteral("none") : text; };
        lines << QStringLiteral("trainset ") + word(train.TrainName) + u' ' + word(train.Track) + u' '
                     + Numbers::FloatToStr(train.Dist) + u' ' + Numbers::FloatToStr(train.Vel);
        lines << TrainToText(train.Vehicles);
        lines << QStringLiteral(" endtrainset") << QString();
    }
    for (const TVehicle &vehicle : scn.Vehicles)
        lines << VehicleToText(vehicle, false);
    return lines;
}

QString TScenarioGenerator::RelativePath(const TScenario &scn)
{
    return QStringLiteral("scenery\\$") + scn.Name + QStringLiteral(".scn");
}

QString TScenarioGenerator::Save(TUtil &util, const TScenario &scn, const QStringList &lines)
{
    const QString relative = RelativePath(scn);
    const QString error = TextFiles::SaveLines(util.Path(relative), lines);
    Platform::invalidatePathCache();
    if (!error.isEmpty())
        util.LogAdd(util.LabelStr(CAP_CREATE_FILE_FAULT, relative) + u' ' + error, true);
    return error;
}
