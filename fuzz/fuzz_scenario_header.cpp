// A scenario's header comments, read as the scenario list reads them.
#include "FuzzSupport.h"

#include "formats/TScenarioReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::TEnv env;
    const FuzzSupport::TMemoryFile file(data, size);
    try {
        TScenarioReader::ReadScenarioHeader(env.Context, file.Path());
    } catch (const std::exception &) {
        // A file that cannot be read is left out of the list.
    }
    return 0;
}
