#pragma once

#include "core/TData.h"
#include "core/TReadContext.h"

#include <vector>

// "data\load_weights.txt": load kinds and the weight of one unit of each.
class TLoadWeightsReader
{
public:
    // Appends the load kinds of a weights text; throws TError at a value that is no number, keeping
    // the kinds in front of it.
    static void ParseLoadWeights(const QString &text, std::vector<TLoad> &into);
    // The installation's file into the store; a missing file adds nothing, a faulty one is logged.
    static void ReadLoadWeights(const TReadContext &context, TData &data);
};
