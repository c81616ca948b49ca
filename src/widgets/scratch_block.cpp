/*
 * A block-shaped widget drawn by a ScratchBlockPainter made from its look, holding an optional
 * child inside the look's padding; setLook repaints or lays out again only as needed.
 */
#include "widgets/scratch_block.h"

#include <QPainter>
#include <QVBoxLayout>

namespace zemarill {

ScratchBlock::ScratchBlock(const ScratchBlockLook &look, QWidget *child, QWidget *parent)
    : QWidget(parent), m_look(look), m_child(child), m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(look.padding);
    m_layout->setSpacing(0);
    // The widget keeps the layout's size hint: the child's size plus the padding.
    m_layout->setSizeConstraint(QLayout::SetFixedSize);
    if (child)
        m_layout->addWidget(child);
}

void ScratchBlock::setLook(const ScratchBlockLook &look)
{
    // Compared against shapePainter() before m_look changes, so it sees the old look.
    const bool repaint = ScratchBlockPainter(look.color, look.darkColor, look.shape, look.tabX, look.notchX)
                             .shouldRepaint(shapePainter());
    const bool relayout = look.padding != m_look.padding;
    m_look = look;
    if (relayout)
        m_layout->setContentsMargins(look.padding);
    if (repaint)
        update();
}

ScratchBlockPainter ScratchBlock::shapePainter() const
{
    return ScratchBlockPainter(m_look.color, m_look.darkColor, m_look.shape, m_look.tabX, m_look.notchX);
}

void ScratchBlock::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    shapePainter().paint(painter, size());
}

} // namespace zemarill
