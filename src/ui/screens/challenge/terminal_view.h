#pragma once

#include <QAbstractScrollArea>
#include <QFont>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPointer>
#include <QString>

#include <optional>
#include <vector>

namespace zemarill {

class TerminalLines;

// The console's terminal: its lines in the monospaced style, coloured by kind, then the input row
// of a pending request or "ejecutando…" while a run goes on. Painted, and only the lines in sight:
// a terminal of thousands of lines costs what its visible ones cost. Long lines wrap at the
// width. It stays anchored at its bottom, so that the newest line is in sight, until the learner
// scrolls up; scrolling back to the end anchors it again. The scroll bar counts lines.
class TerminalView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TerminalView(QWidget *parent = nullptr);

    // The lines stay their owner's; the view reads them when it paints. Null shows none.
    void setLines(const TerminalLines *lines);
    // After lines were added or the terminal emptied.
    void linesChanged();
    // The input row of request number `request`, or none. Each request gets a fresh, empty field
    // that takes the keyboard focus; Enter submits its text.
    void showInput(const std::optional<QString> &prompt, int request);
    void setRunning(bool running);

    QLineEdit *inputField() const { return m_field; }
    bool isAnchored() const { return m_anchored; }

signals:
    void inputSubmitted(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    struct Placed {
        qsizetype item;
        int y;
    };

    qsizetype itemCount() const;
    bool hasTrailingRow() const;
    int columns() const;
    int rowsOf(qsizetype item) const;
    int heightOf(qsizetype item) const;
    // The items in sight, top to bottom, with their tops.
    std::vector<Placed> placedItems() const;
    qsizetype lastTop() const;
    qsizetype topIndex() const;
    void updateScrollBar();
    void placeField();
    void paintLine(QPainter &painter, qsizetype item, int y) const;

    const TerminalLines *m_lines;
    std::optional<QString> m_prompt;
    int m_request = -1;
    bool m_running = false;
    QPointer<QLineEdit> m_field;

    bool m_anchored = true;
    // The line at the top while not anchored, counted from the terminal's start so that it stays
    // put while older lines are left out.
    qint64 m_topLine = 0;
    bool m_settingScrollBar = false;

    const QFont m_font;
    const QFont m_runningFont; // of "ejecutando…"
    const QFontMetrics m_metrics;
    const QFontMetrics m_runningMetrics;
    const double m_charWidth;
};

} // namespace zemarill
