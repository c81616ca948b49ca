#pragma once

#include <QString>
#include <QStringView>

class QWidget;

namespace zemarill {

class Page;

// The bar at the top of a pushed page: a back arrow that closes the page, then the page's title.
QWidget *appBar(Page &page, const QString &title);
// The same with a 24 px picture of the data folder before the title.
QWidget *appBar(Page &page, const QString &title, QStringView picture);

} // namespace zemarill
