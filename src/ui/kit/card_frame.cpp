/*
 * Paints a card as translucent shadow rings, a filled rounded shape and an optional border stroke.
 * The painter paths are cached in m_outline: each setter that changes the shape, and each resize,
 * drops the cache, and the next paint builds it again. A colour change only repaints, because the
 * paths stay the same.
 */
#include "paint/theme_colors.h"
#include "ui/kit/card_frame.h"

#include <QPainter>
#include <QPainterPath>

namespace zemarill {
namespace {

QPainterPath cardPath(const QRectF &rect, double radius, CardFrame::Corners corners)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    if (corners == CardFrame::Corners::top) {
        // Square the bottom corners: the sheet stands on the window's edge.
        QPainterPath bottom;
        bottom.addRect(rect.adjusted(0, rect.height() / 2, 0, 0));
        path = path.united(bottom);
    }
    // simplified() merges the overlapping subpaths into a single outline, so the union fills as
    // one shape.
    return path.simplified();
}

} // namespace

CardFrame::CardFrame(QWidget *parent) : QWidget(parent)
{
    // Stops a style sheet from painting a square background behind the rounded shape.
    setAttribute(Qt::WA_StyledBackground, false);
}

void CardFrame::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void CardFrame::setRadius(double radius)
{
    m_radius = radius;
    forgetOutline();
}

void CardFrame::setCorners(Corners corners)
{
    m_corners = corners;
    forgetOutline();
}

void CardFrame::setElevation(int elevation)
{
    m_elevation = elevation;
    // Margins equal to the elevation keep child widgets on the card and out of the band the shadow
    // takes.
    setContentsMargins(elevation, elevation, elevation, elevation);
    forgetOutline();
}

void CardFrame::setBorder(const QColor &color, double width)
{
    m_borderColor = color;
    m_borderWidth = width;
    forgetOutline();
}

void CardFrame::forgetOutline()
{
    m_outline.reset();
    update();
}

void CardFrame::resizeEvent(QResizeEvent *event)
{
    // A resize brings its own repaint, so only the cache is dropped here.
    m_outline.reset();
    QWidget::resizeEvent(event);
}

const CardFrame::Outline &CardFrame::outline()
{
    if (m_outline)
        return *m_outline;
    Outline made;
    // The card fills the widget less the shadow band on each side.
    const QRectF card = QRectF(rect()).adjusted(m_elevation, m_elevation, -m_elevation, -m_elevation);
    // A soft shadow in a few translucent rings, one pixel down per ring: no blur effect needed.
    for (int ring = m_elevation; ring > 0; --ring)
        made.shadowRings.push_back(cardPath(card.adjusted(-ring, -ring + 1, ring, ring + 1), m_radius + ring, m_corners));
    made.card = cardPath(card, m_radius, m_corners);
    if (m_borderWidth > 0) {
        // A pen is centred on its path, so an inset of half the width keeps the whole line inside
        // the card: a 2 px border is inset by 1 px, with a radius 1 smaller.
        const double inset = m_borderWidth / 2;
        made.border = cardPath(card.adjusted(inset, inset, -inset, -inset), m_radius - inset, m_corners);
    }
    // Stores the shapes in the cache and returns a reference to the stored copy.
    return m_outline.emplace(std::move(made));
}

void CardFrame::paintEvent(QPaintEvent *)
{
    const Outline &shapes = outline();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(themeColor::shadowFaint));
    // Rings first, then the card over them, then the border on top.
    for (const QPainterPath &ring : shapes.shadowRings)
        painter.drawPath(ring);
    painter.setBrush(m_color);
    painter.drawPath(shapes.card);
    if (m_borderWidth > 0) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(m_borderColor, m_borderWidth));
        painter.drawPath(shapes.border);
    }
}

} // namespace zemarill
