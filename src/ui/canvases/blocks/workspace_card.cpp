/*
 * Draws the rounded workspace card and holds the program's scroll area, inset 14 px on each side.
 * For points on the card, lentTargetsAt() borrows drop targets from the blocks canvas inside the
 * scroll area. It clamps the point to the part of the canvas in view and asks the canvas for its
 * targets there.
 */
#include "ui/canvases/blocks/workspace_card.h"

#include "paint/theme_colors.h"
#include "ui/canvases/blocks/blocks_canvas.h"

#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace zemarill {
namespace {

constexpr int inset = 14;

} // namespace

WorkspaceCard::WorkspaceCard(bool secret, QWidget *parent) : QWidget(parent), m_secret(secret), m_scroll(new QScrollArea(this))
{
    setObjectName(QStringLiteral("workspaceCard"));
    m_scroll->setObjectName(QStringLiteral("workspaceScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    // Both the scroll area and its viewport's widget are transparent, so the card's own fill shows
    // behind the program.
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(inset, inset, inset, inset);
    layout->addWidget(m_scroll);
}

std::optional<DropAreaLender::Lent> WorkspaceCard::lentTargetsAt(QPointF local) const
{
    auto *canvas = qobject_cast<BlocksCanvas *>(m_scroll->widget());
    // There are no targets until a BlocksCanvas has been set as the scroll area's widget.
    if (!canvas)
        return std::nullopt;
    // The part of the canvas in view, and its pixel nearest to the point.
    const QRectF shown = QRectF(QRect(canvas->mapFrom(m_scroll->viewport(), QPoint()), m_scroll->viewport()->size())
                                    .intersected(canvas->rect()));
    // The shown area is empty when the viewport and the canvas do not overlap, for example when
    // the viewport has zero size.
    if (shown.isEmpty())
        return std::nullopt;
    const QPointF at = canvas->mapFrom(this, local);
    // Clamping to right - 1 and bottom - 1 keeps the point inside the shown area. For a shown span
    // from 0 to 300, x = -10 becomes 0 and x = 305 becomes 299.
    const QPointF nearest(std::clamp(at.x(), shown.left(), shown.right() - 1),
                          std::clamp(at.y(), shown.top(), shown.bottom() - 1));
    return Lent{canvas, canvas, canvas->targetsBeside(nearest)};
}

void WorkspaceCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ZoneLook look = zoneLook(m_secret);
    QColor border = look.cardBorder;
    // In the secret zone the border is drawn at half opacity.
    if (m_secret)
        border.setAlphaF(0.5);
    painter.setPen(QPen(border, 2));
    painter.setBrush(look.card);
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 18, 18);
}

} // namespace zemarill
