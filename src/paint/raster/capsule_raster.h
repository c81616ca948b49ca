#pragma once

#include "paint/raster/parallel_bands.h"
#include "paint/raster/pixel_target.h"

#include <QImage>
#include <QPointF>
#include <QRgb>

#include <cstdint>
#include <span>
#include <vector>

namespace zemarill {

// A straight stroke with round caps, antialiased, blended straight into a premultiplied ARGB32
// image; points and radius in the image's pixels. For the many short opaque segments of trails
// it costs a small fraction of what the painter's general stroker does.
void strokeCapsule(QImage &image, QPointF from, QPointF to, double radius, QRgb argb);

// The same, written only within the target's clip: a pixel comes out the same whichever clip
// holds it.
void strokeCapsule(const PixelTarget &target, QPointF from, QPointF to, double radius, QRgb argb);
// The instruction sets a stroke's pixels may be worked out with: plain arithmetic, for machines
// without vector instructions, then wider and wider lanes. strokeCapsule takes the widest this
// machine has; every one gives the same pixels.
enum class LaneSet { portable, sse2, avx2 };
std::span<const LaneSet> laneSetsOfThisMachine(); // narrowest first
// strokeCapsule with the given set, one of this machine's: so that every machine checks the
// sets it can run against each other.
void strokeCapsuleWith(LaneSet lanes, const PixelTarget &target, QPointF from, QPointF to, double radius, QRgb argb);

struct Capsule {
    QPointF from;
    QPointF to;
    double radius = 0;
    QRgb argb = 0;
};
// The strokes in their order, in bands of rows side by side when there are enough of them: each
// pixel sees the same strokes in the same order, so the picture is the one of a single pass.
void strokeCapsules(QImage &image, std::span<const Capsule> capsules);
void strokeCapsules(const PixelTarget &target, std::span<const Capsule> capsules);

// Strokes in chunks, stroked as strokeCapsules strokes them all in the chunks' order, in bands of
// rows that hold about equal work. Kept from one frame to the next, its lists keep their room.
class CapsuleBands {
public:
    void stroke(const PixelTarget &target, std::span<const std::span<const Capsule>> chunks);

private:
    // Cuts the clip's rows into at most `mostBands` bands, and answers how many.
    int cut(const QRect &clip, std::span<const std::span<const Capsule>> chunks, int mostBands);

    std::vector<std::uint32_t> m_rowWork;
    std::vector<int> m_reachedFrom; // how many more sampled strokes reach each row than the one before
    std::vector<int> m_bandOfRow; // from the clip's top
    std::vector<int> m_bandTops; // and the clip's end
    std::vector<std::vector<std::vector<std::uint32_t>>> m_reaching; // for each chunk, for each band
};

// Strokes gathered side by side in chunks, then stroked as strokeCapsules strokes them all, in
// the chunks' order: no list gathers them all, and the bands find theirs side by side too.
class GatheredCapsules {
public:
    // gather(first, last, list) adds the strokes of items first .. last - 1 to the list.
    template <typename Gather>
    void gather(std::size_t items, std::size_t itemsPerChunk, const Gather &gather)
    {
        gatherInChunks<Capsule>(items, itemsPerChunk, m_chunks, gather);
    }
    std::size_t size() const;
    void stroke(const PixelTarget &target);

private:
    std::vector<std::vector<Capsule>> m_chunks;
    std::vector<std::span<const Capsule>> m_spans;
    CapsuleBands m_bands;
};

} // namespace zemarill
