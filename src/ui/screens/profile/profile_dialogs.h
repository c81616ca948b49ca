#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class QWidget;

namespace zemarill {

class BottomSheet;
class DialogOverlay;

inline constexpr int longestName = 24;

// "Tu nombre": the field, its counter and "Guardar", which answers 1; the field's text is kept
// in typed, since the dialog is gone once it has answered.
std::unique_ptr<DialogOverlay> nameDialog(const QString &current, std::shared_ptr<QString> typed);
// The text saved, or none.
QCoro::Task<std::optional<QString>> askForName(QPointer<QWidget> where, QString current);

// "Elige tu avatar": every avatar, the current one ringed, following the profile's holders.
// A tap answers the avatar's id (QString).
std::unique_ptr<BottomSheet> avatarSheet();
QCoro::Task<std::optional<QString>> askForAvatar(QPointer<QWidget> where);

QCoro::Task<bool> askToSignOut(QPointer<QWidget> where);
QCoro::Task<bool> askToDeleteAccount(QPointer<QWidget> where);

} // namespace zemarill
