#pragma once

// In-window overlays (dialogs, sheets, menus) over a scrim, with an asynchronous answer: never a
// nested event loop. Escape, or a press and release on the scrim, dismisses an overlay, which
// answers nothing. An overlay belongs to the page it was opened over and closes with it.

#include "ui/kit/page_stack.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

#include <any>
#include <coroutine>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace zemarill {

namespace detail {

// What an overlay answered, shared with whoever waits for it, so that it outlives the overlay.
struct AnswerSlot {
    bool done = false;
    std::optional<std::any> answer;
    std::vector<std::coroutine_handle<>> waiters;
    std::vector<std::pair<QPointer<const QObject>, std::function<void(const std::optional<std::any> &)>>> callbacks;

    void finish(std::optional<std::any> value);
};

} // namespace detail

// co_await overlay.answer<T>(): resumes, posted to the event loop, with the answer or none.
template <class T>
class AnswerAwaiter {
public:
    explicit AnswerAwaiter(std::shared_ptr<detail::AnswerSlot> slot) : m_slot(std::move(slot)) {}
    bool await_ready() const noexcept { return m_slot->done; }
    void await_suspend(std::coroutine_handle<> handle) { m_slot->waiters.push_back(handle); }
    std::optional<T> await_resume() const
    {
        if (!m_slot->answer)
            return std::nullopt;
        if (const T *value = std::any_cast<T>(&*m_slot->answer))
            return *value;
        return std::nullopt;
    }

private:
    std::shared_ptr<detail::AnswerSlot> m_slot;
};

class Overlay : public QWidget {
    Q_OBJECT
public:
    explicit Overlay(QWidget *parent = nullptr);
    ~Overlay() override;

    // The result dialog, for one, closes only through its button.
    void setDismissible(bool dismissible) { m_dismissible = dismissible; }
    bool isDismissible() const { return m_dismissible; }
    bool isAnswered() const { return m_slot->done; }

    // Closes the overlay with this answer; later calls change nothing.
    void finish(std::any answer);
    // Closes it without an answer, as Escape and the scrim do when it is dismissible.
    void dismiss();

    template <class T>
    AnswerAwaiter<T> answer() const
    {
        return AnswerAwaiter<T>(m_slot);
    }
    // The one-step form: called once, posted to the event loop, with the answer or none; never
    // once the context is gone.
    template <class T>
    void onAnswer(const QObject &context, std::function<void(std::optional<T>)> callback)
    {
        m_slot->callbacks.emplace_back(&context, [callback = std::move(callback)](const std::optional<std::any> &answer) {
            const T *value = answer ? std::any_cast<T>(&*answer) : nullptr;
            callback(value ? std::optional<T>(*value) : std::nullopt);
        });
    }

    // The card that takes the pointer; a press anywhere else falls on the scrim.
    virtual QRect cardRect() const = 0;
    // The button that Enter presses while no button has the focus (a focused one presses itself).
    void setDefaultButton(QWidget *button) { m_defaultButton = button; }
    // What has the focus when the overlay opens: this, else the default button, else the first control.
    void setInitialFocus(QWidget *widget) { m_initialFocus = widget; }
    // The page it was opened over, if any; set by the window when it opens the overlay.
    Page *owner() const { return m_owner; }
    bool hasOwner() const { return m_hadOwner; }
    void setOwner(Page *page);

signals:
    void closed();

protected:
    // How dark the scrim is, 0 to 1; menus have none.
    void setScrimOpacity(double opacity) { m_scrimOpacity = opacity; }
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void showEvent(QShowEvent *event) override;

private:
    void close(std::optional<std::any> answer);

    std::shared_ptr<detail::AnswerSlot> m_slot = std::make_shared<detail::AnswerSlot>();
    QPointer<QWidget> m_focusBefore;
    QPointer<QWidget> m_defaultButton;
    QPointer<QWidget> m_initialFocus;
    QPointer<Page> m_owner;
    // Since it was last shown: the second press of the double click that opened it is not the
    // learner's answer.
    QElapsedTimer m_shown;
    double m_scrimOpacity = 0.45;
    bool m_dismissible = true;
    bool m_hadOwner = false;
    bool m_pressedOnScrim = false;
};

} // namespace zemarill
