#pragma once

#include "paint/pixel_panel_painter.h"

#include <QColor>
#include <QMargins>
#include <QWidget>

class QVBoxLayout;

namespace zemarill {

struct PixelPanelLook {
    QColor color;
    QColor darkColor;
    QMargins padding;
    double radius = 20;     // 999 for a pill
    double texelSize = 7;
};

// A textured rounded panel behind its padded child.
class PixelPanel : public QWidget {
    Q_OBJECT
public:
    // The child (may be null) becomes the panel's own.
    explicit PixelPanel(const PixelPanelLook &look, QWidget *child = nullptr, QWidget *parent = nullptr);

    const PixelPanelLook &look() const { return m_look; }
    // Repaints only when a colour, the radius or the texel size changed.
    void setLook(const PixelPanelLook &look);
    QWidget *child() const { return m_child; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static PixelPanelPainter painterFor(const PixelPanelLook &look);

    PixelPanelLook m_look;
    QWidget *m_child;
    QVBoxLayout *m_layout;
};

} // namespace zemarill
