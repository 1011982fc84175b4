#pragma once

#include "core/TData.h"
#include "core/TReadContext.h"

#include <functional>

// Start-up loading: the one place that walks the installation and fills the store.
class TDataLoader
{
public:
    // progress receives each stage's caption before it runs.
    using TProgress = std::function<void(const QString &caption)>;
    static void LoadData(const TReadContext &context, TData &data, const TProgress &progress = {});
};
