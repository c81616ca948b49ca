/*
 * Builds the challenge screen's ScreenDialogs as callbacks that hold only a QPointer to the page.
 * Once the page is gone, a message does nothing, a result answers with no value and a guide
 * answers false. The result and guide dialogs open on the page's window root and are awaited in
 * the coroutines below.
 */
#include "ui/screens/challenge/window_dialogs.h"

#include "ui/kit/message_bar.h"
#include "ui/kit/page_stack.h"
#include "ui/kit/window_root.h"
#include "ui/screens/challenge/verdict/result_dialog.h"
#include "ui/screens/challenge/guidance/guide_dialog.h"

namespace zemarill {
namespace {

// Coroutines of their own, so that nothing they need lives in a closure that may go first.
QCoro::Task<std::optional<bool>> showResult(QPointer<const Page> page, bool isSecretZone, Verdict verdict)
{
    WindowRoot *root = page ? WindowRoot::of(page) : nullptr;
    if (!root)
        co_return std::nullopt;
    // The awaiter yields the dialog's integer answer, or nothing when the dialog ends without one.
    AnswerAwaiter<int> answered = root->open(std::make_unique<ResultDialog>(verdict, isSecretZone), page).answer<int>();
    const std::optional<int> answer = co_await answered;
    if (!answer)
        co_return std::nullopt;
    // Any nonzero answer becomes true, and 0 becomes false.
    co_return *answer != 0;
}

QCoro::Task<bool> showGuide(QPointer<const Page> page, GuideDialog dialog)
{
    WindowRoot *root = page ? WindowRoot::of(page) : nullptr;
    if (!root)
        co_return false;
    AnswerAwaiter<int> answered = root->open(std::make_unique<GuideDialogOverlay>(dialog), page).answer<int>();
    const std::optional<int> answer = co_await answered;
    // No answer and any button other than the hint's both give false.
    co_return answer == GuideDialogOverlay::useHint;
}

} // namespace

ScreenDialogs windowDialogs(const Page &page, bool isSecretZone)
{
    const QPointer<const Page> shown(&page);
    ScreenDialogs dialogs;
    dialogs.message = [shown](const QString &text) {
        if (shown)
            showWindowMessage(*shown, text);
    };
    // The verdict is moved into the coroutine's parameter, so the coroutine frame holds its own
    // copy.
    dialogs.result = [shown, isSecretZone](Verdict verdict) { return showResult(shown, isSecretZone, std::move(verdict)); };
    dialogs.guide = [shown](GuideDialog dialog) { return showGuide(shown, std::move(dialog)); };
    return dialogs;
}

} // namespace zemarill
