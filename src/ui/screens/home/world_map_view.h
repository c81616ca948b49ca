#pragma once

#include "models/content_pack.h"
#include "paint/map/world_map_painter.h"
#include "ui/kit/animations.h"
#include "ui/screens/home/world_map_scene.h"

#include <QAbstractScrollArea>
#include <QPoint>
#include <QVariantAnimation>

#include <optional>

namespace zemarill {

// The map of the worlds: one painted view that scrolls with the wheel and by dragging. What stands
// still (the background, the cards, the connectors) is kept drawn for the rows in view and only
// shifted when the map scrolls; the wave ticks no faster than its nodes move by a pixel and
// repaints only the nodes it moved, over that backdrop.
class WorldMapView : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int wavePeriodMs = 5000;

    explicit WorldMapView(QWidget *parent = nullptr);

    // Lays the map out again from the pack and the keepers.
    void setPack(ContentPackPtr pack);
    void rebuild();
    const WorldMap &map() const { return m_map; }

    void startWave();
    void stopWave();
    // Sets the wave's phase at once, for the benchmark's frames.
    void setWavePhase(double phase);

    // Scrolls the target into view; answers where its tap area's centre now is in the viewport.
    std::optional<QPoint> reveal(const MapTarget &target);
    // As a tap on the target, from assistive technology: brought into view and answered, while
    // the map takes input.
    void press(const MapTarget &target);

    // The backdrop drawn whole, for the tests and the benchmark: once for every layout, size or
    // palette, never for the wave.
    int backdropDraws() const { return m_backdropDraws; }

signals:
    void tapped(zemarill::MapTarget target);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // A master chest opened since the last layout shows its new picture coming in.
    void showOpenedChests(const WorldMap &before);
    void updateScrollRange();
    void waveMoved(double phase);
    int scrollTop() const;
    // Brings the backdrop to the rows in view: shifted and topped up after a scroll, drawn again
    // whole after anything else.
    const QPixmap &backdrop();
    void paintBackdropRows(QPainter &painter, int fromRow, int toRow) const;

    ContentPackPtr m_pack;
    WorldMap m_map;
    WorldMapPainter m_painter;
    QPixmap m_backdrop;
    std::optional<int> m_backdropTop; // the scroll position it is drawn for; none when stale
    int m_backdropDraws = 0;
    RepeatingAnimation m_wave{std::chrono::milliseconds(wavePeriodMs), this};
    QVariantAnimation m_wheelScroll;
    QVariantAnimation m_chestOpening;
    double m_phase = 0;
    std::optional<QPoint> m_pressedAt;
};

} // namespace zemarill
