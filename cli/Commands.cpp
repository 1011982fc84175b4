/*
 * Builds the main command table and holds the handlers that print loaded data as JSON. Commands
 * that take no arguments and print one array share a wrapper that checks the arguments, loads the
 * installation and calls a small list function. Parsing a scenario, showing the log and showing
 * the message table have handlers of their own. Exit code 2 stands for bad usage and 1 for a
 * scenario that was not found.
 */
#include "TCli.h"
#include "TJsonDump.h"

#include "core/TData.h"
#include "core/TUtil.h"
#include "formats/TDataLoader.h"
#include "formats/TScenarioReader.h"
#include "settings/TLanguageFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// QJsonDocument needs to be told whether its root is an array or an object, so the value is tested
// here and callers can pass either one.
void printJson(QTextStream &out, const QJsonValue &value)
{
    const QJsonDocument doc = value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
    out << QString::fromUtf8(doc.toJson(QJsonDocument::Indented));
}

// Writes the complaint itself but leaves the exit code to the caller, which returns 2 on false.
bool noArguments(const QString &command, const QStringList &args, QTextStream &err)
{
    if (args.isEmpty())
        return true;
    err << "peronik-cli: " << command << " takes no arguments\n";
    return false;
}

// Accepts either nothing or exactly "--lang CODE" with a code that is not empty; "--lang" alone is
// bad usage. The installation is not loaded, since the message table lives in ctx.Util and not in
// ctx.Data.
int labels(const QStringList &args, QTextStream &out, QTextStream &err, TCliContext &ctx)
{
    QString lang;
    if (args.size() == 2 && args[0] == QLatin1String("--lang") && !args[1].isEmpty()) {
        lang = args[1];
    } else if (!args.isEmpty()) {
        err << "peronik-cli: labels takes only --lang CODE\n";
        return 2;
    }
    // The table is filled first and the language file is applied to it afterwards, so the texts
    // printed are those left after the file.
    ctx.Util->FillLangLabels();
    if (!lang.isEmpty())
        TLanguages::LoadLabels(*ctx.Util, lang);
    QJsonArray list;
    // The cast from the loop counter needs the identifiers to be numbered from 0 to TLabelsCount -
    // 1 without gaps.
    for (int i = 0; i < TLabelsCount; ++i) {
        TLabelEntry &entry = ctx.Util->Label(TLabels(i));
        list.append(QJsonObject{{QStringLiteral("Ident"), entry.Ident}, {QStringLiteral("Text"), entry.Text}});
    }
    printJson(out, list);
    return 0;
}

// A command without arguments that loads the installation and prints one array.
TCliCommand listCommand(const QString &name, const QString &summary, std::function<QJsonArray(const TData &)> list)
{
    // The closure is called long after this function has returned, so it holds its own copies of
    // name and list.
    return {name, QString(), summary,
            [name, list](const QStringList &args, QTextStream &out, QTextStream &err, TCliContext &ctx) {
                if (!noArguments(name, args, err))
                    return 2;
                TDataLoader::LoadData(ctx.Util->Context(), *ctx.Data);
                printJson(out, list(*ctx.Data));
                return 0;
            }};
}

QJsonArray catalogue(const TData &data)
{
    // The index table is built once before the loop and passed for each entry, so the physics
    // records need not be searched again for every texture.
    const TJsonDump::TPhysicsIndexes physics = TJsonDump::PhysicsIndexes(data);
    QJsonArray list;
    for (const auto &t : data.Textures)
        list.append(TJsonDump::Texture(*t, physics));
    return list;
}

QJsonArray physics(const TData &data)
{
    QJsonArray list;
    for (const auto &p : data.Physics)
        list.append(TJsonDump::Physics(*p));
    return list;
}

QJsonArray loads(const TData &data)
{
    QJsonArray list;
    for (const TLoad &l : data.Loads)
        list.append(TJsonDump::Load(l));
    return list;
}

// Shows what loading alone provides; the scenarios are not parsed here, unlike in the command for
// a single scenario.
QJsonArray scenarios(const TData &data)
{
    QJsonArray list;
    for (const auto &s : data.Scenarios)
        list.append(TJsonDump::ScenarioHeader(*s));
    return list;
}

int scenario(const QStringList &args, QTextStream &out, QTextStream &err, TCliContext &ctx)
{
    if (args.size() != 1) {
        err << "peronik-cli: scenario needs exactly one scenario name\n";
        return 2;
    }
    TDataLoader::LoadData(ctx.Util->Context(), *ctx.Data);
    TScenario *scn = ctx.Data->FindScenario(args[0]);
    if (!scn) {
        err << "peronik-cli: no scenario named " << args[0] << '\n';
        return 1;
    }
    // The log length is noted before parsing, so that mid() cuts away what loading wrote. With 12
    // lines before and 15 after, the dump gets the last 3.
    const int logStart = ctx.Util->LogCount();
    TScenarioReader::ParseScenario(ctx.Util->Context(), *ctx.Data, *scn);
    const QStringList parseLog = ctx.Util->Log().mid(logStart);
    printJson(out, TJsonDump::Scenario(ctx.Util->Context(), *ctx.Data, *scn, parseLog));
    return 0;
}

int logCommand(const QStringList &args, QTextStream &out, QTextStream &err, TCliContext &ctx)
{
    if (!noArguments(QStringLiteral("log"), args, err))
        return 2;
    TDataLoader::LoadData(ctx.Util->Context(), *ctx.Data);
    // The log is printed whole, from its first line, not cut at a starting position as in the
    // scenario command.
    printJson(out, QJsonArray::fromStringList(ctx.Util->Log()));
    return 0;
}

} // namespace

// Fills the command table. The calls to the other Register functions bring in commands with their
// own handlers; a new one has to be called from here to join them.
void RegisterCommands(TCli &cli)
{
    cli.Add(listCommand(QStringLiteral("catalogue"), QStringLiteral("every catalogue entry, placeholder included"),
                        catalogue));
    cli.Add(listCommand(QStringLiteral("physics"), QStringLiteral("every physics record"), physics));
    cli.Add(listCommand(QStringLiteral("loads"), QStringLiteral("the load kinds and their unit weights"), loads));
    cli.Add(listCommand(QStringLiteral("scenarios"), QStringLiteral("the scenario list with header data"), scenarios));
    cli.Add({QStringLiteral("scenario"), QStringLiteral("NAME"),
             QStringLiteral("full parse of one scenario: weather, trainsets, vehicles, log"), scenario});
    cli.Add({QStringLiteral("log"), QString(), QStringLiteral("the log after loading the installation"), logCommand});
    RegisterStartCommand(cli);
    RegisterSettingsCommand(cli);
    RegisterDepotCommand(cli);
    RegisterKeyboardCommand(cli);
    RegisterRandomizeCommand(cli);
    RegisterCatalogueSearchCommands(cli);
    RegisterUpdateCommand(cli);
    cli.Add({QStringLiteral("labels"), QStringLiteral("[--lang CODE]"),
             QStringLiteral("the message table (identifier and text), after the language file of CODE"), labels});
}
