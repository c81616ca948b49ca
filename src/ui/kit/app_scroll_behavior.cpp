/*
 * Hooks a scroll area's viewport to QScroller, so a left-button drag or flick scrolls it, and
 * turns overshoot off on both axes so a list stops at its ends.
 */
#include "ui/kit/app_scroll_behavior.h"

#include <QAbstractScrollArea>
#include <QScroller>
#include <QScrollerProperties>

namespace zemarill {

void AppScrollBehavior::applyTo(QAbstractScrollArea &area)
{
    QScroller::grabGesture(area.viewport(), QScroller::LeftMouseButtonGesture);
    QScroller *scroller = QScroller::scroller(area.viewport());
    // The properties come back as a copy: they are changed and then set back whole, or the
    // scroller would keep its old ones.
    QScrollerProperties properties = scroller->scrollerProperties();
    const QVariant never = QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff);
    properties.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy, never);
    properties.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy, never);
    scroller->setScrollerProperties(properties);
}

} // namespace zemarill
