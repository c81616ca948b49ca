/*
 * Keeps the terminal's newest lines in a ring of at most keptLines entries, counts the lines it
 * overwrote, and shows that count through at() as a leading info line. add grows the vector until
 * it is full, then overwrites the oldest slot and advances m_oldest. appendOutput splits printed
 * text on line breaks and joins the first piece to an open output line. It then records whether
 * the text left its last line open.
 */
#include "ui/screens/challenge/terminal_lines.h"

namespace zemarill {

TermLine TerminalLines::at(qsizetype index) const
{
    // With nothing left out, an index maps straight into the ring. Otherwise index 0 is the info
    // line and the rest shift by one, so with 3 left out, at(1) is the oldest kept line.
    if (m_leftOut == 0)
        return kept(std::size_t(index));
    if (index == 0)
        return {m_leftOut == 1 ? QStringLiteral("… 1 línea anterior no se muestra")
                               : QStringLiteral("… %1 líneas anteriores no se muestran").arg(m_leftOut),
                TermLineKind::info};
    return kept(std::size_t(index - 1));
}

void TerminalLines::add(TermLine line)
{
    if (qsizetype(m_ring.size()) < keptLines) {
        m_ring.push_back(std::move(line));
        return;
    }
    // Once full, the ring never reallocates: the new line takes the oldest slot and becomes the
    // newest, and the next slot becomes the oldest.
    m_ring[m_oldest] = std::move(line);
    m_oldest = (m_oldest + 1) % m_ring.size();
    ++m_leftOut;
}

void TerminalLines::clear()
{
    m_ring.clear();
    m_oldest = 0;
    m_leftOut = 0;
    m_outputLineOpen = false;
}

TerminalLines appendOutput(TerminalLines lines, QStringView text)
{
    if (text.isEmpty())
        return lines;
    // A trailing break is cut before splitting, so "a\nb\n" yields two lines rather than an empty
    // third, and the last line is left closed.
    const bool endsWithBreak = text.endsWith(u'\n');
    const QStringView rest = endsWithBreak ? text.chopped(1) : text;
    qsizetype start = 0;
    bool first = true;
    while (true) {
        const qsizetype end = rest.indexOf(u'\n', start);
        const QStringView piece = rest.mid(start, end < 0 ? rest.size() - start : end - start);
        // Only the first piece may continue the previous print, and only when the newest line is
        // still of kind output; a newest line of any other kind is never extended.
        if (first && lines.m_outputLineOpen && !lines.isEmpty() && lines.newest().kind == TermLineKind::output)
            lines.newest().text.append(piece);
        else
            lines.add({piece.toString(), TermLineKind::output});
        first = false;
        if (end < 0)
            break;
        start = end + 1;
    }
    // For example, printing "ab" and then "c\n" gives the single line "abc" and leaves it closed.
    lines.m_outputLineOpen = !endsWithBreak;
    return lines;
}

} // namespace zemarill
