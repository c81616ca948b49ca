/*
 * Builds the fixed-height top bar of a pushed page: a back button that asks the page's stack to
 * close that page, then a title label that takes the row's spare width. The second overload builds
 * the same bar and slips a picture between the arrow and the title.
 */
#include "ui/kit/app_bar.h"

#include "ui/kit/labels.h"
#include "ui/kit/page_stack.h"
#include "ui/widgets/line_icon.h"
#include "ui/widgets/picture.h"
#include "ui/widgets/theme_widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace zemarill {

QWidget *appBar(Page &page, const QString &title)
{
    // Built on the first call and kept for every later bar; it supplies the foreground colour the
    // back arrow is drawn in.
    static const AppTheme theme = buildTheme();
    auto *bar = new QWidget(&page);
    bar->setObjectName(QStringLiteral("appBar"));
    setThemeRole(*bar, ThemeRole::topBar);
    bar->setFixedHeight(56);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 0, 16, 0);
    row->setSpacing(8);

    QToolButton *back = iconButton(lineIcon(LineIcon::back, theme.topBar.foreground), QStringLiteral("Volver"),
                                   QStringLiteral("backButton"), bar);
    back->setIconSize(QSize(24, 24));
    // The page is the connection's context, so the captured reference is not used once the page is
    // gone; a page that is on no stack makes the click do nothing.
    QObject::connect(back, &QToolButton::clicked, &page, [&page] {
        if (PageStack *stack = page.pageStack())
            stack->close(&page);
    });
    row->addWidget(back);

    QLabel *name = plainTextLabel(title, bar);
    name->setObjectName(QStringLiteral("screenTitle"));
    setThemeRole(*name, ThemeRole::topBarTitle);
    row->addWidget(name, 1);
    return bar;
}

QWidget *appBar(Page &page, const QString &title, QStringView picture)
{
    QWidget *bar = appBar(page, title);
    // The cast holds because the first overload gave the bar a QHBoxLayout; index 1 is just after
    // the back button and before the title.
    auto *row = static_cast<QHBoxLayout *>(bar->layout());
    auto *icon = new Picture(picture, QSize(24, 24), bar);
    icon->setObjectName(QStringLiteral("screenPicture"));
    row->insertWidget(1, icon);
    return bar;
}

} // namespace zemarill
