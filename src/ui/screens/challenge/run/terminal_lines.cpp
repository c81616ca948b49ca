#include "ui/screens/challenge/run/terminal_lines.h"

#include <algorithm>

namespace zemarill {
namespace {

// Where the last `count` code units of `text` start, never between the halves of a surrogate pair.
qsizetype tailStart(QStringView text, qsizetype count)
{
    const qsizetype start = std::max<qsizetype>(0, text.size() - count);
    return start > 0 && start < text.size() && text[start].isLowSurrogate() ? start + 1 : start;
}

} // namespace

TermLine TerminalLines::at(qsizetype index) const
{
    if (m_leftOut > 0 && index-- == 0)
        return {m_leftOut == 1 ? QStringLiteral("… 1 línea anterior no se muestra")
                               : QStringLiteral("… %1 líneas anteriores no se muestran").arg(m_leftOut),
                TermLineKind::info};
    if (m_cutChars > 0 && index-- == 0)
        return {m_cutChars == 1
                    ? QStringLiteral("… 1 carácter anterior de la línea siguiente no se muestra")
                    : QStringLiteral("… %1 caracteres anteriores de la línea siguiente no se muestran").arg(m_cutChars),
                TermLineKind::info};
    return kept(index);
}

void TerminalLines::add(TermLine line)
{
    const qsizetype cut = tailStart(line.text, keptChars);
    if (cut > 0)
        line.text = line.text.sliced(cut);
    startLine(std::move(line), cut);
}

void TerminalLines::appendOutput(QStringView text)
{
    if (text.isEmpty())
        return;
    const bool endsWithBreak = text.endsWith(u'\n');
    const QStringView rest = endsWithBreak ? text.chopped(1) : text;
    qsizetype start = 0;
    bool first = true;
    while (true) {
        const qsizetype end = rest.indexOf(u'\n', start);
        const QStringView piece = rest.mid(start, end < 0 ? rest.size() - start : end - start);
        if (first && m_outputLineOpen && !m_kept.empty() && m_kept.back().kind == TermLineKind::output) {
            continueLine(piece);
        } else {
            // Only what can be kept is copied: a text of millions of characters costs its tail.
            const qsizetype cut = tailStart(piece, keptChars);
            startLine({piece.sliced(cut).toString(), TermLineKind::output}, cut);
        }
        first = false;
        if (end < 0)
            break;
        start = end + 1;
    }
    m_outputLineOpen = !endsWithBreak;
}

void TerminalLines::clear()
{
    m_kept.clear();
    m_chars = 0;
    m_leftOut = 0;
    m_cutChars = 0;
    ++m_clearings;
    m_outputLineOpen = false;
}

void TerminalLines::startLine(TermLine line, qsizetype cut)
{
    const qsizetype length = line.text.size();
    m_kept.push_back(std::move(line)); // the one step that may fail, before anything else changed
    m_chars += length;
    if (cut > 0)
        keepOnlyNewest(cut);
    if (keptCount() > keptLines)
        dropOldest();
    trim();
}

void TerminalLines::continueLine(QStringView piece)
{
    TermLine &open = m_kept.back();
    if (piece.size() < keptChars) {
        open.text.append(piece); // leaves the text as it was when it fails
        m_chars += piece.size();
        trim();
        return;
    }
    const qsizetype cut = tailStart(piece, keptChars);
    QString tail = piece.sliced(cut).toString();
    const qsizetype lost = open.text.size() + cut;
    m_chars += tail.size() - open.text.size();
    open.text = std::move(tail);
    keepOnlyNewest(lost);
}

void TerminalLines::keepOnlyNewest(qsizetype cut)
{
    const qsizetype earlierCut = m_kept.size() == 1 ? m_cutChars : 0;
    while (m_kept.size() > 1)
        dropOldest();
    m_cutChars = earlierCut + cut;
}

void TerminalLines::trim()
{
    if (m_chars <= keptChars + trimMargin)
        return;
    while (m_kept.size() > 1 && m_chars > keptChars)
        dropOldest();
    if (m_chars <= keptChars)
        return;
    // One line longer than the bound: its oldest characters go. Moves no character: a text drops
    // its front by moving its start.
    TermLine &only = m_kept.front();
    const qsizetype cut = tailStart(only.text, keptChars);
    only.text.remove(0, cut);
    m_chars -= cut;
    m_cutChars += cut;
}

void TerminalLines::dropOldest()
{
    m_chars -= m_kept.front().text.size();
    m_kept.pop_front();
    ++m_leftOut;
    m_cutChars = 0;
}

} // namespace zemarill
