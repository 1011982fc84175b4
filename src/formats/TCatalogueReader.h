#pragma once

#include "TLexer.h"
#include "core/TData.h"
#include "core/TReadContext.h"

// The vehicle catalogue: every "dynamic\<group>\<vehicle>\textures.txt" of the installation, read into
// catalogue entries of the store, with the physics records their models name (created empty here and
// read by the physics reader).
class TCatalogueReader : public TLexer
{
public:
    // Walks the installation's "dynamic" folder and appends every entry to the store.
    static void ReadCatalogue(const TReadContext &context, TData &data);
    // One catalogue file; entryDir: the file's directory below "dynamic\" (group + "\" + vehicle folder).
    static void ReadCatalogueFile(const TReadContext &context, TData &data, const QString &path,
                                  const QString &entryDir);

    // The models of one entry line, from the "=" after the livery name on.
    void ParseModels(const TReadContext &context, TTexture &texture);
    // The description fields of an entry, split from its Desc.
    static void ParseTextureDescription(const TReadContext &context, TTexture &texture);
    // The most recently created physics record of that folder and name, letter case ignored.
    static TPhysics *FindPhysics(const TData &data, const QString &dir, const QString &name);
};
