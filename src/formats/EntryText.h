#pragma once

#include "core/TTrain.h"

#include <QStringList>
#include <vector>

// Writers of the entry text: a vehicle's "node … enddynamic" line, and a trainset's vehicle lines
// with turned units written in their own order.
QString VehicleToText(const TVehicle &vehicle, bool InTrainset);
QStringList TrainToText(const std::vector<TVehicle> &vehicles);
