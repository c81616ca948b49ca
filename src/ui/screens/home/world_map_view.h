#pragma once

#include "models/content_pack.h"
#include "paint/world_map_painter.h"
#include "ui/kit/animations.h"
#include "ui/screens/home/world_map_scene.h"

#include <QAbstractScrollArea>
#include <QPoint>
#include <QVariantAnimation>

#include <optional>

namespace zemarill {

// The map of the worlds: one painted view that scrolls with the wheel and by dragging. The wave
// repaints only where the nodes move.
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

signals:
    void tapped(zemarill::MapTarget target);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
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

    ContentPackPtr m_pack;
    WorldMap m_map;
    WorldMapPainter m_painter;
    // Repaints only the moving nodes, never the whole view.
    RepeatingAnimation m_wave{std::chrono::milliseconds(wavePeriodMs), this};
    QVariantAnimation m_wheelScroll;
    QVariantAnimation m_chestOpening;
    double m_phase = 0;
    std::optional<QPoint> m_pressedAt;
};

} // namespace zemarill
