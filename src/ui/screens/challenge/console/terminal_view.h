#pragma once

#include "paint/text_rows.h"

#include <QAbstractScrollArea>
#include <QFont>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPointer>
#include <QString>

#include <deque>
#include <optional>
#include <vector>

namespace zemarill {

class TerminalLines;
struct TermLine;

// The console's terminal: its lines in the monospaced style, coloured by kind, then the input row
// of a pending request or "ejecutando…" while a run goes on. Painted, and only the rows in sight:
// a terminal of thousands of lines costs what its visible ones cost. Long lines wrap at word
// boundaries by the measured width of their characters, each line broken once and again only
// where it changed. It scrolls by pixels, so a line taller than the view is read through, and it
// stays anchored at its bottom, so that the newest line is in sight, until the learner scrolls up;
// scrolling back to the end anchors it again.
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
    int rowHeight() const { return m_metrics.height(); }

signals:
    void inputSubmitted(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // Where the rows of one kept line start, and what the line was when it was broken.
    struct Rows {
        qsizetype length = 0;
        qsizetype cut = 0;
        std::vector<qsizetype> starts; // after the first row's, which is 0
        int count() const { return int(starts.size()) + 1; }
    };
    // The line at the top while not anchored, counted from the terminal's start so that it stays put
    // while older lines are left out; before the first kept line, the info lines.
    struct Place {
        qint64 line = -1;
        int offset = 0;
    };

    // Brings the broken rows in line with the lines: older ones gone, the oldest cut, the newest grown.
    void syncRows();
    int rowWidth() const;
    Rows rowsOf(const QString &text, qsizetype cut) const;
    void regrow(Rows &rows, const QString &text) const;
    int heightOf(int rows) const;
    int trailingHeight() const;
    int contentHeight() const;
    int topY() const;
    int yOfLine(qint64 line) const;
    Place placeAt(int y) const;
    void updateScrollBar();
    void placeField();
    void paintText(QPainter &painter, const TermLine &line, const Rows &rows, int y) const;

    const TerminalLines *m_lines;
    std::optional<QString> m_prompt;
    int m_request = -1;
    bool m_running = false;
    QPointer<QLineEdit> m_field;

    bool m_anchored = true;
    Place m_top;
    bool m_settingScrollBar = false;

    const QFont m_font;
    const QFont m_runningFont; // of "ejecutando…"
    const QFontMetrics m_metrics;
    const QFontMetrics m_runningMetrics;
    const TextRows m_breaker;

    std::deque<Rows> m_rows;  // of the kept lines, oldest first
    qint64 m_rowsFrom = 0;    // the terminal's line number of m_rows.front()
    quint64 m_rowsClearings = 0;
    int m_rowsWidth = -1;
    qint64 m_linesHeight = 0; // of all the kept lines
    int m_noticesHeight = 0;  // of the info lines before them
};

} // namespace zemarill
