#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>

#include <functional>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

namespace zemarill::art {

// A set of texels, told by whether a point (in texels, y down) lies inside it. A texel belongs to
// a region when its centre does, so shapes come out symmetric and without smoothing.
class Region {
public:
    using Test = std::function<bool(QPointF)>;

    explicit Region(Test test) : m_test(std::move(test)) {}

    bool contains(QPointF point) const { return m_test(point); }

    Region operator|(const Region &other) const;
    Region operator&(const Region &other) const;
    Region operator-(const Region &other) const;
    // The region with its mirror image about the vertical line x = axis.
    Region mirroredAbout(double axis) const;
    Region translated(double dx, double dy) const;

private:
    Test m_test;
};

Region rect(double x, double y, double width, double height);
Region roundedRect(double x, double y, double width, double height, double radius);
// An ellipse turned by degrees clockwise about its centre.
Region ellipse(QPointF centre, double rx, double ry, double degrees = 0);
Region circle(QPointF centre, double radius);
Region ring(QPointF centre, double inner, double outer);
Region polygon(std::initializer_list<QPointF> points);
// A line of the given width with round ends, through each point in turn.
Region stroke(std::initializer_list<QPointF> points, double width);
// The '#' cells of a picture drawn in text, row by row, each cell a square of the given side.
Region pattern(std::vector<std::string_view> rows, QPointF origin, double cell = 1);

// How a part's texels are coloured from its colour.
enum class Finish {
    shaded, // the block look: a lighter top lip, a darker edge on the other sides, texel noise
    flat,   // texel noise only, for facets and surfaces drawn against their own neighbours
    plain,  // the colour itself: eyes, glints, screens
    glow,   // the colour itself with no outline round it: light, haze
};

// A small grid of texels painted part by part, later parts over earlier ones, then shaded and
// outlined as a whole (each empty texel beside the picture in a deep shade of its neighbour) and
// scaled up by a whole factor.
class TexelCanvas {
public:
    explicit TexelCanvas(int size = 32) : TexelCanvas(size, size) {}
    TexelCanvas(int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }

    // A new part: paint regions into it; its shading sees only its own texels as inside.
    int part(QColor color, Finish finish = Finish::shaded);
    void paint(int part, const Region &region);
    // Shorthand for a one-region part.
    void fill(const Region &region, QColor color, Finish finish = Finish::shaded);

    // One pixel per texel, shaded and outlined.
    QImage texels() const;
    QImage scaled(int factor) const;

private:
    struct Part {
        QColor color;
        Finish finish;
    };

    int at(int row, int column) const;
    QColor shade(int row, int column) const;

    int m_width;
    int m_height;
    std::vector<Part> m_parts;
    std::vector<int> m_owner; // part index per texel, -1 where empty
};

inline QColor rgb(QRgb value)
{
    return QColor::fromRgb(value);
}

// Whole-factor enlargement without smoothing.
QImage enlarged(const QImage &image, int factor);
QColor lighter(QColor color, double amount);

} // namespace zemarill::art
