/*
 * Keeps a card pinned to the bottom of its overlay, raised by m_rise from 0 (hidden below the
 * edge) to 1 (fully up), and lets the pointer pull it away. place() derives the card's geometry
 * from the overlay size, the content's size hint, the height share and the rise, and runs after
 * each of them changes. The pinned part and the scrolled content come from builder functions and
 * can be built again while the sheet is open. The press, move and release handlers share one
 * optional CardDrag, which exists only from a press on the card until its release.
 */
#include "ui/kit/bottom_sheet.h"

#include "paint/theme.h"
#include "paint/theme_colors.h"
#include "ui/kit/animations.h"
#include "ui/kit/card_frame.h"
#include "ui/kit/labels.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace zemarill {
namespace {

constexpr int widest = 640;
constexpr int radius = 24;
constexpr double flickSpeed = 700; // px/s downward: a drag this fast dismisses however short it is
constexpr quint64 flickPauseMs = 100; // a pointer held still this long before its release did not flick
// How long the card takes to rise back after a drag that neither flicked nor went below half.
constexpr std::chrono::milliseconds settle{200};

// The small grey bar at the top that says the sheet can be pulled away.
class GrabBar final : public QWidget {
public:
    explicit GrabBar(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("sheetGrabBar"));
        setFixedHeight(4);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(themeColor::sheetShadow));
        // Centres a 40 by 4 pill: on a 360 px wide bar it starts at x = 160, and radii of 2 round
        // both of its ends.
        painter.drawRoundedRect(QRectF((width() - 40) / 2.0, 0, 40, 4), 2, 2);
    }
};

} // namespace

BottomSheet::BottomSheet(const QString &title, ContentBuilder builder, const QColor &color)
    : m_builder(std::move(builder)), m_card(new CardFrame(this)), m_scroll(new QScrollArea(m_card)),
      m_rise(std::make_unique<AnimatedValue>(*this, 0))
{
    setObjectName(QStringLiteral("sheet"));
    m_card->setObjectName(QStringLiteral("sheetCard"));
    m_card->setColor(color);
    m_card->setRadius(radius);
    m_card->setCorners(CardFrame::Corners::top);

    auto *column = new QVBoxLayout(m_card);
    column->setContentsMargins(0, 10, 0, 8);
    column->setSpacing(10);
    column->addWidget(new GrabBar(m_card));
    // An empty title adds no heading row at all, rather than an empty line.
    if (!title.isEmpty()) {
        QLabel *heading = plainTextLabel(title, m_card);
        heading->setObjectName(QStringLiteral("sheetTitle"));
        heading->setFont(fontWithPixelSize(displayFamily.toString(), 16, 700));
        heading->setContentsMargins(20, 4, 20, 0);
        column->addWidget(heading);
    }
    m_scroll->setObjectName(QStringLiteral("sheetScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setFocusPolicy(Qt::NoFocus); // Tab goes to the rows, not to their frame
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The second selector reaches the widget inside the viewport, so the card's own painted colour
    // shows through behind the rows.
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    column->addWidget(m_scroll, 1);
    // Each frame of the rise moves the card, whether it is animated or set directly during a drag.
    connect(m_rise.get(), &AnimatedValue::valueChanged, this, &BottomSheet::place);
    // No pinned builder is set yet, so this builds only the scrolling content.
    rebuild();
}

BottomSheet::~BottomSheet() = default;

void BottomSheet::setPinned(ContentBuilder builder)
{
    m_pinnedBuilder = std::move(builder);
    buildPinned();
    place();
}

void BottomSheet::buildPinned()
{
    if (!m_pinnedBuilder)
        return;
    auto *column = static_cast<QVBoxLayout *>(m_card->layout());
    // The new part goes in at the scroll area's index, which on the first build puts it directly
    // above the content; deleting null on that first build does nothing.
    const int at = column->indexOf(m_scroll);
    delete m_pinned;
    // The builder hands over ownership; inserting the widget into the card's layout makes it a
    // child of the card.
    m_pinned = m_pinnedBuilder(*this).release();
    m_pinned->setObjectName(QStringLiteral("sheetPinned"));
    column->insertWidget(at, m_pinned);
}

void BottomSheet::rebuild()
{
    buildPinned();
    // The offset is read before setWidget replaces and deletes the old content, then set again, so
    // a rebuild tries to keep the reader's place in the list.
    const int scrolled = m_scroll->verticalScrollBar()->value();
    std::unique_ptr<QWidget> content = m_builder(*this);
    content->setObjectName(QStringLiteral("sheetContent"));
    m_scroll->setWidget(content.release());
    m_scroll->verticalScrollBar()->setValue(scrolled);
    // The new content may need a different height, so the card is placed again.
    place();
}

void BottomSheet::setTallestShare(double share)
{
    m_tallestShare = share;
    place();
}

void BottomSheet::setFixedShare(double share)
{
    // The flag is set first so that the place() inside setTallestShare already uses the fixed
    // height.
    m_fixedShare = true;
    setTallestShare(share);
}

QRect BottomSheet::cardRect() const
{
    return m_card->geometry();
}

void BottomSheet::resizeEvent(QResizeEvent *event)
{
    Overlay::resizeEvent(event);
    place();
}

void BottomSheet::showEvent(QShowEvent *event)
{
    Overlay::showEvent(event);
    m_rise->animateTo(1, std::chrono::milliseconds(250));
}

void BottomSheet::mousePressEvent(QMouseEvent *event)
{
    // Presses the sheet's controls leave untaken reach here: they may pull the card down.
    if (event->button() == Qt::LeftButton && isDismissible() && cardRect().contains(event->position().toPoint())) {
        // Global: the card, and whatever took the press, move with the pointer.
        const double y = event->globalPosition().y();
        // The press point is both the start and the last position; speed stays 0 until the first
        // move.
        m_drag = CardDrag{y, y, event->timestamp()};
        event->accept();
        return;
    }
    Overlay::mousePressEvent(event);
}

void BottomSheet::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_drag) {
        Overlay::mouseMoveEvent(event);
        return;
    }
    const double y = event->globalPosition().y();
    // Timestamps are in milliseconds, and elapsed is at least 1 so that two events with the same
    // time do not divide by zero: 12 px in 10 ms gives 1200 px/s.
    const quint64 elapsed = std::max<quint64>(1, event->timestamp() - m_drag->lastTime);
    m_drag->speed = (y - m_drag->lastY) * 1000 / double(elapsed);
    m_drag->lastY = y;
    m_drag->lastTime = event->timestamp();
    // Only the distance below the press point counts, so moving above it keeps the card fully up;
    // 150 px down on a 300 px card sets the rise to 0.5, and the max with 1 guards a card of zero
    // height.
    const double lowered = std::max(0.0, y - m_drag->pressedY);
    m_rise->jumpTo(1 - std::min(1.0, lowered / std::max(1, m_card->height())));
    event->accept();
}

void BottomSheet::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_drag) {
        Overlay::mouseReleaseEvent(event);
        return;
    }
    // A flick needs the last move to be faster than flickSpeed and the release to come within
    // flickPauseMs of it: a last move at 900 px/s released 40 ms later dismisses even a card that
    // has barely moved.
    const bool flicked = m_drag->speed > flickSpeed && event->timestamp() - m_drag->lastTime < flickPauseMs;
    m_drag.reset();
    event->accept();
    // Short of a flick, a card that is more than half lowered is dismissed, and any other card
    // animates back up over settle.
    if (flicked || m_rise->value() < 0.5)
        dismiss();
    else
        m_rise->animateTo(1, settle);
}

void BottomSheet::place()
{
    // The card is at most widest px wide and centred; in a narrower overlay it takes the full
    // width.
    const int width = std::min(widest, this->width());
    const QWidget *content = m_scroll->widget();
    // Chrome is everything in the card besides the scrolled content (grab bar, title, pinned part,
    // margins and spacing). With an 800 px overlay the share is 680; 100 px of chrome and 300 px
    // of content want 404, so the card is 404 high, or 680 with a fixed share.
    const int chrome = m_card->sizeHint().height() - m_scroll->sizeHint().height();
    const int wanted = chrome + (content ? content->sizeHint().height() : 0) + 4;
    const int share = int(this->height() * m_tallestShare);
    const int height = m_fixedShare ? share : std::min(wanted, share);
    // The part not yet risen pushes the card down: at a rise of 0.25 and a height of 400, 300 px
    // lie below the overlay's bottom.
    const int hidden = qRound((1 - m_rise->value()) * height);
    m_card->setGeometry((this->width() - width) / 2, this->height() - height + hidden, width, height);
}

} // namespace zemarill
