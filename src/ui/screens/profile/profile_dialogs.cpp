/*
 * Builds the profile screen's dialogs and runs them as coroutines: a name dialog, an avatar sheet,
 * and confirmations for signing out and deleting the account. askForName and askForAvatar find the
 * WindowRoot of the given widget, open their dialog there and await its answer, answering none
 * when the widget is gone or has no root. The name dialog writes every edit into a shared string,
 * which is read only after the dialog has answered.
 */
#include "ui/screens/profile/profile_dialogs.h"

#include "paint/theme.h"
#include "paint/theme_colors.h"
#include "services/profile_manager.h"
#include "ui/dialogs/confirm_dialog.h"
#include "ui/kit/bottom_sheet.h"
#include "ui/kit/dialog_overlay.h"
#include "ui/kit/labels.h"
#include "ui/kit/window_root.h"
#include "ui/screens/profile/player_avatar_circle.h"
#include "ui/widgets/flow_layout.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace zemarill {
namespace {

// The answer of "Guardar"; "Cancelar" answers 0.
constexpr int saved = 1;
const QColor danger = QColor::fromRgba(themeColor::dangerRed);

} // namespace

std::unique_ptr<DialogOverlay> nameDialog(const QString &current, std::shared_ptr<QString> typed)
{
    auto body = std::make_unique<QWidget>();
    auto *column = new QVBoxLayout(body.get());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto *field = new QLineEdit(body.get());
    field->setObjectName(QStringLiteral("nameField"));
    field->setMaxLength(longestName);
    field->setPlaceholderText(QStringLiteral("Nombre de jugador"));
    field->setAccessibleName(QStringLiteral("Nombre de jugador"));
    field->setFont(fontWithPixelSize(displayFamily.toString(), 16, 500));
    column->addWidget(field);
    QLabel *counter = plainTextLabel({}, body.get());
    counter->setObjectName(QStringLiteral("nameCounter"));
    counter->setAlignment(Qt::AlignRight);
    counter->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(themeColor::textMuted)));
    column->addWidget(counter);
    // Each text is copied to typed and the counter shows its length over the limit, such as
    // "5/24".
    const auto count = [field, counter, typed](const QString &text) {
        *typed = text;
        counter->setText(QStringLiteral("%1/%2").arg(text.size()).arg(field->maxLength()));
    };
    // The counter is the connection's context, so the handler goes with it.
    QObject::connect(field, &QLineEdit::textChanged, counter, count);
    field->setText(current);
    // Called once more so typed and the counter are filled even if setting the text emitted
    // nothing.
    count(field->text());

    auto dialog = std::make_unique<DialogOverlay>(
        QStringLiteral("Tu nombre"), std::move(body),
        std::vector<DialogAction>{{QStringLiteral("Cancelar"), QStringLiteral("cancelButton"), 0},
                                  {QStringLiteral("Guardar"), QStringLiteral("saveButton"), saved,
                                   DialogAction::Style::filled, true}});
    dialog->setObjectName(QStringLiteral("nameDialog"));
    // Typing can start at once in the field.
    dialog->setInitialFocus(field);
    return dialog;
}

QCoro::Task<std::optional<QString>> askForName(QPointer<QWidget> where, QString current)
{
    WindowRoot *root = where ? WindowRoot::of(where) : nullptr;
    if (!root)
        co_return std::nullopt;
    auto typed = std::make_shared<QString>();
    auto &dialog = root->open(nameDialog(current, typed), where);
    // Any answer but saved, closing included, counts as cancelled.
    if (co_await dialog.answer<int>() != saved)
        co_return std::nullopt;
    // typed outlives the dialog, which is why it is shared rather than read from the field.
    co_return *typed;
}

std::unique_ptr<BottomSheet> avatarSheet()
{
    const ProfileManager &profile = ProfileManager::instance();
    // The builder reads the profile each time the sheet is built, so a rebuild shows the current
    // values.
    auto sheet = std::make_unique<BottomSheet>(QStringLiteral("Elige tu avatar"), [&profile](BottomSheet &sheet) {
        auto content = std::make_unique<QWidget>();
        auto *wrap = new FlowLayout(16, content.get());
        wrap->setContentsMargins(20, 16, 20, 20);
        const QString current = profile.avatarId().value();
        const auto option = [&](const PlayerAvatar &avatar, const std::optional<QString> &photo, const QString &id) {
            // Circles are 64 wide, and only the one whose id matches the current id gets the ring.
            auto *circle = new PlayerAvatarCircle(avatar, photo, 64, id == current, content.get());
            circle->setObjectName(QStringLiteral("avatarOption_") + id);
            // A tap ends the sheet with the option's id as its answer.
            QObject::connect(circle, &QAbstractButton::clicked, &sheet, [&sheet, id] { sheet.finish(id); });
            wrap->addWidget(circle);
        };
        const std::optional<QString> photo = profile.photoUrl().value();
        if (photo && !photo->isEmpty())
            option(playerAvatars.front(), photo, QStringLiteral("avatar_google"));
        for (const PlayerAvatar &avatar : playerAvatars)
            option(avatar, std::nullopt, avatar.id);
        return content;
    });
    sheet->setObjectName(QStringLiteral("avatarSheet"));
    sheet->setFixedShare(0.65);
    BottomSheet *shown = sheet.get();
    // The sheet is built again when the avatar id or photo address changes; with the sheet as
    // context, the connections end when it is destroyed.
    QObject::connect(&profile.avatarId(), &ValueNotifier::changed, shown, [shown] { shown->rebuild(); });
    QObject::connect(&profile.photoUrl(), &ValueNotifier::changed, shown, [shown] { shown->rebuild(); });
    return sheet;
}

QCoro::Task<std::optional<QString>> askForAvatar(QPointer<QWidget> where)
{
    WindowRoot *root = where ? WindowRoot::of(where) : nullptr;
    if (!root)
        co_return std::nullopt;
    auto &sheet = root->open(avatarSheet(), where);
    // The sheet's answer is passed on as it is.
    co_return co_await sheet.answer<QString>();
}

QCoro::Task<bool> askToSignOut(QPointer<QWidget> where)
{
    // Signing out is confirmed with a plain text-styled button.
    return askToConfirm(where, {.title = QStringLiteral("¿Cerrar sesión?"),
                                .text = QStringLiteral("Tu progreso ya está guardado en tu cuenta."),
                                .confirmText = QStringLiteral("Cerrar sesión"),
                                .confirmObjectName = QStringLiteral("signOutButton"),
                                .confirmStyle = DialogAction::Style::text});
}

QCoro::Task<bool> askToDeleteAccount(QPointer<QWidget> where)
{
    // Deletion is marked destructive and drawn in the danger red.
    return askToConfirm(where, {.title = QStringLiteral("⚠️ Eliminar cuenta"),
                                .text = QStringLiteral("Se borrará tu cuenta y TODO tu progreso (puntos, gemas, llaves, XP, "
                                                       "retos completados), tanto de este dispositivo como de la nube. "
                                                       "Esta acción no se puede deshacer."),
                                .confirmText = QStringLiteral("Eliminar todo"),
                                .confirmObjectName = QStringLiteral("deleteAllButton"),
                                .look = {.accent = danger},
                                .destructive = true});
}

} // namespace zemarill
