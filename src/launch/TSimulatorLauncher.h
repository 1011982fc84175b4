#pragma once

#include "TRunInfo.h"
#include "TStartChoices.h"
#include "settings/TLauncherOptions.h"

#include <QStringList>
#include <functional>

class TUtil;

// The start of a simulation: the generated scenario, the settings save, the loading-screen
// picture and the simulator process. The main window, the command-line tool and the tests drive
// it with their own settings save and, in tests, their own way of starting a process.
class TSimulatorLauncher
{
public:
    // Saves the simulator's settings; false when the save failed (it reports the failure itself).
    using TSaveSettings = std::function<bool()>;
    // Starts a program detached with an argument list and a working directory.
    using TStartProcess = std::function<bool(const QString &program, const QStringList &arguments,
                                             const QString &workingDirectory, QString *error)>;

    struct TResult
    {
        bool ScenarioWritten = false;
        bool SettingsSaved = false; // also false when no save was asked for
        bool ExeFound = false;
        bool Started = false;
        bool CloseApp = false; // the launcher should end now: started, and asked to close
        QString Error;         // why the start stopped; empty after a start
        QString Program;       // what was started (or would have been)
        QStringList Arguments;
        QString WorkingDirectory;
    };

    explicit TSimulatorLauncher(TUtil &util, TSaveSettings saveSettings = {}, TStartProcess startProcess = {});

    // The START button: the generated scenario from the choices (battery and decoration trainsets
    // as the options say), then StartSimulator. A copy that cannot be written stops the start.
    TResult Start(TScenario &scn, const TStartChoices &choices, const TLauncherOptions &options, bool WithSave);

    // Settings save, launch record, executable choice and launch. train is the selected trainset
    // (nullptr for none) and SelVehicle the driven vehicle's index in it.
    TResult StartSimulator(const TScenario &scn, const TTrain *train, int SelVehicle, const TLauncherOptions &options,
                           bool WithSave);

    // Loading screen and process start; a start error is shown. Fills the program, arguments and
    // working directory of result when given.
    bool RunSimulator(const TRunInfo &Info, TResult *result = nullptr);

    // The file name the chosen executable entry stands for: "Autom." stands for the executable
    // whose name sorts last. Empty when nothing is chosen.
    static QString ChosenExecutable(const TLauncherOptions &options);
    // Shown when the Windows simulator needs Wine and the command is not found; names the setting.
    static QString WineMissingText(const QString &command);
    // The simulator's arguments for a run record.
    static QStringList Arguments(const TRunInfo &Info);
    // The command line as text, for showing: arguments with blanks or none at all are quoted.
    static QString CommandLine(const QString &program, const QStringList &arguments);

private:
    TUtil &m_util;
    TSaveSettings m_saveSettings;
    TStartProcess m_startProcess;
    QString m_wine; // the launcher's Wine command for the start under way
};
