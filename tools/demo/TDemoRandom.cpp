/*
 * Advances a 64-bit state and mixes it; ranges, fractions and percentages all derive from that
 * output.
 */
#include "TDemoRandom.h"

quint64 TDemoRandom::Next()
{
    // splitmix64
    quint64 z = (m_state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

int TDemoRandom::Range(int low, int high)
{
    if (high <= low)
        return low;
    // Computed in 64 bits because the span of the full int range overflows an int.
    const quint64 span = quint64(qint64(high) - qint64(low) + 1);
    return int(qint64(low) + qint64(Next() % span));
}

double TDemoRandom::Unit()
{
    return double(Next() >> 11) / double(1ULL << 53);
}

bool TDemoRandom::Chance(int percent)
{
    return Range(0, 99) < percent;
}
