// One catalogue file ("textures.txt"), read as the installation walk reads it.
#include "FuzzSupport.h"

#include "formats/TCatalogueReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::TEnv env;
    const FuzzSupport::TMemoryFile file(data, size);
    TCatalogueReader::ReadCatalogueFile(env.Context, env.Data, file.Path(), QStringLiteral("grupa\\pojazd"));
    return 0;
}
