#pragma once

#include <QColor>
#include <QString>

class QPushButton;
class QWidget;

namespace zemarill {

class Page;

// A sign-in button: 280 px wide and white, or faded with grey text when marked disabled, which
// changes only its look.
QPushButton *providerButton(const QString &text, const QString &objectName, bool disabled, QWidget *parent);

// What the account screens without a user show as their body: nothing, in a column that fills the page.
QWidget *emptyBody(const QString &objectName, QWidget *parent);

} // namespace zemarill
