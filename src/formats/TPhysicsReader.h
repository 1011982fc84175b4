#pragma once

#include "core/TData.h"
#include "core/TReadContext.h"

#include <QStringList>

// Physics files (".fiz"): the few values the launcher uses, with the files they include.
class TPhysicsReader
{
public:
    // Reads every physics record of the store (records are made by the catalogue reader).
    static void ReadPhysics(const TReadContext &context, const TData &data);
    // One record from its own file (or IncludePath, read with Params for its "(pN" values).
    static void ReadPhysicsFile(const TReadContext &context, TPhysics &Phys, const QString &IncludePath,
                                const QStringList *Params);
};
