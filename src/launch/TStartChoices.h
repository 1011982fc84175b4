#pragma once

#include "core/TScenario.h"

#include <QDate>
#include <QTime>
#include <vector>

// The user's choices for one start, as the main window's controls hold them.
struct TStartChoices
{
    int FogPosition = 2000; // visibility slider, 10 to 2500; the fog end is 2510 minus it
    int Day = 1;            // day of the year, 1 to 365
    int Temperature = 15;   // -15 to 45
    QTime Time = QTime(10, 30);
    std::vector<TInclude> CheckedOptional; // checked optional elements, in the list's order
    // These two are the launcher's options; TSimulatorLauncher::Start takes them from there.
    int Battery = 0;        // 0 as the scenario says, 1 always off, 2 always on
    int SelTrain = -1;      // index in the scenario's trainsets, -1 for none
    int SelVehicle = -1;    // index in that trainset, -1 for none
    bool IgnoreIrrelevant = false; // leave decoration trainsets out

    // What the weather controls and the optional-element list show for a scenario; no trainset.
    static TStartChoices FromScenario(const TScenario &scn, const QDate &today = QDate::currentDate());
};
