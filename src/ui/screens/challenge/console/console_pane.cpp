/*
 * Draws the dark console card: a header (dots, title, turtle count, toggle link, stop-or-reset
 * button), a speed row and one visible body. The code view and the terminal are built here, and
 * the turtle and data views are added later through setWorldViews. The pane shows what it is given
 * and reports clicks as signals. showHeader takes a model from consoleHeader, showBody picks the
 * body, and showCode applies only the changed lines.
 */
#include "ui/screens/challenge/console/console_pane.h"

#include "paint/theme.h"
#include "paint/theme_colors.h"
#include "ui/kit/labels.h"
#include "ui/screens/challenge/console/line_change.h"
#include "ui/screens/challenge/console/speed_row.h"
#include "ui/screens/challenge/console/terminal_view.h"
#include "ui/widgets/line_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

namespace zemarill {
namespace {

// The three window dots of the header.
class Dots final : public QWidget {
public:
    // Three 10 px dots with two 6 px gaps give 42 px; each dot is drawn at i × 16, which is dot
    // plus gap.
    explicit Dots(QWidget *parent) : QWidget(parent) { setFixedSize(3 * 10 + 2 * 6, 10); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const QRgb colors[] = {themeColor::windowDotRed, themeColor::windowDotAmber, themeColor::windowDotGreen};
        for (int i = 0; i < 3; ++i) {
            painter.setBrush(QColor::fromRgba(colors[i]));
            painter.drawEllipse(QRectF(i * 16, 0, 10, 10));
        }
    }
};

// Fractional sizes are cut to whole pixels, so 12.9 becomes 12.
QFont monoAt(double size)
{
    QFont font = monoStyle().font();
    font.setPixelSize(int(size));
    return font;
}

} // namespace

ConsolePane::ConsolePane(QWidget *parent)
    : QWidget(parent), m_title(plainTextLabel({}, this)), m_count(plainTextLabel({}, this)),
      m_link(accessibleButton({}, QStringLiteral("consoleToggle"), this)),
      m_stopOrReset(iconButton({}, {}, QStringLiteral("stopOrResetButton"), this)), m_speed(new SpeedRow(this)),
      m_code(new QPlainTextEdit(this)), m_terminal(new TerminalView(this))
{
    setObjectName(QStringLiteral("consolePane"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(10);
    auto *header = new QHBoxLayout;
    header->setSpacing(10);
    header->addWidget(new Dots(this));
    m_title->setObjectName(QStringLiteral("consoleTitle"));
    m_title->setFont(monoAt(12));
    m_title->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(themeColor::whiteIcon)));
    header->addWidget(m_title);
    header->addStretch(1);
    m_count->setObjectName(QStringLiteral("turtleCount"));
    m_count->setStyleSheet(QStringLiteral("color: white;"));
    header->addWidget(m_count);
    m_link->setFont(monoAt(12));
    m_link->setFlat(true);
    m_link->setStyleSheet(QStringLiteral("QPushButton { color: %1; text-decoration: underline; border: none;"
                                         " background: transparent; padding: 0; }")
                              .arg(cssColor(themeColor::brandYellow)));
    m_link->setCursor(Qt::PointingHandCursor);
    header->addWidget(m_link);
    m_stopOrReset->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_stopOrReset->setIconSize(QSize(16, 16));
    m_stopOrReset->setFont(monoAt(12));
    m_stopOrReset->setStyleSheet(QStringLiteral("QToolButton { color: white; border: none; background: transparent; }"));
    m_stopOrReset->setCursor(Qt::PointingHandCursor);
    header->addWidget(m_stopOrReset);
    column->addLayout(header);
    column->addWidget(m_speed);

    m_code->setObjectName(QStringLiteral("codeView"));
    m_code->setReadOnly(true);
    // Read only: an undo history would keep every edit of the program for nothing.
    m_code->setUndoRedoEnabled(false);
    m_code->setFrameShape(QFrame::NoFrame);
    m_code->setFont(monoAt(13));
    m_code->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; color: white; }"));
    m_code->setAccessibleName(QStringLiteral("Código del programa"));
    column->addWidget(m_code, 1);
    // The code view is the starting body, and the terminal waits hidden until showBody picks it.
    column->addWidget(m_terminal, 1);
    m_terminal->hide();
    connect(m_link, &QPushButton::clicked, this, &ConsolePane::toggleLinkClicked);
    connect(m_stopOrReset, &QToolButton::clicked, this, &ConsolePane::stopOrResetClicked);
}

void ConsolePane::showHeader(const ConsoleHeader &header)
{
    m_title->setText(header.title);
    m_count->setText(header.turtleCount);
    m_count->setToolTip(header.turtleCountTooltip);
    // The count and the link hide when their text is empty, so they leave no gap in the header.
    m_count->setVisible(!header.turtleCount.isEmpty());
    m_link->setText(header.toggleLink);
    m_link->setAccessibleName(header.toggleLink);
    m_link->setVisible(!header.toggleLink.isEmpty());
    // The stop-or-reset button and the speed row belong to the turtle view.
    m_stopOrReset->setVisible(header.stopOrReset);
    m_speed->setVisible(header.stopOrReset);
    m_stopOrReset->setText(header.stopOrResetText);
    m_stopOrReset->setToolTip(header.stopOrResetText);
    m_stopOrReset->setAccessibleName(header.stopOrResetText);
    m_stopOrReset->setIcon(lineIcon(header.stopsRun ? LineIcon::stop : LineIcon::replay, Qt::white));
}

// Both views must be non-null, because they are dereferenced here. They are appended after the
// code view and the terminal, get the same stretch, and start hidden until showBody picks them.
void ConsolePane::setWorldViews(QWidget *turtle, QWidget *data)
{
    m_turtle = turtle;
    m_data = data;
    auto *column = static_cast<QVBoxLayout *>(layout());
    for (QWidget *view : {turtle, data}) {
        view->setParent(this);
        view->hide();
        column->addWidget(view, 1);
    }
}

// Views still null before setWorldViews are skipped, so the code and terminal bodies work earlier
// too.
void ConsolePane::showBody(Body body)
{
    // Hidden first, so that the view that takes the focus never shares the body with another.
    const std::pair<QWidget *, Body> views[] = {
        {m_code, Body::code}, {m_terminal, Body::terminal}, {m_turtle, Body::turtle}, {m_data, Body::data}};
    for (const auto &[view, shows] : views) {
        if (view && shows != body)
            view->hide();
    }
    for (const auto &[view, shows] : views) {
        if (view && shows == body)
            view->show();
    }
}

// Gives the pane's full height for a given body height, so that placeMainArea can size the compact
// console. Example: margins 14 + 14, a 20 px header plus the 10 px gap and a hidden speed row give
// heightAround(120) = 178.
int ConsolePane::heightAround(int bodyHeight) const
{
    // What the column lays out above the body: the header, and the speed row while it shows
    // (a hidden row's item is empty), each with the gap below it.
    const QLayout &column = *layout();
    const QMargins margins = column.contentsMargins();
    int height = margins.top() + bodyHeight + margins.bottom();
    // This relies on the constructor's order: item 0 is the header layout and item 1 is the speed
    // row.
    for (const QLayoutItem *item : {column.itemAt(0), column.itemAt(1)}) {
        if (!item->isEmpty())
            height += item->sizeHint().height() + column.spacing();
    }
    return height;
}

void ConsolePane::showCode(const QString &text)
{
    // The diff is taken against m_codeText, the last text given, not the view's document. On the
    // first call every line counts as added.
    const LineChange change = lineChange(m_codeText, text);
    m_codeText = text;
    // An unchanged program leaves the document untouched, with no redraw and no scroll jump.
    if (change.isEmpty())
        return;
    // The edit goes through a cursor of its own: the view's caret and scroll stay where they were.
    QScrollBar &vertical = *m_code->verticalScrollBar();
    QScrollBar &horizontal = *m_code->horizontalScrollBar();
    const int top = vertical.value();
    const int left = horizontal.value();
    QTextCursor cursor(m_code->document());
    cursor.setPosition(int(change.position));
    // The cursor selects the removed span from its start, so inserting the added text replaces
    // exactly that span.
    cursor.setPosition(int(change.position + change.removed), QTextCursor::KeepAnchor);
    cursor.insertText(change.added);
    vertical.setValue(top);
    horizontal.setValue(left);
}

void ConsolePane::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(themeColor::codeGround));
    // The pane fills its whole rect with a 16 px rounded card; its children draw on a transparent
    // background over it.
    painter.drawRoundedRect(QRectF(rect()), 16, 16);
}

} // namespace zemarill
