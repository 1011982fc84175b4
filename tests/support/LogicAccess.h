#pragma once

// What most suites call into: the readers, the loader, the trainset rules and the start pieces,
// with the services and the store of the case in progress (each case makes its own TUtil and
// TData, and the first one made is the current one).
#include "core/TData.h"
#include "core/TUtil.h"
#include "formats/EntryText.h"
#include "formats/ScenarioConfigText.h"
#include "formats/TCatalogueReader.h"
#include "formats/TDataLoader.h"
#include "formats/TEntryReader.h"
#include "formats/TLoadWeightsReader.h"
#include "formats/TPhysicsReader.h"
#include "formats/TScenarioReader.h"

inline TReadContext Ctx() { return TUtil::get().Context(); }
inline TData &Store() { return TData::get(); }
inline const TMessages &Msgs() { return TUtil::get().Messages(); }
