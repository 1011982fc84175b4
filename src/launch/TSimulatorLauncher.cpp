/*
 * Carries a start from the user's choices to a running process. Start writes the scenario copy,
 * StartSimulator saves the settings, fills the run record and resolves the executable, and
 * RunSimulator launches it, through Wine where needed. A failed step ends the start with its
 * reason in TResult::Error, except the settings save, whose outcome is only recorded. The Wine
 * command travels in m_wine, which StartSimulator sets before it calls RunSimulator.
 */
#include "TSimulatorLauncher.h"

#include "LoadingScreen.h"
#include "TScenarioGenerator.h"
#include "core/TDesktop.h"
#include "core/TUtil.h"
#include "platform/Platform.h"

#include <QFileInfo>

namespace {
const QString AutoItem = QStringLiteral("Autom.");
}

TSimulatorLauncher::TSimulatorLauncher(TUtil &util, TSaveSettings saveSettings, TStartProcess startProcess)
    : m_util(util), m_saveSettings(std::move(saveSettings)), m_startProcess(std::move(startProcess))
{
    // An empty starter is replaced here, so RunSimulator can call it unchecked. An empty settings
    // save stays empty and is tested before use.
    if (!m_startProcess)
        m_startProcess = [](const QString &program, const QStringList &arguments, const QString &workingDirectory,
                            QString *error) {
            return Platform::startDetached(program, arguments, workingDirectory, error);
        };
}

TSimulatorLauncher::TResult TSimulatorLauncher::Start(TScenario &scn, const TStartChoices &choices,
                                                      const TLauncherOptions &options, bool WithSave)
{
    // Battery and decoration trainsets are the launcher's options, not per-start choices.
    TStartChoices generated = choices;
    generated.Battery = options.Battery;
    generated.IgnoreIrrelevant = options.IgnoreIrrelevant;
    // Must run before StartSimulator: it gives the driven vehicle its unique name in scn, and that
    // name is later read from the trainset for the "-v" argument.
    const QStringList lines = TScenarioGenerator::Generate(m_util.Context(), scn, generated);
    const QString error = TScenarioGenerator::Save(m_util, scn, lines);
    if (!error.isEmpty()) {
        TResult result;
        result.Error = error;
        return result;
    }
    // An index outside the trainsets, such as -1, means a start without a trainset.
    const TTrain *train = choices.SelTrain >= 0 && size_t(choices.SelTrain) < scn.Trains.size()
                              ? scn.Trains[size_t(choices.SelTrain)].get()
                              : nullptr;
    TResult result = StartSimulator(scn, train, choices.SelVehicle, options, WithSave);
    // Set only now because StartSimulator returns a fresh result.
    result.ScenarioWritten = true;
    return result;
}

TSimulatorLauncher::TResult TSimulatorLauncher::StartSimulator(const TScenario &scn, const TTrain *train,
                                                               int SelVehicle, const TLauncherOptions &options,
                                                               bool WithSave)
{
    TUtil &util = m_util;
    TResult result;
    // A failed save does not stop the start.
    if (WithSave && m_saveSettings)
        result.SettingsSaved = m_saveSettings();

    TRunInfo info;
    info.SceneryName = scn.Name;
    if (train && !train->Vehicles.empty()) {
        // The logo is taken even when no valid vehicle is chosen.
        if (SelVehicle >= 0 && size_t(SelVehicle) < train->Vehicles.size())
            info.Vehicle = train->Vehicles[size_t(SelVehicle)].Name;
        info.Logo = train->Logo;
    }

    const QString exeName = ChosenExecutable(options);
    info.EXE = exeName.isEmpty() ? QString() : util.Path(exeName);
    // Filled before the check below, so that a failed result still tells what would have been
    // started. RunSimulator replaces both with the actual command.
    result.Program = info.EXE;
    result.Arguments = Arguments(info);
    if (exeName.isEmpty() || !QFileInfo(info.EXE).isFile()) {
        result.Error = util.LabelStr(LOG_NOT_FOUND_EXE, exeName);
        util.LogAdd(result.Error, true);
        return result;
    }
    result.ExeFound = true;
    // RunSimulator reads the Wine command from this member, so it has to be set first.
    m_wine = options.Wine;
    result.Started = RunSimulator(info, &result);
    result.CloseApp = result.Started && options.CloseApp;
    return result;
}

bool TSimulatorLauncher::RunSimulator(const TRunInfo &Info, TResult *result)
{
    TUtil &util = m_util;
    // A Windows simulator on another system runs through Wine; the simulator's own arguments and
    // working directory stay as they are.
    const Platform::TCommand command = Platform::programCommand(Info.EXE, Arguments(Info), m_wine);
    // Taken from the simulator's own path, not from command.Program, which may be Wine.
    const QString workingDirectory = QFileInfo(Info.EXE).absolutePath();
    if (result) {
        result->Program = command.Program;
        result->Arguments = command.Arguments;
        result->WorkingDirectory = workingDirectory;
    }
    if (!command.Missing.isEmpty()) {
        const QString error = WineMissingText(command.Missing);
        if (result)
            result->Error = error;
        util.LogAdd(error, true);
        return false;
    }
    // Prepared before the process starts, but only once the command is known to be there. A
    // trainset without a logo falls back to the scenery's name.
    PrepareLoadingScreen(util.Context(), Info.Logo.isEmpty() ? Info.SceneryName : Info.Logo);

    QString error;
    if (m_startProcess(command.Program, command.Arguments, workingDirectory, &error))
        return true;
    // Without a reason from the system the command line itself is shown, so the error is not left
    // empty.
    if (error.isEmpty())
        error = CommandLine(command.Program, command.Arguments);
    if (result)
        result->Error = error;
    util.Desktop().ShowMessage(error);
    return false;
}

QString TSimulatorLauncher::WineMissingText(const QString &command)
{
    return QStringLiteral("Nie znaleziono programu „%1”, przez który na tym systemie uruchamia się symulator "
                          "(program dla Windows). Zainstaluj Wine albo podaj polecenie w ustawieniu Wine "
                          "(wiersz Wine=… w pliku peronik\\peronik.ini).")
        .arg(command);
}

QString TSimulatorLauncher::ChosenExecutable(const TLauncherOptions &options)
{
    if (options.ExeIndex < 0 || options.ExeIndex >= options.ExeItems.size())
        return {};
    const QString &chosen = options.ExeItems[options.ExeIndex];
    if (chosen != AutoItem)
        return chosen;
    // Names that differ only in case are ordered by a case-sensitive comparison, so the pick does
    // not depend on the list's order.
    auto sortsBefore = [](const QString &a, const QString &b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    };
    // "Autom.", "B.exe", "a.exe" gives "B.exe". A list holding only "Autom." gives an empty name,
    // which StartSimulator reports as a missing executable.
    QString last;
    for (const QString &item : options.ExeItems)
        if (item != AutoItem && (last.isEmpty() || sortsBefore(last, item)))
            last = item;
    return last;
}

// The "$" selects the generated copy instead of the user's file. Without a vehicle name, "-v" is
// still followed by an empty argument.
QStringList TSimulatorLauncher::Arguments(const TRunInfo &Info)
{
    return {QStringLiteral("-s"), u'$' + Info.SceneryName + QStringLiteral(".scn"), QStringLiteral("-v"), Info.Vehicle};
}

QString TSimulatorLauncher::CommandLine(const QString &program, const QStringList &arguments)
{
    QStringList words;
    for (const QString &word : QStringList{program} + arguments)
        words << (word.isEmpty() || word.contains(u' ') ? u'"' + word + u'"' : word);
    return words.join(u' ');
}
