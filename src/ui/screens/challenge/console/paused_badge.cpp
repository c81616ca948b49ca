/*
 * Draws a rounded badge with a pause icon and a fixed legend, sized from the legend's measured
 * width and laid over the top right of its parent. In a secret zone it takes that zone's card,
 * accent and ink colours instead of the paused theme colours.
 */
#include "ui/screens/challenge/console/paused_badge.h"

#include "paint/line_icons.h"
#include "paint/theme.h"
#include "paint/theme_colors.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>

#include <cmath>

namespace zemarill {
namespace {

const QString legend = QStringLiteral("Pausado — puedes avanzar paso a paso");
constexpr int padX = 10;
constexpr int padY = 6;
constexpr int icon = 16;
constexpr int gap = 6;

QFont legendFont()
{
    return fontWithPixelSize(displayFamily.toString(), 11.5, 700);
}

} // namespace

PausedBadge::PausedBadge(bool secretZone, QWidget *parent) : QWidget(parent), m_secret(secretZone)
{
    setObjectName(QStringLiteral("pausedBadge"));
    setAccessibleName(legend);
    // Pointer input passes through to whatever lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFont(legendFont());
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(4);
    shadow->setOffset(0, 1);
    shadow->setColor(QColor::fromRgba(themeColor::badgeShadow));
    setGraphicsEffect(shadow);
    // The badge is sized only here, from the font set above, so a later font change does not
    // resize it.
    resize(sizeHint());
}

QSize PausedBadge::sizeHint() const
{
    const QFontMetricsF metrics(font(), this);
    const int text = int(std::ceil(metrics.horizontalAdvance(legend)));
    // For example, a legend 200 px wide in a font 15 px high gives 10 + 16 + 6 + 200 + 10 = 242 by
    // max(16, 15) + 12 = 28.
    return {padX + icon + gap + text + padX, std::max(icon, int(std::ceil(metrics.height()))) + 2 * padY};
}

void PausedBadge::place()
{
    // The position comes from the parent's width at this moment, so it holds only until the parent
    // resizes. Without a parent the badge is only raised.
    if (const QWidget *card = parentWidget())
        move(card->width() - width() - inset, inset);
    raise();
}

void PausedBadge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ZoneLook secret = zoneLook(true);
    const QColor background = m_secret ? secret.card : QColor::fromRgba(themeColor::pausedFill);
    const QColor border = m_secret ? secret.accent : QColor::fromRgba(themeColor::pausedBorder);
    const QColor iconColor = m_secret ? secret.accent : QColor::fromRgba(themeColor::pausedIcon);
    const QColor ink = m_secret ? secret.ink : QColor::fromRgba(themeColor::pausedInk);
    painter.setPen(QPen(border, 1.2));
    painter.setBrush(background);
    // The rectangle is inset by half the 1.2 pen width so the stroke is not clipped at the
    // widget's edges.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.6, 0.6, -0.6, -0.6), 10, 10);
    paintLineIcon(painter, LineIcon::pause, QRectF(padX, (height() - icon) / 2.0, icon, icon), iconColor);
    painter.setPen(ink);
    painter.drawText(QRectF(padX + icon + gap, 0, width() - padX - icon - gap, height()), Qt::AlignVCenter | Qt::AlignLeft,
                     legend);
}

} // namespace zemarill
