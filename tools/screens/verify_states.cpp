// The challenge screen's verdicts, boss, guidance and level-zero tutorial.

#include "screen_gallery.h"

#include "ui/screens/challenge/boss/boss_countdown.h"
#include "ui/screens/challenge/challenge_screen.h"
#include "ui/screens/challenge/guidance_sync.h"
#include "ui/screens/challenge/guidance/hint_decisions.h"
#include "ui/screens/challenge/verdict/result_dialog.h"
#include "ui/screens/challenge/guidance/tutorial_views.h"
#include "ui/screens/challenge/guidance/guide_dialog.h"

namespace gallery {
namespace {

// A print definition whose template has one placeholder, {0}, and whose slot list holds exactly
// one SlotDef to match it. It serves as the sample palette, the tutorial's only block and the
// block that Vor's answer shows.
BlockDefPtr printBlock()
{
    auto def = std::make_shared<BlockDef>();
    def->templateText = QStringLiteral("print({0})");
    def->category = QStringLiteral("salida");
    def->slotDefs = {std::make_shared<SlotDef>()};
    return def;
}

ChallengeOpening withPrompt(ChallengeOpening opening)
{
    // The challenge is copied, or a default one is built when the opening has none, so the shared
    // challenge of challengeMode() is left as it was for the other screens that use it.
    auto challenge = std::make_shared<Challenge>(opening.challenge ? *opening.challenge : Challenge());
    challenge->id = QStringLiteral("w1_hola");
    challenge->title = QStringLiteral("Hola, mundo");
    challenge->prompt = QStringLiteral("Haz que el programa salude: imprime \"Hola, mundo\" en la terminal con un "
                                       "bloque print.");
    challenge->palette = {printBlock()};
    // The solution is a single print line whose one hole holds the greeting as a quoted Python
    // string.
    challenge->solution = {{QStringLiteral("print({0})"), {QStringLiteral("\"Hola, mundo\"")}, 0}};
    opening.challenge = challenge;
    // The opening carries its own palette and title beside the challenge's, so both are set to the
    // same values here.
    opening.palette = challenge->palette;
    opening.title = challenge->title;
    return opening;
}

// As many lines as the card holds without scrolling, with capitals' accents on the first and
// descenders on the last.
ChallengeOpening withFullPrompt()
{
    ChallengeOpening opening = withPrompt(challengeMode());
    // Copied again so that only this opening's challenge gets the longer prompt.
    auto challenge = std::make_shared<Challenge>(*opening.challenge);
    challenge->prompt = QStringLiteral("Ábrele paso a Py: ¿qué número sigue? Ordena los print y muéstralos así:\n3\n2\n"
                                       "¡Despega y juega!");
    opening.challenge = challenge;
    return opening;
}

ChallengeOpening withOwnBoss()
{
    ChallengeOpening opening = withPrompt(challengeMode());
    auto challenge = std::make_shared<Challenge>(*opening.challenge);
    // countDownTo later ticks this boss's countdown down to 71 or 22 seconds left, depending on
    // the screen.
    challenge->boss = BossInfo{QStringLiteral("Bug Rey"), QStringLiteral("👾"),
                               QStringLiteral("Los bugs no esperan: arréglalo antes de que escape."), 90};
    opening.challenge = challenge;
    return opening;
}

// The loops' boss: a palette of Salida, Variables and Control, each a line of its own, under the banner.
ChallengeOpening withBossOfGroups()
{
    // It builds on withOwnBoss so that the banner is there, then swaps in a wider palette.
    ChallengeOpening opening = withOwnBoss();
    auto challenge = std::make_shared<Challenge>(*opening.challenge);
    // Each block gets one SlotDef per hole, matching its placeholders. For example, "for {0} in
    // range({1}):" takes 2, and only the for and while blocks are containers.
    const auto block = [](const QString &templateText, int holes, const QString &category, bool container) {
        auto def = std::make_shared<BlockDef>();
        def->templateText = templateText;
        def->category = category;
        def->isContainer = container;
        for (int hole = 0; hole < holes; ++hole)
            def->slotDefs.push_back(std::make_shared<SlotDef>());
        return BlockDefPtr(def);
    };
    challenge->palette = {block(QStringLiteral("for {0} in range({1}):"), 2, QStringLiteral("control"), true),
                          block(QStringLiteral("while {0}:"), 1, QStringLiteral("control"), true),
                          printBlock(),
                          block(QStringLiteral("{0} = {1}"), 2, QStringLiteral("variables"), false),
                          block(QStringLiteral("{0} += {1}"), 2, QStringLiteral("variables"), false)};
    opening.challenge = challenge;
    // The palette changed after withPrompt, so the opening's copy is set again, or it would still
    // list only print.
    opening.palette = challenge->palette;
    return opening;
}

// The secret-zone flag and title go on the opening, and the prompt's challenge stays underneath.
// It is used for both result dialogs and boss countdowns.
ChallengeOpening secretLevel()
{
    ChallengeOpening opening = withPrompt(challengeMode());
    opening.isSecretZone = true;
    opening.title = QStringLiteral("Nivel secreto");
    return opening;
}

ChallengeOpening levelZero()
{
    // It starts from free mode, not challenge mode, with print as the whole palette. tutorialAt
    // places palette.front(), so the palette must not be empty.
    ChallengeOpening opening = freeMode();
    opening.isLevelZero = true;
    opening.title = QStringLiteral("Nivel 0 · Aprende a jugar");
    opening.palette = {printBlock()};
    return opening;
}

ChallengeScreenState &stateOf(Page &page)
{
    // A plain static_cast, so the page must be a ChallengeScreen, as every factory in
    // addVerification makes.
    return static_cast<ChallengeScreen &>(page).state();
}

void openOver(Page &page, std::unique_ptr<Overlay> overlay)
{
    // The overlay is moved into the window that holds the page, and that window then owns it.
    WindowRoot::of(&page)->open(std::move(overlay));
}

Verdict rewarded()
{
    // A correct verdict with each reward flag set and a short recap. The long-recap screen copies
    // it and changes only the recap.
    return Verdict{.valid = true, .points = 10, .experience = 10, .keyEarned = true, .masterKeyDropped = true,
                   .recap = QStringLiteral("print muestra en la terminal lo que le pases entre los paréntesis.")};
}

void countDownTo(Page &page, int secondsLeft)
{
    // The countdown is dereferenced without a check, so every opening passed here must give the
    // screen a boss countdown.
    BossCountdown &boss = *stateOf(page).boss();
    // The countdown is advanced by tick() calls instead of waiting in real time. If it already
    // shows the target or fewer seconds, nothing happens. From 90, for example, it ticks until
    // secondsLeft() is 71 or less.
    while (boss.secondsLeft() > secondsLeft)
        boss.tick();
}

// The tutorial advanced through its steps by the learner's events.
std::function<void(Page &)> tutorialAt(int step)
{
    // Steps add up, so each step repeats the actions of the steps before it. Step 0 does nothing,
    // and step 2 places the print block, fills its hole and then sends "placed" and "filled".
    return [step](Page &page) {
        ChallengeScreenState &state = stateOf(page);
        const QStringList events{"placed", "filled", "ran", "opened_book"};
        if (step >= 1)
            state.editor().appendAtEnd(state.opening().palette.front());
        if (step >= 2)
            state.document().blocks().front()->setValue(0, QStringLiteral("\"¡Hola!\""));
        if (step >= 3) {
            state.run().runFree();
            // It waits up to the default 5000 ms for the run to finish, so the terminal shows its
            // output before the "ran" event.
            runUntil([&state] { return !state.runFlags().isRunning; });
        }
        // Only the first step events are sent, in the learner's order, so step may not go past the
        // list's four entries.
        for (int i = 0; i < step; ++i)
            state.tutorialEvent(events[i]);
        // The condition never holds, so this just lets events run for 50 ms.
        runUntil([] { return false; }, 50);
        // If the guidance shows a drag ghost, it is pinned at phase 0.45, so the picture does not
        // depend on when it is taken.
        if (DragGhost *ghost = static_cast<ChallengeScreen &>(page).guidanceSync().ghost())
            ghost->setPhase(0.45);
    };
}

} // namespace

void addVerification(Screens &screens)
{
    // Each factory keeps its own copy of the opening, so every window size gets a new
    // ChallengeScreen built from the same data.
    const auto make = [](ChallengeOpening opening) {
        return [opening] { return std::make_unique<ChallengeScreen>(opening); };
    };
    // The dialog's second argument is true only for the two screens built from secretLevel().
    addScreen(screens, {QStringLiteral("result_correct_rewards"), make(withPrompt(challengeMode())),
                        [](Page &page) { openOver(page, std::make_unique<ResultDialog>(rewarded(), false)); }});
    addScreen(screens, {QStringLiteral("result_correct_long_recap"), make(withPrompt(challengeMode())), [](Page &page) {
                            Verdict verdict = rewarded();
                            verdict.recap = QStringLiteral("Una variable guarda un valor con un nombre; print(manzanas) "
                                                           "muestra lo que hay dentro, no la palabra.");
                            openOver(page, std::make_unique<ResultDialog>(verdict, false));
                        }});
    addScreen(screens, {QStringLiteral("result_correct_secret"), make(secretLevel()),
                        [](Page &page) { openOver(page, std::make_unique<ResultDialog>(rewarded(), true)); }});
    // A repeated correct answer that gives 10 points but only 1 experience.
    addScreen(screens, {QStringLiteral("result_repeat"), make(withPrompt(challengeMode())), [](Page &page) {
                            openOver(page, std::make_unique<ResultDialog>(
                                               Verdict{.valid = true, .repeat = true, .points = 10, .experience = 1}, false));
                        }});
    addScreen(screens, {QStringLiteral("result_wrong"), make(withPrompt(challengeMode())), [](Page &page) {
                            openOver(page, std::make_unique<ResultDialog>(
                                               Verdict{.valid = false,
                                                       .diagnosis = QStringLiteral("Línea 1: el valor del hueco no es el "
                                                                                   "esperado.")},
                                               false));
                        }});
    // A wrong verdict with no diagnosis, on the secret level.
    addScreen(screens, {QStringLiteral("result_wrong_secret"), make(secretLevel()), [](Page &page) {
                            openOver(page, std::make_unique<ResultDialog>(Verdict{.valid = false}, true));
                        }});

    // Each boss screen sets only the seconds left: 71 and 22 for the own boss, 64 and 9 for the
    // secret zone.
    addScreen(screens, {QStringLiteral("boss_counting"), make(withOwnBoss()), [](Page &page) { countDownTo(page, 71); }});
    addScreen(screens, {QStringLiteral("boss_palette_groups"), make(withBossOfGroups()), [](Page &page) { countDownTo(page, 71); }});
    addScreen(screens, {QStringLiteral("boss_short"), make(withOwnBoss()), [](Page &page) { countDownTo(page, 22); }});
    addScreen(screens, {QStringLiteral("boss_secret_zone"), make(secretLevel()), [](Page &page) { countDownTo(page, 64); }});
    addScreen(screens, {QStringLiteral("boss_secret_zone_short"), make(secretLevel()), [](Page &page) { countDownTo(page, 9); }});

    addScreen(screens, {QStringLiteral("hint_ask"), make(withPrompt(challengeMode())), [](Page &page) {
                            // The question's body is the text nextBlockHint returns for this
                            // screen's challenge, so it follows whatever prompt withPrompt set.
                            openOver(page, std::make_unique<GuideDialogOverlay>(
                                               GuideDialog{QStringLiteral("¿Pedirle una pista a Vor?"),
                                                         nextBlockHint(*stateOf(page).opening().challenge, {}, 40).text,
                                                         nullptr, true}));
                        }});
    addScreen(screens, {QStringLiteral("hint_answer_block"), make(withPrompt(challengeMode())), [](Page &page) {
                            openOver(page, std::make_unique<GuideDialogOverlay>(GuideDialog{
                                               QStringLiteral("Vor responde"),
                                               QStringLiteral("El siguiente bloque que necesitas es este:"), printBlock()}));
                        }});
    addScreen(screens, {QStringLiteral("hint_answer_line"), make(withPrompt(challengeMode())), [](Page &page) {
                            openOver(page, std::make_unique<GuideDialogOverlay>(GuideDialog{
                                               QStringLiteral("Vor responde"), QStringLiteral("Revisa la línea 3 con cuidado.")}));
                        }});
    addScreen(screens, {QStringLiteral("hint_guide"), make(withPrompt(challengeMode())), [](Page &page) {
                            openOver(page, std::make_unique<GuideDialogOverlay>(GuideDialog{
                                               QStringLiteral("¡Ya tienes gemas!"),
                                               QStringLiteral("Si te atoras en un reto, toca el ícono de la bombilla 💡 que "
                                                              "está arriba a la derecha, latiendo: Vor te da una pista por "
                                                              "15 💎.")}));
                        }});

    // Goal-card screens without a set-up keep ScreenShot's default, which does nothing.
    addScreen(screens, {QStringLiteral("goal_card_open"), make(withPrompt(challengeMode()))});
    addScreen(screens, {QStringLiteral("goal_card_full"), make(withFullPrompt())});
    // toggleIntro is called once, so this card is the opposite of its starting state, which
    // goal_card_open shows.
    addScreen(screens, {QStringLiteral("goal_card_collapsed"), make(withPrompt(challengeMode())),
                        [](Page &page) { stateOf(page).guidance().toggleIntro(); }});
    addScreen(screens, {QStringLiteral("goal_card_free_collapsed"), make(freeMode()),
                        [](Page &page) { stateOf(page).guidance().toggleIntro(); }});
    addScreen(screens, {QStringLiteral("goal_card_secret"), make(secretLevel())});

    // One screen per step, from 0 up to and including Tutorial::lastStep.
    for (int step = 0; step <= Tutorial::lastStep; ++step)
        addScreen(screens, {QStringLiteral("tutorial_step_%1").arg(step), make(levelZero()), tutorialAt(step)});
}

} // namespace gallery
