/*
 * An application-wide filter turns a keyboard mode on at the first key press and off at the first
 * mouse press. In that mode, the focused button gets a FocusRing, a widget in the button's parent
 * drawn around it. A focus change, or the tracked button's own move, resize, show, hide or enable
 * change, re-runs track, which places the ring or hides it. Return and Enter on a focused, enabled
 * button click it.
 */
#include "paint/theme_colors.h"
#include "ui/kit/keyboard_focus.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace zemarill {
namespace {

const QColor ringColor = QColor::fromRgba(themeColor::brandBlue);
constexpr int ringWidth = 2;
// Between the button's edge and the ring, and the white edge on either side of it.
constexpr int gap = 1;
constexpr int edge = 1;
// 1 + 1 + 2 + 1 = 5 pixels on each side of the button.
constexpr int outset = gap + edge + ringWidth + edge;

// A ring drawn over the focused button's surroundings, in its parent so that it scrolls and
// hides with it. It takes no pointer and no focus.
class FocusRing final : public QWidget {
public:
    explicit FocusRing(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("focusRing"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

    void follow(const QWidget &target)
    {
        // Both share a parent, so the button's geometry is in the ring's coordinates; raise puts
        // the ring above the button.
        setGeometry(target.geometry().adjusted(-outset, -outset, outset, outset));
        raise();
        show();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // Bands between whole pixels, filled rather than stroked, so that their straight sides
        // cover whole pixels.
        painter.setBrush(Qt::white);
        // White covers the outer 4 pixels, and the 2-pixel coloured band sits one pixel inside it;
        // the innermost pixel (the gap) stays unpainted.
        painter.drawPath(band(0, ringWidth + 2 * edge));
        painter.setBrush(ringColor);
        painter.drawPath(band(edge, ringWidth));
    }

private:
    QPainterPath band(int inset, int width) const
    {
        const QRectF outer = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
        const QRectF inner = outer.adjusted(width, width, -width, -width);
        // A ring 30 high gets radius 10; from 42 high on, radius is capped at 14. The inner corner
        // shrinks by the band width so the band stays even.
        const double radius = std::min(outer.height() / 3, 14.0);
        QPainterPath path;
        // Odd-even fill makes the inner rectangle a hole, leaving only the band.
        path.setFillRule(Qt::OddEvenFill);
        path.addRoundedRect(outer, radius, radius);
        path.addRoundedRect(inner, std::max(0.0, radius - width), std::max(0.0, radius - width));
        return path;
    }
};

class KeyboardFocus final : public QObject {
public:
    explicit KeyboardFocus(QObject *parent) : QObject(parent)
    {
        qApp->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { track(now); });
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (!m_keyboard) {
                m_keyboard = true;
                // Focus may not change at this key, so the ring is shown on the focused widget
                // now.
                track(QApplication::focusWidget());
            }
            // Checked only when the event reaches the focus widget; a text field is not a button,
            // so it keeps Return.
            return watched == QApplication::focusWidget() && pressesButton(*static_cast<QKeyEvent *>(event));
        case QEvent::MouseButtonPress:
            if (m_keyboard) {
                m_keyboard = false;
                track(nullptr);
            }
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::EnabledChange:
            if (watched == m_target)
                track(m_target);
            break;
        default:
            break;
        }
        return false;
    }

private:
    static QAbstractButton *focusedButton()
    {
        return qobject_cast<QAbstractButton *>(QApplication::focusWidget());
    }

    static bool pressesButton(const QKeyEvent &key)
    {
        if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter)
            return false;
        QAbstractButton *button = focusedButton();
        if (!button || !button->isEnabled())
            return false;
        // A held key presses once.
        if (!key.isAutoRepeat())
            button->click();
        return true;
    }

    void track(QWidget *focused)
    {
        auto *button = qobject_cast<QAbstractButton *>(focused);
        // The ring lives in the button's parent, so a button without one gets no ring.
        const bool shown = m_keyboard && button && button->parentWidget() && button->isVisible();
        if (button != m_target.data())
            m_target = button;
        if (!shown) {
            if (m_ring)
                m_ring->hide();
            return;
        }
        // Reused while the parent stays the same; a button under another parent gets a fresh ring
        // there, so there is one ring at most.
        if (!m_ring || m_ring->parentWidget() != button->parentWidget()) {
            delete m_ring;
            m_ring = new FocusRing(button->parentWidget());
        }
        m_ring->follow(*button);
    }

    bool m_keyboard = false;
    // Held as a widget: focus moves on while a button is being destroyed, when it is one no more.
    QPointer<QWidget> m_target;
    QPointer<FocusRing> m_ring;
};

} // namespace

void installKeyboardFocus()
{
    // A second call finds the filter alive and does nothing; it is parented to qApp, so it goes
    // with the application.
    static QPointer<KeyboardFocus> installed;
    if (!installed)
        installed = new KeyboardFocus(qApp);
}

} // namespace zemarill
