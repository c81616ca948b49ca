#pragma once

#include <QtGlobal>

#include <cmath>

namespace zemarill {

// Evenly spaced values from lowest to highest, each computed when asked for, so a sweep over many
// values never holds them all. A count of 1 or less gives the lowest value alone.
class Linspace {
public:
    Linspace(qint64 count, double lowest, double highest)
        : m_count(count < 1 ? 1 : count), m_lowest(lowest), m_highest(highest)
    {
    }

    qint64 size() const noexcept { return m_count; }
    // (highest - lowest) / (n - 1) * i + lowest, in that order: the last value may differ from
    // highest by rounding. A span wider than the largest double overflows that order into
    // infinities and NaN; only then is each value weighed between the two ends, which stays finite.
    double operator[](qint64 i) const noexcept
    {
        if (m_count == 1)
            return m_lowest;
        const double value = (m_highest - m_lowest) / double(m_count - 1) * double(i) + m_lowest;
        if (std::isfinite(value))
            return value;
        const double t = double(i) / double(m_count - 1);
        return m_lowest * (1 - t) + m_highest * t;
    }

private:
    qint64 m_count;
    double m_lowest;
    double m_highest;
};

} // namespace zemarill
