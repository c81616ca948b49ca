#pragma once

#include "engine/run/term_line.h"

#include <QString>
#include <QStringView>

#include <vector>

namespace zemarill {

// The terminal's lines as the screen keeps them: the newest ones up to a bound, so that a program
// printing at every step cannot fill the memory, an info line first saying how many were left
// out, and whether the last printed text is still open for the next print to continue.
class TerminalLines {
public:
    static constexpr qsizetype keptLines = 10'000;

    // The lines to show, the info line about the left-out ones first when there are any.
    qsizetype size() const { return qsizetype(m_ring.size()) + (m_leftOut > 0 ? 1 : 0); }
    bool isEmpty() const { return m_ring.empty(); }
    TermLine at(qsizetype index) const;
    // How many lines were left out at the front since the terminal was last emptied: a view keeps
    // its place by it while older lines go.
    qint64 leftOut() const { return m_leftOut; }
    bool outputLineOpen() const { return m_outputLineOpen; }

    // A line of the screen's own (an end line, an echoed answer), never continued by a print.
    void add(TermLine line);
    void clear();

    // Printed text added to the lines: a text that ends without a line break leaves its line open,
    // and the next text continues an open output line.
    friend TerminalLines appendOutput(TerminalLines lines, QStringView text);

private:
    const TermLine &kept(std::size_t index) const { return m_ring[(m_oldest + index) % m_ring.size()]; }
    TermLine &newest() { return m_ring[(m_oldest + m_ring.size() - 1) % m_ring.size()]; }

    // A ring once full: moving the lines in and out of appendOutput costs no allocation.
    std::vector<TermLine> m_ring;
    std::size_t m_oldest = 0;
    qint64 m_leftOut = 0;
    bool m_outputLineOpen = false;
};

TerminalLines appendOutput(TerminalLines lines, QStringView text);

} // namespace zemarill
