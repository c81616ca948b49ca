#pragma once

#include "ui/kit/dialog_overlay.h"

#include <QCoroTask>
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
    // When going on destroys something, Enter presses "Cancelar", which also has the focus.
    bool destructive = false;
};

// Asks in the window that shows the widget (found at once, before any wait); yes only for the
// button that goes on, no for "Cancelar", for a dismissed dialog and when there is no widget or
// it is in no window.
QCoro::Task<bool> askToConfirm(const QWidget *where, Confirmation question);

} // namespace zemarill
