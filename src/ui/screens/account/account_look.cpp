/*
 * Two small builders shared by the account screens: a fixed-width styled sign-in button and an
 * expanding empty placeholder widget.
 */
#include "ui/screens/account/account_look.h"

#include "paint/theme.h"
#include "paint/theme_colors.h"
#include "ui/kit/labels.h"

#include <QPushButton>

namespace zemarill {

QPushButton *providerButton(const QString &text, const QString &objectName, bool disabled, QWidget *parent)
{
    QPushButton *button = accessibleButton(text, objectName, parent);
    button->setFixedWidth(280);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(fontWithPixelSize(displayFamily.toString(), 14, 800));
    // The disabled flag only picks the colours; the button stays enabled and clickable.
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 14px;"
                                         " padding: 14px 12px; }")
                              .arg(disabled ? cssColor(themeColor::whiteDisabledFill) : QStringLiteral("white"),
                                   disabled ? cssColor(themeColor::textMuted) : cssColor(themeColor::brandBlueDeep)));
    return button;
}

QWidget *emptyBody(const QString &objectName, QWidget *parent)
{
    auto *body = new QWidget(parent);
    body->setObjectName(objectName);
    // Expanding both ways, so it takes the spare space in the column.
    body->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return body;
}

} // namespace zemarill
