/*
 * Starts the simulator on a scenario from the command line, taking the place of the launcher's
 * window. Arguments are parsed into optional values, the scenario is loaded and parsed, and each
 * given choice is checked against it or against the launcher's options. What was not given stays
 * as the scenario or the options have it. The result is gathered in a TStartRequest, which runs
 * the launcher and saves the simulator's settings through a callback. Checks come before the
 * settings read and the start, because those can write files.
 */
#include "TCli.h"

#include "core/TData.h"
#include "core/TDesktop.h"
#include "core/TUtil.h"
#include "core/TextFold.h"
#include "formats/TDataLoader.h"
#include "formats/TScenarioReader.h"
#include "launch/TSimulatorLauncher.h"
#include "launch/TScenarioView.h"
#include "launch/TStartRequest.h"
#include "settings/TSettings.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <climits>

#include <optional>

namespace {

// The ranges in this text repeat the limits in parseArgs(), so both have to change together. For
// the fog, position 10 gives an end at 2500 and position 2500 an end at 10.
const char *const StartHelp =
    "Usage: peronik-cli start SCENARIO [OPTIONS]\n\n"
    "Starts the simulator on SCENARIO exactly as the START button does: writes\n"
    "scenery\\$SCENARIO.scn, saves the simulator's settings, prepares textures\\logo.bmp and\n"
    "starts the executable. Prints the command line it started.\n"
    "On systems other than Windows a Windows executable is started through Wine: the command of\n"
    "the Wine= line of peronik\\peronik.ini (default: wine, found on PATH) with the executable and\n"
    "its arguments after it; the printed command line then starts with that command.\n\n"
    "Options (unset choices take the scenario's values and the launcher's options):\n"
    "  --train N          trainset to drive, 0-based in the scenario's order; without it no\n"
    "                     trainset is chosen (as with Ctrl held: the vehicle argument is empty)\n"
    "  --vehicle I        vehicle to drive in that trainset, 0-based (default 0)\n"
    "  --exe NAME         executable of the installation, or \"Autom.\" (the one sorting last)\n"
    "  --time HH:MM       start time of day\n"
    "  --day D            day of the year, 1 to 365\n"
    "  --temperature T    air temperature, -15 to 45\n"
    "  --fog POS          visibility slider, 10 (good) to 2500 (bad); the fog ends at 2510 - POS\n"
    "  --overcast ITEM    cloud cover: 0 to 6 or the item's text (\"Losowe\", \"Bezchmurnie\",\n"
    "                     \"Małe zachmurzenie\", \"Intensywne\", \"Pełne\", \"Lekkie opady\",\n"
    "                     \"Duże opady\")\n"
    "  --battery 0|1|2    driven vehicle's battery: as the scenario says, always off, always on\n"
    "  --optional PATH    check this optional element (repeatable); when given, only the listed\n"
    "                     elements are checked, otherwise those the scenario enables\n"
    "  --no-save          do not save the simulator's settings\n\n"
    "Exit codes: 0 started, 1 unknown scenario, index out of range, missing executable or a\n"
    "failed start (nothing is written unless every choice is valid), 2 bad usage.\n";

// Messages that the start shows go to the command's error stream.
class TStreamDesktop : public TDesktop
{
public:
    explicit TStreamDesktop(QTextStream &err) : m_err(err) {}
    void ShowMessage(const QString &text) override { m_err << text << '\n'; }
    // Nobody can answer on the command line, so the question is printed and counts as declined.
    bool Ask(const QString &text, const QString &, const QString &) override
    {
        ShowMessage(text);
        return false;
    }
    bool OpenInShell(const QString &) override { return false; }
    bool ExploreFolder(const QString &) override { return false; }

private:
    QTextStream &m_err;
};

// Puts a desktop in place for the life of the command and takes it away again.
class TDesktopScope
{
public:
    // Must be declared after the desktop it installs, so that it is destroyed first and util never
    // points to a dead object. Being a guard, it also covers the early returns in start().
    TDesktopScope(TUtil &util, TDesktop &desktop) : m_util(util) { m_util.SetDesktop(&desktop); }
    ~TDesktopScope() { m_util.SetDesktop(nullptr); }

private:
    TUtil &m_util;
};

// An empty optional means the option was not given, which differs from a given 0: --battery 0
// overrides the launcher's option, while no --battery keeps it.
struct TStartArgs
{
    QString Scenario;
    std::optional<int> Train;
    std::optional<int> Vehicle;
    std::optional<QString> Exe;
    std::optional<QTime> Time;
    std::optional<int> Day;
    std::optional<int> Temperature;
    std::optional<int> Fog;
    std::optional<double> Overcast;
    std::optional<int> Battery;
    QStringList Optional;
    bool NoSave = false;
    bool Help = false;
};

// Both limits are inclusive. Text that is not entirely a number, or that overflows int, is refused
// like a value out of range: with limits 1 and 365, "365" passes while "366" and "12x" give
// nothing.
std::optional<int> intIn(const QString &text, int low, int high)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < low || value > high)
        return std::nullopt;
    return value;
}

// The pattern checks the form and QTime the range. "7:05" is accepted, "7:5" fails the pattern,
// and "24:00" fits the pattern but is no valid QTime.
std::optional<QTime> clockTime(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2}):(\\d{2})$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QTime time(match.captured(1).toInt(), match.captured(2).toInt());
    return time.isValid() ? std::optional<QTime>(time) : std::nullopt;
}

std::optional<double> overcastValue(const QString &item)
{
    // The same list as the scenario browser's cloud cover.
    const QStringList items = TScenarioView::OvercastItems();
    // An index is tried before the text. A number beyond the list falls through to the text
    // comparison and is refused there unless an item reads the same.
    if (const std::optional<int> index = intIn(item, 0, int(items.size()) - 1))
        return TScenarioView::OvercastValue(*index);
    for (int i = 0; i < items.size(); ++i)
        if (SameFolded(item, items[i]))
            return TScenarioView::OvercastValue(i);
    return std::nullopt;
}

// Parses the arguments; an error text for bad usage.
QString parseArgs(const QStringList &args, TStartArgs &a)
{
    // Parsing stops at the first error or at --help, whichever comes first: "--help --bogus" shows
    // the help, "--bogus --help" reports the unknown option.
    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        if (arg == u"--help" || arg == u"-h") {
            a.Help = true;
            return {};
        }
        if (arg == u"--no-save") {
            a.NoSave = true;
            continue;
        }
        // Only two dashes mark an option here, so a word with a single dash, other than -h, is
        // taken as the scenario name.
        if (!arg.startsWith(u"--")) {
            if (!a.Scenario.isEmpty())
                return QStringLiteral("start takes one scenario name, not also \"%1\"").arg(arg);
            a.Scenario = arg;
            continue;
        }
        // Each option listed here needs its own branch below. The last branch takes whatever is
        // left as --optional, so a new entry without a branch would silently be collected as a
        // path.
        static const QStringList valued = {"--train", "--vehicle", "--exe", "--time", "--day", "--temperature",
                                           "--fog", "--overcast", "--battery", "--optional"};
        if (!valued.contains(arg))
            return QStringLiteral("unknown option %1 for start").arg(arg);
        if (i + 1 >= args.size())
            return QStringLiteral("%1 needs a value").arg(arg);
        // The next argument is taken whatever it looks like. This lets "--temperature -15" work,
        // but also makes "--exe --no-save" ask for an executable named --no-save.
        const QString value = args[++i];
        // Passing three strings to one arg() call fills the places in a single pass, so a percent
        // sequence typed by the user is not replaced again.
        auto bad = [&](const QString &what) { return QStringLiteral("%1 needs %2, not \"%3\"").arg(arg, what, value); };
        if (arg == u"--train") {
            // The condition stores the result and tests whether there is one, not its value, so
            // index 0 is valid. The upper limit is left open because the number of trainsets is
            // known only after the scenario is parsed.
            if (!(a.Train = intIn(value, 0, INT_MAX)))
                return bad(QStringLiteral("an index from 0"));
        } else if (arg == u"--vehicle") {
            if (!(a.Vehicle = intIn(value, 0, INT_MAX)))
                return bad(QStringLiteral("an index from 0"));
        } else if (arg == u"--exe") {
            a.Exe = value;
        } else if (arg == u"--time") {
            if (!(a.Time = clockTime(value)))
                return bad(QStringLiteral("a time HH:MM"));
        } else if (arg == u"--day") {
            if (!(a.Day = intIn(value, 1, 365)))
                return bad(QStringLiteral("a day from 1 to 365"));
        } else if (arg == u"--temperature") {
            if (!(a.Temperature = intIn(value, -15, 45)))
                return bad(QStringLiteral("a whole number from -15 to 45"));
        } else if (arg == u"--fog") {
            if (!(a.Fog = intIn(value, 10, 2500)))
                return bad(QStringLiteral("a position from 10 to 2500"));
        } else if (arg == u"--overcast") {
            if (!(a.Overcast = overcastValue(value)))
                return bad(QStringLiteral("an overcast item (0 to 6 or its text)"));
        } else if (arg == u"--battery") {
            if (!(a.Battery = intIn(value, 0, 2)))
                return bad(QStringLiteral("0, 1 or 2"));
        } else {
            a.Optional << value;
        }
    }
    // This and the next check wait until the loop is over, since options may come before or after
    // the name and --vehicle may precede --train.
    if (a.Scenario.isEmpty())
        return QStringLiteral("start needs a scenario name");
    if (a.Vehicle && !a.Train)
        return QStringLiteral("--vehicle needs --train");
    return {};
}


// Returns the exit code for a run-time failure, so that callers can report and leave in one
// statement.
int fail(QTextStream &err, const QString &message)
{
    err << "peronik-cli: " << message << '\n';
    return 1;
}

int start(const QStringList &args, QTextStream &out, QTextStream &err, TCliContext &ctx)
{
    TStartArgs a;
    const QString usage = parseArgs(args, a);
    // Tested before the usage error: once --help is seen, parseArgs() returns without an error and
    // without requiring a scenario name.
    if (a.Help) {
        out << StartHelp;
        return 0;
    }
    if (!usage.isEmpty()) {
        err << "peronik-cli: " << usage << " (see peronik-cli start --help)\n";
        return 2;
    }

    TUtil &util = *ctx.Util;
    // The order is fixed: FindScenario() searches the loaded data, and the scenario has to be
    // parsed before its trainsets and includes are used below. scn points into ctx.Data and does
    // not own anything.
    TDataLoader::LoadData(util.Context(), *ctx.Data);
    TScenario *scn = ctx.Data->FindScenario(a.Scenario);
    if (!scn)
        return fail(err, QStringLiteral("no scenario named %1").arg(a.Scenario));
    TScenarioReader::ParseScenario(util.Context(), *ctx.Data, *scn);

    // Every choice is checked before anything is written.
    TStartChoices choices = TStartChoices::FromScenario(*scn);
    const TTrain *train = nullptr;
    if (a.Train) {
        // intIn() has already refused negative numbers, so the cast cannot wrap. With 3 trainsets,
        // index 2 is the last one accepted.
        if (size_t(*a.Train) >= scn->Trains.size())
            return fail(err, QStringLiteral("trainset %1 out of range: the scenario has %2 trainsets (0-based)")
                                 .arg(*a.Train)
                                 .arg(scn->Trains.size()));
        train = scn->Trains[size_t(*a.Train)].get();
        const int vehicle = a.Vehicle.value_or(0);
        // A trainset without vehicles is refused too, because the default index 0 is not below a
        // size of 0.
        if (size_t(vehicle) >= train->Vehicles.size())
            return fail(err, QStringLiteral("vehicle %1 out of range: trainset %2 has %3 vehicles (0-based)")
                                 .arg(vehicle)
                                 .arg(*a.Train)
                                 .arg(train->Vehicles.size()));
        choices.SelTrain = *a.Train;
        choices.SelVehicle = vehicle;
    }

    if (!a.Optional.isEmpty()) {
        for (const QString &path : a.Optional) {
            // Terrain entries do not count as optional, and case is ignored. The same two
            // conditions select the elements below; if they differed, an accepted path could end
            // up unchecked.
            const bool offered = std::any_of(scn->Includes.cbegin(), scn->Includes.cend(), [&](const TInclude &i) {
                return i.Kind != itTerrain && i.Path.compare(path, Qt::CaseInsensitive) == 0;
            });
            if (!offered)
                return fail(err, QStringLiteral("%1 is no optional element of %2").arg(path, scn->Name));
        }
        // The given paths replace the scenario's own selection. Walking the includes rather than
        // the arguments keeps the scenario's order and adds an element once even if its path was
        // given twice.
        choices.CheckedOptional.clear();
        for (const TInclude &include : scn->Includes)
            if (include.Kind != itTerrain && a.Optional.contains(include.Path, Qt::CaseInsensitive))
                choices.CheckedOptional.push_back(include);
    }

    // The launcher's options and the simulator's settings as the main window holds them after
    // start-up, so that the save writes back what the files say.
    TStreamDesktop desktop(err);
    // Declared before settings, so the desktop stays in place until settings has been destroyed.
    TDesktopScope scope(util, desktop);
    TSettings settings(util);
    // No update check from here; the last check day stays as the launcher left it.
    settings.SetUpdateChecker(nullptr);
    settings.SelectedScenario = [scn]() -> std::optional<QString> { return scn->Name; };
    settings.ReadOwnSettings(true);
    TLauncherOptions options = settings.LauncherOptions();
    if (a.Exe) {
        // An exact match wins over one that ignores case, so two executables whose names differ
        // only in case can both be chosen. indexOf() gives -1 for no match, which starts the
        // second search.
        options.ExeIndex = int(options.ExeItems.indexOf(*a.Exe));
        if (options.ExeIndex < 0)
            for (int i = 0; i < options.ExeItems.size() && options.ExeIndex < 0; ++i)
                if (options.ExeItems[i].compare(*a.Exe, Qt::CaseInsensitive) == 0)
                    options.ExeIndex = i;
        if (options.ExeIndex < 0)
            return fail(err, util.LabelStr(LOG_NOT_FOUND_EXE, *a.Exe));
    }
    const QString exe = TSimulatorLauncher::ChosenExecutable(options);
    // An empty name skips this test and goes on to the caption check below.
    if (!exe.isEmpty() && !QFileInfo(util.Path(exe)).isFile())
        return fail(err, util.LabelStr(LOG_NOT_FOUND_EXE, exe));

    TStartRequest request;
    request.Scenario = scn;
    request.Train = train;
    request.SelTrain = choices.SelTrain;
    request.SelVehicle = choices.SelVehicle;
    // Leaving out --train acts like holding Ctrl: no trainset is passed and the vehicle argument
    // stays empty.
    request.CtrlHeld = !a.Train;
    request.Options = options;
    // The caption also tells whether a start is possible with this request; if not, its text
    // serves as the error message.
    const TStartCaption caption = request.Caption(util.Messages());
    if (!caption.Enabled)
        return fail(err, caption.Caption);

    // The ranges were checked in parseArgs(), so the given values are simply laid over those taken
    // from the scenario.
    if (a.Time)
        choices.Time = *a.Time;
    if (a.Day)
        choices.Day = *a.Day;
    if (a.Temperature)
        choices.Temperature = *a.Temperature;
    if (a.Fog)
        choices.FogPosition = *a.Fog;
    // Cloud cover is set in the scenario's configuration, not in choices. The request sees it
    // because it points to the same scenario.
    if (a.Overcast)
        scn->Config.Overcast = *a.Overcast;
    // request.Options was copied from options above, so a change to options at this point would no
    // longer reach the start.
    if (a.Battery)
        request.Options.Battery = *a.Battery;
    // Copied only after all overrides; anything set in choices later would be lost.
    request.Choices = choices;

    // Read last: a missing rx18.ini is written with the defaults at once. A file that cannot be
    // read must not be replaced by what little was read of it.
    if (!a.NoSave && !settings.ReadSettings() && settings.Unreadable())
        return fail(err, QStringLiteral("the simulator's settings could not be read; nothing was started "
                                        "(--no-save starts without saving them)"));

    // The callback holds settings by reference, which works because settings is declared earlier
    // and so outlives the launcher.
    TSimulatorLauncher launcher(util, [&settings] { return settings.SaveSettings(QStringLiteral("rx18.ini")); });
    const TSimulatorLauncher::TResult result = request.Start(launcher, !a.NoSave);
    if (!result.Started)
        return 1;
    // Printed before the save result is looked at, so the command line appears even when the exit
    // code is 1 because the settings were not saved.
    out << TSimulatorLauncher::CommandLine(result.Program, result.Arguments) << '\n';
    // Started, but the settings the simulator reads are not what was asked for.
    if (!a.NoSave && !result.SettingsSaved)
        return fail(err, QStringLiteral("the simulator was started, but its settings could not be saved"));
    return 0;
}

} // namespace

// The first string is the word TCli::Run() looks for. The usage is far longer than 28 characters,
// so PrintHelp() moves the summary to its own line.
void RegisterStartCommand(TCli &cli)
{
    cli.Add({QStringLiteral("start"),
             QStringLiteral("SCENARIO [--train N] [--vehicle I] [--exe NAME] [--time HH:MM] [--day D] "
                            "[--temperature T] [--fog POS] [--overcast ITEM] [--battery 0|1|2] "
                            "[--optional PATH]... [--no-save]"),
             QStringLiteral("start the simulator as the START button does (trainset and vehicle indexes "
                            "0-based; see start --help)"),
             start});
}
