#pragma once

// Shared by the file dialogs' tests: answers the platform's file dialog once it is shown.

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include <functional>

namespace zemarill::testing {

// Answers the file dialog once it is shown: the answer gets the dialog, and what the dialog's
// title was is kept.
class DialogAnswer : public QObject {
public:
    explicit DialogAnswer(std::function<void(QFileDialog &)> answer) : m_answer(std::move(answer))
    {
        connect(&m_poll, &QTimer::timeout, this, [this] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            m_poll.stop();
            title = dialog->windowTitle();
            m_answer(*dialog);
        });
        m_poll.start(10);
    }

    QString title;

private:
    std::function<void(QFileDialog &)> m_answer;
    QTimer m_poll;
};

} // namespace zemarill::testing
