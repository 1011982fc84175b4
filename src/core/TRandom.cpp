/*
 * Draws numbers from one engine shared by the whole process, so seeding it restarts the sequence
 * for every later draw.
 */
#include "TRandom.h"

#include <chrono>

TRandom &TRandom::instance()
{
    static TRandom random;
    return random;
}

TRandom::TRandom()
    : m_engine(std::uint64_t(std::chrono::high_resolution_clock::now().time_since_epoch().count()))
{
}

void TRandom::Seed(std::uint64_t seed) { m_engine.seed(seed); }

int TRandom::Next(int n)
{
    if (n <= 0)
        return 0;
    return int(std::uniform_int_distribution<int>(0, n - 1)(m_engine));
}

// Next(100) gives 0 to 99, of which 50 are even, so both outcomes are equally likely.
bool CoinToss() { return TRandom::instance().Next(100) % 2 == 0; }
