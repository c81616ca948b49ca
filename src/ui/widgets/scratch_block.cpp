/*
 * A block-shaped widget painted by a ScratchBlockPainter built from its look, holding an optional
 * child inside the look's padding; changeLook handles each later look.
 */
#include "ui/widgets/scratch_block.h"

#include "ui/widgets/look_change.h"

#include <QPainter>
#include <QVBoxLayout>

namespace zemarill {

ScratchBlock::ScratchBlock(const ScratchBlockLook &look, QWidget *child, QWidget *parent)
    : QWidget(parent), m_look(look), m_child(child), m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(look.padding);
    m_layout->setSpacing(0);
    // SetFixedSize keeps the widget at the layout's size hint, so the block grows and shrinks with
    // the child plus padding.
    m_layout->setSizeConstraint(QLayout::SetFixedSize);
    if (child)
        m_layout->addWidget(child);
}

void ScratchBlock::setLook(const ScratchBlockLook &look)
{
    changeLook(*this, *m_layout, m_look, look, &ScratchBlock::painterFor);
}

ScratchBlockPainter ScratchBlock::painterFor(const ScratchBlockLook &look)
{
    return ScratchBlockPainter(look.color, look.darkColor, look.shape, look.tabX, look.notchX);
}

void ScratchBlock::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painterFor(m_look).paint(painter, size());
}

} // namespace zemarill
