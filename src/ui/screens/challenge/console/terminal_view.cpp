/*
 * Paints the lines of a TerminalLines, then a trailing row, inside a scroll area. For each kept
 * line it caches where its rows break, in a deque numbered from m_rowsFrom, together with their
 * summed heights. That lets syncRows touch only lines that were left out, cut, grown or added.
 * linesChanged is the single path after any change: it syncs the rows, resets the scroll bar,
 * places the input field and repaints. The scroll position is either anchored to the bottom or
 * kept as a line number and offset, which is turned into pixels each time it is used.
 */
#include "ui/screens/challenge/console/terminal_view.h"

#include "paint/theme.h"
#include "paint/theme_colors.h"
#include "ui/screens/challenge/run/terminal_lines.h"

#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <limits>
#include <utility>

namespace zemarill {
namespace {

constexpr int lineGap = 2;
// The narrowest width rows are broken at, and the width the input field always keeps beside the
// prompt.
constexpr int narrowestField = 60;
const QString runningText = QStringLiteral("ejecutando…");

QColor white(double opacity)
{
    QColor color(Qt::white);
    color.setAlphaF(float(opacity));
    return color;
}

QColor colorOf(TermLineKind kind)
{
    switch (kind) {
    case TermLineKind::output: return white(1);
    case TermLineKind::echoInput: return white(0.54);
    case TermLineKind::error: return QColor::fromRgba(themeColor::terminalError);
    case TermLineKind::info: return white(0.38);
    }
    return white(1);
}

} // namespace

// The metrics and the breaker are made from the fonts, which the header declares before them, so
// the fonts already exist when these are built.
TerminalView::TerminalView(QWidget *parent)
    : QAbstractScrollArea(parent), m_lines(nullptr), m_font(monoStyle().font()),
      m_runningFont(monoStyle().withPixelSize(12).font()), m_metrics(m_font), m_runningMetrics(m_runningFont),
      m_breaker(m_font)
{
    setObjectName(QStringLiteral("terminalView"));
    setAccessibleName(QStringLiteral("Terminal"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral(
        "QAbstractScrollArea { background: transparent; }"
        "QScrollBar:vertical { background: transparent; width: 6px; margin: 0; }"
        "QScrollBar::handle:vertical { background: %1; border-radius: 3px; min-height: 24px; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }")
                      .arg(cssColor(themeColor::terminalScrollHandle)));
    verticalScrollBar()->setSingleStep(m_metrics.height());
}

// Only the pointer is kept, so the caller must keep the lines alive for as long as this view reads
// them.
void TerminalView::setLines(const TerminalLines *lines)
{
    m_lines = lines;
    linesChanged();
}

void TerminalView::linesChanged()
{
    // With nothing to show, the next output starts at the bottom again.
    if (!m_lines || m_lines->isEmpty())
        m_anchored = true;
    // A hidden terminal breaks no rows: they are broken for the width it has once shown.
    if (!isVisible())
        return;
    syncRows();
    updateScrollBar();
    placeField();
    viewport()->update();
}

void TerminalView::showInput(const std::optional<QString> &prompt, int request)
{
    // A prompt with a request number other than the last one needs a new field. The same request
    // again keeps the existing field and whatever the learner typed.
    const bool fresh = prompt && request != m_request;
    if ((!prompt || fresh) && m_field) {
        // Later: this may run inside the field's own Enter.
        m_field->hide();
        m_field->deleteLater();
        m_field = nullptr;
    }
    m_prompt = prompt;
    m_request = request;
    if (fresh) {
        m_field = new QLineEdit(viewport());
        m_field->setObjectName(QStringLiteral("terminalInput"));
        m_field->setAccessibleName(prompt->isEmpty() ? QStringLiteral("Respuesta") : *prompt);
        // An answer as long as the terminal keeps, not the field's usual 32767 characters.
        m_field->setMaxLength(int(TerminalLines::keptChars));
        m_field->setFrame(false);
        m_field->setFont(m_font);
        m_field->setTextMargins(0, 0, 0, 0);
        m_field->setContentsMargins(0, 0, 0, 0);
        m_field->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; color: %1; border: none;"
                                              " padding: 0; margin: 0; selection-background-color: %2; }")
                                   .arg(cssColor(themeColor::brandYellow), cssColor(themeColor::terminalSelection)));
        connect(m_field, &QLineEdit::returnPressed, this, [this] {
            if (m_field)
                emit inputSubmitted(m_field->text());
        });
        m_field->show();
        m_field->setFocus(Qt::OtherFocusReason);
    }
    linesChanged();
}

void TerminalView::setRunning(bool running)
{
    if (running == m_running)
        return;
    m_running = running;
    linesChanged();
}

TerminalView::Rows TerminalView::rowsOf(const QString &text, qsizetype cut) const
{
    // length and cut record the line as it was when broken, so syncRows can tell later whether it
    // grew or its cut changed.
    Rows rows{.length = text.size(), .cut = cut, .starts = {}};
    m_breaker.breakRows(text, rowWidth(), 0, rows.starts);
    return rows;
}

void TerminalView::regrow(Rows &rows, const QString &text) const
{
    // Only the last row can change when a line only grew: it is broken again from its start.
    const qsizetype lastStart = rows.starts.empty() ? 0 : rows.starts.back();
    m_breaker.breakRows(text, rowWidth(), lastStart, rows.starts);
    rows.length = text.size();
}

int TerminalView::rowWidth() const
{
    // A view not yet laid out, of width 0, still breaks rows at a usable width.
    return std::max(narrowestField, viewport()->width());
}

void TerminalView::syncRows()
{
    const int width = rowWidth();
    // If the terminal was emptied since the rows were made, the width changed, or there are no
    // lines, every cached row and height is dropped.
    if (!m_lines || m_lines->clearings() != m_rowsClearings || width != m_rowsWidth) {
        m_rows.clear();
        m_linesHeight = 0;
        m_noticesHeight = 0;
        m_rowsClearings = m_lines ? m_lines->clearings() : 0;
        m_rowsWidth = width;
    }
    if (!m_lines)
        return;
    // Lines left out at the terminal's start lose their rows and their share of the height, and
    // m_rowsFrom moves with them, so m_rows[i] stays the rows of kept line i.
    while (!m_rows.empty() && m_rowsFrom < m_lines->leftOut()) {
        m_linesHeight -= heightOf(m_rows.front().count());
        m_rows.pop_front();
        ++m_rowsFrom;
    }
    if (m_rows.empty())
        m_rowsFrom = m_lines->leftOut();
    // Swaps in a line's new rows and moves the cached height by the change in that line's height.
    const auto replace = [this](Rows &rows, Rows changed) {
        m_linesHeight += heightOf(changed.count()) - heightOf(rows.count());
        rows = std::move(changed);
    };
    // The oldest kept line is broken again whole when its cut differs from the one it was broken
    // with.
    if (!m_rows.empty() && m_rows.front().cut != m_lines->cutChars())
        replace(m_rows.front(), rowsOf(m_lines->kept(0).text, m_lines->cutChars()));
    if (!m_rows.empty()) {
        const QString &newest = m_lines->kept(qsizetype(m_rows.size()) - 1).text;
        // Only the newest line that already has rows can grow in place; a change in its length
        // breaks it again from its last row.
        if (Rows &rows = m_rows.back(); rows.length != newest.size()) {
            Rows grown = rows;
            regrow(grown, newest);
            replace(rows, std::move(grown));
        }
    }
    for (qsizetype line = qsizetype(m_rows.size()); line < m_lines->keptCount(); ++line) {
        m_rows.push_back(rowsOf(m_lines->kept(line).text, line == 0 ? m_lines->cutChars() : 0));
        m_linesHeight += heightOf(m_rows.back().count());
    }
    // The info lines' height is worked out afresh on every sync, because their rows are not
    // cached.
    m_noticesHeight = 0;
    for (qsizetype notice = 0; notice < m_lines->noticeCount(); ++notice)
        m_noticesHeight += heightOf(rowsOf(m_lines->at(notice).text, 0).count());
}

// For example, a line of 3 rows in a 16 px font is 3 × 16 + 2 = 50.
int TerminalView::heightOf(int rows) const
{
    return rows * m_metrics.height() + lineGap;
}


int TerminalView::trailingHeight() const
{
    if (m_prompt)
        return heightOf(1);
    return m_running ? m_runningMetrics.height() + lineGap : 0;
}

int TerminalView::contentHeight() const
{
    // The sum is capped at the largest int, because the scroll bar works in ints.
    return int(std::min<qint64>(m_noticesHeight + m_linesHeight + trailingHeight(), std::numeric_limits<int>::max()));
}

int TerminalView::yOfLine(qint64 line) const
{
    qint64 y = m_noticesHeight;
    // Heights are summed from the first kept line, so the cost grows with the lines above; the
    // loop stops at the last row kept.
    for (qint64 kept = m_rowsFrom; kept < line && kept - m_rowsFrom < qint64(m_rows.size()); ++kept)
        y += heightOf(m_rows[std::size_t(kept - m_rowsFrom)].count());
    return int(std::min<qint64>(y, std::numeric_limits<int>::max()));
}

int TerminalView::topY() const
{
    const int last = std::max(0, contentHeight() - viewport()->height());
    if (m_anchored)
        return last;
    // A top line that has been left out meanwhile: the view goes to the oldest line kept.
    const int y = m_top.line < m_rowsFrom ? std::min(m_top.offset, m_noticesHeight) : yOfLine(m_top.line) + m_top.offset;
    return std::clamp(y, 0, last);
}

// Works as the inverse of yOfLine. A y among the info lines gives line m_rowsFrom − 1, which topY
// treats as left out; a y past the last line stays on that line with a larger offset.
TerminalView::Place TerminalView::placeAt(int y) const
{
    int top = m_noticesHeight;
    if (y < top)
        return {.line = m_rowsFrom - 1, .offset = y};
    for (std::size_t kept = 0; kept < m_rows.size(); ++kept) {
        const int height = heightOf(m_rows[kept].count());
        if (y < top + height || kept + 1 == m_rows.size())
            return {.line = m_rowsFrom + qint64(kept), .offset = y - top};
        top += height;
    }
    return {.line = m_rowsFrom, .offset = y - top};
}

void TerminalView::updateScrollBar()
{
    QScrollBar *bar = verticalScrollBar();
    // The range may show or hide the bar, which narrows the rows and comes back here.
    const bool outer = std::exchange(m_settingScrollBar, true);
    bar->setRange(0, std::max(0, contentHeight() - viewport()->height()));
    bar->setPageStep(std::max(1, viewport()->height()));
    bar->setValue(topY());
    m_settingScrollBar = outer;
}

void TerminalView::scrollContentsBy(int, int)
{
    // Only a scroll by the learner moves the anchor and the remembered place, and reaching the
    // maximum anchors the view again.
    if (!m_settingScrollBar) {
        const QScrollBar *bar = verticalScrollBar();
        m_anchored = bar->value() >= bar->maximum();
        m_top = placeAt(bar->value());
        placeField();
    }
    // The view always repaints, because painting starts from topY rather than from moved pixels.
    viewport()->update();
}

void TerminalView::placeField()
{
    if (!m_field)
        return;
    // Out of sight below the view while the learner reads older lines; it keeps the focus.
    const int rowY = contentHeight() - trailingHeight() - topY();
    const int y = rowY < viewport()->height() ? rowY : viewport()->height();
    const int width = viewport()->width();
    // For example, a 300 px view and a 280 px prompt give x = min(280, 240) = 240, so the field is
    // 60 px wide.
    const int x = std::max(0, std::min(m_metrics.horizontalAdvance(*m_prompt), width - narrowestField));
    m_field->setGeometry(x, y, std::max(narrowestField, width - x), m_metrics.height());
}

void TerminalView::paintEvent(QPaintEvent *)
{
    // The lines may have changed since they were last told of: painted as they are now.
    syncRows();
    QPainter painter(viewport());
    const int height = viewport()->height();
    int y = -topY();
    // Info lines are broken again at each paint and painted whole.
    for (qsizetype notice = 0; m_lines && notice < m_lines->noticeCount(); ++notice) {
        const TermLine line = m_lines->at(notice);
        const Rows rows = rowsOf(line.text, 0);
        paintText(painter, line, rows, y);
        y += heightOf(rows.count());
    }
    // Kept lines stop once y passes the bottom, and lines wholly above the view are skipped.
    for (std::size_t kept = 0; kept < m_rows.size() && y < height; ++kept) {
        const int lineHeight = heightOf(m_rows[kept].count());
        if (y + lineHeight > 0)
            paintText(painter, m_lines->kept(qsizetype(kept)), m_rows[kept], y);
        y += lineHeight;
    }
    if (y >= height)
        return;
    if (m_prompt) {
        painter.setFont(m_font);
        painter.setPen(Qt::white);
        // The prompt is elided so that narrowestField stays free for the field placed after it.
        const int width = std::max(0, viewport()->width() - narrowestField);
        painter.drawText(QPointF(0, y + m_metrics.ascent()), m_metrics.elidedText(*m_prompt, Qt::ElideRight, width));
    } else if (m_running) {
        painter.setFont(m_runningFont);
        painter.setPen(white(0.38));
        painter.drawText(QPointF(0, y + m_runningMetrics.ascent()), runningText);
    }
}

void TerminalView::paintText(QPainter &painter, const TermLine &line, const Rows &rows, int y) const
{
    painter.setFont(m_font);
    painter.setPen(colorOf(line.kind));
    const int rowHeight = m_metrics.height();
    // Only the rows of a long line that are in sight.
    const int first = std::clamp(-y / rowHeight, 0, rows.count() - 1);
    const int last = std::clamp((viewport()->height() - y) / rowHeight, 0, rows.count() - 1);
    for (int row = first; row <= last; ++row) {
        // Each row runs from the previous row's start to the next row's start, and the last row
        // runs to the line's end.
        const qsizetype start = row == 0 ? 0 : rows.starts[std::size_t(row - 1)];
        const qsizetype end = row + 1 < rows.count() ? rows.starts[std::size_t(row)] : line.text.size();
        painter.drawText(QPointF(0, y + row * rowHeight + m_metrics.ascent()), line.text.mid(start, end - start));
    }
}

void TerminalView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    linesChanged();
}

void TerminalView::showEvent(QShowEvent *event)
{
    QAbstractScrollArea::showEvent(event);
    // Catches up on the work skipped while the view was hidden, then gives a pending field the
    // focus back.
    linesChanged();
    if (m_field)
        m_field->setFocus(Qt::OtherFocusReason);
}

} // namespace zemarill
