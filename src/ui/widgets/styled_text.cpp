#include "ui/widgets/styled_text.h"

#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include <cmath>

namespace zemarill {
namespace {

// Where the glyphs really draw, which the lines' boxes need not hold.
QRectF inkBounds(const QTextLayout &layout)
{
    QRectF ink;
    for (const QGlyphRun &run : layout.glyphRuns()) {
        const QRawFont font = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i)
            ink |= font.boundingRect(glyphs[i]).translated(positions[i]);
    }
    return ink;
}

} // namespace

StyledText::StyledText(const QString &text, const TextStyle &style, QWidget *parent)
    : QWidget(parent), m_text(text), m_style(style), m_font(style.font())
{
    setAccessibleName(text);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void StyledText::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    setAccessibleName(text);
    m_heightAt.reset();
    updateGeometry();
    update();
}

void StyledText::setLineHeight(double factor)
{
    m_lineHeight = factor;
    m_heightAt.reset();
    updateGeometry();
    update();
}

void StyledText::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

void StyledText::setShadows(const QList<TextShadow> &shadows)
{
    m_shadows = shadows;
    m_heightAt.reset();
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

StyledText::Placed StyledText::layOut(QTextLayout &layout, double width, QTextOption::WrapMode wrap) const
{
    // A line feed ends a line, as the text's author meant; a text layout breaks only at a line
    // separator.
    layout.setText(QString(m_text).replace(u'\n', QChar::LineSeparator));
    layout.setFont(m_font);
    QTextOption option;
    option.setWrapMode(wrap);
    option.setAlignment(m_alignment);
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
    // Lines closer than the font's own let a capital's accent or a descender reach past the first
    // or last line; the box grows by that much, and a pixel for the glyph's soft edge.
    const QRectF ink = inkBounds(layout);
    if (ink.isNull())
        return {y, 0};
    const double above = std::max(0.0, 1 - ink.top());
    const double below = std::max(0.0, ink.bottom() + 1 - y);
    return {y + above + below, above};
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
    // A layout pass asks again and again at one width; each answer lays the text out and reads its ink.
    if (m_heightAt && m_heightAt->first == width)
        return m_heightAt->second;
    QTextLayout layout;
    const int margin = shadowMargin();
    const int height = int(std::ceil(layOut(layout, std::max(1, width - 2 * margin)).height)) + 2 * margin;
    m_heightAt = std::pair(width, height);
    return height;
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
    const Placed placed = layOut(layout, std::max(1, width() - 2 * margin));
    // Centred in a box taller than the text needs.
    const QPointF at(margin, margin + placed.top + (height() - 2 * margin - placed.height) / 2);
    for (const TextShadow &shadow : m_shadows) {
        painter.setPen(shadow.color);
        layout.draw(&painter, at + shadow.offset);
    }
    painter.setPen(m_style.color);
    layout.draw(&painter, at);
}

} // namespace zemarill
