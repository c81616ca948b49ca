#pragma once

#include "paint/map/isometric_node_painter.h"

#include <QColor>
#include <QIcon>
#include <QString>
#include <QWidget>

#include <optional>

namespace zemarill {

struct IsometricLevelNodeLook {
    QColor topColor;
    QColor darkColor;
    QIcon icon;                        // null: none; tinted in iconColor
    QColor iconColor;
    std::optional<QColor> accentColor;
    std::optional<QString> label;      // shown instead of the icon
    double size = 72;
};

// The square isometric tile of a level on the world map, with its label or icon.
class IsometricLevelNode : public QWidget {
    Q_OBJECT
public:
    explicit IsometricLevelNode(const IsometricLevelNodeLook &look, QWidget *parent = nullptr);

    const IsometricLevelNodeLook &look() const { return m_look; }
    void setLook(const IsometricLevelNodeLook &look);
    IsometricNodePainter tilePainter() const;

    QSize sizeHint() const override;

    // The tile with its child, as the view paints it; for exports and the gallery.
    static void paintTile(QPainter &painter, const IsometricLevelNodeLook &look);
    // Where the child sits: centred, 30 % of the free height down.
    static QRectF childRect(double size, QSizeF childSize);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    IsometricLevelNodeLook m_look;
};

} // namespace zemarill
