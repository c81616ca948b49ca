#include "paint/icon_blit.h"

#include "paint/parallel_bands.h"

namespace zemarill {
namespace {

// Every channel times alpha / 255, rounded as the painter's raster engine rounds, so that a
// picture laid here comes out as the painter would have drawn it.
QRgb multiplied(QRgb pixel, quint64 alpha)
{
    constexpr quint64 channels = 0x00FF00FF00FF00FFull;
    quint64 t = ((quint64(pixel) | quint64(pixel) << 24) & channels) * alpha;
    t = ((t + (t >> 8 & channels) + 0x0080008000800080ull) >> 8) & channels;
    return QRgb(t) | QRgb(t >> 24);
}

void blitBand(const PixelTarget &target, std::span<const IconBlit> icons)
{
    for (const IconBlit &icon : icons) {
        const QImage &image = *icon.image;
        const QRect shown = QRect(icon.at, image.size()) & target.clip;
        if (shown.isEmpty())
            continue;
        const uchar *source = image.constBits();
        const qsizetype sourceStride = image.bytesPerLine();
        for (int y = shown.top(); y <= shown.bottom(); ++y) {
            const auto *from = reinterpret_cast<const QRgb *>(source + (y - icon.at.y()) * sourceStride)
                             + (shown.left() - icon.at.x());
            auto *to = reinterpret_cast<QRgb *>(target.bits + y * target.stride) + shown.left();
            for (int x = 0; x < shown.width(); ++x) {
                // Exact at both ends: an opaque pixel replaces, a transparent one keeps.
                to[x] = from[x] + multiplied(to[x], 255 - qAlpha(from[x]));
            }
        }
    }
}

} // namespace

void blitIcons(const PixelTarget &target, std::span<const IconBlit> icons)
{
    std::size_t pixels = 0;
    for (const IconBlit &icon : icons)
        pixels += std::size_t(icon.image->width()) * std::size_t(icon.image->height());
    constexpr std::size_t pixelsPerBand = 1 << 17;
    const int bands = bandCount(pixels, pixelsPerBand);
    runBands(bands, [&](int band) { blitBand(target.rows(band, bands), icons); });
}

} // namespace zemarill
