/*
 * A panel widget drawn by a PixelPanelPainter made from its look, with an optional child inside
 * the look's padding; setLook repaints and lays out again only for what changed.
 */
#include "widgets/pixel_panel.h"

#include <QPainter>
#include <QVBoxLayout>

namespace zemarill {

PixelPanel::PixelPanel(const PixelPanelLook &look, QWidget *child, QWidget *parent)
    : QWidget(parent), m_look(look), m_child(child), m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(look.padding);
    m_layout->setSpacing(0);
    if (child)
        m_layout->addWidget(child);
}

void PixelPanel::setLook(const PixelPanelLook &look)
{
    // The new look's painter is built and compared before m_look is replaced, because shapePainter
    // reads m_look.
    const bool repaint = PixelPanelPainter(look.color, look.darkColor, look.radius, look.texelSize)
                             .shouldRepaint(shapePainter());
    const bool relayout = look.padding != m_look.padding;
    m_look = look;
    if (relayout)
        m_layout->setContentsMargins(look.padding);
    if (repaint)
        update();
}

PixelPanelPainter PixelPanel::shapePainter() const
{
    return PixelPanelPainter(m_look.color, m_look.darkColor, m_look.radius, m_look.texelSize);
}

void PixelPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    shapePainter().paint(painter, size());
}

} // namespace zemarill
