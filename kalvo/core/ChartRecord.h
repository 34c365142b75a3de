#pragma once
// The distributions handed over for the chart: the latest one of each order.

#include "InversionEngine.h"

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>

class ChartRecord {
public:
    // Keeps Distribution as order N's (1..10); false, changing nothing, when N holds it already.
    bool Record(std::uint8_t N, const TEloszlas& Distribution);
    // Whether order N (1..10) is recorded, and its distribution (all zero when not).
    bool Has(int N) const { return m_recorded.test(static_cast<std::size_t>(N)); }
    const TEloszlas& Distribution(int N) const { return m_orders[static_cast<std::size_t>(N)]; }
    // The largest order recorded, 0 before any; and how many are recorded.
    int Largest() const;
    int Count() const { return static_cast<int>(m_recorded.count()); }
    // Forgets every order.
    void Clear();

private:
    std::array<TEloszlas, 11> m_orders{};
    std::bitset<11> m_recorded;
};
