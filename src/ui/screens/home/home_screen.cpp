#include "ui/screens/home/home_screen.h"

#include "ui/kit/labels.h"
#include "ui/widgets/theme_widgets.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zemarill {

HomeScreen::HomeScreen()
{
    setObjectName(QStringLiteral("homeScreen"));
    setWindowTitle(QStringLiteral("Zemarill"));
    setAutoFillBackground(true);
    auto *column = new QVBoxLayout(this);
    QLabel *title = plainTextLabel(QStringLiteral("Zemarill"), this);
    title->setObjectName(QStringLiteral("screenTitle"));
    setThemeRole(*title, ThemeRole::topBarTitle);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
}

} // namespace zemarill
