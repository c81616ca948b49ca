/*
 * Slides pages sideways driven by one animated value: the position, counted in pages. moveTo
 * animates that value, and a drag sets it directly. place runs on every change and every resize,
 * putting page i at (i − position) × width.
 */
#include "ui/screens/tour/tour_pager.h"

#include "ui/kit/animations.h"

#include <QMouseEvent>

#include <algorithm>
#include <cmath>

namespace zemarill {
namespace {

// The share of the width a swipe must cover to turn the page.
constexpr double turnShare = 0.2;

} // namespace

TourPager::TourPager(QWidget *parent) : QWidget(parent), m_position(std::make_unique<AnimatedValue>(*this, 0))
{
    setObjectName(QStringLiteral("tourPager"));
    connect(m_position.get(), &AnimatedValue::valueChanged, this, &TourPager::place);
}

TourPager::~TourPager() = default;

void TourPager::addPage(QWidget *page)
{
    page->setParent(this);
    m_pages.push_back(page);
    place();
}

void TourPager::moveTo(int index)
{
    m_target = std::clamp(index, 0, count() - 1);
    m_position->animateTo(m_target, moveTime, cubicEaseOut());
}

double TourPager::position() const
{
    return m_position->value();
}

void TourPager::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void TourPager::mousePressEvent(QMouseEvent *event)
{
    // Stores the pointer's x plus the current offset, so later moves measure from the origin of
    // the strip of pages.
    if (event->button() == Qt::LeftButton)
        m_dragStart = event->position().x() + position() * width();
}

void TourPager::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragStart || width() <= 0)
        return;
    // At position 1 on a 400-pixel pager, pressing at x 300 stores 700. Moving to x 200 gives (700
    // − 200) / 400 = 1.25.
    const double dragged = (*m_dragStart - event->position().x()) / width();
    m_position->jumpTo(std::clamp(dragged, 0.0, double(count() - 1)));
}

void TourPager::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_dragStart)
        return;
    m_dragStart.reset();
    const double moved = position() - m_target;
    // A drag of a fifth of a page or more from the target turns one page in that direction. With
    // target 1, releasing at 1.25 goes to 2, and releasing at 1.15 stays on 1. Even a longer swipe
    // turns only one page.
    const int settled = std::abs(moved) < turnShare ? m_target : m_target + (moved > 0 ? 1 : -1);
    moveTo(settled);
    event->accept();
    emit swipedTo(m_target);
}

void TourPager::place()
{
    const double at = position();
    for (int i = 0; i < count(); ++i) {
        QWidget *page = m_pages[std::size_t(i)];
        const int x = int(std::lround((i - at) * width()));
        page->setGeometry(x, 0, width(), height());
        // Only pages overlapping the view stay visible. At position 1.5 pages 1 and 2 show; at
        // exactly 1 only page 1 shows.
        page->setVisible(x > -width() && x < width());
    }
}

} // namespace zemarill
