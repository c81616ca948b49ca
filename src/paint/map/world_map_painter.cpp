/*
 * Paints a scrolling world map: for each section a card and its connector path, and for each node
 * either an isometric tile with an icon or a label, or a picture with a cost badge, followed by
 * captions. Cards and nodes are drawn once into per-item pixmaps at the device pixel ratio and
 * then blitted. paintBackdrop and paintNodes drop pixmaps that lie more than a visible height away
 * and draw them again when they return. Nodes bob by a wave lift rounded to device pixels and can
 * scale and fade in by a per-node appearance amount. MapCard::heightFor repeats paintCard's
 * vertical layout so callers can size cards before painting.
 */
#include "paint/map/world_map_painter.h"

#include "paint/map/isometric_node_painter.h"
#include "paint/raster/path_geometry.h"
#include "paint/pixel_panel_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace zemarill {
namespace {

// Centres the tile horizontally in the slot.
constexpr double tileLeft = (pathGeometry::slotWidth - MapNode::tileSize) / 2;
constexpr double chestBoxHeight = 72;
constexpr double chestPictureEdge = 82.8;
// Captions start 6 below the picture box for both tiles and pictures.
constexpr double captionTop = chestBoxHeight + 6;
// Room beside the slot for the key and the cost badge, which stand out past the node's edge.
constexpr double layerMargin = 10;

constexpr double cardPadding = 16;
constexpr double bookEdge = 38;
// 14-point body text at 1.35 spacing, about 18.9 per line.
constexpr double descriptionLineHeight = 14 * 1.35;
constexpr double footerGap = 8; // at the least between the two footer texts

TextStyle white(double size, int weight)
{
    return TextStyle{displayFamily.toString(), size, weight, Qt::white};
}

struct Line {
    QString text;
    double width = 0;
};

// Breaks text into lines of at most width; past maxLines (0: no limit) the last one is elided.
std::vector<Line> breakLines(const QString &text, const QFont &font, double width, int maxLines)
{
    std::vector<Line> lines;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    // When maxLines − 1 lines are already stored, the rest of the text from this line on is
    // collapsed to single spaces and elided into one last line; with maxLines 2, the first wrapped
    // line is kept and everything else goes into the second.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (maxLines > 0 && int(lines.size()) == maxLines - 1) {
            const QFontMetricsF metrics(font);
            const QString rest = text.mid(line.textStart()).simplified();
            const QString shown = metrics.elidedText(rest, Qt::ElideRight, width);
            lines.push_back({shown, metrics.horizontalAdvance(shown)});
            break;
        }
        lines.push_back({text.mid(line.textStart(), line.textLength()).trimmed(), line.naturalTextWidth()});
    }
    layout.endLayout();
    return lines;
}

// Centred lines from top; answers the height they took.
double drawCentredLines(QPainter &painter, const MapCaption &caption, double top, double width)
{
    const QFont font = caption.style.font();
    // Line spacing comes from the font's metrics, not from the style's point size.
    const double lineHeight = QFontMetricsF(font).height();
    double y = top;
    for (const Line &line : breakLines(caption.text, font, width, caption.maxLines)) {
        drawShadowedText(painter, QRectF(0, y, width, lineHeight), Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip,
                         line.text, caption.style, {});
        y += lineHeight;
    }
    // Answers the total height so paintNode can stack the next caption directly below.
    return y - top;
}

QRectF fitted(QSizeF picture, const QRectF &box, double largest)
{
    // An empty picture gives an empty rectangle.
    if (picture.isEmpty())
        return {};
    // The picture is capped by both largest and the box: 200 × 100 into a 100 × 72 box with
    // largest 82.8 gives a limit of 82.8 × 72, scaled to 82.8 × 41.4 and centred.
    const QSizeF limit(std::min(largest, box.width()), std::min(largest, box.height()));
    const QSizeF size = picture.scaled(limit, Qt::KeepAspectRatio);
    return QRectF(box.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

void paintBadge(QPainter &painter, const MapCostBadge &badge, double rightEdge, double bottom)
{
    const TextStyle countStyle{displayFamily.toString(), 10, 800, QColor::fromRgba(0xFF3A2A1A)};
    const QString count = QStringLiteral("×%1").arg(badge.count);
    // The count text appears only above 1 and then adds a 2 gap; the box is 16 for the picture,
    // plus the text, plus 10, so a count of 1 gives width 26.
    const double textWidth = badge.count > 1 ? 2 + QFontMetricsF(countStyle.font()).horizontalAdvance(count) : 0;
    const QRectF box(rightEdge - (16 + textWidth + 10), bottom - 22, 16 + textWidth + 10, 22);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 38));
    // The faint shadow is drawn first, 1 lower and slightly larger, so the white pill sits on top
    // of it.
    painter.drawRoundedRect(box.translated(0, 1).adjusted(-1, -0.5, 1, 1.5), 10, 10);
    painter.setBrush(Qt::white);
    painter.setPen(QPen(QColor(0, 0, 0, 31), 1));
    painter.drawRoundedRect(box, 10, 10);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(box.left() + 5, box.top() + 3, 16, 16), badge.picture);
    if (badge.count > 1)
        drawShadowedText(painter, QRectF(box.left() + 23, box.top(), textWidth, box.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, count, countStyle, {});
    painter.restore();
}

void paintTile(QPainter &painter, const MapTileLook &look)
{
    painter.save();
    painter.translate(tileLeft, 0);
    const QSizeF size(MapNode::tileSize, MapNode::tileSize);
    IsometricNodePainter(look.topColor, look.darkColor, look.accentColor).paintCached(painter, size);
    // The child stands centred, 30 % of the way down.
    const auto childBox = [&](double edge) {
        // The child is a square of side edge, centred horizontally, whose top lies 30 % down the
        // leftover height: for edge 0.32 × tileSize the top is at 0.204 × tileSize.
        return QRectF((MapNode::tileSize - edge) / 2, (MapNode::tileSize - edge) * 0.3, edge, edge);
    };
    if (look.label) {
        const TextStyle style{displayFamily.toString(), 0.34 * MapNode::tileSize, 400, look.iconColor};
        // The label's box is 1.3 times its font size, leaving room around the glyphs.
        drawShadowedText(painter, childBox(0.34 * MapNode::tileSize * 1.3), Qt::AlignCenter | Qt::TextDontClip,
                         *look.label, style, {});
    } else {
        paintLineIcon(painter, look.icon, childBox(0.32 * MapNode::tileSize), look.iconColor);
    }
    painter.restore();
}

void paintCard(QPainter &painter, const MapCard &card)
{
    const QSizeF size = card.rect.size();
    // The panel background is painted before the text and pictures that sit on it.
    PixelPanelPainter(card.color, card.darkColor, 20, 9).paint(painter, size);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const double inner = size.width() - 2 * cardPadding;
    const TextStyle title = white(21, 900);
    // The title's width leaves room for the book picture and an 8 gap at the right.
    const QString titleText =
        QFontMetricsF(title.font()).elidedText(card.title, Qt::ElideRight, inner - bookEdge - 8);
    drawShadowedText(painter, QRectF(cardPadding, cardPadding, inner - bookEdge - 8, bookEdge),
                     Qt::AlignLeft | Qt::AlignVCenter, titleText, title, pixelTextOutline());
    painter.drawImage(QRectF(size.width() - cardPadding - bookEdge, cardPadding, bookEdge, bookEdge), card.book);
    // y follows the same sequence of steps as MapCard::heightFor; a change here must be made there
    // too.
    double y = cardPadding + bookEdge;
    if (!card.description.isEmpty()) {
        y += 8;
        const TextStyle body = white(14, 700);
        for (const Line &line : breakLines(card.description, body.font(), inner, 0)) {
            drawShadowedText(painter, QRectF(cardPadding, y, inner, descriptionLineHeight),
                             Qt::AlignLeft | Qt::AlignVCenter, line.text, body, pixelTextOutline(1.5));
            y += descriptionLineHeight;
        }
    }
    y += 12;
    const QRectF bar(cardPadding, y, inner, 8);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 77));
    painter.drawRoundedRect(bar, 4, 4);
    // The white fill is drawn only when both counts are positive; inner 300 with 3 of 12 done
    // gives a 75-wide fill.
    if (card.total > 0 && card.done > 0) {
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(QRectF(bar.topLeft(), QSizeF(inner * card.done / card.total, 8)), 4, 4);
    }
    // The bar's 8 plus a 10 gap before the footer row.
    y += 8 + 10;
    // The two footer texts stand at the two ends; on a narrow card the hint gives way (elided)
    // to the count, and they never overlap.
    const TextStyle count = white(13, 700);
    const QFontMetricsF countMetrics(count.font());
    const QString countText = countMetrics.elidedText(
        QStringLiteral("%1 / %2 retos completados").arg(card.done).arg(card.total), Qt::ElideRight, inner);
    const double countWidth = countMetrics.horizontalAdvance(countText);
    drawShadowedText(painter, QRectF(cardPadding, y, inner, 18), Qt::AlignLeft | Qt::AlignVCenter, countText, count, {});
    TextStyle hint = white(11.5, 700);
    hint.color.setAlphaF(0.85f);
    QFont hintFont = hint.font();
    hintFont.setItalic(true);
    // The hint gets whatever width the count leaves; clamping at 0 lets a long count elide the
    // hint to nothing.
    const double hintWidth = inner - countWidth - footerGap;
    const QString hintText = QFontMetricsF(hintFont).elidedText(QStringLiteral("Toca para ver la historia"),
                                                                 Qt::ElideRight, std::max(0.0, hintWidth));
    painter.setFont(hintFont);
    painter.setPen(hint.color);
    // Right alignment in the full inner rectangle puts the hint at the far end of the row from the
    // count.
    painter.drawText(QRectF(cardPadding, y, inner, 18), Qt::AlignRight | Qt::AlignVCenter, hintText);
    painter.restore();
}

void paintNode(QPainter &painter, const MapNode &node)
{
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The node's opacity applies only to the tile or picture; it is reset to 1 before the key, the
    // badge and the captions.
    painter.setOpacity(node.opacity);
    if (node.tile) {
        paintTile(painter, *node.tile);
        painter.setOpacity(1);
        // The 22-square key ends 2 past the tile's right edge, which is why tapArea widens by 2
        // when a key is shown.
        if (!node.keyPicture.isNull())
            painter.drawImage(QRectF(tileLeft + MapNode::tileSize + 2 - 22, MapNode::tileSize - 18 - 22, 22, 22),
                              node.keyPicture);
    } else {
        const QRectF box(0, 0, pathGeometry::slotWidth, chestBoxHeight);
        painter.drawImage(fitted(node.picture.size(), box, chestPictureEdge), node.picture);
        painter.setOpacity(1);
        if (node.badge)
            paintBadge(painter, *node.badge, box.right() + 6, box.bottom() - 20);
    }
    double y = captionTop;
    for (const MapCaption &caption : node.captions)
        y += drawCentredLines(painter, caption, y, pathGeometry::slotWidth);
    painter.restore();
}

} // namespace

QRectF MapNode::tapArea() const
{
    // The tap width grows by 2 to match the key's overhang.
    if (tile)
        return QRectF(tileLeft, 0, tileSize + (keyPicture.isNull() ? 0 : 2), tileSize);
    return QRectF(0, 0, pathGeometry::slotWidth, chestBoxHeight);
}

double MapCard::heightFor(const QString &description, double width)
{
    double height = cardPadding + bookEdge;
    if (!description.isEmpty()) {
        const double textWidth = width - 2 * cardPadding;
        height += 8 + double(breakLines(description, white(14, 700).font(), textWidth, 0).size()) * descriptionLineHeight;
    }
    // The remaining terms follow paintCard: a 12 gap, the 8 bar, a 10 gap, the 18 footer, the
    // bottom padding and the panel's lip.
    return height + 12 + 8 + 10 + 18 + cardPadding + PixelPanelPainter::lipHeight;
}

// One cached layer per node and per section, and every node starts fully shown.
WorldMapPainter::WorldMapPainter(MapScene scene)
    : m_scene(std::move(scene)),
      m_nodeLayers(m_scene.nodes.size()),
      m_cardLayers(m_scene.sections.size()),
      m_appearance(m_scene.nodes.size(), 1.0)
{
}

void WorldMapPainter::setAppearance(std::size_t node, double amount)
{
    // Out-of-range indices are ignored and amounts are clamped to 0 to 1.
    if (node < m_appearance.size())
        m_appearance[node] = std::clamp(amount, 0.0, 1.0);
}

const QPixmap &WorldMapPainter::layer(std::vector<QPixmap> &layers, std::size_t index, QSizeF size, qreal ratio,
                                      const std::function<void(QPainter &)> &draw) const
{
    QPixmap &cached = layers[index];
    // Only an empty pixmap (never drawn or released) or a changed pixel ratio triggers drawing;
    // otherwise the stored picture is returned as it is.
    if (cached.isNull() || cached.devicePixelRatio() != ratio) {
        // The pixel size is the logical size times the ratio: 120 × 150 at ratio 2 gives 240 ×
        // 300.
        cached = QPixmap((size * ratio).toSize());
        cached.setDevicePixelRatio(ratio);
        cached.fill(Qt::transparent);
        QPainter into(&cached);
        draw(into);
    }
    return cached;
}

double WorldMapPainter::nodeLift(std::size_t node, double wavePhase, double ratio) const
{
    // Rounding in device pixels keeps the blit on whole pixels: a lift of 3.3 at ratio 2 becomes
    // 6.6, then 7, then 3.5.
    return std::round(pathGeometry::waveLift(wavePhase, m_scene.nodes[node].row) * ratio) / ratio;
}

QRectF WorldMapPainter::nodeRect(std::size_t node, double lift) const
{
    const QRectF slot = m_scene.nodes[node].slot;
    // Widened by the margin on each side to match the layer pixmap, and moved up by the lift.
    return slot.adjusted(-layerMargin, -lift, layerMargin, -lift);
}

QRectF WorldMapPainter::nodeReach(std::size_t node) const
{
    const QRectF slot = m_scene.nodes[node].slot;
    // Covers the slot raised by up to waveHeight, plus 1 on each end, so the visibility test does
    // not depend on the current phase.
    return slot.adjusted(-layerMargin, -pathGeometry::waveHeight - 1, layerMargin, 1);
}

namespace {

// Layers more than a window's height away are let go, so that memory stays bounded however long
// the map; they are drawn again when they come near.
QRectF keptAround(const QRectF &visible)
{
    // The visible rectangle grown by its own height above and below: a view 800 tall keeps 2400.
    return visible.adjusted(0, -visible.height(), 0, visible.height());
}

qreal ratioOf(const QPainter &painter)
{
    // Without a device, a ratio of 1 is used.
    return painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
}

} // namespace

void WorldMapPainter::paintBackdrop(QPainter &painter, const QRectF &visible) const
{
    const qreal ratio = ratioOf(painter);
    const QRectF kept = keptAround(visible);
    for (std::size_t i = 0; i < m_scene.sections.size(); ++i) {
        const MapSection &section = m_scene.sections[i];
        // The card's layer is released first, so a card outside the kept band never holds a
        // pixmap.
        if (!section.card.rect.intersects(kept))
            m_cardLayers[i] = QPixmap();
        if (section.card.rect.intersects(visible)) {
            const QPixmap &card = layer(m_cardLayers, i, section.card.rect.size(), ratio,
                                        [&](QPainter &into) { paintCard(into, section.card); });
            painter.drawPixmap(section.card.rect.topLeft(), card);
        }
        if (section.pathArea.intersects(visible)) {
            painter.save();
            painter.translate(section.pathArea.topLeft());
            pathGeometry::paintConnectors(painter, section.worldColor, section.centres);
            painter.restore();
        }
    }
}

void WorldMapPainter::paintNodes(QPainter &painter, const QRectF &visible, double wavePhase) const
{
    const qreal ratio = ratioOf(painter);
    const QRectF kept = keptAround(visible);
    for (std::size_t i = 0; i < m_scene.nodes.size(); ++i) {
        // Off-screen nodes keep their pixmap while inside the kept band and lose it beyond that.
        if (!nodeReach(i).intersects(visible)) {
            if (!nodeReach(i).intersects(kept))
                m_nodeLayers[i] = QPixmap();
            continue;
        }
        const MapNode &node = m_scene.nodes[i];
        // The layer is wider than the slot by a margin on each side for the key and the badge,
        // which stand past the node's edge.
        const QSizeF size(node.slot.width() + 2 * layerMargin, node.slot.height());
        const QPixmap &picture = layer(m_nodeLayers, i, size, ratio, [&](QPainter &into) {
            // Shifting by the margin makes the slot's own coordinates start inside the layer.
            into.translate(layerMargin, 0);
            paintNode(into, node);
        });
        const QRectF placed = nodeRect(i, nodeLift(i, wavePhase, ratio));
        const double appearance = m_appearance[i];
        // Fully shown nodes are blitted directly, with no transform or opacity.
        if (appearance >= 1) {
            painter.drawPixmap(placed.topLeft(), picture);
            continue;
        }
        painter.save();
        // Scaling about the centre of the tap area makes the node grow from its middle rather than
        // from its corner.
        const QPointF centre = placed.topLeft() + QPointF(layerMargin, 0) + node.tapArea().center();
        painter.translate(centre);
        painter.scale(appearance, appearance);
        painter.setOpacity(appearance);
        // After translating to the centre, the pixmap is placed at its offset from that centre so
        // that a scale of 1 would put it back at placed.
        painter.drawPixmap(placed.topLeft() - centre, picture);
        painter.restore();
    }
}

} // namespace zemarill
