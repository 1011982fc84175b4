#include "VehicleNaming.h"

namespace {

template<typename F>
void forEachVehicle(const TScenario &scn, F &&f)
{
    for (const auto &train : scn.Trains)
        for (const TVehicle &vehicle : train->Vehicles)
            f(vehicle);
    for (const TVehicle &vehicle : scn.Vehicles)
        f(vehicle);
}

int countNamed(const TScenario &scn, const QString &name, const TVehicle *except)
{
    int count = 0;
    forEachVehicle(scn, [&](const TVehicle &vehicle) {
        if (&vehicle != except && vehicle.Name.compare(name, Qt::CaseInsensitive) == 0)
            ++count;
    });
    return count;
}

const TModel *modelOf(const TVehicle &vehicle)
{
    if (!vehicle.Texture || vehicle.ModelID < 0 || size_t(vehicle.ModelID) >= vehicle.Texture->Models.size())
        return nullptr;
    return &vehicle.Texture->Models[size_t(vehicle.ModelID)];
}

} // namespace

int IsVehicleName(const TScenario &scn, const QString &Name) { return countNamed(scn, Name, nullptr) - 1; }

QString UniqueVehicleName(const TScenario &scn, const TVehicle &Vehicle, bool MakeUnique)
{
    QString name;
    const TModel *model = modelOf(Vehicle);
    if (model && !model->MiniD.isEmpty() && model->MiniD != model->Mini)
        name = model->MiniD;
    else if (!Vehicle.ReplacableSkin.isEmpty() && Vehicle.ReplacableSkin.compare(u"NONE", Qt::CaseInsensitive) != 0)
        name = Vehicle.ReplacableSkin;
    else
        name = Vehicle.Name;
    if (!MakeUnique)
        return name;

    // Only the other vehicles count: "all namesakes minus one" assumes the vehicle already bears
    // the name, which fails when it does not (or no longer does after an earlier start) and hands
    // it the name of another vehicle.
    int a = countNamed(scn, name, &Vehicle);
    int s = 0;
    while (a > 0) {
        s += a;
        a = countNamed(scn, name + u'_' + QString::number(s), &Vehicle);
    }
    return s > 0 ? name + u'_' + QString::number(s) : name;
}

void RenameUnitVehicles(const TScenario &scn, std::vector<TVehicle> &Vehicles)
{
    for (TVehicle &vehicle : Vehicles)
        vehicle.Name = UniqueVehicleName(scn, vehicle, true);
}
