/*
 * Runs four readers in sequence over one shared store, announcing each stage beforehand.
 */
#include "TDataLoader.h"

#include "TCatalogueReader.h"
#include "TLoadWeightsReader.h"
#include "TPhysicsReader.h"
#include "TScenarioReader.h"

void TDataLoader::LoadData(const TReadContext &context, TData &data, const TProgress &progress)
{
    auto stage = [&](TLabels caption) {
        // The default progress is empty, and calling it would throw std::bad_function_call.
        if (progress)
            progress(context.LabelStr(caption));
    };
    stage(CAP_LOADING_DEPOT);
    TCatalogueReader::ReadCatalogue(context, data);
    stage(CAP_LOADING_PHYSICS);
    // Needs the catalogue read first, which creates the physics records filled here.
    TPhysicsReader::ReadPhysics(context, data);
    stage(CAP_LOADING_SCN);
    TScenarioReader::ReadScenarioList(context, data);
    stage(CAP_LOADING_WEIGHTS);
    TLoadWeightsReader::ReadLoadWeights(context, data);
}
