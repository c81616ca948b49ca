/*
 * Creates controls owned by their parent, each with an accessible name copied from its visible
 * text or tooltip.
 */
#include "ui/kit/labels.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace zemarill {

QLabel *plainTextLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(parent);
    // Set before the text, so the text is never read as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setAccessibleName(text);
    return label;
}

QPushButton *accessibleButton(const QString &text, const QString &objectName, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setAccessibleName(text);
    return button;
}

QToolButton *iconButton(const QIcon &icon, const QString &tooltip, const QString &objectName, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setIcon(icon);
    button->setToolTip(tooltip);
    button->setAccessibleName(tooltip);
    // Auto-raise keeps the tool button flat until the pointer is over it.
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace zemarill
