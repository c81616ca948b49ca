/*
 * Shows a two-button confirmation in the widget's window root and awaits the answer as a
 * coroutine.
 */
#include "ui/dialogs/confirm_dialog.h"

#include "ui/kit/window_root.h"

namespace zemarill {
namespace {

constexpr int cancelled = 0;
constexpr int confirmed = 1;

} // namespace

QCoro::Task<bool> askToConfirm(const QWidget *where, Confirmation question)
{
    WindowRoot *root = where ? WindowRoot::of(where) : nullptr;
    if (!root)
        co_return false;
    // The destructive flag goes to Cancelar's last field and its negation to the confirm button's,
    // so exactly one of the two buttons gets it.
    const std::vector<DialogAction> actions{
        {QStringLiteral("Cancelar"), QStringLiteral("cancelButton"), cancelled, DialogAction::Style::text, question.destructive},
        {question.confirmText, question.confirmObjectName, confirmed, question.confirmStyle, !question.destructive},
    };
    auto &dialog = root->open(std::make_unique<DialogOverlay>(
        question.title, DialogOverlay::textBody(question.text, question.look), actions, question.look), where);
    const std::optional<int> answer = co_await dialog.answer<int>();
    // A dismissed dialog gives an empty optional, which does not equal confirmed, so it counts as
    // no.
    co_return answer == confirmed;
}

} // namespace zemarill
