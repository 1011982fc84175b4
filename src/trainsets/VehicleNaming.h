#pragma once

#include "core/TScenario.h"

#include <vector>

// Names of the driven vehicle in the generated scenario. The simulator is told which vehicle to
// drive by name, so that name must be borne by no other vehicle of the scenario.

// Number of vehicles of the scenario (trainsets and singly placed) named Name, ignoring letter
// case, minus one; -1 when there is none.
int IsVehicleName(const TScenario &scn, const QString &Name);

// The name the vehicle should bear: its model's alternative mini picture, else its livery, else
// its own name; with MakeUnique a "_" and a number are added when another vehicle bears it.
QString UniqueVehicleName(const TScenario &scn, const TVehicle &Vehicle, bool MakeUnique);

// Renames every vehicle of the list, in order, with UniqueVehicleName.
void RenameUnitVehicles(const TScenario &scn, std::vector<TVehicle> &Vehicles);
