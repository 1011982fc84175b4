/*
 * Sorts, names, extends and shrinks the depot list, and appends depot vehicles to a trainset with
 * the joint coupled. Vehicles are duplicated one at a time through AssignTo. RemoveDepotTrain is
 * the only function here that calls SaveDepot; after the other changes to the depot, saving is
 * left to the caller.
 */
#include "DepotRules.h"

#include <algorithm>

void SortDepot(TDepotList &depot, TDepotOrder order)
{
    const auto compare = order == TDepotOrder::ByFirstVehicle ? CompareByFirstVehicle : CompareByTrainName;
    // The comparisons answer -1 whenever a trainset is empty, which is no ordering at all; a sort
    // handed that may run off the list, so empty trainsets are set apart first.
    const auto firstFilled = std::stable_partition(depot.begin(), depot.end(),
                                                   [](const auto &train) { return train->Vehicles.empty(); });
    // Stable, so trainsets that compare as equal keep their relative order.
    std::stable_sort(firstFilled, depot.end(),
                     [compare](const auto &a, const auto &b) { return compare(*a, *b) < 0; });
}

QString DepotCaption(const TMessages &messages, const TTrain &train)
{
    if (train.TrainName.isEmpty())
        return TrainCaption(messages, train);
    return train.TrainName + QStringLiteral(": ") + TrainCaption(messages, train);
}

bool RenameDepotTrain(TTrain &train, const QString &answer)
{
    if (answer.isEmpty())
        return false;
    // Blank means any character up to the space, tabs included. An answer of two spaces clears the
    // name, while " A " is kept with its spaces.
    const bool blank = std::all_of(answer.begin(), answer.end(), [](QChar c) { return c.unicode() <= u' '; });
    train.TrainName = blank ? QString() : answer;
    return true;
}

TTrain &AddDepotTrain(TDepotList &depot, const TTrain &source, const QString &name)
{
    auto train = std::make_unique<TTrain>();
    train->TrainName = name;
    train->Vehicles.reserve(source.Vehicles.size());
    for (const TVehicle &vehicle : source.Vehicles) {
        TVehicle copy;
        vehicle.AssignTo(copy);
        train->Vehicles.push_back(std::move(copy));
    }
    depot.push_back(std::move(train));
    // The list holds pointers, so this reference stays good when the list grows, until the
    // trainset is removed.
    return *depot.back();
}

bool RemoveDepotTrain(const TReadContext &context, TData &data, int I)
{
    TDepotList &depot = data.Depot;
    if (I < 0 || I >= int(depot.size()))
        return false;
    depot.erase(depot.begin() + I);
    return TDepot::SaveDepot(context, data);
}

void CoupleAppendedTrain(const TReadContext &context, TVehicles &vehicles, int appendedCount)
{
    // The new vehicles must already be in the list. With 7 vehicles of which 3 are new, this gives
    // 3, the index of the last old one; with 3 of 3 it gives -1 and there is nothing to couple.
    const int lastOld = int(vehicles.size()) - appendedCount - 1;
    if (lastOld >= 0)
        AutoCoupler(context, vehicles, lastOld);
}

void AppendDepotTrain(const TReadContext &context, TVehicles &vehicles, const TTrain &depotTrain)
{
    // Copied first: the depot trainset may be the very list being appended to.
    const TVehicles source = depotTrain.Vehicles;
    for (const TVehicle &vehicle : source) {
        TVehicle copy;
        vehicle.AssignTo(copy);
        vehicles.push_back(std::move(copy));
    }
    CoupleAppendedTrain(context, vehicles, int(source.size()));
}
