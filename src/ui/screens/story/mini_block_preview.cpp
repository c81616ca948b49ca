/*
 * Draws a small, inert block: pieces cuts the template at the matches of the engine's slot
 * pattern, and the constructor turns each piece into a label in a wrapping flow over the painted
 * block shape. Text labels have a transparent background so the shape shows through; holes are
 * white rounded boxes.
 */
#include "ui/screens/story/mini_block_preview.h"

#include "engine/program/code_engine.h"
#include "paint/theme.h"
#include "ui/kit/labels.h"
#include "ui/widgets/flow_layout.h"

#include <QLabel>
#include <QPainter>
#include <QRegularExpression>

namespace zemarill {
namespace {

QLabel *textPiece(const QString &text, const QString &category, QWidget *parent)
{
    QLabel *label = plainTextLabel(text, parent);
    const TextStyle style = blockTextStyle(category).withPixelSize(11);
    label->setFont(style.font());
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(style.color.name()));
    return label;
}

QLabel *holePiece(QWidget *parent)
{
    QLabel *label = plainTextLabel(QStringLiteral("···"), parent);
    label->setObjectName(QStringLiteral("hole"));
    label->setFont(monoStyle().withPixelSize(10.5).font());
    label->setStyleSheet(QStringLiteral("color: %1; background: white; border-radius: 6px; padding: 0px 6px;")
                             .arg(monoStyle().color.name()));
    return label;
}

} // namespace

std::vector<MiniBlockPreview::Piece> MiniBlockPreview::pieces(const QString &blockTemplate)
{
    std::vector<Piece> cut;
    qsizetype from = 0;
    // Adds the text from the previous hole's end up to end, skipping it when empty, so adjacent
    // holes or a hole at either edge add no empty text.
    const auto addText = [&](qsizetype end) {
        if (end > from)
            cut.push_back({false, blockTemplate.mid(from, end - from)});
    };
    QRegularExpressionMatchIterator holes = CodeEngine::slotRegex().globalMatch(blockTemplate);
    while (holes.hasNext()) {
        const QRegularExpressionMatch hole = holes.next();
        addText(hole.capturedStart());
        // The hole keeps the text it matched, though holePiece always shows "···" in its place.
        cut.push_back({true, hole.captured()});
        from = hole.capturedEnd();
    }
    // The tail after the last hole; a template without holes gives itself as one text, and an
    // empty template gives no piece at all.
    addText(blockTemplate.size());
    return cut;
}

MiniBlockPreview::MiniBlockPreview(const QString &blockTemplate, const QString &category, QWidget *parent)
    : QWidget(parent), m_shape(categoryColor(category), categoryColorDark(category), BlockShapeStyle::trapezoid, 13, 13)
{
    setObjectName(QStringLiteral("miniBlockPreview"));
    // Taps and drags pass through to the widget beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Never wider than its pieces need; height-for-width lets the parent layout ask for the
    // wrapped height at a given width.
    QSizePolicy policy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    auto *flow = new FlowLayout(3, this);
    flow->setContentsMargins(9, 10, 9, 9);
    for (const Piece &piece : pieces(blockTemplate))
        flow->addWidget(piece.isHole ? holePiece(this) : textPiece(piece.text, category, this));
}

void MiniBlockPreview::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    m_shape.paint(painter, size());
}

} // namespace zemarill
