#pragma once

#include "core/TData.h"
#include "core/TReadContext.h"

#include <QStringList>

#include <functional>

// Physics files (".fiz"): the few values the launcher uses, with the files they include.
class TPhysicsReader
{
public:
    // Where the files come from: the text of a path relative to the installation (written with
    // backslashes) and the path it stands for, which tells files apart; false when there is no such
    // file; throws TError when it exists but cannot be read.
    using TSource = std::function<bool(const QString &relative, QString &path, QString &text)>;

    // Reads every physics record of the store (records are made by the catalogue reader).
    static void ReadPhysics(const TReadContext &context, const TData &data);
    // One record from its own file (or IncludePath, read with Params for its "(pN" values).
    static void ReadPhysicsFile(const TReadContext &context, TPhysics &Phys, const QString &IncludePath,
                                const QStringList *Params);
    // The same over files of the caller's.
    static void ReadPhysicsFile(const TReadContext &context, TPhysics &Phys, const QString &IncludePath,
                                const QStringList *Params, const TSource &source);
};
