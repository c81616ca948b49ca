/*
 * A panel widget painted by a PixelPanelPainter built from its look, with an optional child laid
 * out inside the look's padding; changeLook decides on a new layout and a repaint when the look
 * changes.
 */
#include "ui/widgets/pixel_panel.h"

#include "ui/widgets/look_change.h"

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
    changeLook(*this, *m_layout, m_look, look, &PixelPanel::painterFor);
}

PixelPanelPainter PixelPanel::painterFor(const PixelPanelLook &look)
{
    return PixelPanelPainter(look.color, look.darkColor, look.radius, look.texelSize);
}

void PixelPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The painter is rebuilt from the look at each paint.
    painterFor(m_look).paint(painter, size());
}

} // namespace zemarill
