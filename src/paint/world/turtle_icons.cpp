/*
 * Maps a turtle's shape and variant to one of the canvas's images and caches those images
 * pre-rotated per size and whole degree. turtleIconIndex walks shapeIcons() in the order that
 * turtleCanvasImages() joins the icon lists, so a running offset plus the wrapped variant is a
 * position in the joined list, and the two orders must stay in step. TurtleIconCache keeps the
 * loaded images by that index. placed() draws a missing rotation once, crops it to its opaque
 * bounds and returns a blit, while found() only looks up rotations already drawn.
 */
#include "paint/world/turtle_icons.h"

#include "paint/image_assets.h"
#include "paint/raster/opaque_bounds.h"
#include "paint/world/world_view.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace zemarill {
namespace {

struct ShapeIcons {
    QStringView shape;
    std::span<const QStringView> icons;
};

const std::array<ShapeIcons, 10> &shapeIcons()
{
    using namespace images;
    static const std::array<ShapeIcons, 10> table{{
        {u"wolf", wolfIcons},
        {u"sheep", sheepIcons},
        {u"bee", beeIcons},
        {u"ant", antIcons},
        {u"bird", birdIcons},
        {u"arbol", treeIcons},
        {u"vehiculo", vehicleIcons},
        {u"persona", personIcons},
        {u"computadora", computerIcons},
        {u"servidor", serverIcons},
    }};
    return table;
}

} // namespace

std::size_t turtleIconIndex(QStringView shape, std::int64_t variant)
{
    const auto wrapped = [variant](std::size_t size) {
        const auto count = std::int64_t(size);
        // The double modulo keeps negative variants in range: with 3 icons, variant -1 gives ((-1
        // % 3) + 3) % 3 = 2, and variant 7 gives 1.
        return std::size_t(((variant % count) + count) % count);
    };
    std::size_t first = 0;
    for (const ShapeIcons &entry : shapeIcons()) {
        if (entry.shape == shape)
            return first + wrapped(entry.icons.size());
        first += entry.icons.size();
    }
    // An unmatched shape lands after every listed shape, at the offset where turtleCanvasImages()
    // places the turtle icons.
    return first + wrapped(images::turtleIcons.size());
}

QStringView turtleIconFor(QStringView shape, std::int64_t variant)
{
    return turtleCanvasImages()[turtleIconIndex(shape, variant)];
}

bool turtleIconRotates(QStringView shape)
{
    return shape == u"turtle" || shape == u"bee" || shape == u"ant" || shape == u"bird" || shape == u"vehiculo";
}

std::span<const QStringView, turtleCanvasImageCount> turtleCanvasImages()
{
    using namespace images;
    // In the order of shapeIcons(), the turtle's (every other shape's) after them, the stamp last.
    static constexpr auto all = detail::joined(wolfIcons, sheepIcons, beeIcons, antIcons, birdIcons, treeIcons,
                                               vehicleIcons, personIcons, computerIcons, serverIcons, turtleIcons,
                                               std::array{turtleStamp});
    static_assert(all.size() == turtleCanvasImageCount);
    return all;
}

void drawRotatedIcon(QPainter &painter, const QImage &image, QPointF centre, double size, double angleRadians)
{
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(centre);
    // Qt rotates in degrees, so the radians are converted; a zero angle skips the rotation.
    if (angleRadians != 0)
        painter.rotate(angleRadians * 180 / std::numbers::pi);
    painter.drawImage(QRectF(-size / 2, -size / 2, size, size), image);
    painter.restore();
}

void TurtleIconCache::insert(QStringView path, QImage image)
{
    const auto all = turtleCanvasImages();
    const auto found = std::find(all.begin(), all.end(), path);
    if (found != all.end())
        m_images[std::size_t(found - all.begin())] = std::move(image);
}

TurtleIconCache::Slot TurtleIconCache::slotOf(double size, double headingDegrees, double ratio)
{
    // The heading is rounded to a degree, then wrapped: 359.6 rounds to 360 and wraps to slot 0,
    // and -90 gives -90 % 360 = -90 and so slot 270. The size is kept in quarter device pixels, so
    // sizes that round to the same quarter share one set of rotations.
    const int degrees = int(std::lround(headingDegrees)) % 360;
    return {std::llround(size * ratio * 4), std::size_t(degrees < 0 ? degrees + 360 : degrees)};
}

const TurtleIconCache::Rotations *TurtleIconCache::rotations(std::size_t index, std::int64_t quarterPixels) const
{
    const std::vector<Rotations> &sizes = m_rotated[index];
    // A linear search over the sizes drawn for this picture, whose cost grows with the number of
    // distinct sizes seen.
    const auto sized = std::find_if(sizes.begin(), sizes.end(),
                                    [&](const Rotations &r) { return r.quarterPixels == quarterPixels; });
    return sized == sizes.end() ? nullptr : &*sized;
}

TurtleIconCache::Rotations &TurtleIconCache::rotationsAt(std::size_t index, std::int64_t quarterPixels)
{
    std::vector<Rotations> &sizes = m_rotated[index];
    // The found pointer is turned back into a mutable reference by its index in the vector, with
    // no second search.
    if (const Rotations *sized = rotations(index, quarterPixels))
        return sizes[std::size_t(sized - sizes.data())];
    // Growing the vector may move its Rotations, but each Rotated's pixels sit behind a
    // unique_ptr, so the pixels themselves stay where they are.
    return sizes.emplace_back(Rotations{quarterPixels, {}});
}

IconBlit TurtleIconCache::blitOf(const Rotated &rotated, QPointF centre, double ratio)
{
    // A turtle may wander arbitrarily far: its corner is held where no pixel arithmetic overflows,
    // still far outside any canvas.
    static constexpr double farOut = 1 << 24;
    const auto pixel = [](double v) {
        // Non-finite coordinates go to the far corner too, so they never reach the int conversion.
        return std::isfinite(v) ? int(std::lround(std::clamp(v, -farOut, farOut))) : int(-farOut);
    };
    // The offset is in logical pixels from the centre, so adding it before scaling by the ratio
    // gives the device-pixel top-left of the cropped image.
    const QPointF corner = (centre + rotated.offset) * ratio;
    return IconBlit(*rotated.pixels, QPoint(pixel(corner.x()), pixel(corner.y())), rotated.size);
}

std::optional<IconBlit> TurtleIconCache::found(std::size_t index, QPointF centre, double size,
                                               double headingDegrees, double ratio) const
{
    const Slot slot = slotOf(size, headingDegrees, ratio);
    const Rotations *sized = rotations(index, slot.quarterPixels);
    // A missing size and an undrawn degree both count as not found; nothing is created, so this
    // stays a pure read.
    if (!sized || !sized->byDegree[slot.degree].pixels)
        return std::nullopt;
    return blitOf(sized->byDegree[slot.degree], centre, ratio);
}

std::optional<IconBlit> TurtleIconCache::placed(std::size_t index, QPointF centre, double size,
                                                double headingDegrees, double ratio)
{
    const QImage &source = m_images[index];
    if (source.isNull())
        return std::nullopt;
    const Slot slot = slotOf(size, headingDegrees, ratio);
    Rotated &rotated = rotationsAt(index, slot.quarterPixels).byDegree[slot.degree];
    if (!rotated.pixels) {
        // Room for the square's diagonal at any angle.
        const int side = int(std::ceil(size * std::sqrt(2.0) * ratio)) + 2;
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        image.setDevicePixelRatio(ratio);
        // half is the image's centre in logical pixels, where the icon is drawn so that it turns
        // about its own centre.
        const double half = side / ratio / 2;
        {
            // The painter is scoped so that it has finished writing the image before the image is
            // cropped and copied below.
            QPainter drawing(&image);
            // The slot's whole degree is drawn, not the exact heading, so every heading that
            // rounds to it shares this image.
            drawRotatedIcon(drawing, source, QPointF(half, half), size, headingRadians(double(slot.degree)));
        }
        // A rotation with no opaque pixel is kept as a 1 by 1 crop of its corner, so it is still
        // cached and not drawn again each frame.
        const QRect covered = opaqueBounds(image).value_or(QRect(0, 0, 1, 1));
        rotated.pixels = std::make_unique<const IconPixels>(image.copy(covered));
        // The crop corner's place relative to the centre lets blitOf put the cropped pixels where
        // the whole square would have been.
        rotated.offset = QPointF(covered.left() / ratio - half, covered.top() / ratio - half);
        rotated.size = covered.size();
        m_rotatedBytes += rotated.pixels->bytes();
    }
    return blitOf(rotated, centre, ratio);
}

} // namespace zemarill
