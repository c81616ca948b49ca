/*
 * Provides the bottom bar's clear button, which turns into a red bin drop target while the editor
 * reports a dragged block. isTrash() reads the mode from the editor on every call, so the widget
 * keeps no mode of its own. The editor's draggedBlockChanged signal renames the button for
 * assistive technology, resets the hover and repaints it. In trash mode a click emits nothing, and
 * the drop-target methods accept only a PlacedBlockPtr and pass it to the editor's removeBlock().
 * The hover value, from 0 to 1, blends the bin's fill, border width and icon colour.
 */
#include "ui/canvases/blocks/clear_or_trash.h"

#include "editor/block_editor.h"
#include "paint/line_icons.h"
#include "paint/theme.h"
#include "paint/theme_colors.h"
#include "ui/kit/animations.h"

#include <QKeyEvent>
#include <QPainter>

namespace zemarill {
namespace {

const QColor alert = QColor::fromRgba(themeColor::dangerRed);
const QString label = QStringLiteral("Limpiar");

// Blends each channel linearly in floating point: t = 0 gives from, t = 1 gives to. For example,
// alpha 0.15 mixed toward 1.0 at t = 0.5 gives 0.575.
QColor mixed(const QColor &from, const QColor &to, double t)
{
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * t, from.greenF() + (to.greenF() - from.greenF()) * t,
                            from.blueF() + (to.blueF() - from.blueF()) * t, from.alphaF() + (to.alphaF() - from.alphaF()) * t);
}

QFont labelFont()
{
    return fontWithPixelSize(displayFamily.toString(), 14, 700);
}

} // namespace

ClearOrTrash::ClearOrTrash(BlockEditor &editor, QWidget *parent)
    : QAbstractButton(parent), m_editor(editor), m_hover(std::make_unique<AnimatedValue>(*this, 0))
{
    setObjectName(QStringLiteral("clearButton"));
    setAccessibleName(label);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // While a block is being dragged the button is a bin, so a click there must not also clear the
    // program.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (!isTrash())
            emit clearRequested();
    });
    connect(&editor, &BlockEditor::draggedBlockChanged, this, [this] {
        setAccessibleName(isTrash() ? QStringLiteral("Papelera") : label);
        // Puts the hover back at 0 whenever a drag starts or ends, so the bin always first appears
        // in its idle look.
        m_hover->jumpTo(0);
        update();
    });
}

ClearOrTrash::~ClearOrTrash() = default;

bool ClearOrTrash::isTrash() const
{
    return m_editor.draggedBlock() != nullptr;
}

QSize ClearOrTrash::sizeHint() const
{
    const QFontMetrics metrics(labelFont());
    // The widths are 20 padding, an 18 px icon, an 8 px gap, the label's advance and 20 padding.
    // These match paintEvent's icon at x 20 and text at x 46. The hint ignores the mode, so the
    // width stays the same while the bin shows.
    return {20 + 18 + 8 + metrics.horizontalAdvance(label) + 20, 52};
}

std::vector<DropTargetProvider::TargetId> ClearOrTrash::dropTargetsAt(QPointF local) const
{
    // The whole widget is one target with id 0, and only in trash mode; otherwise a point hits
    // nothing.
    return isTrash() && rect().contains(local.toPoint()) ? std::vector<TargetId>{0} : std::vector<TargetId>{};
}

bool ClearOrTrash::acceptsDrop(TargetId, const DragPayload &payload) const
{
    // Only a block already placed in the program can be binned, not a palette definition or a
    // variable name.
    return isTrash() && std::holds_alternative<PlacedBlockPtr>(payload);
}

void ClearOrTrash::setDropHover(std::optional<TargetId> target)
{
    m_hover->animateTo(target ? 1 : 0, std::chrono::milliseconds(120));
}

void ClearOrTrash::dropOn(TargetId, const DragPayload &payload)
{
    // Any payload that is not a placed block is ignored.
    if (const auto *block = std::get_if<PlacedBlockPtr>(&payload))
        m_editor.removeBlock(*block);
}

void ClearOrTrash::keyPressEvent(QKeyEvent *event)
{
    // click() emits clicked, so the clicked handler still decides whether a clear is requested.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        click();
    else
        QAbstractButton::keyPressEvent(event);
}

void ClearOrTrash::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The 1 px inset keeps the 1.5 to 2 px border from being clipped at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (isTrash()) {
        const double t = m_hover->value();
        QColor idleFill = alert;
        idleFill.setAlphaF(0.15);
        // As the hover goes from 0 to 1, the border widens from 1.5 to 2, the fill goes from 15 %
        // red to solid red, and the icon goes from red to white.
        painter.setPen(QPen(alert, 1.5 + 0.5 * t));
        painter.setBrush(mixed(idleFill, alert, t));
        painter.drawRoundedRect(box, 16, 16);
        const QColor icon = mixed(alert, Qt::white, t);
        // A 26 × 26 bin is centred in the box.
        paintLineIcon(painter, LineIcon::bin, QRectF(box.center() - QPointF(13, 13), QSizeF(26, 26)), icon);
        return;
    }
    // A focused button shows a blue border instead of the line colour.
    painter.setPen(QPen(QColor::fromRgba(hasFocus() ? themeColor::brandBlue : themeColor::line), 2));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(box, 14, 14);
    const QColor ink = QColor::fromRgba(themeColor::barInk);
    paintLineIcon(painter, LineIcon::bin, QRectF(20, (height() - 18) / 2.0, 18, 18), ink);
    painter.setFont(labelFont());
    painter.setPen(ink);
    // The text starts after the icon and its gap (20 + 18 + 8 = 46) and stops 16 px short of the
    // right edge.
    const QRectF text(46, 0, width() - 46 - 16, height());
    // The label is elided when the widget is narrower than its size hint.
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                     QFontMetrics(labelFont()).elidedText(label, Qt::ElideRight, int(text.width())));
}

} // namespace zemarill
