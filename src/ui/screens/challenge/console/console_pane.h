#pragma once

#include "ui/screens/challenge/console/console_header.h"

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace zemarill {

class SpeedRow;
class TerminalView;

// The dark console pane: its header of dots, title and links, the turtle view's speed row, and a
// body that shows the code view or the terminal (the turtle world and the data panel take their
// places beside them).
class ConsolePane : public QWidget {
    Q_OBJECT
public:
    explicit ConsolePane(QWidget *parent = nullptr);

    void showHeader(const ConsoleHeader &header);
    // Shows the program's text, changing only the lines that differ from those shown, so that
    // the view keeps its scroll and the learner's place.
    void showCode(const QString &text);
    enum class Body { code, terminal, turtle, data };
    // The turtle world and the data panel, which the pane shows in its body when asked to.
    void setWorldViews(QWidget *turtle, QWidget *data);
    void showBody(Body body);
    // The pane's height around a body of the given height: padding, header, the turtle view's
    // speed row while it shows, and the gaps between them.
    int heightAround(int bodyHeight) const;
    QPlainTextEdit &codeView() const { return *m_code; }
    TerminalView &terminal() const { return *m_terminal; }
    SpeedRow &speedRow() const { return *m_speed; }

signals:
    void toggleLinkClicked();
    void stopOrResetClicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_title;
    QLabel *m_count;
    QPushButton *m_link;
    QToolButton *m_stopOrReset;
    SpeedRow *m_speed;
    QPlainTextEdit *m_code;
    TerminalView *m_terminal;
    QWidget *m_turtle = nullptr;
    QWidget *m_data = nullptr;
    QString m_codeText; // as given: the document's own text turns some characters into others
};

} // namespace zemarill
