#pragma once

#include "ui/screens/challenge/screen_bars.h"

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace zemarill {

// The dark console pane: its header of dots, title and links, and a body that shows the code
// view (the terminal, the turtle world and the data panel take their places beside it).
class ConsolePane : public QWidget {
    Q_OBJECT
public:
    explicit ConsolePane(QWidget *parent = nullptr);

    void showHeader(const ConsoleHeader &header);
    void showCode(const QString &text);
    QPlainTextEdit &codeView() const { return *m_code; }

signals:
    void toggleLinkClicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_title;
    QLabel *m_count;
    QPushButton *m_link;
    QPlainTextEdit *m_code;
};

} // namespace zemarill
