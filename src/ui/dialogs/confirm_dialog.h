#pragma once

#include "ui/kit/dialog_overlay.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>

namespace zemarill {

// A question with "Cancelar" and one button that goes on.
struct Confirmation {
    QString title;
    QString text;
    QString confirmText;
    QString confirmObjectName = QStringLiteral("confirmButton");
    DialogAction::Style confirmStyle = DialogAction::Style::filled;
    DialogLook look = {};
};

// Asks in the window that shows the widget; yes only for the button that goes on, no for
// "Cancelar", for a dismissed dialog and when the widget is gone or in no window.
QCoro::Task<bool> askToConfirm(QPointer<QWidget> where, Confirmation question);

// Shows a message at the bottom of the widget's window for four seconds, if it is in one.
void showWindowMessage(const QWidget &where, const QString &text);

} // namespace zemarill
