#pragma once

#include <QColor>
#include <QSizeF>

class QPainter;

namespace zemarill {

// A player's avatar disc: textured in its two colours, over a darker rim at the bottom.
class AvatarPainter {
public:
    AvatarPainter(const QColor &color, const QColor &secondColor) : m_color(color), m_secondColor(secondColor) {}

    void paint(QPainter &painter, QSizeF size) const;
    // Only a change of colour changes the picture.
    bool shouldRepaint(const AvatarPainter &old) const
    {
        return old.m_color != m_color || old.m_secondColor != m_secondColor;
    }

    static constexpr double rim = 3;
    static constexpr double texelSize = 5;

private:
    QColor m_color;
    QColor m_secondColor;
};

} // namespace zemarill
