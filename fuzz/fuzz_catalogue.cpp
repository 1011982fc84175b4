// One catalogue file ("textures.txt"), read as the installation walk reads it: from a vehicle folder
// that exists (an empty one, made once), so that the reader looks its files up in the folder's listing
// as it does in an installation.
#include "FuzzSupport.h"

#include "formats/TCatalogueReader.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

const QString &installation()
{
    static QTemporaryDir root;
    static const QString path = [] {
        if (!root.isValid() || !QDir(root.path()).mkpath(QStringLiteral("dynamic/grupa/pojazd"))) {
            std::fprintf(stderr, "no temporary installation folder\n");
            std::abort();
        }
        return root.path() + u'/';
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::TEnv env(installation());
    const FuzzSupport::TMemoryFile file(data, size);
    TCatalogueReader::ReadCatalogueFile(env.Context, env.Data, file.Path(), QStringLiteral("grupa\\pojazd"));
    return 0;
}
