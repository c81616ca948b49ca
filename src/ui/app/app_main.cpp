#include "ui/app/app_main.h"

#include "ui/kit/labels.h"
#include "ui/kit/page_stack.h"
#include "ui/kit/window_root.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// Stands where the splash will be.
std::unique_ptr<zemarill::Page> firstPage()
{
    auto page = std::make_unique<zemarill::Page>();
    page->setObjectName(QStringLiteral("firstPage"));
    auto *column = new QVBoxLayout(page.get());
    QLabel *title = zemarill::plainTextLabel(QStringLiteral("Zemarill"), page.get());
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    return page;
}

} // namespace

std::unique_ptr<QWidget> appMain(const QStringList & /*arguments*/)
{
    auto root = std::make_unique<zemarill::WindowRoot>();
    root->pages().push(firstPage());
    return root;
}
