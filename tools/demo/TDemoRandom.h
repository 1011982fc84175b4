#pragma once

#include <QtGlobal>

// Seeded generator for the synthetic installations. Standard distributions differ between
// library implementations, so the draws are made here to keep the output the same everywhere.
class TDemoRandom
{
public:
    explicit TDemoRandom(quint64 seed) : m_state(seed) {}

    quint64 Next();
    int Range(int low, int high); // inclusive; low when high < low
    double Unit();                // [0, 1)
    bool Chance(int percent);

private:
    quint64 m_state;
};
