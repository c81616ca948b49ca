#pragma once

#include "engine/run/term_line.h"

#include <QString>
#include <QStringView>

#include <deque>

namespace zemarill {

// The terminal's lines as the screen keeps them: the newest ones up to a bound in lines and in
// characters, so that a program printing at every step, or printing ever longer texts, cannot fill
// the memory; info lines first say how many lines were left out and how many characters of the
// oldest kept line. It also knows whether the last printed text is still open for the next print
// to continue. Every change keeps the lines as they were when it fails.
class TerminalLines {
public:
    static constexpr qsizetype keptLines = 10'000;
    // In UTF-16 code units, as the language counts a text. The kept lines may grow past the bound by
    // the margin before the oldest characters go, so that an open line printed to a piece at a time
    // is not moved at every print.
    static constexpr qsizetype keptChars = 1'000'000;
    static constexpr qsizetype trimMargin = keptChars / 4;

    // The lines to show: the info lines about what was left out first, then the kept ones.
    qsizetype size() const { return noticeCount() + keptCount(); }
    bool isEmpty() const { return m_kept.empty(); }
    TermLine at(qsizetype index) const;
    qsizetype noticeCount() const { return (m_leftOut > 0 ? 1 : 0) + (m_cutChars > 0 ? 1 : 0); }

    qsizetype keptCount() const { return qsizetype(m_kept.size()); }
    const TermLine &kept(qsizetype index) const { return m_kept[std::size_t(index)]; }
    qsizetype charCount() const { return m_chars; }
    // How many lines were left out at the front since the terminal was last emptied: kept line i is
    // line leftOut() + i of the terminal, by which a view keeps its place while older lines go.
    qint64 leftOut() const { return m_leftOut; }
    // How many characters the oldest kept line lost at its start.
    qsizetype cutChars() const { return m_cutChars; }
    // Counts the emptyings, so that a view can tell a new terminal from the one it laid out.
    quint64 clearings() const { return m_clearings; }
    bool outputLineOpen() const { return m_outputLineOpen; }

    // A line of the screen's own (an end line, an echoed answer), never continued by a print.
    void add(TermLine line);
    // Printed text: a text that ends without a line break leaves its line open, and the next text
    // continues an open output line.
    void appendOutput(QStringView text);
    void clear();

private:
    void startLine(TermLine line, qsizetype cut);
    void continueLine(QStringView piece);
    // The newest line alone fills the bound: every older one goes, and it lost `cut` characters.
    void keepOnlyNewest(qsizetype cut);
    void trim();
    void dropOldest();

    std::deque<TermLine> m_kept;
    qsizetype m_chars = 0;
    qint64 m_leftOut = 0;
    qsizetype m_cutChars = 0;
    quint64 m_clearings = 0;
    bool m_outputLineOpen = false;
};

} // namespace zemarill
