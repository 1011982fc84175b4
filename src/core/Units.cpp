#include "Units.h"

#include "TTexture.h"

namespace {

int idOf(const TVehicle &v) { return v.Texture ? v.Texture->ID : 0; }
int nextOf(const TVehicle &v) { return v.Texture ? v.Texture->NextTexID : -1; }
int prevOf(const TVehicle &v) { return v.Texture ? v.Texture->PrevTexID : -1; }

} // namespace

QList<int> UnitIndexes(const TVehicles &vehicles, int I)
{
    QList<int> result{I};
    const int count = int(vehicles.size());
    const bool turned = vehicles.at(I).Dist == -1;
    // A turned unit stands in reverse order, so the links are followed the other way round.
    auto backLink = turned ? nextOf : prevOf;
    auto foreLink = turned ? prevOf : nextOf;
    for (int k = I; k - 1 >= 0 && backLink(vehicles[k]) == idOf(vehicles[k - 1]); --k)
        result << k - 1;
    for (int k = I; k + 1 < count && foreLink(vehicles[k]) == idOf(vehicles[k + 1]); ++k)
        result << k + 1;
    return result;
}
