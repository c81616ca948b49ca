#pragma once

#include "models/content_pack.h"
#include "ui/kit/page_stack.h"

#include <QCoroTask>
#include <QPointer>

#include <functional>

namespace zemarill {

// What the home screen does when it opens: the tour above it, once, until the tour is seen.
// Answers whether the tour was pushed; nothing happens once the home is no longer shown.
QCoro::Task<bool> showTourOnFirstRun(QPointer<Page> home, ContentPackPtr pack,
                                     std::function<QCoro::Task<bool>()> hasSeenTour = {});

} // namespace zemarill
