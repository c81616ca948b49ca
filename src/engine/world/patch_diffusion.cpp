// Diffusion of a patch grid's values and colours.
#include "engine/world/patch_grid.h"
#include "engine/base/py_runtime_error.h"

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
    return (argb >> shift) & 0xFFu;
}

std::uint32_t blendChannel(std::uint32_t old, double neighbourMean, double rate)
{
    const double mixed = std::round(double(old) * (1 - rate) + neighbourMean * rate); // halves away from zero
    return std::uint32_t(std::clamp(mixed, 0.0, 255.0));
}

} // namespace

const std::vector<unsigned char> &PatchGrid::sealedMask()
{
    // Byte flags read faster than the packed bits; left empty when no cell is sealed at all.
    m_sealedMask.clear();
    if (std::find(sealed.begin(), sealed.end(), true) != sealed.end())
        m_sealedMask.assign(sealed.begin(), sealed.end());
    return m_sealedMask;
}

// One pass over all cells. For each cell that is not sealed and has unsealed neighbours,
// gather(neighbour indices, count) sees their indices in the documented order; keep(i) runs for
// the others, which keep what they hold.
template <class Gather, class Keep>
void PatchGrid::forEachCell(const std::vector<unsigned char> &mask, Gather &&gather, Keep &&keep) const
{
    const bool anySealed = !mask.empty();
    std::array<std::size_t, 8> near{};
    for (int r = 0; r < rows; ++r) {
        const Near &rowsNear = m_rowNear[std::size_t(r)];
        for (int c = 0; c < cols; ++c) {
            const std::size_t i = cellIndex(r, c);
            if (anySealed && mask[i]) {
                keep(i);
                continue;
            }
            const Near &colsNear = m_colNear[std::size_t(c)];
            int count = 0;
            for (std::size_t a = 0; a < 3; ++a) {
                if (rowsNear[a] < 0)
                    continue;
                const std::size_t base = std::size_t(rowsNear[a]) * std::size_t(cols);
                for (std::size_t b = 0; b < 3; ++b) {
                    if ((a == 1 && b == 1) || colsNear[b] < 0)
                        continue;
                    const std::size_t j = base + std::size_t(colsNear[b]);
                    if (!anySealed || !mask[j])
                        near[std::size_t(count++)] = j;
                }
            }
            if (count == 0)
                keep(i);
            else
                gather(i, near.data(), count);
        }
    }
}

void PatchGrid::diffuseValue(double rate)
{
    checkRate(rate);
    m_nextValues.resize(values.size());
    const double *const old = values.data();
    double *const next = m_nextValues.data();
    forEachCell(
        sealedMask(),
        [&](std::size_t i, const std::size_t *near, int count) {
            double sum = 0;
            for (int k = 0; k < count; ++k)
                sum += old[near[k]];
            next[i] = old[i] * (1 - rate) + (sum / count) * rate;
        },
        [&](std::size_t i) { next[i] = old[i]; });
    values.swap(m_nextValues);
    ++version;
}

void PatchGrid::diffuse(double rate)
{
    checkRate(rate);
    m_nextColors.resize(colors.size());
    const std::uint32_t *const old = colors.data();
    std::uint32_t *const next = m_nextColors.data();
    forEachCell(
        sealedMask(),
        [&](std::size_t i, const std::size_t *near, int count) {
            std::uint32_t red = 0;
            std::uint32_t green = 0;
            std::uint32_t blue = 0;
            for (int k = 0; k < count; ++k) {
                red += channel(old[near[k]], 16);
                green += channel(old[near[k]], 8);
                blue += channel(old[near[k]], 0);
            }
            next[i] = 0xFF000000u | blendChannel(channel(old[i], 16), double(red) / count, rate) << 16
                    | blendChannel(channel(old[i], 8), double(green) / count, rate) << 8
                    | blendChannel(channel(old[i], 0), double(blue) / count, rate);
        },
        [&](std::size_t i) { next[i] = old[i]; });
    colors.swap(m_nextColors);
    ++version;
}

} // namespace zemarill
