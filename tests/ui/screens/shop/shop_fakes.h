#pragma once

// Balances and a screen that the shop's tests set and read, and a small course of two worlds.

#include "services/progress_writes.h"
#include "ui/screens/shop/shop_screen_state.h"

#include <QStringList>
#include <QFuture>

// After Qt's headers, which moc must have read before the standard library's concepts.
#include "ui/kit/completion.h"

#include <memory>
#include <set>
#include <stdexcept>
#include <utility>

namespace shop_test {

using namespace zemarill;

// Two worlds: "Inicio" with a and b (b a boss), "Bucles" with c.
inline ContentPackPtr smallCourse()
{
    const auto challenge = [](const char *id, const char *title, bool boss) {
        auto made = std::make_shared<Challenge>();
        made->id = QString::fromUtf8(id);
        made->title = QString::fromUtf8(title);
        if (boss)
            made->boss = BossInfo{QStringLiteral("Jefe"), QStringLiteral("🐉"), QStringLiteral("¡Cuidado!")};
        return ChallengePtr(std::move(made));
    };
    const auto world = [](const char *title, std::vector<ChallengePtr> challenges) {
        auto made = std::make_shared<World>();
        made->worldId = QString::fromUtf8(title).toLower();
        made->title = QString::fromUtf8(title);
        made->challenges = std::move(challenges);
        return WorldPtr(std::move(made));
    };
    auto pack = std::make_shared<ContentPack>();
    pack->worlds = {world("Inicio", {challenge("a", "Hola", false), challenge("b", "El dragón", true)}),
                    world("Bucles", {challenge("c", "Repite", false)})};
    return pack;
}

struct Fakes {
    qint64 xp = 0;
    qint64 gems = 0;
    qint64 keys = 0;
    QStringList spent;
    QStringList unlocked;
    // Levels open by "world,challenge" position.
    std::set<std::pair<qsizetype, qsizetype>> open;

    bool shown = true;
    QStringList messages;
    QStringList dialogs; // "title | content"
    std::optional<Completion> answerGate; // when set, the dialog answers once it finishes
    bool answer = true;
    std::vector<QStringList> sheets; // the challenge ids each sheet offered
    QString pick;                     // the id the sheet answers; empty: closed without one
    // Runs when the sheet is answered: the balance may change meanwhile.
    std::function<void()> whileSheetOpen;
    int loads = 0;
    bool loadFails = false;
    // Every change is made, then its write fails, as on a full disk.
    bool writesFail = false;

    void written() const
    {
        if (writesFail)
            throw SettingsWriteError("no space left on device");
    }
};

inline ShopWallet walletOn(const std::shared_ptr<Fakes> &fakes)
{
    return {.xp = [fakes] { return fakes->xp; },
            .spend = [fakes](qint64 amount) -> QCoro::Task<> {
                fakes->xp = std::max<qint64>(0, fakes->xp - amount);
                fakes->spent.append(QString::number(amount));
                fakes->written();
                co_return;
            },
            .addGems = [fakes](qint64 amount) -> QCoro::Task<> {
                fakes->gems += amount;
                fakes->written();
                co_return;
            },
            .addKeys = [fakes](qint64 amount) -> QCoro::Task<> {
                fakes->keys += amount;
                fakes->written();
                co_return;
            },
            .unlockFree = [fakes](QString id) -> QCoro::Task<> {
                fakes->unlocked.append(id);
                fakes->written();
                co_return;
            },
            .isUnlocked = [fakes](const ContentPack &, qsizetype world, qsizetype challenge) {
                return fakes->open.contains({world, challenge});
            }};
}

inline QCoro::Task<bool> confirmOn(std::shared_ptr<Fakes> fakes, QString content, QString title)
{
    fakes->dialogs.append(title + QStringLiteral(" | ") + content);
    if (fakes->answerGate)
        co_await *fakes->answerGate;
    co_return fakes->answer;
}

inline QCoro::Task<ChallengePtr> pickOn(std::shared_ptr<Fakes> fakes, std::vector<LockedLevel> levels)
{
    QStringList ids;
    ChallengePtr chosen;
    for (const LockedLevel &level : levels) {
        ids.append(level.challenge->id);
        if (level.challenge->id == fakes->pick)
            chosen = level.challenge;
    }
    fakes->sheets.push_back(ids);
    if (fakes->whileSheetOpen)
        fakes->whileSheetOpen();
    co_return chosen;
}

inline std::shared_ptr<ShopScreenState> shopOn(const std::shared_ptr<Fakes> &fakes)
{
    return std::make_shared<ShopScreenState>(
        walletOn(fakes),
        ShopPrompts{.isShown = [fakes] { return fakes->shown; },
                    .showMessage = [fakes](const QString &text) { fakes->messages.append(text); },
                    .confirm = [fakes](const QString &content, const QString &title) { return confirmOn(fakes, content, title); },
                    .pickLevel = [fakes](std::vector<LockedLevel> levels) { return pickOn(fakes, std::move(levels)); }},
        [fakes] {
            ++fakes->loads;
            if (fakes->loadFails)
                return QtFuture::makeExceptionalFuture<ContentPackPtr>(std::make_exception_ptr(std::runtime_error("roto")));
            return QtFuture::makeReadyFuture(smallCourse());
        });
}

} // namespace shop_test
