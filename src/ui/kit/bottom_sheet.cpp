#include "ui/kit/bottom_sheet.h"

#include "paint/theme.h"
#include "ui/kit/animations.h"
#include "ui/kit/card_frame.h"
#include "ui/kit/labels.h"

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace zemarill {
namespace {

constexpr int widest = 640;
constexpr int radius = 24;

// The small grey bar at the top that says the sheet can be pulled away.
class GrabBar final : public QWidget {
public:
    explicit GrabBar(QWidget *parent) : QWidget(parent) { setFixedHeight(4); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 40));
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
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    column->addWidget(m_scroll, 1);
    connect(m_rise.get(), &AnimatedValue::valueChanged, this, &BottomSheet::place);
    rebuild();
}

BottomSheet::~BottomSheet() = default;

void BottomSheet::rebuild()
{
    const int scrolled = m_scroll->verticalScrollBar()->value();
    std::unique_ptr<QWidget> content = m_builder(*this);
    content->setObjectName(QStringLiteral("sheetContent"));
    m_scroll->setWidget(content.release());
    m_scroll->verticalScrollBar()->setValue(scrolled);
    place();
}

void BottomSheet::setTallestShare(double share)
{
    m_tallestShare = share;
    place();
}

void BottomSheet::setFixedShare(double share)
{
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

void BottomSheet::place()
{
    const int width = std::min(widest, this->width());
    const QWidget *content = m_scroll->widget();
    const int chrome = m_card->sizeHint().height() - m_scroll->sizeHint().height();
    const int wanted = chrome + (content ? content->sizeHint().height() : 0) + 4;
    const int share = int(this->height() * m_tallestShare);
    const int height = m_fixedShare ? share : std::min(wanted, share);
    const int hidden = int((1 - m_rise->value()) * height);
    m_card->setGeometry((this->width() - width) / 2, this->height() - height + hidden, width, height);
}

} // namespace zemarill
