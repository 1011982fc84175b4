#pragma once

#include "TTrain.h"

#include <QList>
#include <vector>

using TVehicles = std::vector<TVehicle>;

// The indexes of the multi-part unit vehicle I belongs to (I first, then the parts in front of it,
// then those behind), following the catalogue links in the order the unit stands in.
QList<int> UnitIndexes(const TVehicles &vehicles, int I);
