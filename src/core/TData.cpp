/*
 * Sets up the data store, tracks which store is current, and answers lookups on scenarios, loads,
 * textures, vehicles and trainsets. The first store built becomes current and stays so until
 * destroyed; its destruction does not promote another one.
 */
#include "TData.h"

#include <QtGlobal>
#include <stdexcept>

namespace {
TData *g_current = nullptr;
}

TData::TData()
{
    auto placeholder = std::make_unique<TTexture>();
    placeholder->ID = 0;
    placeholder->Typ = tyUNKNOWN;
    // One default model lets ModelID 0 resolve on the placeholder.
    placeholder->Models.push_back(TModel{});
    Textures.push_back(std::move(placeholder));
    if (!g_current)
        g_current = this;
}

TData::~TData()
{
    if (g_current == this)
        g_current = nullptr;
}

TData *TData::current() { return g_current; }

TData &TData::get()
{
    Q_ASSERT_X(g_current, "TData::get", "no data store");
    return *g_current;
}

int TData::LoadsIndex(const QString &LoadName) const
{
    for (size_t i = 0; i < Loads.size(); ++i)
        if (Loads[i].Name.compare(LoadName, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

TScenario *TData::FindScenario(const QString &name) const
{
    for (const auto &s : Scenarios)
        if (s->Name == name)
            return s.get();
    // A second pass, so an exact match later in the list beats an earlier one differing in case.
    for (const auto &s : Scenarios)
        if (s->Name.compare(name, Qt::CaseInsensitive) == 0)
            return s.get();
    return nullptr;
}

// Uses ID as the position in textures and steps back while the previous entry links to this one:
// if 5 links to 6 and 6 to 7, starting at 7 gives 5.
int TTexture::FirstIndex(const std::vector<std::unique_ptr<TTexture>> &textures) const
{
    int k = ID;
    while (k >= 1 && k < int(textures.size()) && textures[k - 1]->NextTexID == textures[k]->ID)
        --k;
    return k;
}

const TModel *TVehicle::Model() const
{
    if (!Texture)
        return nullptr;
    if (ModelID < 0 || ModelID >= int(Texture->Models.size()))
        throw std::out_of_range("ModelID out of range");
    return &Texture->Models[ModelID];
}

TPhysics *TVehicle::Fiz() const
{
    const TModel *m = Model();
    return m ? m->Fiz : nullptr;
}

static int compareNonEmpty(const TTrain &a, const TTrain &b, const QString &x, const QString &y)
{
    if (a.Vehicles.empty() || b.Vehicles.empty())
        return -1;
    return x.compare(y, Qt::CaseInsensitive);
}

int CompareByTrainName(const TTrain &a, const TTrain &b)
{
    return compareNonEmpty(a, b, a.TrainName, b.TrainName);
}

int CompareByFirstVehicle(const TTrain &a, const TTrain &b)
{
    // front() on an empty list is undefined, so this check must come first.
    if (a.Vehicles.empty() || b.Vehicles.empty())
        return -1;
    return a.Vehicles.front().Name.compare(b.Vehicles.front().Name, Qt::CaseInsensitive);
}
