/*
 * Gives the vehicles of one scenario new liveries and prints the changed scenario as JSON, without
 * writing any file. The arguments are first gathered into a small structure holding the scenario
 * name, the randomizer's options and a help flag. Then the installation is loaded, the scenario is
 * found and parsed, and the randomizer changes it in memory before it is dumped. Bad usage ends
 * with 2, while an unknown scenario or an exception ends with 1 and prints no JSON.
 */
#include "TCli.h"
#include "TJsonDump.h"

#include "core/TData.h"
#include "core/TUtil.h"
#include "formats/TDataLoader.h"
#include "formats/TScenarioReader.h"
#include "trainsets/TTexRandomizer.h"

#include <QJsonDocument>

#include <exception>
#include <optional>

namespace {

const char *const RandomizeHelp =
    "Usage: peronik-cli randomize SCENARIO [--no-revision | --revision-tolerance N] [--year Y]\n"
    "                             [--allow-archival]\n\n"
    "Gives the vehicles of every trainset of SCENARIO new liveries exactly as \"Losuj tekstury\"\n"
    "does, with the rules of peronik\\reguly.txt, and prints the scenario as \"scenario\" prints it,\n"
    "after the change. Nothing is written. The global --seed N makes the draws reproducible.\n\n"
    "Options (without them: the options window as it opens):\n"
    "  --revision-tolerance N  revision dates at most N years apart (default 3)\n"
    "  --no-revision           no condition on revision dates\n"
    "  --year Y                compare revision dates with the year Y instead of each vehicle's own\n"
    "                          revision (ignored with --no-revision)\n"
    "  --allow-archival        archival liveries may be drawn too\n\n"
    "Exit codes: 0 randomized, 1 unknown scenario or a failure, 2 bad usage.\n";

// Options starts with the randomizer's own defaults, and parseArgs changes just the fields named
// on the command line.
struct TRandomizeArgs
{
    QString Scenario;
    TTexRandomizerOptions Options;
    bool Help = false;
};

// Used for both the tolerance and the year, hence the range 1 to 9999. "0", "-3", "10000" and
// "2.5" give no value.
std::optional<int> positive(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value >= 1 && value <= 9999 ? std::optional<int>(value) : std::nullopt;
}

// False (with the reason on err) for bad usage.
bool parseArgs(const QStringList &args, TRandomizeArgs &parsed, QTextStream &err)
{
    // These two flags are remembered for the check after the loop, so the clash is found whichever
    // option comes first.
    bool tolerance = false;
    bool noRevision = false;
    auto fail = [&err](const QString &message) {
        err << "peronik-cli: randomize: " << message << " (see peronik-cli randomize --help)\n";
        return false;
    };
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        // Reads the argument after the option and moves i past it, so the loop does not take the
        // number for a scenario name. At the end of the list, or for a number out of range, it
        // returns false and the caller reports the error.
        auto value = [&](std::optional<int> &result) {
            if (i + 1 >= args.size())
                return false;
            result = positive(args[++i]);
            return result.has_value();
        };
        std::optional<int> number;
        // Returns true without asking for a scenario name, so the caller must test Help before it
        // uses Scenario.
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            parsed.Help = true;
            return true;
        } else if (a == QLatin1String("--no-revision")) {
            noRevision = true;
            parsed.Options.RevDiff = false;
        } else if (a == QLatin1String("--revision-tolerance")) {
            if (!value(number))
                return fail(QStringLiteral("--revision-tolerance needs a whole number of years from 1 on"));
            tolerance = true;
            parsed.Options.TexAgeDiff = *number;
        } else if (a == QLatin1String("--year")) {
            if (!value(number))
                return fail(QStringLiteral("--year needs a year"));
            // The year takes effect through two fields: one switches on the comparison with a
            // fixed year and the other holds it.
            parsed.Options.UserYear = true;
            parsed.Options.Year = *number;
        } else if (a == QLatin1String("--allow-archival")) {
            parsed.Options.WithoutArchival = false;
        } else if (a.startsWith(QLatin1String("--"))) {
            // This test stands before the scenario name, so a mistyped option gets its own message
            // and is not searched for as a scenario.
            return fail(QStringLiteral("unknown option %1").arg(a));
        } else if (parsed.Scenario.isEmpty()) {
            parsed.Scenario = a;
        } else {
            return fail(QStringLiteral("one scenario only"));
        }
    }
    if (noRevision && tolerance)
        return fail(QStringLiteral("--no-revision and --revision-tolerance exclude each other"));
    if (parsed.Scenario.isEmpty())
        return fail(QStringLiteral("a scenario name is needed"));
    return true;
}

int randomize(const QStringList &args, QTextStream &out, QTextStream &err, TCliContext &ctx)
{
    TRandomizeArgs parsed;
    if (!parseArgs(args, parsed, err))
        return 2;
    if (parsed.Help) {
        out << RandomizeHelp;
        return 0;
    }
    const TReadContext context = ctx.Util->Context();
    TDataLoader::LoadData(context, *ctx.Data);
    TScenario *scn = ctx.Data->FindScenario(parsed.Scenario);
    if (!scn) {
        err << "peronik-cli: no scenario named " << parsed.Scenario << '\n';
        return 1;
    }
    // Noted after loading and before parsing, so the dump carries the log lines of the parse and
    // of the randomizing but not those of the load.
    const int logStart = ctx.Util->LogCount();
    // Loading alone does not parse the scenario, so this has to come before RandomTex, which works
    // on its trainsets.
    TScenarioReader::ParseScenario(context, *ctx.Data, *scn);
    try {
        TTexRandomizer randomizer(context, *ctx.Data);
        // The options are set inside the callback that RandomTex receives, not before the call.
        // parsed is captured by reference, which holds because the callback is used while this
        // function is still running.
        randomizer.RandomTex(*scn, [&parsed](TTexRandomizer &r) {
            r.SetOptions(parsed.Options);
            return true;
        });
    } catch (const std::exception &e) {
        // The failure goes both to the program's log and to err. The text of the exception is
        // decoded from the local 8-bit encoding before it is joined to the message.
        const QString message = ctx.Util->LabelStr(LAB_RANDOM_TEX_EXCEPT) + u' ' + QString::fromLocal8Bit(e.what());
        ctx.Util->LogAdd(message);
        err << "peronik-cli: " << message << '\n';
        return 1;
    }
    // The dump is taken from the scenario in memory after the draws; no save is called in this
    // command.
    const QJsonObject dump = TJsonDump::Scenario(context, *ctx.Data, *scn, ctx.Util->Log().mid(logStart));
    out << QString::fromUtf8(QJsonDocument(dump).toJson(QJsonDocument::Indented));
    return 0;
}

} // namespace

void RegisterRandomizeCommand(TCli &cli)
{
    cli.Add({QStringLiteral("randomize"),
             QStringLiteral("SCENARIO [--no-revision | --revision-tolerance N] [--year Y] [--allow-archival]"),
             QStringLiteral("the scenario after \"Losuj tekstury\", printed as \"scenario\" prints it; writes nothing"),
             randomize});
}
