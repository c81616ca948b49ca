/*
 * Sizes the bit rows for a new clip, clearing every bit.
 */
#include "paint/raster/covered_pixels.h"

#include <algorithm>

namespace zemarill {

void CoveredPixels::reset(const QRect &clip)
{
    m_clip = clip;
    // Words per row, rounded up: 65 columns take two.
    m_words = (std::max(clip.width(), 0) + int(wordBits) - 1) / int(wordBits);
    m_bits.assign(std::size_t(m_words) * std::size_t(std::max(clip.height(), 0)), 0);
}

} // namespace zemarill
