// The depot file: whatever the reader makes of a text, writing it, reading that and writing again
// gives the same file; a vehicle line the reader cannot take whole comes back as it was.
#include "FuzzSupport.h"

#include "trainsets/TDepot.h"

namespace {

std::optional<QString> readAndWrite(const QString &text)
{
    FuzzSupport::TEnv env;
    TDepotList depot;
    TDepot::ReadDepotText(env.Context, env.Data, text, depot);
    return TextFiles::JoinLines(TDepot::DepotLines(depot));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::ExpectFixedPoint("depot", FuzzSupport::Text(data, size), readAndWrite);
    return 0;
}
