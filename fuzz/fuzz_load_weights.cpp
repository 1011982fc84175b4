// The load-weights table ("data\load_weights.txt") from its text.
#include "FuzzSupport.h"

#include "core/TError.h"
#include "formats/TLoadWeightsReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::vector<TLoad> loads;
    try {
        TLoadWeightsReader::ParseLoadWeights(FuzzSupport::Text(data, size), loads);
    } catch (const TError &) {
        // A weight that is no number ends the table; what came before stays.
    }
    return 0;
}
