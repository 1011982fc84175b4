#pragma once

#include "TScenario.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

struct TLoad
{
    QString Name;
    int Weight = 0; // weight of one unit
};

// The data store. Owns every scenario, catalogue entry, physics record, depot trainset and load
// kind; nothing is removed from Textures or Physics while the program runs, so vehicles and
// models may keep plain pointers into them.
class TData
{
public:
    TData();  // becomes the current store when none is set
    ~TData();
    TData(const TData &) = delete;
    TData &operator=(const TData &) = delete;

    static TData *current();
    static TData &get(); // the current store; aborts when there is none

    std::vector<std::unique_ptr<TScenario>> Scenarios;
    std::vector<std::unique_ptr<TTexture>> Textures; // element 0 is the placeholder entry
    std::vector<std::unique_ptr<TPhysics>> Physics;
    std::vector<std::unique_ptr<TTrain>> Depot;
    std::vector<TLoad> Loads;

    // Tells stores apart even when a new one takes the address of a freed one (caches check it).
    const std::uint64_t Serial = NextSerial();

    TTexture *Placeholder() const { return Textures.front().get(); }
    int LoadsIndex(const QString &LoadName) const;
    // The scenario of that file name: exact first, then ignoring letter case; nullptr when none.
    TScenario *FindScenario(const QString &name) const;

private:
    static std::uint64_t NextSerial()
    {
        static std::atomic<std::uint64_t> last{0};
        return ++last;
    }
};
