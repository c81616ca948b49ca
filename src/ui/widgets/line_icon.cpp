/*
 * Wraps a line icon in a QIcon whose engine draws it afresh at each requested size, in the normal
 * colour or, in the disabled mode, the disabled one; the icon state plays no part.
 */
#include "ui/widgets/line_icon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

namespace zemarill {
namespace {

class LineIconEngine final : public QIconEngine {
public:
    LineIconEngine(LineIcon icon, QColor color, QColor disabled) : m_icon(icon), m_color(color), m_disabled(disabled) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        paintLineIcon(*painter, m_icon, rect, mode == QIcon::Disabled ? m_disabled : m_color);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
        // Starts transparent so only the drawn lines show.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(), size), mode, state);
        return pixmap;
    }

    // The copy keeps the icon kind and both colours.
    QIconEngine *clone() const override { return new LineIconEngine(*this); }

private:
    LineIcon m_icon;
    QColor m_color;
    QColor m_disabled;
};

} // namespace

QIcon lineIcon(LineIcon icon, const QColor &color, const QColor &disabledColor)
{
    return QIcon(new LineIconEngine(icon, color, disabledColor));
}

} // namespace zemarill
