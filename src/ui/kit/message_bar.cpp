/*
 * A toast that paints a rounded card with a wrapped white label. showMessage sets the text, places
 * the bar centred near the parent's bottom and schedules a hide through a TimerSource. Each show
 * raises a counter, and a hide runs only if no newer message came since.
 */
#include "ui/kit/message_bar.h"

#include "paint/theme.h"
#include "paint/theme_colors.h"
#include "services/timer_source.h"
#include "ui/kit/labels.h"
#include "ui/kit/window_root.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>

namespace zemarill {
namespace {

TimerSource &eventLoopTimers()
{
    // One Qt-backed timer source shared by every bar, built on first use.
    static QtTimerSource timers;
    return timers;
}

} // namespace

MessageBar::MessageBar(QWidget *parent) : QWidget(parent), m_label(plainTextLabel({}, this)), m_timers(&eventLoopTimers())
{
    setObjectName(QStringLiteral("messageBar"));
    // Clicks pass through the bar to the page beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_label->setObjectName(QStringLiteral("messageText"));
    m_label->setWordWrap(true);
    m_label->setFont(fontWithPixelSize(displayFamily.toString(), 14, 600));
    m_label->setStyleSheet(QStringLiteral("color: white;"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(18, 12, 18, 12);
    row->addWidget(m_label);
    hide();
}

void MessageBar::showMessage(const QString &text, std::chrono::milliseconds duration)
{
    // Messages 1 and 2 a second apart: the first hide finds m_shown at 2 and does nothing; only
    // the second one's hide clears the bar.
    const std::uint64_t shown = ++m_shown;
    m_label->setText(text);
    m_label->setAccessibleName(text);
    show();
    raise();
    if (parentWidget()) {
        const QRect area = parentWidget()->rect();
        // At most 560 wide, else 16 px from each side; the bottom sits 24 px above the parent's
        // bottom.
        const int width = std::min(560, area.width() - 32);
        const int height = heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height();
        setGeometry(area.center().x() - width / 2, area.bottom() - 24 - height, width, height);
    }
    // A hide that fires after the bar is destroyed does nothing.
    QPointer<MessageBar> self(this);
    m_timers->schedule(duration, [self, shown] {
        if (self && self->m_shown == shown) {
            self->m_label->clear();
            self->hide();
        }
    });
}

QString MessageBar::text() const
{
    // Hidden means empty, even while the label still holds text.
    return isHidden() ? QString() : m_label->text();
}

void MessageBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(themeColor::toastBackground));
    painter.drawRoundedRect(QRectF(rect()), 14, 14);
}

void showWindowMessage(const QWidget &where, const QString &text, std::chrono::milliseconds duration)
{
    if (WindowRoot *root = WindowRoot::of(&where))
        root->messages().showMessage(text, duration);
}

} // namespace zemarill
