#include "ui/widgets/flow_layout.h"

#include <QWidget>

#include <algorithm>

namespace zemarill {

FlowLayout::FlowLayout(int spacing, QWidget *parent) : QLayout(parent), m_gap(spacing)
{
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout()
{
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
}

QLayoutItem *FlowLayout::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

int FlowLayout::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

QSize FlowLayout::sizeHint() const
{
    const QMargins margins = contentsMargins();
    int width = 0;
    for (const QLayoutItem *item : m_items)
        width += (width > 0 ? m_gap : 0) + item->sizeHint().width();
    width += margins.left() + margins.right();
    return QSize(width, heightForWidth(width));
}

QSize FlowLayout::minimumSize() const
{
    // As narrow as the widest item, and one line tall: the height a width needs is heightForWidth's.
    QSize widest;
    for (const QLayoutItem *item : m_items)
        widest = widest.expandedTo(item->sizeHint());
    const QMargins margins = contentsMargins();
    return widest.grownBy(margins);
}

void FlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::arrange(const QRect &rect, bool place) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    int y = area.y();
    int lineStart = 0;
    // One line at a time: as many items as fit (at least one), then each centred on the line.
    while (lineStart < m_items.size()) {
        int lineEnd = lineStart;
        int lineWidth = 0;
        int lineHeight = 0;
        while (lineEnd < m_items.size()) {
            const QSize size = m_items[lineEnd]->sizeHint();
            const int widthWith = lineWidth + (lineEnd > lineStart ? m_gap : 0) + size.width();
            if (lineEnd > lineStart && widthWith > area.width())
                break;
            lineWidth = widthWith;
            lineHeight = std::max(lineHeight, size.height());
            ++lineEnd;
        }
        if (place) {
            int x = m_lineAlignment == Qt::AlignRight ? area.right() + 1 - std::min(lineWidth, area.width()) : area.x();
            for (int i = lineStart; i < lineEnd; ++i) {
                // An item wider than the whole line is narrowed to it rather than left to overflow.
                const QSize size = m_items[i]->sizeHint().boundedTo(QSize(area.width(), QWIDGETSIZE_MAX));
                m_items[i]->setGeometry(QRect(QPoint(x, y + (lineHeight - size.height()) / 2), size));
                x += size.width() + m_gap;
            }
        }
        y += lineHeight + (lineEnd < m_items.size() ? m_gap : 0);
        lineStart = lineEnd;
    }
    const QMargins margins = contentsMargins();
    return y - area.y() + margins.top() + margins.bottom();
}

} // namespace zemarill
