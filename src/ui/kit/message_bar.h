#pragma once

#include <QString>
#include <QWidget>

#include <chrono>
#include <cstdint>

class QLabel;

namespace zemarill {

class TimerSource;

// A transient message at the bottom of the window. A newer message replaces the one shown, since
// the latest feedback is what the learner needs; each stays for four seconds.
class MessageBar : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds shownFor{4000};

    explicit MessageBar(QWidget *parent = nullptr);

    void showMessage(const QString &text, std::chrono::milliseconds duration = shownFor);
    // The text shown now; empty when no message is shown.
    QString text() const;
    // Tests put a virtual clock here; the event loop's timers otherwise.
    void setTimerSource(TimerSource &timers) { m_timers = &timers; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_label;
    TimerSource *m_timers;
    std::uint64_t m_shown = 0; // which message a pending hide belongs to
};

// Shows a message at the bottom of the widget's window, if it is in one.
void showWindowMessage(const QWidget &where, const QString &text,
                       std::chrono::milliseconds duration = MessageBar::shownFor);

} // namespace zemarill
