/*
 * Paints a checkable button as a rounded track with a round thumb. When checked, the track is
 * white and the thumb, in the given colour, sits at the right. When not checked, the track is
 * faint and the thumb is white at the left. A ring is drawn while the button has focus.
 */
#include "paint/theme_colors.h"
#include "ui/screens/settings/toggle_switch.h"

#include <QPainter>

namespace zemarill {

ToggleSwitch::ToggleSwitch(const QColor &onThumb, QWidget *parent) : QAbstractButton(parent), m_onThumb(onThumb)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    // The size is fixed at the 52 × 32 hint.
    setFixedSize(sizeHint());
}

void ToggleSwitch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // For 52 × 32, the track is 48 × 24 at (2, 4), and the thumb is 24 − 6 = 18 across, inset 3
    // pixels. Checked, the thumb's left edge is 50 − 3 − 18 = 29; not checked, it is 5.
    const QRectF track = QRectF(rect()).adjusted(2, 4, -2, -4);
    painter.setBrush(isChecked() ? QColor(Qt::white) : QColor::fromRgba(themeColor::whiteFaint));
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    const double diameter = track.height() - 6;
    const double x = isChecked() ? track.right() - 3 - diameter : track.left() + 3;
    painter.setBrush(isChecked() ? m_onThumb : QColor(Qt::white));
    painter.drawEllipse(QRectF(x, track.top() + 3, diameter, diameter));
    if (hasFocus()) {
        painter.setPen(QPen(QColor::fromRgba(themeColor::whiteBorder), 1.5));
        painter.setBrush(Qt::NoBrush);
        // The 1.5-pixel pen is inset by half its width so that the ring stays inside the widget.
        // Its radius is 2 larger than the track's.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.75, 2.75, -0.75, -2.75), track.height() / 2 + 2,
                                track.height() / 2 + 2);
    }
}

} // namespace zemarill
