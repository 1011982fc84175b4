#pragma once

#include <QString>

// The launch record of one run of the simulator.
struct TRunInfo
{
    QString EXE;         // full path of the simulator executable
    QString SceneryName; // the scenario's name
    QString Vehicle;     // the vehicle to drive; empty for none
    QString Logo;        // logo name of the driven trainset; may be empty
};
