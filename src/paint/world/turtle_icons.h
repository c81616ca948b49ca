#pragma once

#include "paint/raster/icon_blit.h"

#include <array>
#include <QImage>
#include <QPointF>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class QPainter;

namespace zemarill {

// The picture of a turtle's shape and variant: a shape with several pictures takes the one at
// variant modulo their count; an unknown shape is a turtle. The index is its place in
// turtleCanvasImages().
QStringView turtleIconFor(QStringView shape, std::int64_t variant);
std::size_t turtleIconIndex(QStringView shape, std::int64_t variant);
// The shapes whose icon turns with the heading; the others stay upright.
bool turtleIconRotates(QStringView shape);
// The 31 icons and the stamp: everything the turtle canvas loads, the stamp last.
inline constexpr std::size_t turtleCanvasImageCount = 32;
inline constexpr std::size_t turtleStampIndex = turtleCanvasImageCount - 1;
std::span<const QStringView, turtleCanvasImageCount> turtleCanvasImages();

// The whole image scaled into a size x size square centred on the point and rotated about it,
// with smooth filtering; the painter's transform is restored.
void drawRotatedIcon(QPainter &painter, const QImage &image, QPointF centre, double size, double angleRadians);

// The loaded pictures by their index in turtleCanvasImages(), and each one pre-drawn per size and
// whole degree so that a frame of thousands of turtles lays pixels instead of transforming them.
// Whole degrees keep every drawn rotation within half a degree of the heading.
class TurtleIconCache {
public:
    // A path that is not one of the canvas's images is ignored.
    void insert(QStringView path, QImage image);
    bool isLoaded(std::size_t index) const { return !m_images[index].isNull(); }

    // The picture centred on the point, rotated by the heading rounded to a degree, at the whole
    // pixels nearest to it in an image of `ratio` pixels per logical pixel; nothing when the
    // picture is not loaded. The blit stays good while the cache lives.
    std::optional<IconBlit> placed(std::size_t index, QPointF centre, double size, double headingDegrees,
                                   double ratio);
    // The same when that rotation is drawn already, else nothing. It changes nothing, so several
    // threads may find at once while none places.
    std::optional<IconBlit> found(std::size_t index, QPointF centre, double size, double headingDegrees,
                                  double ratio) const;
    qsizetype rotatedBytes() const { return m_rotatedBytes; }

private:
    std::array<QImage, turtleCanvasImageCount> m_images;
    // Cut to what it covers: a frame of thousands of icons is mostly the cost of their pixels.
    // Where it goes is kept beside the others of its picture, so that placing a turtle's reaches
    // its pixels no sooner than laying them does.
    struct Rotated {
        std::unique_ptr<const IconPixels> pixels; // none until drawn
        QPointF offset; // of its top-left corner from the centre, in logical pixels
        QSize size;     // of its pixels
    };
    // A picture's rotations at one size, by whole degree: found in two steps, with no hashing,
    // for every turtle of every frame.
    struct Rotations {
        std::int64_t quarterPixels = 0; // the size
        std::array<Rotated, 360> byDegree;
    };
    struct Slot {
        std::int64_t quarterPixels = 0;
        std::size_t degree = 0;
    };
    static Slot slotOf(double size, double headingDegrees, double ratio);
    const Rotations *rotations(std::size_t index, std::int64_t quarterPixels) const;
    Rotations &rotationsAt(std::size_t index, std::int64_t quarterPixels); // added when missing
    static IconBlit blitOf(const Rotated &rotated, QPointF centre, double ratio);

    std::array<std::vector<Rotations>, turtleCanvasImageCount> m_rotated;
    qsizetype m_rotatedBytes = 0;
};

} // namespace zemarill
