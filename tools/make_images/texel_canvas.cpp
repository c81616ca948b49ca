/*
 * Represents shapes as point tests and turns them into a shaded, outlined texel picture. The shape
 * functions and the |, &, - and mirror operators build Regions that capture copies of the ones
 * they combine, so a composed shape is a tree of tests run for each texel. paint records a part as
 * owner of every texel whose centre is inside, replacing earlier owners. texels() then colours
 * owned texels by their part's finish and outlines the empty ones.
 */
#include "make_images/texel_canvas.h"

#include "paint/hsl_color.h"
#include "paint/pixel_noise.h"
#include "paint/pixel_texture.h"
#include "paint/theme.h"

#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zemarill::art {
namespace {

// Quieter than the blocks' texture: on a picture a few texels wide a stronger noise reads as dirt.
constexpr double noiseSpread = 0.09;
// lipLift lightens the top edge of a shaded part, and edgeShade darkens its other edges.
constexpr double lipLift = 0.12;
constexpr double edgeShade = 0.13;

// Projects p onto ab and clamps the result to the segment, so past either end the nearest point is
// that end, which rounds stroke caps. For a(0,0), b(4,0) and p(6,3): t = 24/16 = 1.5 clamps to 1,
// the nearest point is (4,0) and the distance is hypot(2,3) ≈ 3.61.
double distanceToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double length = QPointF::dotProduct(ab, ab);
    const double t = length > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / length, 0.0, 1.0) : 0.0;
    const QPointF nearest = a + t * ab;
    return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
}

} // namespace

Region Region::operator|(const Region &other) const
{
    return Region([a = *this, b = other](QPointF p) { return a.contains(p) || b.contains(p); });
}

Region Region::operator&(const Region &other) const
{
    return Region([a = *this, b = other](QPointF p) { return a.contains(p) && b.contains(p); });
}

Region Region::operator-(const Region &other) const
{
    return Region([a = *this, b = other](QPointF p) { return a.contains(p) && !b.contains(p); });
}

Region Region::mirroredAbout(double axis) const
{
    // Keeps the region and adds its reflection: with axis 16, a point at x 23.5 also passes when x
    // 8.5 does.
    return Region([a = *this, axis](QPointF p) { return a.contains(p) || a.contains({2 * axis - p.x(), p.y()}); });
}

Region Region::translated(double dx, double dy) const
{
    return Region([a = *this, dx, dy](QPointF p) { return a.contains({p.x() - dx, p.y() - dy}); });
}

Region rect(double x, double y, double width, double height)
{
    // Half-open edges make whole-number rects hold exactly their texels: rect(13, 3, 1, 2) holds
    // the centres (13.5, 3.5) and (13.5, 4.5).
    return Region([=](QPointF p) { return p.x() >= x && p.x() < x + width && p.y() >= y && p.y() < y + height; });
}

Region roundedRect(double x, double y, double width, double height, double radius)
{
    // The radius is capped at half the shorter side. A point in the box counts when it lies within
    // r of the box shrunk by r, which trims only the corners.
    const double r = std::min({radius, width / 2, height / 2});
    return Region([=](QPointF p) {
        if (p.x() < x || p.x() >= x + width || p.y() < y || p.y() >= y + height)
            return false;
        const double cx = std::clamp(p.x(), x + r, x + width - r);
        const double cy = std::clamp(p.y(), y + r, y + height - r);
        return std::hypot(p.x() - cx, p.y() - cy) <= r;
    });
}

Region ellipse(QPointF centre, double rx, double ry, double degrees)
{
    const double angle = degrees * std::numbers::pi / 180;
    const double c = std::cos(angle), s = std::sin(angle);
    return Region([=](QPointF p) {
        const QPointF d = p - centre;
        const double u = d.x() * c + d.y() * s;
        const double v = -d.x() * s + d.y() * c;
        return (u * u) / (rx * rx) + (v * v) / (ry * ry) <= 1.0;
    });
}

Region circle(QPointF centre, double radius)
{
    return ellipse(centre, radius, radius);
}

Region ring(QPointF centre, double inner, double outer)
{
    return circle(centre, outer) - circle(centre, inner);
}

Region polygon(std::initializer_list<QPointF> points)
{
    return Region([shape = QPolygonF(QList<QPointF>(points))](QPointF p) {
        return shape.containsPoint(p, Qt::OddEvenFill);
    });
}

Region stroke(std::initializer_list<QPointF> points, double width)
{
    return Region([line = std::vector<QPointF>(points), half = width / 2](QPointF p) {
        // One point gives a round dot of the given width. An empty list contains nothing, because
        // the loop never runs.
        if (line.size() == 1)
            return std::hypot(p.x() - line[0].x(), p.y() - line[0].y()) <= half;
        for (std::size_t i = 1; i < line.size(); ++i) {
            if (distanceToSegment(p, line[i - 1], line[i]) <= half)
                return true;
        }
        return false;
    });
}

Region pattern(std::vector<std::string_view> rows, QPointF origin, double cell)
{
    return Region([rows = std::move(rows), origin, cell](QPointF p) {
        // Points above or left of origin, below the last row or past the end of a shorter row are
        // outside. The captured string_views must outlive the region.
        const double row = std::floor((p.y() - origin.y()) / cell), column = std::floor((p.x() - origin.x()) / cell);
        if (row < 0 || column < 0 || row >= double(rows.size()))
            return false;
        const std::string_view line = rows[std::size_t(row)];
        return column < double(line.size()) && line[std::size_t(column)] == '#';
    });
}

QColor lighter(QColor color, double amount)
{
    const HslColor hsl = HslColor::fromColor(color);
    return hsl.withLightness(hsl.lightness + amount).toColor();
}

TexelCanvas::TexelCanvas(int width, int height)
    : m_width(width), m_height(height), m_owner(std::size_t(width) * std::size_t(height), -1)
{
}

int TexelCanvas::part(QColor color, Finish finish)
{
    // Every call appends a new part, so two parts of the same colour still count as different
    // shapes when shading.
    m_parts.push_back({color, finish});
    return int(m_parts.size()) - 1;
}

void TexelCanvas::paint(int part, const Region &region)
{
    for (int row = 0; row < m_height; ++row) {
        for (int column = 0; column < m_width; ++column) {
            // A later paint replaces the owner, so call order is stacking order.
            if (region.contains({column + 0.5, row + 0.5}))
                m_owner[std::size_t(row * m_width + column)] = part;
        }
    }
}

void TexelCanvas::fill(const Region &region, QColor color, Finish finish)
{
    paint(part(color, finish), region);
}

int TexelCanvas::at(int row, int column) const
{
    if (row < 0 || column < 0 || row >= m_height || column >= m_width)
        return -1;
    return m_owner[std::size_t(row * m_width + column)];
}

QColor TexelCanvas::shade(int row, int column) const
{
    const int owner = at(row, column);
    const Part &part = m_parts[std::size_t(owner)];
    const auto noisy = [&] {
        const HslColor base = HslColor::fromColor(part.color);
        // Lightness moves by (n − 0.5) × 0.09, so n = 0.8 gives +0.027.
        const double n = pixelNoise()[std::size_t(textureNoiseIndex(row, column))];
        return base.withLightness(base.lightness + (n - 0.5) * noiseSpread).toColor();
    };
    switch (part.finish) {
    case Finish::plain:
    case Finish::glow:
        return part.color;
    case Finish::flat:
        return noisy();
    case Finish::shaded:
        break;
    }
    // Edges compare part indices, not colours. A different texel above wins, so a one-row strip is
    // lit rather than darkened.
    if (at(row - 1, column) != owner)
        return lighter(part.color, lipLift);
    if (at(row + 1, column) != owner || at(row, column - 1) != owner || at(row, column + 1) != owner)
        return darkenColor(part.color, edgeShade);
    return noisy();
}

QImage TexelCanvas::texels() const
{
    QImage image(m_width, m_height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int row = 0; row < m_height; ++row) {
        for (int column = 0; column < m_width; ++column) {
            if (at(row, column) >= 0) {
                image.setPixelColor(column, row, shade(row, column));
                continue;
            }
            // Below first: a picture's outline takes the colour of what it stands on.
            for (const auto &[dr, dc] : {std::pair{1, 0}, {0, -1}, {0, 1}, {-1, 0}}) {
                const int neighbour = at(row + dr, column + dc);
                // Glow neighbours are skipped, so glow parts get no outline. The first other owned
                // neighbour gives the outline at 30% of its lightness (0.6 becomes 0.18), and
                // texels with no such neighbour stay transparent.
                if (neighbour < 0 || m_parts[std::size_t(neighbour)].finish == Finish::glow)
                    continue;
                const HslColor hsl = HslColor::fromColor(m_parts[std::size_t(neighbour)].color);
                image.setPixelColor(column, row, hsl.withLightness(hsl.lightness * 0.3).toColor());
                break;
            }
        }
    }
    return image;
}

QImage TexelCanvas::scaled(int factor) const
{
    return enlarged(texels(), factor);
}

QImage enlarged(const QImage &image, int factor)
{
    // FastTransformation copies each texel into a factor × factor block, so factor 4 turns 32 × 32
    // into 128 × 128.
    return image.scaled(image.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

} // namespace zemarill::art
