#include "EntryText.h"

#include "core/Numbers.h"
#include "core/Types.h"
#include "core/Units.h"

#include <algorithm>

namespace {

QString settingsWord(const TVehicle &vehicle)
{
    QString word = QString::number(vehicle.Coupler);
    if (!vehicle.Brake.isEmpty())
        word += QStringLiteral(".B") + vehicle.Brake + vehicle.BrakeState + vehicle.BrakeAdjust;
    if (vehicle.Sway > 0 || vehicle.Flatness > 0 || vehicle.FlatnessRand > 0 || vehicle.FlatnessProb > 0) {
        word += QStringLiteral(".W");
        const std::pair<char16_t, int> wheels[] = {
            {u'H', vehicle.Sway}, {u'F', vehicle.Flatness}, {u'R', vehicle.FlatnessRand}, {u'P', vehicle.FlatnessProb}};
        for (const auto &[letter, value] : wheels)
            if (value > 0)
                word += QChar(letter) + QString::number(value);
    }
    if (vehicle.ThermoDynamic)
        word += QStringLiteral(".TA");
    return word;
}

} // namespace

QString VehicleToText(const TVehicle &vehicle, bool InTrainset)
{
    QStringList words;
    words << QStringLiteral("node") << Numbers::FloatToStr(vehicle.MinDist) << Numbers::FloatToStr(vehicle.MaxDist);
    // An empty word would shift every field behind it when read back: an empty name is written as
    // "#" and its number, an empty livery as "." (both read back empty).
    QString name = vehicle.Number > 0 ? vehicle.Name + u'#' + QString::number(vehicle.Number) : vehicle.Name;
    if (name.isEmpty())
        name = u'#' + QString::number(vehicle.Number);
    words << name;
    words << QStringLiteral("dynamic") << vehicle.Dir
          << (vehicle.ReplacableSkin.isEmpty() ? QStringLiteral(".") : vehicle.ReplacableSkin) << vehicle.TypeChk;
    if (!InTrainset)
        words << vehicle.PathName;
    words << Numbers::FloatToStr(vehicle.Dist) << Types::occupancyWord(vehicle.CabOccupancy);
    words << (InTrainset ? settingsWord(vehicle) : Numbers::FloatToStr(vehicle.Vel));
    if (vehicle.MaxLoad >= 0)
        words << u'L' + QString::number(vehicle.MaxLoad);
    if (vehicle.LoadType.isEmpty()) {
        words << QStringLiteral("0");
    } else {
        words << QString::number(vehicle.Loadquantity);
        if (vehicle.Loadquantity > 0)
            words << vehicle.LoadType;
    }
    words << QStringLiteral("enddynamic");
    return words.join(u' ');
}

QStringList TrainToText(const std::vector<TVehicle> &vehicles)
{
    QStringList lines;
    const int count = int(vehicles.size());
    for (int i = 0; i < count;) {
        if (vehicles[size_t(i)].Dist >= 0) {
            lines << VehicleToText(vehicles[size_t(i)], true);
            ++i;
            continue;
        }
        // A turned unit is written from this vehicle on. Its members in front of it (the backward
        // walk) have been written already, so only this vehicle and the ones behind it remain.
        int next = i + 1;
        for (const int k : UnitIndexes(vehicles, i)) {
            if (k < i)
                continue;
            lines << VehicleToText(vehicles[size_t(k)], true);
            next = std::max(next, k + 1);
        }
        i = next;
    }
    return lines;
}
