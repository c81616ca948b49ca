#pragma once

// Labels and buttons made the one way the screens make them: texts that come from the learner,
// a file or the network are never read as markup, and every control has an accessible name.

#include <QIcon>
#include <QString>

class QLabel;
class QPushButton;
class QToolButton;
class QWidget;

namespace zemarill {

// A label that shows its text as plain text, whatever the text holds.
QLabel *plainTextLabel(const QString &text, QWidget *parent);

// A push button whose accessible name is its text.
QPushButton *accessibleButton(const QString &text, const QString &objectName, QWidget *parent);

// An icon-only button: its tooltip is its accessible name.
QToolButton *iconButton(const QIcon &icon, const QString &tooltip, const QString &objectName, QWidget *parent);

} // namespace zemarill
