#pragma once

#include "TSimulatorLauncher.h"
#include "TStartCaption.h"
#include "TStartChoices.h"
#include "settings/TLauncherOptions.h"

// One start as the main window and the command-line tool ask for it: the scenario, the trainset and
// vehicle shown, the page's choices and the launcher's options. Both ask it for the START caption and
// then start through it, so the two cannot come to different starts.
struct TStartRequest
{
    TScenario *Scenario = nullptr;
    bool ScenarioSelected = true; // the window: the tree's selected node carries a scenario
    TSelectedList SelList = slSCN;
    const TTrain *Train = nullptr; // the trainset shown: from the scenario or, on the depot page, the depot
    int SelTrain = -1;             // its index in its list, -1 for none
    int SelVehicle = -1;           // the driven vehicle's index in it, -1 for none
    bool CtrlHeld = false;         // start without a trainset
    TStartChoices Choices;         // time, weather and optional elements of the scenario page
    TLauncherOptions Options;

    TStartState State() const;
    TStartCaption Caption(const TMessages &messages) const { return TStartCaption::Of(messages, State()); }
    // The choices with the trainset and vehicle of the start: none unless a scenario trainset is shown.
    TStartChoices LaunchChoices() const;
    // The START button's work; the caller has checked the caption.
    TSimulatorLauncher::TResult Start(TSimulatorLauncher &launcher, bool WithSave) const;
};
