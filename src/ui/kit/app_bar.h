#pragma once

#include <QString>

class QWidget;

namespace zemarill {

class Page;

// The bar at the top of a pushed page: a back arrow that closes the page, then the page's title.
QWidget *appBar(Page &page, const QString &title);

} // namespace zemarill
