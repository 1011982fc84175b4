#pragma once

#include "TDepot.h"
#include "TrainRules.h"

// What the depot actions do to the depot list and its trainsets, without the windows.

enum class TDepotOrder { ByTrainName, ByFirstVehicle };

// Reorders the depot list itself, so the next save writes this order. Trainsets without vehicles
// compare with nothing; they are kept in front, in their order.
void SortDepot(TDepotList &depot, TDepotOrder order);
// The text of a depot trainset in the depot list and the depot submenus.
QString DepotCaption(const TMessages &messages, const TTrain &train);
// The answer of the rename box applied: empty changes nothing (false); only blanks clear the name;
// anything else becomes the name as typed. True when the depot has to be saved.
bool RenameDepotTrain(TTrain &train, const QString &answer);
// A depot trainset named name with copies of the source's vehicles, appended to the depot list.
TTrain &AddDepotTrain(TDepotList &depot, const TTrain &source, const QString &name);
// Removes the store's depot trainset I and saves the depot; false when I is out of range or the
// save failed (the removal stays in memory then).
bool RemoveDepotTrain(const TReadContext &context, TData &data, int I);
// Couples the old end of vehicles with the head of the last appendedCount vehicles just appended.
void CoupleAppendedTrain(const TReadContext &context, TVehicles &vehicles, int appendedCount);
// Copies of the depot trainset's vehicles appended to vehicles, coupled to the old end. The editor
// appends through its own operation (which also renames the copies) and then CoupleAppendedTrain.
void AppendDepotTrain(const TReadContext &context, TVehicles &vehicles, const TTrain &depotTrain);
