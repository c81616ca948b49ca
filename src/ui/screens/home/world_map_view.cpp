/*
 * Draws and scrolls the world map in one viewport. rebuild lays the map out from the pack at the
 * viewport width, and a WorldMapPainter built from its scene paints a cached backdrop pixmap with
 * the nodes on top of it. The backdrop is tied to a scroll position in m_backdropTop: a scroll
 * only shifts it and paints the rows that came in, while a new layout, size or palette clears that
 * position so the next paint draws it whole. The wave and the chest-opening animations repaint
 * only the node rectangles they change, wheel steps are eased through m_wheelScroll, and a short
 * left click emits tapped for the target under it.
 */
#include "ui/screens/home/world_map_view.h"

#include "paint/raster/path_geometry.h"
#include "ui/kit/animations.h"
#include "ui/kit/app_scroll_behavior.h"
#include "ui/screens/home/world_map_accessible.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace zemarill {

WorldMapView::WorldMapView(QWidget *parent) : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("worldMap"));
    installWorldMapAccessibility();
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setSingleStep(24);
    AppScrollBehavior::applyTo(*this);

    connect(&m_wave, &RepeatingAnimation::phaseChanged, this, &WorldMapView::waveMoved);

    m_chestOpening.setStartValue(0.0);
    m_chestOpening.setEndValue(1.0);
    m_chestOpening.setDuration(400);

    m_wheelScroll.setDuration(160);
    m_wheelScroll.setEasingCurve(QEasingCurve::OutCubic);
    // Each eased value goes straight to the scroll bar, which reaches scrollContentsBy and
    // repaints through the shifted backdrop.
    connect(&m_wheelScroll, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { verticalScrollBar()->setValue(value.toInt()); });
}

void WorldMapView::setPack(ContentPackPtr pack)
{
    m_pack = std::move(pack);
    rebuild();
}

void WorldMapView::rebuild()
{
    if (!m_pack)
        return;
    // The old layout is kept only so showOpenedChests can compare chest states with the new one.
    const WorldMap before = std::exchange(m_map, buildWorldMap(*m_pack, viewport()->width()));
    m_painter = WorldMapPainter(m_map.scene);
    // The cached backdrop was drawn for the old layout, so it must be drawn again whole.
    m_backdropTop.reset();
    // Runs after m_painter is replaced, since the animation sets appearances on the new painter.
    showOpenedChests(before);
    updateScrollRange();
    viewport()->update();
}

void WorldMapView::updateScrollRange()
{
    QScrollBar &bar = *verticalScrollBar();
    bar.setPageStep(viewport()->height());
    // The scene height is rounded up: a scene 1000.2 high in a 600 high viewport gives a maximum
    // of 401, and a scene shorter than the viewport gives 0.
    bar.setRange(0, std::max(0, int(std::ceil(m_map.scene.height)) - viewport()->height()));
}

void WorldMapView::showOpenedChests(const WorldMap &before)
{
    std::vector<std::size_t> opened;
    for (const WorldMap::MasterChest &chest : m_map.masterChests) {
        // A chest counts as newly opened only if the old layout had a closed chest of the same
        // world, so a world absent before never animates.
        const bool wasClosed = std::ranges::any_of(before.masterChests, [&](const WorldMap::MasterChest &old) {
            return old.world == chest.world && !old.opened;
        });
        if (chest.opened && wasClosed)
            opened.push_back(chest.node);
    }
    if (opened.empty() || !Animations::enabled())
        return;
    // Stopping and disconnecting drops the handler for any earlier set of nodes, so only the
    // latest opened chests are driven.
    m_chestOpening.stop();
    m_chestOpening.disconnect(this);
    connect(&m_chestOpening, &QVariantAnimation::valueChanged, this, [this, opened](const QVariant &value) {
        for (const std::size_t node : opened) {
            m_painter.setAppearance(node, value.toDouble());
            // Only each node's reach is repainted, moved from map to viewport coordinates.
            viewport()->update(m_painter.nodeReach(node).translated(0, -scrollTop()).toAlignedRect());
        }
    });
    m_chestOpening.start();
}

void WorldMapView::startWave()
{
    // A frame each time the fastest node may have moved half a pixel of the screen: every pixel's
    // step shows within half the time the motion takes for it, and no frame is spent on less.
    const double pixelsPerPeriod = pathGeometry::waveFastestPerPeriod * devicePixelRatioF();
    // The interval is truncated to whole milliseconds; at 20 pixels per period it is 5000 / 20 / 2
    // = 125 ms.
    m_wave.setFrameInterval(std::chrono::milliseconds(int(wavePeriodMs / pixelsPerPeriod / 2)));
    m_wave.start();
}

void WorldMapView::stopWave()
{
    m_wave.stop(); // which tells a running wave's phase back to 0
    if (m_phase != 0)
        setWavePhase(0); // a phase set by hand
}

void WorldMapView::setWavePhase(double phase)
{
    // A hand-set phase takes the same repaint path as an animation tick.
    waveMoved(phase);
}

int WorldMapView::scrollTop() const
{
    return verticalScrollBar()->value();
}

void WorldMapView::waveMoved(double phase)
{
    // The previous phase is kept to compare each node's lift before and after.
    const double before = std::exchange(m_phase, phase);
    const double ratio = devicePixelRatioF();
    // The visible rows in map coordinates, for culling nodes out of view.
    const QRectF visible(0, scrollTop(), viewport()->width(), viewport()->height());
    QRegion moved;
    for (std::size_t i = 0; i < m_map.scene.nodes.size(); ++i) {
        if (!m_painter.nodeReach(i).intersects(visible))
            continue;
        const double from = m_painter.nodeLift(i, before, ratio);
        const double to = m_painter.nodeLift(i, phase, ratio);
        // Only nodes whose lift differs at this pixel ratio are repainted; the union of old and
        // new rectangles clears the old place and draws the new one.
        if (from != to)
            moved += m_painter.nodeRect(i, from).united(m_painter.nodeRect(i, to)).translated(0, -scrollTop()).toAlignedRect();
    }
    if (!moved.isEmpty())
        viewport()->update(moved);
}

std::optional<QPoint> WorldMapView::reveal(const MapTarget &target)
{
    const std::optional<QRectF> area = m_map.areaOf(target);
    if (!area)
        return std::nullopt;
    const int top = scrollTop();
    // Scrolls only when the area is not wholly in view, and then centres it; the scroll bar clamps
    // the value to its range.
    if (area->top() < top || area->bottom() > top + viewport()->height())
        verticalScrollBar()->setValue(int(area->center().y()) - viewport()->height() / 2);
    // With a centre at y 900 and a scroll of 600, the answer's y is 300.
    return area->center().toPoint() - QPoint(0, scrollTop());
}

void WorldMapView::press(const MapTarget &target)
{
    // reveal runs only once the view is enabled and visible, and tapped needs a target that has an
    // area.
    if (isEnabled() && isVisible() && reveal(target))
        emit tapped(target);
}

void WorldMapView::paintEvent(QPaintEvent *event)
{
    const QRect dirty = event->rect();
    const QPixmap &still = backdrop();
    QPainter painter(viewport());
    // The source rectangle is in device pixels: a dirty (0,10,100,20) at ratio 2 reads
    // (0,20,200,40) of the pixmap.
    painter.drawPixmap(dirty, still, QRectF(QPointF(dirty.topLeft()) * still.devicePixelRatio(),
                                            QSizeF(dirty.size()) * still.devicePixelRatio()));
    painter.translate(0, -scrollTop());
    // Nodes are painted in map coordinates over the dirty rows, shifted by the scroll to match.
    m_painter.paintNodes(painter, QRectF(dirty.translated(0, scrollTop())), m_phase);
}

const QPixmap &WorldMapView::backdrop()
{
    const double ratio = devicePixelRatioF();
    const QSize pixels = viewport()->size() * ratio;
    const int top = scrollTop();
    const int height = viewport()->height();
    // A new pixmap has undefined contents, so clearing the position forces a whole draw below.
    if (m_backdrop.size() != pixels || m_backdrop.devicePixelRatio() != ratio) {
        m_backdrop = QPixmap(pixels);
        m_backdrop.setDevicePixelRatio(ratio);
        m_backdropTop.reset();
    }
    if (m_backdropTop == top)
        return m_backdrop;
    // Positive when the view scrolled up; with no drawn position, shift equals height and the
    // whole backdrop is drawn.
    const int shift = m_backdropTop ? *m_backdropTop - top : height;
    const double shiftPixels = shift * ratio;
    // A shift that is not a whole number of device pixels (1 row at ratio 1.5 is 1.5) cannot be
    // moved exactly, so it is drawn whole.
    if (std::abs(shift) >= height || shiftPixels != std::round(shiftPixels)) {
        QPainter painter(&m_backdrop);
        paintBackdropRows(painter, 0, height);
        ++m_backdropDraws;
    } else {
        // What stays in view moves with the scroll; only the rows that came in are drawn.
        m_backdrop.scroll(0, int(shiftPixels), m_backdrop.rect());
        QPainter painter(&m_backdrop);
        // Going from top 100 to 130 gives shift -30, so rows height-30 to height are drawn; a
        // positive shift draws rows 0 to shift.
        if (shift > 0)
            paintBackdropRows(painter, 0, shift);
        else
            paintBackdropRows(painter, height + shift, height);
    }
    m_backdropTop = top;
    return m_backdrop;
}

void WorldMapView::paintBackdropRows(QPainter &painter, int fromRow, int toRow) const
{
    const QRect rows(0, fromRow, viewport()->width(), toRow - fromRow);
    // The clip keeps drawing inside the strip, so the rows that were moved stay as they are.
    painter.setClipRect(rows);
    painter.fillRect(rows, palette().window());
    painter.translate(0, -scrollTop());
    m_painter.paintBackdrop(painter, QRectF(rows.translated(0, scrollTop())));
}

void WorldMapView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The layout follows the width alone: a change of height keeps the map and its drawn layers.
    if (viewport()->width() != int(m_map.scene.width))
        rebuild();
    else
        updateScrollRange();
}

void WorldMapView::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        // The window colour is painted under the backdrop, so a palette change makes it stale.
        m_backdropTop.reset();
        viewport()->update();
    }
}

void WorldMapView::scrollContentsBy(int, int)
{
    // The deltas are not needed: backdrop() works out the shift from m_backdropTop.
    viewport()->update();
}

void WorldMapView::wheelEvent(QWheelEvent *event)
{
    const QPoint pixels = event->pixelDelta();
    // A pixel delta is used when present; otherwise the angle delta is taken as pixels, so a
    // 120-unit notch scrolls 120.
    const int delta = pixels.isNull() ? event->angleDelta().y() : pixels.y();
    QScrollBar &bar = *verticalScrollBar();
    // While an eased scroll runs, a new step adds to its target: a target of 300 and a 120 notch
    // give 180.
    const int from = m_wheelScroll.state() == QAbstractAnimation::Running ? m_wheelScroll.endValue().toInt() : bar.value();
    const int to = std::clamp(from - delta, bar.minimum(), bar.maximum());
    event->accept();
    // Pixel deltas and disabled animations jump straight to the target.
    if (!Animations::enabled() || !pixels.isNull()) {
        bar.setValue(to);
        return;
    }
    m_wheelScroll.stop();
    // The new ease starts from where the bar is now, not from the old start.
    m_wheelScroll.setStartValue(bar.value());
    m_wheelScroll.setEndValue(to);
    m_wheelScroll.start();
}

void WorldMapView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressedAt = event->position().toPoint();
    QAbstractScrollArea::mousePressEvent(event);
}

void WorldMapView::mouseReleaseEvent(QMouseEvent *event)
{
    // The press is cleared on every release, whatever the button.
    const std::optional<QPoint> pressed = std::exchange(m_pressedAt, std::nullopt);
    QAbstractScrollArea::mouseReleaseEvent(event);
    // A tap needs a left release that moved less than the drag distance, in Manhattan length, from
    // its press.
    if (!pressed || event->button() != Qt::LeftButton
        || (event->position().toPoint() - *pressed).manhattanLength() >= QApplication::startDragDistance())
        return;
    // The release point is moved into map coordinates to find the target.
    if (const std::optional<MapTarget> target = m_map.targetAt(event->position() + QPointF(0, scrollTop())))
        emit tapped(*target);
}

} // namespace zemarill
