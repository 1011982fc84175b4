#pragma once

#include "core/TMessages.h"
#include "core/Types.h"

#include <QString>

// What the start button looks at in the main window.
struct TStartState
{
    bool ExeSelected = false;      // an entry of the executable list is chosen
    bool ScenarioSelected = false; // the tree's selected node carries a scenario
    TSelectedList SelList = slSCN;
    bool CtrlHeld = false;         // Ctrl held over the button: start without a trainset
    bool TrainSelected = false;
    bool VehicleSelected = false;
    TCabOccupancy Occupancy = coHeadDriver; // of the selected vehicle
};

// The start button's caption, which says why a start is not possible yet, and whether it is.
struct TStartCaption
{
    QString Caption;
    bool Enabled = false;

    static TStartCaption Of(const TMessages &messages, const TStartState &state);
};
