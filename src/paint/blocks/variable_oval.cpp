/*
 * Shows a variable's name as a pill. VariableOval fixes its font and size at construction, the
 * name's single-line extent grown by the inset, and paint draws the panel first and then the name,
 * left-aligned and centred vertically within the inset. paintVariableOvalPanel paints only the
 * pill, in the reference category's colours, through the panel painter's cache.
 */
#include "paint/blocks/variable_oval.h"

#include "paint/pixel_panel_painter.h"
#include "paint/theme.h"

#include <QFontMetricsF>
#include <QPainter>

namespace zemarill {
namespace {

constexpr std::u16string_view reference = u"referencia";
constexpr double pill = 999;
constexpr double texel = 3;

} // namespace

VariableOval::VariableOval(QString name, QMarginsF inset, double pixelSize)
    : m_name(std::move(name)), m_font(monoStyle().withPixelSize(pixelSize).withWeight(700).font()), m_inset(inset),
      m_size(QFontMetricsF(m_font).size(Qt::TextSingleLine, m_name).grownBy(inset))
{
}

void VariableOval::paint(QPainter &painter) const
{
    paintVariableOvalPanel(painter, m_size);
    painter.save();
    painter.setFont(m_font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(QPointF(), m_size).marginsRemoved(m_inset), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     m_name);
    painter.restore();
}

void paintVariableOvalPanel(QPainter &painter, QSizeF size)
{
    PixelPanelPainter(categoryColor(reference), categoryColorDark(reference), pill, texel).paintCached(painter, size);
}

} // namespace zemarill
