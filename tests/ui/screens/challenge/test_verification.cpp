/*
 * Checks challenge verification at three levels. computeVerdict judges the blocks against the
 * challenge and awards points, experience, keys and a master key through the keepers.
 * verifyProgram drives a ChallengeScreenState through the run, the result dialog supplied in
 * ScreenDialogs, and the boss timer. ResultDialog shows the verdict and must lay out its recap and
 * banners. The tests fix the random draw with a chosen seed, replace the dialog with fakes that
 * record what they were shown, and also click through a real screen window.
 */
#include "challenge_fixture.h"

#include "models/challenge_check.h"
#include "paint/theme.h"
#include "services/experience_keeper.h"
#include "services/key_keeper.h"
#include "services/score_keeper.h"
#include "services/service_context.h"
#include "ui/kit/animations.h"
#include "ui/screens/challenge/verdict/result_dialog.h"
#include "ui/screens/challenge/verdict/reward_banner.h"
#include "ui/screens/challenge/verification.h"
#include "ui/widgets/styled_text.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

using namespace challenge_test;

namespace {

// A seed whose first draw gives, or does not give, a master key.
quint32 seedThat(bool drops)
{
    // Tries seeds from 1 upward and returns the first whose first generateDouble matches the
    // wanted case. The test treats a draw below 0.1 as a drop.
    for (quint32 seed = 1;; ++seed) {
        if ((QRandomGenerator(seed).generateDouble() < 0.1) == drops)
            return seed;
    }
}

QString labelText(const QWidget &root, const char *name)
{
    if (const auto *label = root.findChild<QLabel *>(QString::fromLatin1(name)))
        return label->text();
    const auto *text = root.findChild<StyledText *>(QString::fromLatin1(name));
    return text ? text->text() : QStringLiteral("<none>");
}

} // namespace

class TestVerification : public QObject {
    Q_OBJECT
private slots:
    // Animations are off so dialogs and banners reach their end state at once.
    void initTestCase() { Animations::setEnabled(false); }

    void theVerdictAndItsAwards_data()
    {
        QTest::addColumn<bool>("correct");
        QTest::addColumn<bool>("solvedBefore");
        QTest::addColumn<bool>("grantsKey");
        QTest::addColumn<bool>("keyClaimed");
        QTest::addColumn<bool>("drops");
        QTest::addColumn<qint64>("experience");
        QTest::addColumn<bool>("keyEarned");
        QTest::addColumn<QString>("line");
        // The two experience lines: 10 XP on a first solve, 1 XP on a repeat.
        const QString first = QStringLiteral("Ganaste 10 XP (experiencia).");
        const QString again = QStringLiteral("Ya habías completado este reto — ganaste 1 XP (experiencia) por repetirlo.");
        // Columns: correct, solvedBefore, grantsKey, keyClaimed, drops, expected XP, keyEarned,
        // expected line.
        QTest::newRow("first solve") << true << false << false << false << false << qint64(10) << false << first;
        QTest::newRow("repeat") << true << true << false << false << false << qint64(1) << false << again;
        QTest::newRow("key earned") << true << false << true << false << false << qint64(10) << true << first;
        // A key already claimed is not granted again.
        QTest::newRow("key already claimed") << true << true << true << true << false << qint64(1) << false << again;
        // A drop seed on a repeat does give a master key, since masterKeyDropped only requires a
        // correct program and a drop.
        QTest::newRow("master key on a repeat") << true << true << false << false << true << qint64(1) << false << again;
        // A wrong program earns nothing, even with a key to earn and a drop seed. Its line column
        // is unused because it is checked only when the program is correct.
        QTest::newRow("wrong, with a key to earn") << false << false << true << false << true << qint64(0) << false << first;
    }

    void theVerdictAndItsAwards()
    {
        QFETCH(bool, correct);
        QFETCH(bool, solvedBefore);
        QFETCH(bool, grantsKey);
        QFETCH(bool, keyClaimed);
        QFETCH(bool, drops);
        QFETCH(qint64, experience);
        QFETCH(bool, keyEarned);
        QFETCH(QString, line);
        Store store;
        const auto challenge = helloChallenge();
        // A previous solve is simulated by marking the challenge id as completed.
        if (solvedBefore)
            ScoreKeeper::completed.insert(challenge->id);
        if (keyClaimed)
            KeyKeeper::claimedKeyChallenges.insert(challenge->id);
        // Seeding the keeper's generator fixes whether this verdict's draw drops a master key.
        KeyKeeper::rng.emplace(seedThat(drops));
        // Printing "hola" matches the challenge, and printing "adiós" does not.
        const BlockList blocks{printing(correct ? QStringLiteral("\"hola\"") : QStringLiteral("\"adiós\""))};
        int successMusic = 0;

        // The callback counts how often success music is requested.
        const Verdict verdict = computeVerdict({*challenge, blocks, 4, grantsKey}, [&successMusic] { ++successMusic; });

        QCOMPARE(verdict.valid, correct);
        QCOMPARE(verdict.repeat, solvedBefore);
        QCOMPARE(verdict.keyEarned, keyEarned);
        QCOMPARE(verdict.masterKeyDropped, correct && drops);
        QCOMPARE(successMusic, correct ? 1 : 0);
        // The awards are in memory as soon as the verdict is out.
        QCOMPARE(ExperienceKeeper::xp.value(), experience);
        // Points come only on a first correct solve. A repeat gives 1 XP but no points.
        QCOMPARE(ScoreKeeper::points.value(), correct && !solvedBefore ? qint64(10) : qint64(0));
        QCOMPARE(KeyKeeper::keys.value(), keyEarned ? qint64(1) : qint64(0));
        QCOMPARE(KeyKeeper::masterKeys.value(), correct && drops ? qint64(1) : qint64(0));
        if (correct) {
            QCOMPARE(experienceLine(verdict), line);
            QVERIFY(!verdict.diagnosis);
        } else {
            // A wrong verdict carries the same diagnosis that CodeEngine::diagnose gives for these
            // blocks.
            QCOMPARE(verdict.diagnosis, CodeEngine::diagnose(blocks, *challenge));
        }
        // The streak moves once the first solve's writes are through.
        QTRY_COMPARE(ScoreKeeper::streak.value(), correct && !solvedBefore ? qint64(1) : qint64(0));
    }

    void aProgramThatFailsWhenRunCanStillBeCorrect()
    {
        Store store;
        auto challenge = helloChallenge();
        // The solution itself divides by zero when run.
        challenge->solution = {{QStringLiteral("print({0})"), {QStringLiteral("1 / 0")}, 0}};
        const BlockList blocks{printing(QStringLiteral("1 / 0"))};
        // The verdict is still valid, because the program matches the solution even though running
        // it fails.
        QVERIFY(computeVerdict({*challenge, blocks, 4, false}, {}).valid);
    }

    void awardsWhoseWritesFailAreAnnouncedAndTold()
    {
        Store store;
        // Every write fails from here on.
        store.openUnwritable();
        KeyKeeper::rng.emplace(seedThat(false));
        // QTest fails if any of these three warnings is not emitted, so each failed write must be
        // reported.
        for (const char *what : {"El puntaje", "La experiencia", "La llave"})
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^%1 no se pudo guardar").arg(what)));
        const auto challenge = helloChallenge();
        const Verdict verdict = computeVerdict({*challenge, {printing(QStringLiteral("\"hola\""))}, 4, true}, {});
        QVERIFY(verdict.valid && verdict.keyEarned);
        // The experience is still granted in memory even though it could not be saved.
        QCOMPARE(ExperienceKeeper::xp.value(), qint64(10));
    }

    // A fake dialog answers; the flow around it stops and restarts the boss and solves the screen.
    void theFlowAroundTheDialog_data()
    {
        QTest::addColumn<std::optional<bool>>("answer");
        QTest::addColumn<bool>("solved");
        QTest::newRow("correct") << std::optional<bool>(true) << true;
        QTest::newRow("wrong") << std::optional<bool>(false) << false;
        QTest::newRow("no answer") << std::optional<bool>() << false;
    }

    void theFlowAroundTheDialog()
    {
        QFETCH(std::optional<bool>, answer);
        QFETCH(bool, solved);
        Store store;
        auto challenge = helloChallenge();
        // The boss has 90 seconds.
        challenge->boss = BossInfo{QStringLiteral("Glitch"), QStringLiteral("👾"), QStringLiteral("¡Rápido!"), 90};
        ChallengeScreenState state(openingOf(challenge), {});
        Shown shown;
        shown.resultAnswer = answer;
        bool bossCountedDuringTheDialog = true;
        ScreenDialogs dialogs = answering(shown);
        // The fake records whether the boss was counting while the dialog was open, keeps the
        // verdict, and returns the row's answer.
        dialogs.result = [&](Verdict verdict) -> QCoro::Task<std::optional<bool>> {
            bossCountedDuringTheDialog = state.boss()->isCounting();
            shown.verdicts.push_back(verdict);
            co_return shown.resultAnswer;
        };
        state.setDialogs(std::move(dialogs));
        state.open();
        // Five ticks take the boss to 85 seconds.
        for (int i = 0; i < 5; ++i)
            state.boss()->tick();
        state.document().replaceAll({printing(QStringLiteral("\"hola\""))});

        const QCoro::Task<> verifying = verifyProgram(&state);
        QTRY_VERIFY(verifying.isReady());
        QCOMPARE(shown.verdicts.size(), std::size_t(1));
        // The boss is stopped while the dialog is open.
        QVERIFY(!bossCountedDuringTheDialog);
        // Only a true answer solves the screen. False and no answer leave it unsolved, with the
        // boss counting again.
        QCOMPARE(state.runFlags().solved, solved);
        QCOMPARE(state.boss()->isCounting(), !solved);
        // Still 85 seconds, so no time was taken off during the run or the dialog.
        QCOMPARE(state.boss()->secondsLeft(), 85);
    }

    void anIncompleteProgramIsRefusedAndTheBossGoesOn()
    {
        Store store;
        auto challenge = helloChallenge();
        challenge->boss = BossInfo{QStringLiteral("Glitch"), QStringLiteral("👾"), QString(), 90};
        ChallengeScreenState state(openingOf(challenge), {});
        Shown shown;
        state.setDialogs(answering(shown));
        state.open();
        // An empty program and a print block with its slot unfilled are both incomplete.
        for (const BlockList &program : {BlockList{}, BlockList{block(printDef)}}) {
            state.document().replaceAll(program);
            const QCoro::Task<> verifying = verifyProgram(&state);
            // QVERIFY rather than QTRY: the refusal finishes at once, without starting a run.
            QVERIFY(verifying.isReady());
        }
        QCOMPARE(shown.messages, (std::vector<QString>(2, QStringLiteral("Completa todos los huecos antes de ejecutar."))));
        // Neither refusal opens the dialog or starts a run, and the boss never stops.
        QVERIFY(shown.verdicts.empty() && state.boss()->isCounting() && !state.runFlags().isRunning);
    }

    void aScreenClosedMidwayIsLeftAlone_data()
    {
        QTest::addColumn<bool>("duringTheRun");
        QTest::newRow("during the run") << true;
        QTest::newRow("while the dialog is open") << false;
    }

    void aScreenClosedMidwayIsLeftAlone()
    {
        QFETCH(bool, duringTheRun);
        Store store;
        auto challenge = helloChallenge();
        challenge->boss = BossInfo{QStringLiteral("Glitch"), QStringLiteral("👾"), QString(), 90};
        // The solution reads input, so a run of the matching program waits at a prompt.
        challenge->solution = {{QStringLiteral("{0} = input({1})"), {QStringLiteral("x"), QStringLiteral("''")}, 0}};
        ChallengeScreenState state(openingOf(challenge), {});
        Shown shown;
        ScreenDialogs dialogs = answering(shown);
        // The fake closes the screen while the dialog is open, then answers true.
        dialogs.result = [&](Verdict verdict) -> QCoro::Task<std::optional<bool>> {
            shown.verdicts.push_back(verdict);
            state.close();
            co_return true;
        };
        state.setDialogs(std::move(dialogs));
        state.open();
        // During the run, the input program halts at its prompt. Otherwise, a wrong print reaches
        // the dialog directly.
        state.document().replaceAll(duringTheRun ? *program({"{0} = input({1}) | x | ''"}) : BlockList{printing(QStringLiteral("1"))});
        const QCoro::Task<> verifying = verifyProgram(&state);
        if (duringTheRun) {
            // Waits for the prompt, then closes the screen mid-run.
            QTRY_VERIFY(state.run().inputPrompt().has_value());
            state.close();
        }
        QTRY_VERIFY(verifying.isReady());
        // Closed mid-run, no verdict is ever shown. Closed during the dialog, its true answer is
        // ignored: not solved, and the boss stays stopped.
        QCOMPARE(shown.verdicts.size(), duringTheRun ? std::size_t(0) : std::size_t(1));
        QVERIFY(!state.runFlags().solved);
        QVERIFY(!state.boss()->isCounting());
    }

    // The acceptance runs through the real screen: a wrong answer, a correct one, and a repeat.
    void verifyingThroughTheScreen()
    {
        Store store;
        KeyKeeper::rng.emplace(seedThat(false));
        const auto challenge = helloChallenge();
        {
            Window window(openingOf(challenge));
            window.screen->state().document().replaceAll({printing(QStringLiteral("\"adiós\""))});
            // A wrong program first.
            window.click("runButton");
            QTRY_VERIFY(window.overlay<ResultDialog>());
            auto *dialog = window.overlay<ResultDialog>();
            QCOMPARE(labelText(*dialog, "dialogTitle"), QStringLiteral("Aún no"));
            QCOMPARE(labelText(*dialog, "resultEmoji"), QStringLiteral("🤔"));
            QCOMPARE(labelText(*dialog, "diagnosis"), CodeEngine::diagnose(window.screen->state().document().blocks(), *challenge));
            // Only its button closes it.
            QTest::keyClick(dialog, Qt::Key_Escape);
            QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(3, 3));
            QTest::qWait(20); // time to close, had either closed it
            QCOMPARE(window.overlay<ResultDialog>(), dialog);
            QCOMPARE(dialog->actionButton(0)->text(), QStringLiteral("Seguir intentando"));
            // "Seguir intentando" closes it and grants nothing.
            QTest::mouseClick(dialog->actionButton(0), Qt::LeftButton);
            QTRY_VERIFY(!window.overlay<ResultDialog>());
            QCOMPARE(ExperienceKeeper::xp.value(), qint64(0));

            window.screen->state().document().replaceAll({printing(QStringLiteral("\"hola\""))});
            // The run button is enabled again after the change, but only after a moment, hence
            // QTRY.
            QTRY_VERIFY(window.find<QPushButton>("runButton")->isEnabled());
            window.click("runButton");
            QTRY_VERIFY(window.overlay<ResultDialog>());
            dialog = window.overlay<ResultDialog>();
            QCOMPARE(labelText(*dialog, "dialogTitle"), QStringLiteral("¡Correcto!"));
            QCOMPARE(labelText(*dialog, "resultEmoji"), QStringLiteral("🎉"));
            QCOMPARE(labelText(*dialog, "experienceLine"), QStringLiteral("Ganaste 10 XP (experiencia)."));
            // A rebuild of the dialog grants nothing more.
            dialog->resize(dialog->size() - QSize(40, 40));
            dialog->hide();
            dialog->show();
            QCOMPARE(ExperienceKeeper::xp.value(), qint64(10));
            QTest::keyClick(dialog, Qt::Key_Escape);
            QTest::qWait(20); // time to close, had Escape closed it
            QCOMPARE(window.overlay<ResultDialog>(), dialog);
            QCOMPARE(dialog->actionButton(1)->text(), QStringLiteral("Aceptar"));
            // "Aceptar" closes the dialog, and the run button then turns into "Continuar".
            QTest::mouseClick(dialog->actionButton(1), Qt::LeftButton);
            QTRY_COMPARE(window.find<QPushButton>("runButton")->text(), QStringLiteral("Continuar"));
            QVERIFY(window.screen->state().runFlags().solved);
            // Pressing "Continuar" closes the screen, which empties window.screen.
            window.click("runButton");
            QTRY_VERIFY(!window.screen);
        }
        // A second window on the same challenge is a repeat: 10 + 1 = 11 XP, and the points stay
        // at 10.
        Window again(openingOf(challenge));
        again.screen->state().document().replaceAll({printing(QStringLiteral("\"hola\""))});
        again.click("runButton");
        QTRY_VERIFY(again.overlay<ResultDialog>());
        QCOMPARE(labelText(*again.overlay<ResultDialog>(), "experienceLine"),
                 QStringLiteral("Ya habías completado este reto — ganaste 1 XP (experiencia) por repetirlo."));
        QCOMPARE(ExperienceKeeper::xp.value(), qint64(11));
        QCOMPARE(ScoreKeeper::points.value(), qint64(10));
    }

    void theDialogsContent_data()
    {
        QTest::addColumn<bool>("secret");
        QTest::newRow("light") << false;
        QTest::newRow("secret zone") << true;
    }

    void theDialogsContent()
    {
        QFETCH(bool, secret);
        // A valid verdict with both a key and a master key, and a recap.
        Verdict verdict{.valid = true, .points = 10, .experience = 10, .keyEarned = true, .masterKeyDropped = true,
                        .recap = QStringLiteral("print muestra texto.")};
        ResultDialog dialog(verdict, secret);
        dialog.resize(800, 900);
        dialog.show();
        // In a secret zone the title and emoji change.
        QCOMPARE(labelText(dialog, "dialogTitle"), secret ? QStringLiteral("¡Nivel secreto superado!") : QStringLiteral("¡Correcto!"));
        QCOMPARE(labelText(dialog, "resultEmoji"), secret ? QStringLiteral("⚡") : QStringLiteral("🎉"));
        QCOMPARE(labelText(dialog, "recapText"), QStringLiteral("print muestra texto."));
        auto *key = dialog.findChild<RewardBanner *>(QStringLiteral("keyBanner"));
        auto *master = dialog.findChild<RewardBanner *>(QStringLiteral("masterKeyBanner"));
        QVERIFY(key && master);
        QCOMPARE(key->title(), QStringLiteral("¡Llave obtenida!"));
        QCOMPARE(master->title(), QStringLiteral("¡Vor te regaló una llave maestra!"));
        QCOMPARE(key->growth(), 1.0); // grown at once with animations off
        // The result dialog cannot be dismissed.
        QVERIFY(!dialog.isDismissible());

        // An invalid verdict with no diagnosis shows a default one and no key banner.
        const ResultDialog plain(Verdict{.valid = false}, secret);
        QCOMPARE(labelText(plain, "diagnosis"), QStringLiteral("Revisa tu programa."));
        QVERIFY(!plain.findChild<QWidget *>(QStringLiteral("keyBanner")));
    }

    // The dialog grows to show its whole recap and its banners, up to the window's height, with no
    // scroll bar lingering while it settles; then its body scrolls and the button stays in sight.
    void theDialogGrowsToItsRecapThenScrolls_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("rewards");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("wide") << QSize(1280, 720) << false << false;
        QTest::newRow("narrow") << QSize(700, 720) << false << false;
        QTest::newRow("wide, with both keys") << QSize(1280, 720) << true << false;
        QTest::newRow("narrow, with both keys") << QSize(700, 720) << true << false;
        QTest::newRow("short, with both keys") << QSize(700, 360) << true << true;
    }

    void theDialogGrowsToItsRecapThenScrolls()
    {
        QFETCH(QSize, window);
        QFETCH(bool, rewards);
        QFETCH(bool, scrolls);
        // Measured in the application's own fonts, as the learner sees it.
        const ServiceContext services(ServiceSetup{.dataFolder = QStringLiteral(BUILD_DATA_FOLDER)});
        loadApplicationFonts();
        WindowRoot root;
        root.resize(window);
        // A page is pushed so the root has something to open the dialog over.
        root.pages().push(std::make_unique<Page>());
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));
        // Two lines at the dialog's width, the second all but reaching the box's edge.
        const Verdict verdict{.valid = true, .points = 10, .experience = 10, .keyEarned = rewards,
                              .masterKeyDropped = rewards,
                              .recap = QStringLiteral("Una variable guarda un valor con un nombre; print(manzanas) "
                                                      "muestra lo que hay dentro, no la palabra.")};
        // The recap is long enough to wrap onto two lines at the dialog's width.
        ResultDialog &dialog = root.open(std::make_unique<ResultDialog>(verdict, false));
        const auto *body = dialog.findChild<QScrollArea *>(QStringLiteral("resultBody"));
        const auto *recap = dialog.findChild<StyledText *>(QStringLiteral("recapText"));
        QVERIFY(body && recap);
        QScrollBar *bar = body->verticalScrollBar();
        // Within the first turns of the event loop, which the first frames are drawn in, the body
        // has settled: no needless bar with arrows and no handle stands over cut banners.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        // In rows that should not scroll, the bar is hidden from the start, and the content is as
        // wide as the viewport, leaving no room for a bar.
        if (!scrolls) {
            QVERIFY(!bar->isVisible());
            QCOMPARE(body->widget()->width(), body->viewport()->width());
        }
        QTRY_VERIFY(dialog.isVisible());
        // Only the 360-pixel-high window with both banners needs to scroll.
        QTRY_COMPARE(bar->maximum() > 0, scrolls);
        QTRY_COMPARE(bar->isVisible(), scrolls);
        QTRY_COMPARE(body->widget()->width(), body->viewport()->width());
        // The card fits inside the dialog, and the action button fits inside the card, even when
        // the body scrolls.
        QVERIFY(dialog.rect().contains(dialog.cardRect()));
        const QPushButton *button = dialog.actionButton(1);
        QVERIFY(dialog.cardRect().contains(QRect(button->mapTo(&dialog, QPoint()), button->size())));
        // A part counts as fully shown when its rectangle, mapped into the viewport's coordinates,
        // lies inside the viewport.
        const auto shownWhole = [body](const QWidget *part) {
            return body->viewport()->rect().contains(QRect(part->mapTo(body->viewport(), QPoint()), part->size()));
        };
        QList<const QWidget *> parts{recap};
        if (rewards)
            parts << dialog.findChild<RewardBanner *>(QStringLiteral("keyBanner"))
                  << dialog.findChild<RewardBanner *>(QStringLiteral("masterKeyBanner"));
        if (!scrolls) {
            // Every line of the recap shows, and each banner whole, inside the body's viewport.
            QVERIFY(recap->height() >= recap->heightForWidth(recap->width()));
            for (const QWidget *part : parts)
                QVERIFY2(shownWhole(part), qPrintable(part->objectName()));
        } else {
            // Scrolled to its end, the last banner shows whole beside the bar.
            bar->setValue(bar->maximum());
            QVERIFY(shownWhole(parts.last()));
        }
    }
};

QTEST_MAIN(TestVerification)
#include "test_verification.moc"
