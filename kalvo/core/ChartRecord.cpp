#include "ChartRecord.h"

bool ChartRecord::Record(std::uint8_t N, const TEloszlas& Distribution)
{
    // Every activation of the main window hands order 1 over again, and
    // recomputed orders come back unchanged.
    if (m_recorded.test(N) && m_orders[N] == Distribution)
        return false;
    m_orders[N] = Distribution;
    m_recorded.set(N);
    return true;
}

int ChartRecord::Largest() const
{
    for (int N = 10; N >= 1; --N) {
        if (Has(N))
            return N;
    }
    return 0;
}

void ChartRecord::Clear()
{
    m_orders = {};
    m_recorded.reset();
}
