/*
 * Paints a BlockLayout's nodes in list order, so a node is drawn over those before it. NodePainter
 * walks index ranges in which each node's end is one past the last node of its subtree, skipping
 * subtrees that miss the exposed rectangle. The dragged block's subtree is painted once into an
 * offscreen image and drawn faded, and the step block gets a dot at its left. paintBlocks paints
 * the whole layout, paintGrabbedChip one chip at the origin, and paintWorkspaceCard the card
 * behind them.
 */
#include "paint/blocks/block_painter.h"

#include "paint/blocks/block_geometry.h"
#include "paint/blocks/scratch_block_painter.h"
#include "paint/theme.h"
#include "paint/blocks/variable_oval.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace zemarill {
namespace {

using namespace blockGeometry;

constexpr QRgb accent = 0xFF306998;
constexpr QRgb hoveredText = 0xFF1E4A6E;
constexpr QRgb alert = 0xFFFF4B4B;
constexpr QRgb stepDot = 0xFF7A1030;
constexpr QRgb lightGrey = 0xFFE0E0E0;
constexpr QRgb midGrey = 0xFF9E9E9E;
// Multiplied into the painter's current opacity, not set in its place.
constexpr double draggedOpacity = 0.3;
constexpr double dotSize = 9;
constexpr double dotTop = 12;
constexpr double dotGap = 4;
// How near to the alert red a block's colour is when an empty hole on it gets a ring, and the ring.
constexpr double nearAlertRed = 80;
constexpr double alertRing = 1.5;

// Clamping lets callers pass scaled hover values outside 0 to 1 and still get a valid alpha.
QColor withAlpha(QRgb rgb, double alpha)
{
    QColor color = QColor::fromRgba(rgb);
    color.setAlphaF(float(std::clamp(alpha, 0.0, 1.0)));
    return color;
}

// Linear blend of every channel, alpha included, rounded to the nearest integer; t is not clamped.
// For example a red of 0 blended toward 200 at t = 0.25 gives 50.
QColor mixed(QRgb from, QRgb to, double t)
{
    const QColor a = QColor::fromRgba(from), b = QColor::fromRgba(to);
    const auto channel = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()), channel(a.blue(), b.blue()),
                  channel(a.alpha(), b.alpha()));
}

// A rounded box with its border inside the box, as a decoration draws it.
void roundedBox(QPainter &painter, const QRectF &box, double radius, const QColor &fill, const QColor &border,
                double borderWidth)
{
    painter.setPen(Qt::NoPen);
    // A transparent fill is skipped, so a border-only box leaves what lies beneath visible.
    if (fill.alpha() > 0) {
        painter.setBrush(fill);
        painter.drawRoundedRect(box, radius, radius);
    }
    if (borderWidth > 0 && border.alpha() > 0) {
        // A pen is centred on its path, so the outline is inset by half its width and its radius
        // shrunk to match, keeping the stroke inside the box: width 2 and radius 8 become an inset
        // of 1 and a radius of 7.
        const double half = borderWidth / 2;
        painter.setPen(QPen(border, borderWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box.adjusted(half, half, -half, -half), radius - half, radius - half);
        // Left on NoPen so the next shape drawn by the caller gets no stray outline.
        painter.setPen(Qt::NoPen);
    }
}

// Whether everything below a node is painted inside its box: not so for a list or a body, whose
// first block's tab rises above them.
bool holdsItsSubtree(NodeKind kind)
{
    return kind != NodeKind::list && kind != NodeKind::body;
}

// The dot sits left of the block, clear of it by dotGap: for a block at left 100 and top 50 it is
// the 9 by 9 square at (87, 62).
QRectF dotRect(const QRectF &block)
{
    return {block.left() - dotGap - dotSize, block.top() + dotTop, dotSize, dotSize};
}

// Paints a run of nodes in order; a dragged block's subtree goes through a layer so that it fades
// as one picture, as the overlapping shapes inside it do not show through each other.
class NodePainter {
public:
    NodePainter(QPainter &painter, const BlockLayout &layout, const BlockCanvasState &state, const QRectF &exposed,
                ChipUse use = ChipUse::editable)
        : m_painter(painter), m_layout(layout), m_nodes(layout.nodes()), m_state(state), m_exposed(exposed), m_use(use)
    {
        if (const PlacedBlockPtr dragged = state.dragged.lock())
            m_dimmed = layout.nodeOfBlock(*dragged).value_or(-1);
        if (const PlacedBlockPtr step = state.stepBlock.lock())
            m_step = layout.nodeOfBlock(*step).value_or(-1);
    }

    void paintRange(int begin, int end)
    {
        // A visible node is followed by its first child. An invisible node skips its whole subtree
        // unless it is a list or a body, whose children can reach outside it. The dragged block's
        // subtree is always handed to paintDimmed as a whole.
        for (int i = begin; i < end;) {
            if (i == m_dimmed) {
                paintDimmed(i);
                i = m_nodes[std::size_t(i)].end;
                continue;
            }
            const LayoutNode &node = m_nodes[std::size_t(i)];
            const bool visible = bounds(i, node.rect).intersects(m_exposed);
            if (visible)
                paintNode(i, node);
            // Stepping into a list's or body's children even when the node misses the exposed area
            // keeps an overhanging tab from being culled with its parent.
            i = visible || !holdsItsSubtree(node.kind) ? i + 1 : node.end;
        }
    }

private:
    QRectF bounds(int index, const QRectF &rect) const
    {
        // A hole's ring lies outside its box.
        const QRectF box = rect.adjusted(-2, -2, 2, 2);
        // The 2-unit margin also covers paintIdleBox's alert ring, which sticks out by alertRing,
        // 1.5.
        return index == m_step ? box.united(dotRect(rect)) : box;
    }

    void paintDimmed(int root)
    {
        QRectF area;
        // The layer must hold the whole subtree, so its area is the union of every descendant's
        // bounds and not only the root's rectangle.
        for (int i = root; i < m_nodes[std::size_t(root)].end; ++i)
            area = area.united(bounds(i, m_nodes[std::size_t(i)].rect));
        const QTransform transform = m_painter.transform();
        // The scale is device pixels per layout unit, taking the larger axis factor of the
        // painter's transform.
        const double scale = (m_painter.device() ? m_painter.device()->devicePixelRatioF() : 1.0)
            * std::max(std::abs(transform.m11()), std::abs(transform.m22()));
        // Whole device pixels, so that the layer lands on the pixels it was painted for.
        area = area.intersected(m_exposed);
        // Snapping the area to device pixels: at scale 2 a left edge of 10.3 becomes floor(20.6) /
        // 2 = 10.0, so the image maps onto whole pixels when drawn back.
        area = QRectF(QPointF(std::floor(area.left() * scale), std::floor(area.top() * scale)) / scale,
                      QPointF(std::ceil(area.right() * scale), std::ceil(area.bottom() * scale)) / scale);
        if (area.isEmpty())
            return;
        // At least 1 by 1 pixel, since a size that rounds to zero would leave no image to paint
        // into.
        QImage layer((area.size() * scale).toSize().expandedTo({1, 1}), QImage::Format_ARGB32_Premultiplied);
        layer.setDevicePixelRatio(scale);
        layer.fill(Qt::transparent);
        {
            QPainter layerPainter(&layer);
            layerPainter.setRenderHint(QPainter::Antialiasing);
            // The translation lets the inner painter use layout coordinates, with the area's
            // corner at the image's origin.
            layerPainter.translate(-area.topLeft());
            NodePainter inner(layerPainter, m_layout, m_state, area);
            // Clearing the dimmed index keeps the inner painter from handing the same root back to
            // paintDimmed without end; the step dot is still looked up again from the state. The
            // inner painter uses the default editable chip use.
            inner.m_dimmed = -1;
            inner.paintRange(root, m_nodes[std::size_t(root)].end);
        }
        m_painter.save();
        m_painter.setOpacity(m_painter.opacity() * draggedOpacity);
        m_painter.drawImage(area.topLeft(), layer);
        m_painter.restore();
    }

    void paintNode(int index, const LayoutNode &node)
    {
        switch (node.kind) {
        // Lists and containers draw nothing of their own; only their children show.
        case NodeKind::list: break;
        case NodeKind::container: break;
        case NodeKind::seam: paintSeam(node); break;
        case NodeKind::chip: paintChip(node); break;
        case NodeKind::oval: paintOval(node); break;
        case NodeKind::body: paintBody(node); break;
        case NodeKind::foot: paintShape(node, footTabX, footNotchX); break;
        case NodeKind::emptyBody: paintEmptyBody(node); break;
        case NodeKind::emptyZone: paintEmptyZone(node); break;
        case NodeKind::hole: paintHole(node); break;
        case NodeKind::text: paintText(node); break;
        }
        // The dot is drawn after the node, in the same pass, so it also appears inside a dimmed
        // layer.
        if (index == m_step)
            paintStepDot(node.rect);
    }

    void paintShape(const LayoutNode &node, double tabX, double notchX)
    {
        // Reads the node's block definition, so only nodes that carry a block may reach here.
        const QString &category = node.block->def()->category;
        m_painter.save();
        // The block painter works in local coordinates, from (0, 0) to the node's size.
        m_painter.translate(node.rect.topLeft());
        ScratchBlockPainter(categoryColor(category), categoryColorDark(category), BlockShapeStyle::trapezoid, tabX,
                            notchX)
            .paintCached(m_painter, node.rect.size());
        m_painter.restore();
    }

    void paintChip(const LayoutNode &node)
    {
        // A chip whose parent is a container is that container's header and gets the header notch
        // instead of the chip notch.
        const bool header = m_nodes[std::size_t(node.parent)].kind == NodeKind::container;
        paintShape(node, chipTabX, header ? headerNotchX : chipNotchX);
    }

    void paintOval(const LayoutNode &node)
    {
        m_painter.save();
        m_painter.translate(node.rect.topLeft());
        paintVariableOvalPanel(m_painter, node.rect.size());
        m_painter.restore();
    }

    void paintBody(const LayoutNode &node)
    {
        // A body paints only its left strip, bodyBorder wide and the full height, in the dark
        // category colour.
        const QRectF border(node.rect.left(), node.rect.top(), bodyBorder, node.rect.height());
        m_painter.fillRect(border, categoryColorDark(node.block->def()->category));
    }

    void paintSeam(const LayoutNode &node)
    {
        // Looked up by the seam's owning list and its number; nothing is drawn while the seam is
        // idle.
        const double hover = m_state.hoverProgress(SeamRef{ListRef{node.block}, node.number});
        if (hover > 0)
            roundedBox(m_painter, node.rect, 8, withAlpha(accent, 0.28 * hover), withAlpha(accent, hover), 1.5);
    }

    void paintEmptyBody(const LayoutNode &node)
    {
        const double hover = m_state.hoverProgress(EmptyBodyRef{node.block});
        // The box is inset by hintMargin at top and bottom only.
        const QRectF box = node.rect.adjusted(0, hintMargin, 0, -hintMargin);
        roundedBox(m_painter, box, 10, withAlpha(accent, 0.12 * hover), mixed(lightGrey, accent, hover), hintBorder);
        // The two captions cross-fade as hover rises from 0 to 1: the grey one fades out while the
        // blue one fades in, so at 0.5 both show at half alpha.
        paintCentred(box, {{QStringLiteral("suelta bloques aquí"), BlockFont::hint, withAlpha(midGrey, 1 - hover)}});
        paintCentred(box, {{QStringLiteral("suelta aquí"), BlockFont::hint, withAlpha(hoveredText, hover)}});
    }

    void paintEmptyZone(const LayoutNode &node)
    {
        // There is a single empty zone, so its target carries no data.
        const double hover = m_state.hoverProgress(EmptyZoneRef{});
        roundedBox(m_painter, node.rect, 14, withAlpha(accent, 0.12 * hover), withAlpha(accent, hover), 2);
        const QColor grey = withAlpha(midGrey, 1 - hover);
        paintCentred(node.rect, {{QStringLiteral("Tu programa"), BlockFont::zoneTitle, grey},
                                 {QStringLiteral("Arrastra o toca los bloques de abajo"), BlockFont::zoneLine, grey},
                                 {QStringLiteral("y se van acomodando en orden"), BlockFont::zoneLine, grey}});
        const QColor blue = withAlpha(hoveredText, hover);
        paintCentred(node.rect, {{QStringLiteral("Suelta aquí"), BlockFont::zoneTitle, blue}});
    }

    struct Line {
        QString text;
        BlockFont font;
        QColor color;
    };

    // Lines centred one under the other in box.
    void paintCentred(const QRectF &box, std::initializer_list<Line> lines)
    {
        // The total height is the sum of the line heights, so the lines are centred as a group:
        // with a box centre at 100 and two lines of 20, the first line's top is at 80 and the
        // second's at 100, each drawn at its top plus ascent.
        double height = 0;
        for (const Line &line : lines)
            height += m_layout.text().metrics(line.font).height();
        double y = box.center().y() - height / 2;
        for (const Line &line : lines) {
            const QFontMetricsF &metrics = m_layout.text().metrics(line.font);
            // A fully transparent line is not drawn but still advances y, so the lines keep their
            // places while they fade.
            if (line.color.alpha() > 0) {
                m_painter.setFont(m_layout.text().font(line.font));
                m_painter.setPen(line.color);
                const double x = box.center().x() - metrics.horizontalAdvance(line.text) / 2;
                m_painter.drawText(QPointF(x, y + metrics.ascent()), line.text);
            }
            y += metrics.height();
        }
    }

    void paintHole(const LayoutNode &node)
    {
        // A hole that is not droppable never shows hover, whatever the state holds.
        const double hover = node.droppable ? m_state.hoverProgress(HoleRef{node.block, node.number, std::nullopt}) : 0;
        switch (node.look) {
        case HoleLook::textBox:
            // A hovered text box replaces the idle white box entirely instead of drawing over it.
            if (hover > 0)
                roundedBox(m_painter, node.rect, 7, withAlpha(accent, 0.18 * hover), withAlpha(accent, hover), 2.5);
            else
                paintIdleBox(node);
            break;
        case HoleLook::frame:
            // A frame draws nothing while idle; only hovering gives it a box.
            if (hover > 0)
                roundedBox(m_painter, node.rect, 10, withAlpha(accent, 0.18 * hover), withAlpha(accent, hover), 2);
            break;
        // A drop-down has no hover look: always the idle box and its chevron.
        case HoleLook::dropdown: paintDropdown(node); break;
        }
    }

    // A hole's white box, with the red border that marks it as still to fill. On a block about as
    // red as that border, the border would melt into the block and the hole would look filled: a
    // thin ring in the block's text colour, which stands out on it, parts the two.
    void paintIdleBox(const LayoutNode &node)
    {
        const QColor block = categoryColor(node.block->def()->category);
        const QColor red = QColor::fromRgba(alert);
        const auto distance = [](const QColor &a, const QColor &b) {
            // The "redmean" weighting, close enough to the eye for telling reds apart.
            const double mean = (a.red() + b.red()) / 2.0;
            const double dr = a.red() - b.red(), dg = a.green() - b.green(), db = a.blue() - b.blue();
            return std::sqrt((2 + mean / 256) * dr * dr + 4 * dg * dg + (2 + (255 - mean) / 256) * db * db);
        };
        // The ring applies only to empty holes, since a filled hole has no red border to lose. It
        // is drawn before the white box, which then covers all but its outer edge.
        if (node.empty && distance(block, red) < nearAlertRed) {
            const QRectF ring = node.rect.adjusted(-alertRing, -alertRing, alertRing, alertRing);
            roundedBox(m_painter, ring, 7 + alertRing, Qt::transparent, categoryTextColor(node.block->def()->category),
                       alertRing);
        }
        // A filled hole keeps its white box but gets a transparent border.
        roundedBox(m_painter, node.rect, 7, Qt::white, node.empty ? red : QColor(Qt::transparent), holeBorder);
    }

    void paintDropdown(const LayoutNode &node)
    {
        paintIdleBox(node);
        // The chevron's right tip lies on the box's right edge minus the drop-down inset, centred
        // vertically on the box.
        const double right = node.rect.right() - dropdownInsets.right();
        const double middle = node.rect.center().y();
        const QPolygonF vee{QPointF(right - chevron.width(), middle - chevron.height() / 2),
                            QPointF(right - chevron.width() / 2, middle + chevron.height() / 2),
                            QPointF(right, middle - chevron.height() / 2)};
        // A darker chevron marks a drop-down that takes edits, a fainter one one that is only
        // shown.
        m_painter.setPen(roundPen(QColor(0, 0, 0, m_use == ChipUse::editable ? 140 : 77), 1.6));
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawPolyline(vee);
        m_painter.setPen(Qt::NoPen);
    }

    void paintText(const LayoutNode &node)
    {
        // Block text takes its block's category text colour; every other font uses its own style's
        // fixed colour.
        const QColor color = node.font == BlockFont::blockText ? categoryTextColor(node.block->def()->category)
                                                                : blockFontStyle(node.font).color;
        m_painter.setFont(m_layout.text().font(node.font));
        m_painter.setPen(color);
        // Wrapped text is laid out within the node's rectangle; unwrapped text is one line with
        // its baseline at the top plus the font's ascent.
        if (node.wraps) {
            QTextOption option;
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            m_painter.drawText(node.rect, node.text, option);
        } else {
            m_painter.drawText(QPointF(node.rect.left(), node.rect.top() + m_layout.text().metrics(node.font).ascent()),
                               node.text);
        }
    }

    void paintStepDot(const QRectF &block)
    {
        const QRectF dot = dotRect(block);
        m_painter.setPen(Qt::NoPen);
        // A soft shadow: rings of thin black, widest and faintest outside.
        for (const double spread : {2.0, 1.0}) {
            m_painter.setBrush(QColor(0, 0, 0, spread > 1 ? 20 : 40));
            m_painter.drawEllipse(dot.translated(0, 1).adjusted(-spread, -spread, spread, spread));
        }
        m_painter.setBrush(QColor::fromRgba(stepDot));
        m_painter.drawEllipse(dot);
    }

    QPainter &m_painter;
    const BlockLayout &m_layout;
    const std::vector<LayoutNode> &m_nodes;
    const BlockCanvasState &m_state;
    QRectF m_exposed;
    ChipUse m_use;
    int m_dimmed = -1;
    int m_step = -1;
};

} // namespace

void paintBlocks(QPainter &painter, const BlockLayout &layout, const BlockCanvasState &state, const QRectF &exposed)
{
    painter.save();
    // The clip is intersected with any the caller already set, and save and restore return the
    // painter unchanged.
    painter.setClipRect(exposed, Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing);
    NodePainter(painter, layout, state, exposed).paintRange(0, int(layout.nodes().size()));
    painter.restore();
}

void paintGrabbedChip(QPainter &painter, const BlockLayout &layout, const PlacedBlock &block, ChipUse use)
{
    std::optional<int> chip = layout.nodeOfBlock(block);
    if (!chip)
        return;
    // A container's own node paints nothing, so the chip just after it, its header, is taken
    // instead; its subtree then excludes the body.
    if (layout.nodes()[std::size_t(*chip)].kind == NodeKind::container)
        ++*chip;
    const LayoutNode &node = layout.nodes()[std::size_t(*chip)];
    // An idle state gives no hover looks, no dimming and no step dot.
    static const BlockCanvasState idle;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(-node.rect.topLeft());
    // The chip's own rectangle is the exposed area, so nodes lying wholly outside it are culled.
    NodePainter(painter, layout, idle, node.rect, use).paintRange(*chip, node.end);
    painter.restore();
}

void paintWorkspaceCard(QPainter &painter, const QRectF &card, bool secretZone)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Both looks share the corner radius and border width; only their colours differ.
    if (secretZone)
        roundedBox(painter, card, 18, QColor::fromRgba(0xFF141B2E), withAlpha(0xFF00E5FF, 0.5), 2);
    else
        roundedBox(painter, card, 18, Qt::white, QColor::fromRgba(0xFFE3E3E0), 2);
    painter.restore();
}

} // namespace zemarill
