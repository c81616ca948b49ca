#include "ui/app/app_main.h"

#include <QLabel>
#include <QStackedWidget>

std::unique_ptr<QWidget> appMain(const QStringList & /*arguments*/)
{
    auto pages = std::make_unique<QStackedWidget>();
    pages->setObjectName(QStringLiteral("pageStack"));
    auto *first = new QLabel(QStringLiteral("Zemarill"));
    first->setObjectName(QStringLiteral("firstPage"));
    first->setAlignment(Qt::AlignCenter);
    pages->addWidget(first);
    return pages;
}
