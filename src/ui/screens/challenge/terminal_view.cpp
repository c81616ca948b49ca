/*
 * Paints a TerminalLines it does not own as a virtual list. Its items are the lines plus one
 * trailing row when there is a prompt or a run, and only the items placed in sight are drawn.
 * Heights come from a column count based on the monospace M width, so wrapping a line is
 * arithmetic on its length. The scroll bar counts items rather than pixels. While anchored, the
 * last items sit at the bottom edge; otherwise m_topLine holds the top line as an absolute index,
 * which survives lines dropped at the front. Every change goes through linesChanged, which resets
 * the bar, moves the input field and repaints.
 */
#include "ui/screens/challenge/terminal_view.h"

#include "paint/theme.h"
#include "ui/screens/challenge/terminal_lines.h"

#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace zemarill {
namespace {

constexpr int lineGap = 2;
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
    case TermLineKind::error: return QColor::fromRgba(0xFFFF6B6B);
    case TermLineKind::info: return white(0.38);
    }
    return white(1);
}

// Where row `row` of a line wrapped every `columns` code units starts: never between the two
// halves of a surrogate pair, decided by the row alone so that a long line costs nothing to place.
qsizetype rowStart(const QString &text, qsizetype row, int columns)
{
    // Both ends of a row come from this function, so a row that skips a low surrogate leaves it to
    // the row before. For example, with 40 columns row 2 starts at unit 80, or at 81 when unit 80
    // is a low surrogate.
    const qsizetype at = std::min(text.size(), row * columns);
    return at > 0 && at < text.size() && text[at].isLowSurrogate() ? at + 1 : at;
}

} // namespace

// m_charWidth is at least 1, so columns() never divides by zero.
TerminalView::TerminalView(QWidget *parent)
    : QAbstractScrollArea(parent), m_lines(nullptr), m_font(monoStyle().font()),
      m_runningFont(monoStyle().withPixelSize(12).font()), m_metrics(m_font), m_runningMetrics(m_runningFont),
      m_charWidth(std::max(1.0, QFontMetricsF(m_font).horizontalAdvance(u'M')))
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
        "QScrollBar::handle:vertical { background: rgba(255, 255, 255, 60); border-radius: 3px; min-height: 24px; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }"));
    // One scroll step is one item, because the bar's value is an item index.
    verticalScrollBar()->setSingleStep(1);
}

void TerminalView::setLines(const TerminalLines *lines)
{
    m_lines = lines;
    linesChanged();
}

void TerminalView::linesChanged()
{
    // An empty or detached terminal anchors again, so that new output starts at the bottom.
    if (!m_lines || m_lines->isEmpty())
        m_anchored = true;
    updateScrollBar();
    placeField();
    viewport()->update();
}

void TerminalView::showInput(const std::optional<QString> &prompt, int request)
{
    // A field is kept while the request number stays the same, replaced for a new request, and
    // removed when there is no prompt.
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
        m_field->setFrame(false);
        m_field->setFont(m_font);
        m_field->setTextMargins(0, 0, 0, 0);
        m_field->setContentsMargins(0, 0, 0, 0);
        m_field->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; color: #FFD43B; border: none;"
                                              " padding: 0; margin: 0; selection-background-color: #5A4A12; }"));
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
    // A repeated value causes no relayout.
    if (running == m_running)
        return;
    m_running = running;
    linesChanged();
}

qsizetype TerminalView::itemCount() const
{
    return (m_lines ? m_lines->size() : 0) + (hasTrailingRow() ? 1 : 0);
}

bool TerminalView::hasTrailingRow() const
{
    return m_prompt.has_value() || m_running;
}

int TerminalView::columns() const
{
    // For example, a 485 px viewport with an 8 px M gives 60 columns.
    return std::max(1, int(viewport()->width() / m_charWidth));
}

int TerminalView::rowsOf(qsizetype item) const
{
    if (!m_lines || item >= m_lines->size())
        return 1;
    const qsizetype length = m_lines->at(item).text.size();
    const int cols = columns();
    // This is a ceiling division with at least one row: an empty line takes one row, and 61 units
    // at 60 columns take two.
    return int(std::max<qsizetype>(1, (length + cols - 1) / cols));
}

int TerminalView::heightOf(qsizetype item) const
{
    if (m_lines && item < m_lines->size())
        return rowsOf(item) * m_metrics.height() + lineGap;
    // The trailing row takes the line font's height for a prompt and the running font's height for
    // "ejecutando…".
    return (m_prompt ? m_metrics : m_runningMetrics).height() + lineGap;
}

qsizetype TerminalView::lastTop() const
{
    // Walks back from the end, adding heights while they fit, to find the first item of the last
    // full page. For example, 12 items of 20 px in a 100 px view give 7. When even the last item
    // does not fit, it is still kept at the top.
    const qsizetype count = itemCount();
    const int height = viewport()->height();
    int filled = 0;
    qsizetype top = count;
    while (top > 0 && filled + heightOf(top - 1) <= height) {
        filled += heightOf(top - 1);
        --top;
    }
    return std::max<qsizetype>(0, std::min(top, count - 1));
}

qsizetype TerminalView::topIndex() const
{
    const qsizetype last = lastTop();
    if (m_anchored || !m_lines)
        return last;
    const qsizetype info = m_lines->leftOut() > 0 ? 1 : 0;
    // m_topLine is absolute: subtracting leftOut maps it back to the current lines, and one is
    // added for the info line, which a negative m_topLine stands for. For example, m_topLine 50
    // with 30 left out gives index 21.
    const qint64 index = m_topLine < 0 ? 0 : m_topLine - m_lines->leftOut() + info;
    return std::clamp<qsizetype>(qsizetype(std::max<qint64>(0, index)), 0, last);
}

std::vector<TerminalView::Placed> TerminalView::placedItems() const
{
    std::vector<Placed> placed;
    const qsizetype count = itemCount();
    const int height = viewport()->height();
    const qsizetype top = topIndex();
    // Items are laid out bottom-up only when anchored and overflowing. When everything fits, top
    // is 0 and they are laid out from the top.
    if (m_anchored && top > 0) {
        // From the bottom up: the newest line sits at the bottom edge.
        int y = height;
        // The topmost placed item may start above 0 and be partly cut off.
        for (qsizetype item = count - 1; item >= 0 && y > 0; --item) {
            y -= heightOf(item);
            placed.push_back({item, y});
        }
        std::reverse(placed.begin(), placed.end());
        return placed;
    }
    int y = 0;
    for (qsizetype item = top; item < count && y < height; ++item) {
        placed.push_back({item, y});
        y += heightOf(item);
    }
    return placed;
}

void TerminalView::updateScrollBar()
{
    QScrollBar *bar = verticalScrollBar();
    // The flag keeps scrollContentsBy from reading these changes as the learner's own scroll,
    // which would move the anchor.
    m_settingScrollBar = true;
    const qsizetype last = lastTop();
    bar->setRange(0, int(last));
    // A page step one less than the number of items in sight leaves one item of overlap when
    // paging.
    bar->setPageStep(std::max(1, int(placedItems().size()) - 1));
    bar->setValue(int(topIndex()));
    m_settingScrollBar = false;
}

void TerminalView::scrollContentsBy(int, int)
{
    if (!m_settingScrollBar) {
        const QScrollBar *bar = verticalScrollBar();
        // Reaching the maximum anchors the view again; any other value stores the absolute top
        // line, or -1 for the info line.
        m_anchored = bar->value() >= bar->maximum();
        const qsizetype info = m_lines && m_lines->leftOut() > 0 ? 1 : 0;
        const qsizetype top = bar->value();
        m_topLine = top < info ? -1 : (m_lines ? m_lines->leftOut() : 0) + (top - info);
        placeField();
    }
    viewport()->update();
}

void TerminalView::placeField()
{
    if (!m_field)
        return;
    // The input row is the last item.
    const qsizetype row = itemCount() - 1;
    // Out of sight below the view while the learner reads older lines; it keeps the focus.
    int y = viewport()->height();
    for (const Placed &placed : placedItems()) {
        if (placed.item == row)
            y = placed.y;
    }
    const int width = viewport()->width();
    // The field starts after the prompt's width but keeps at least narrowestField pixels; a wider
    // prompt is elided when painted.
    const int x = std::max(0, std::min(m_metrics.horizontalAdvance(*m_prompt), width - narrowestField));
    m_field->setGeometry(x, y, std::max(narrowestField, width - x), m_metrics.height());
}

void TerminalView::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    const qsizetype lines = m_lines ? m_lines->size() : 0;
    for (const Placed &placed : placedItems()) {
        if (placed.item < lines) {
            paintLine(painter, placed.item, placed.y);
        } else if (m_prompt) {
            painter.setFont(m_font);
            painter.setPen(Qt::white);
            // The prompt is elided to end where the field's narrowest width begins.
            const int width = std::max(0, viewport()->width() - narrowestField);
            painter.drawText(QPointF(0, placed.y + m_metrics.ascent()),
                             m_metrics.elidedText(*m_prompt, Qt::ElideRight, width));
        } else {
            painter.setFont(m_runningFont);
            painter.setPen(white(0.38));
            painter.drawText(QPointF(0, placed.y + m_runningMetrics.ascent()), runningText);
        }
    }
}

void TerminalView::paintLine(QPainter &painter, qsizetype item, int y) const
{
    const TermLine line = m_lines->at(item);
    painter.setFont(m_font);
    painter.setPen(colorOf(line.kind));
    const int cols = columns();
    const int rows = rowsOf(item);
    const int rowHeight = m_metrics.height();
    // Only the rows of a long line that are in sight.
    const int first = std::clamp(-y / rowHeight, 0, rows - 1);
    const int last = std::clamp((viewport()->height() - y) / rowHeight, 0, rows - 1);
    for (int row = first; row <= last; ++row) {
        const qsizetype start = rowStart(line.text, row, cols);
        const qsizetype end = rowStart(line.text, row + 1, cols);
        painter.drawText(QPointF(0, y + row * rowHeight + m_metrics.ascent()), line.text.mid(start, end - start));
    }
}

void TerminalView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A new width changes the column count and so every line's row count, which means the bar and
    // the field must be recomputed.
    linesChanged();
}

void TerminalView::showEvent(QShowEvent *event)
{
    QAbstractScrollArea::showEvent(event);
    linesChanged();
    // The pending field gets the keyboard focus again each time the view is shown.
    if (m_field)
        m_field->setFocus(Qt::OtherFocusReason);
}

} // namespace zemarill
