// Diffusion of a patch grid's values and colours.
#include "engine/patch_grid.h"
#include "engine/py_runtime_error.h"

#include <algorithm>
#include <cmath>

namespace zemarill {

namespace {

void checkRate(double rate)
{
    // The statements refuse such rates with the learner's message; this guards the rounding below.
    if (!(rate >= 0 && rate <= 1))
        throw EngineError(QStringLiteral("La tasa de difusión debe estar entre 0 y 1."));
}

std::uint32_t channel(std::uint32_t argb, int shift)
{
    // 0xFF336699 with shift 16 gives 0x33.
    return (argb >> shift) & 0xFFu;
}

std::uint32_t blendChannel(std::uint32_t old, double neighbourMean, double rate)
{
    // Old 100, neighbour mean 200 and rate 0.25 give 100 × 0.75 + 200 × 0.25 = 125; the clamp
    // keeps the result within a byte.
    const double mixed = std::round(double(old) * (1 - rate) + neighbourMean * rate); // halves away from zero
    return std::uint32_t(std::clamp(mixed, 0.0, 255.0));
}

} // namespace

template <class Add>
int PatchGrid::forUnsealedNeighbors(int r, int c, Add &&add) const
{
    int count = 0;
    const Near &rowsNear = m_rowNear[std::size_t(r)];
    const Near &colsNear = m_colNear[std::size_t(c)];
    // m_rowNear and m_colNear give three row and column indices per cell, negative where there is
    // none. The middle pair is skipped, and sealed cells neither add nor count, so count is at
    // most eight and serves as the divisor of the mean.
    for (std::size_t a = 0; a < 3; ++a) {
        if (rowsNear[a] < 0)
            continue;
        const std::size_t base = std::size_t(rowsNear[a]) * std::size_t(cols);
        for (std::size_t b = 0; b < 3; ++b) {
            if ((a == 1 && b == 1) || colsNear[b] < 0)
                continue;
            const std::size_t j = base + std::size_t(colsNear[b]);
            if (sealed[j])
                continue;
            add(j);
            ++count;
        }
    }
    return count;
}

void PatchGrid::diffuseValue(double rate)
{
    checkRate(rate);
    // New values go to a separate buffer while neighbours are read only from values, so every cell
    // mixes the old state whatever the scan order. The swap then publishes all of them at once,
    // and the version bump marks the grid as changed.
    m_nextValues.resize(values.size());
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const std::size_t i = cellIndex(r, c);
            // A sealed cell, or one with no unsealed neighbour, keeps its value. Otherwise a value
            // of 10 with a neighbour mean of 20 at rate 0.5 becomes 15.
            double next = values[i];
            if (!sealed[i]) {
                double sum = 0;
                const int count = forUnsealedNeighbors(r, c, [&](std::size_t j) { sum += values[j]; });
                if (count > 0)
                    next = values[i] * (1 - rate) + (sum / count) * rate;
            }
            m_nextValues[i] = next;
        }
    }
    values.swap(m_nextValues);
    ++version;
}

void PatchGrid::diffuse(double rate)
{
    checkRate(rate);
    m_nextColors.resize(colors.size());
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const std::size_t i = cellIndex(r, c);
            std::uint32_t next = colors[i];
            if (!sealed[i]) {
                // Each sum adds at most eight bytes, so it stays far below the uint32 range.
                std::uint32_t red = 0;
                std::uint32_t green = 0;
                std::uint32_t blue = 0;
                const int count = forUnsealedNeighbors(r, c, [&](std::size_t j) {
                    red += channel(colors[j], 16);
                    green += channel(colors[j], 8);
                    blue += channel(colors[j], 0);
                });
                if (count > 0) {
                    const std::uint32_t old = colors[i];
                    // Alpha is set to opaque whatever the old colour held, and each colour channel
                    // is blended on its own.
                    next = 0xFF000000u | blendChannel(channel(old, 16), double(red) / count, rate) << 16
                         | blendChannel(channel(old, 8), double(green) / count, rate) << 8
                         | blendChannel(channel(old, 0), double(blue) / count, rate);
                }
            }
            m_nextColors[i] = next;
        }
    }
    colors.swap(m_nextColors);
    ++version;
}

} // namespace zemarill
