#include "ui/widgets/styled_text.h"

#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace zemarill {

StyledText::StyledText(const QString &text, const TextStyle &style, QWidget *parent)
    : QWidget(parent), m_text(text), m_style(style), m_font(style.font())
{
    setAccessibleName(text);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void StyledText::setLineHeight(double factor)
{
    m_lineHeight = factor;
    updateGeometry();
    update();
}

void StyledText::setShadows(const QList<TextShadow> &shadows)
{
    m_shadows = shadows;
    updateGeometry();
    update();
}

int StyledText::shadowMargin() const
{
    double reach = 0;
    for (const TextShadow &shadow : m_shadows)
        reach = std::max({reach, std::abs(shadow.offset.x()), std::abs(shadow.offset.y())});
    return int(std::ceil(reach));
}

double StyledText::layOut(QTextLayout &layout, double width, QTextOption::WrapMode wrap) const
{
    layout.setText(m_text);
    layout.setFont(m_font);
    QTextOption option;
    option.setWrapMode(wrap);
    option.setUseDesignMetrics(true);
    layout.setTextOption(option);
    const double box = m_style.pixelSize * m_lineHeight;
    double y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // A line height of its own spreads the difference above and below the font's own line.
        const double height = m_lineHeight > 0 ? box : line.height();
        line.setPosition(QPointF(0, y + (height - line.height()) / 2));
        y += height;
    }
    layout.endLayout();
    return y;
}

double StyledText::widestLine(double width, QTextOption::WrapMode wrap) const
{
    QTextLayout layout;
    layOut(layout, width, wrap);
    double widest = 0;
    for (int i = 0; i < layout.lineCount(); ++i)
        widest = std::max(widest, layout.lineAt(i).naturalTextWidth());
    return widest;
}

int StyledText::heightForWidth(int width) const
{
    QTextLayout layout;
    const int margin = shadowMargin();
    return int(std::ceil(layOut(layout, std::max(1, width - 2 * margin)))) + 2 * margin;
}

QSize StyledText::sizeHint() const
{
    const int width = int(std::ceil(widestLine(1e6))) + 2 * shadowMargin();
    return QSize(width, heightForWidth(width));
}

QSize StyledText::minimumSizeHint() const
{
    // Each word on a line of its own is as narrow as the text goes; the height follows the width
    // given (heightForWidth), so here it is one line's.
    const int width = int(std::ceil(widestLine(1, QTextOption::WordWrap))) + 2 * shadowMargin();
    return QSize(width, heightForWidth(1 << 20));
}

void StyledText::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const int margin = shadowMargin();
    QTextLayout layout;
    const double height = layOut(layout, std::max(1, width() - 2 * margin));
    // Centred in a box taller than the text needs.
    const QPointF at(margin, margin + (this->height() - 2 * margin - height) / 2);
    for (const TextShadow &shadow : m_shadows) {
        painter.setPen(shadow.color);
        layout.draw(&painter, at + shadow.offset);
    }
    painter.setPen(m_style.color);
    layout.draw(&painter, at);
}

} // namespace zemarill
