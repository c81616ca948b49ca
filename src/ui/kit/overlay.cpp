#include "paint/theme_colors.h"
#include "ui/kit/overlay.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>

#include <utility>

namespace zemarill {

void detail::AnswerSlot::finish(std::optional<std::any> value)
{
    if (done)
        return;
    done = true;
    answer = std::move(value);
    // Resumed from the event loop, never from inside the click that answered.
    QTimer::singleShot(0, qApp, [waiting = std::move(waiters), called = std::move(callbacks), answer = answer] {
        for (const auto &[context, callback] : called) {
            if (context)
                callback(answer);
        }
        for (const std::coroutine_handle<> handle : waiting)
            handle.resume();
    });
    waiters.clear();
    callbacks.clear();
}

Overlay::Overlay(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground, false);
    setFocusPolicy(Qt::StrongFocus);
    m_focusBefore = QApplication::focusWidget();
}

Overlay::~Overlay()
{
    // An overlay that goes with its window answers nothing, so no waiting flow is left hanging.
    m_slot->finish(std::nullopt);
}

void Overlay::setOwner(Page *page)
{
    m_owner = page;
    m_hadOwner = page != nullptr;
}

void Overlay::finish(std::any answer)
{
    close(std::move(answer));
}

void Overlay::dismiss()
{
    close(std::nullopt);
}

void Overlay::close(std::optional<std::any> answer)
{
    if (m_slot->done)
        return;
    m_slot->finish(std::move(answer));
    hide();
    // First, so that the window gives input back to what lay under the overlay.
    emit closed();
    if (m_focusBefore)
        m_focusBefore->setFocus();
    deleteLater();
}

void Overlay::paintEvent(QPaintEvent *)
{
    if (m_scrimOpacity <= 0)
        return;
    QPainter painter(this);
    QColor scrim(Qt::black);
    scrim.setAlpha(int(m_scrimOpacity * 255));
    painter.fillRect(rect(), scrim);
}

void Overlay::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    // A double click's second press (and the double-click event that Qt turns into a press) on
    // what opened the overlay lands here: only a press after the double-click interval counts.
    m_pressedOnScrim = m_dismissible && event->button() == Qt::LeftButton
        && !cardRect().contains(event->position().toPoint()) && m_shown.isValid()
        && m_shown.elapsed() >= QApplication::doubleClickInterval();
}

void Overlay::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (std::exchange(m_pressedOnScrim, false) && event->button() == Qt::LeftButton
        && !cardRect().contains(event->position().toPoint()))
        dismiss();
}

void Overlay::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        if (m_dismissible)
            dismiss();
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (auto *button = qobject_cast<QAbstractButton *>(m_defaultButton.data()); button && button->isEnabled()) {
            button->click();
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

bool Overlay::focusNextPrevChild(bool next)
{
    // Tab goes round the overlay's own controls and never leaves it.
    QList<QWidget *> chain;
    for (QWidget *widget : findChildren<QWidget *>()) {
        if (widget->isVisibleTo(this) && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus))
            chain.append(widget);
    }
    if (chain.isEmpty()) {
        setFocus();
        return true;
    }
    const qsizetype at = chain.indexOf(QApplication::focusWidget());
    const qsizetype n = chain.size();
    const qsizetype to = at < 0 ? (next ? 0 : n - 1) : (at + (next ? 1 : n - 1)) % n;
    chain.at(to)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void Overlay::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_shown.start();
    m_pressedOnScrim = false;
    raise();
    if (QWidget *first = m_initialFocus ? m_initialFocus.data() : m_defaultButton.data())
        first->setFocus();
    else
        focusNextPrevChild(true);
}

} // namespace zemarill
