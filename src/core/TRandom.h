#pragma once

#include <cstdint>
#include <random>

// The process's random source. Seeded from the clock unless a seed is given (tests, --seed).
class TRandom
{
public:
    static TRandom &instance();

    void Seed(std::uint64_t seed);
    // Uniform integer in [0, n); 0 when n <= 0.
    int Next(int n);

private:
    TRandom();
    std::mt19937_64 m_engine;
};

// A fair draw from the process's random source.
bool CoinToss();
