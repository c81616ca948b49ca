/*
 * Tests the challenge screen's guidance logic, mostly as plain functions and state machines
 * without a window. The Guidance object is driven through its idle timer, gem-gated hint pulse,
 * heartbeat, music and tutorial steps. The pure curves for the heartbeat and the ghost pointer are
 * checked at their segment ends. Hint decisions and the line to report are checked against a
 * three-line solution. The asynchronous hint, guide-dialog and tutorial-finish flows run against
 * scripted dialogs, a scoped Store that can be made unwritable, and the global GemKeeper balance,
 * each awaited with QTRY until its QCoro task is ready.
 */
#include "ui/screens/challenge/challenge_fixture.h"

#include "services/first_run_flags.h"
#include "services/gem_keeper.h"
#include "ui/kit/animations.h"
#include "ui/screens/challenge/guidance/guidance.h"
#include "ui/screens/challenge/guidance/guidance_motion.h"
#include "ui/screens/challenge/guidance/hint_decisions.h"
#include "ui/screens/challenge/guidance/tutorial.h"
#include "ui/screens/challenge/guide_flows.h"

using namespace challenge_test;

namespace {

// Three lines: print, a loop, and a print inside it.
std::shared_ptr<Challenge> threeLines()
{
    // Solution lines are template, hole values and depth: the third print has depth 1, inside the
    // loop, and prints i.
    auto challenge = helloChallenge();
    const BlockDefPtr loopDef = container(QStringLiteral("for i in range({0}):"), 1);
    challenge->palette = {printDef, loopDef};
    challenge->solution = {{QStringLiteral("print({0})"), {QStringLiteral("1")}, 0},
                           {QStringLiteral("for i in range({0}):"), {QStringLiteral("3")}, 0},
                           {QStringLiteral("print({0})"), {QStringLiteral("i")}, 1}};
    return challenge;
}

// With inner "i" and nesting on, this equals the threeLines() solution. With innerNested false,
// the third print sits at the top level, one level too shallow.
BlockList threeLinesProgram(const QString &inner, bool innerNested = true)
{
    const BlockDefPtr loopDef = container(QStringLiteral("for i in range({0}):"), 1);
    BlockList program{printing(QStringLiteral("1")), block(loopDef, {QStringLiteral("3")})};
    if (innerNested)
        program.back()->children.push_back(printing(inner));
    else
        program.push_back(printing(inner));
    return program;
}

// The events of the idle machine, as a test writes them.
void play(Guidance &guidance, const QString &events)
{
    // Words other than the three known events are skipped. "reset" stands for an edit, "fire" for
    // the idle timer running out, and "guide" for the guide's pulse.
    for (const QString &event : events.split(u' ', Qt::SkipEmptyParts)) {
        if (event == u"reset")
            guidance.resetActivity();
        else if (event == u"fire")
            guidance.idleTimeUp();
        else if (event == u"guide")
            guidance.setGuidePulse();
    }
}

} // namespace

class TestGuidance : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Animations::setEnabled(false); }

    void theIdleMachine_data()
    {
        QTest::addColumn<qint64>("gems");
        QTest::addColumn<QString>("events");
        QTest::addColumn<bool>("idle");
        QTest::addColumn<bool>("pulses");
        QTest::addColumn<bool>("heartbeat");
        QTest::addColumn<QString>("music");
        // Worked rows: at 15 gems, time up makes the hint pulse and starts the heartbeat, while at
        // 14 it only goes idle. Either way the tension track plays, and an edit after idle plays
        // focus and stops the pulse.
        QTest::newRow("reset starts the timer") << qint64(20) << "reset" << false << false << false << "";
        QTest::newRow("time up, 15 gems") << qint64(15) << "reset fire" << true << true << true << "tension";
        QTest::newRow("time up, 14 gems") << qint64(14) << "reset fire" << true << false << false << "tension";
        QTest::newRow("the next edit") << qint64(20) << "reset fire reset" << false << false << true << "tension focus";
        QTest::newRow("the guide's pulse") << qint64(0) << "reset guide" << false << true << false << "";
        QTest::newRow("an edit ends the pulse") << qint64(20) << "reset guide reset" << false << false << false << "";
        QTest::newRow("a reset when not idle") << qint64(20) << "reset reset" << false << false << false << "";
    }

    void theIdleMachine()
    {
        QFETCH(qint64, gems);
        QFETCH(QString, events);
        QFETCH(bool, idle);
        QFETCH(bool, pulses);
        QFETCH(bool, heartbeat);
        QFETCH(QString, music);
        Store store;
        // The gem balance is global, set after the scoped Store is created so each row starts from
        // its own value.
        GemKeeper::gems.set(gems);
        QStringList played;
        // The first argument false means no level-zero tutorial. The callback records each track
        // change, so the expected music is the tracks played, in order.
        Guidance guidance(false, [&played](MusicTrack track) {
            played << (track == MusicTrack::focus ? QStringLiteral("focus") : QStringLiteral("tension"));
        });
        play(guidance, events);
        QCOMPARE(guidance.isIdle(), idle);
        QCOMPARE(guidance.hintPulses(), pulses);
        QCOMPARE(guidance.heartbeat() == Guidance::Loop::running, heartbeat);
        QCOMPARE(played.join(u' '), music);
        // In every row the idle timer is still running after the events; only close() stops it.
        QVERIFY(guidance.isIdleTimerRunning());
        guidance.close();
        QVERIFY(!guidance.isIdleTimerRunning());
        // A tick arriving after close() must leave the idle state as it was.
        guidance.idleTimeUp(); // a late tick
        QCOMPARE(guidance.isIdle(), idle);
    }

    void theTutorialMachine_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("event");
        QTest::addColumn<int>("after");
        const QStringList events{"placed", "filled", "ran", "opened_book", "otro"};
        for (int step = 0; step <= Tutorial::lastStep; ++step) {
            for (int e = 0; e < events.size(); ++e) {
                // A step advances only on its own event, the one at the same index in the list,
                // and never past the last step. For example, step 1 with "filled" goes to 2, while
                // step 1 with "ran" stays at 1.
                const int after = e == step && step < Tutorial::lastStep ? step + 1 : step;
                QTest::addRow("%d × %s", step, qPrintable(events[e])) << step << events[e] << after;
            }
        }
    }

    void theTutorialMachine()
    {
        QFETCH(int, step);
        QFETCH(QString, event);
        QFETCH(int, after);
        const QStringList path{"placed", "filled", "ran", "opened_book"};
        Guidance guidance(true, {});
        guidance.open();
        // Brings the tutorial to the wanted step by feeding the expected events in order.
        for (int i = 0; i < step; ++i)
            guidance.tutorialEvent(path[i]);
        QCOMPARE(guidance.tutorial().step(), step);
        guidance.tutorialEvent(event);
        QCOMPARE(guidance.tutorial().step(), after);
        // The ghost stops at the first advance, the heartbeat at the last.
        QCOMPARE(guidance.ghost(), after == 0 ? Guidance::Loop::running : Guidance::Loop::stopped);
        // The heartbeat runs until the last step, and only the last step has an empty banner.
        QCOMPARE(guidance.heartbeat(), after == Tutorial::lastStep ? Guidance::Loop::stopped : Guidance::Loop::running);
        QCOMPARE(Tutorial::bannerText(after).isEmpty(), after == Tutorial::lastStep);
    }

    void theTutorialIsLevelZerosOnly()
    {
        Guidance guidance(false, {});
        guidance.open();
        guidance.tutorialEvent(u"placed");
        QCOMPARE(guidance.tutorial().step(), 0);
        QCOMPARE(guidance.ghost(), Guidance::Loop::none);
    }

    void theHeartbeatAtItsSegmentEnds_data()
    {
        QTest::addColumn<double>("phase");
        QTest::addColumn<double>("scale");
        // The curve rises to 1.22 at phase 0.12, falls back to 1 at 0.24, rises to 1.12 at 0.34,
        // then rests at 1 from 0.44 to the end.
        QTest::newRow("start") << 0.0 << 1.0;
        QTest::newRow("strong beat") << 0.12 << 1.22;
        QTest::newRow("back") << 0.24 << 1.0;
        QTest::newRow("weak beat") << 0.34 << 1.12;
        QTest::newRow("rest") << 0.44 << 1.0;
        QTest::newRow("end") << 1.0 << 1.0;
    }

    void theHeartbeatAtItsSegmentEnds()
    {
        QFETCH(double, phase);
        QFETCH(double, scale);
        QVERIFY(std::abs(heartbeatScale(phase) - scale) < 1e-9);
        // 0.06 is halfway to the strong beat, where a linear rise would give 1.11. Easing out must
        // already be past that.
        QVERIFY(heartbeatScale(0.06) > 1.11 && heartbeatScale(0.06) < 1.22); // eased out, past halfway
        // Both values fit 1 + 1.6 × (scale − 1); for example, 1.22 gives 1 + 1.6 × 0.22 = 1.352.
        QVERIFY(std::abs(buttonPulseScale(1.22) - 1.352) < 1e-9);
        QVERIFY(std::abs(buttonPulseScale(1.12) - 1.192) < 1e-9);
    }

    void theGhostAtItsSegmentEnds_data()
    {
        QTest::addColumn<double>("phase");
        QTest::addColumn<QPointF>("measured");
        QTest::addColumn<QPointF>("unmeasured");
        QTest::addColumn<double>("opacity");
        const QPointF start(40, 500);
        // With the 500×600 overlay, the fallback start is (80, 432) and the target is (110, 60).
        const QPointF fallback(0.16 * 500, 0.72 * 600);
        const QPointF target(0.22 * 500, 0.10 * 600);
        QTest::newRow("0") << 0.0 << start << fallback << 0.0;
        QTest::newRow("0.03") << 0.03 << start << fallback << 0.5;
        QTest::newRow("0.15") << 0.15 << start << fallback << 1.0;
        // The position holds at the start until 0.15, is halfway at 0.45 and reaches the target at
        // 0.75. Opacity fades in over 0 to 0.15 and out over 0.75 to 1. For example, the measured
        // midpoint is (75, 280).
        QTest::newRow("0.45") << 0.45 << (start + target) / 2 << (fallback + target) / 2 << 1.0;
        QTest::newRow("0.75") << 0.75 << target << target << 1.0;
        QTest::newRow("0.97") << 0.97 << target << target << 0.5;
        QTest::newRow("1") << 1.0 << target << target << 0.0;
    }

    void theGhostAtItsSegmentEnds()
    {
        QFETCH(double, phase);
        QFETCH(QPointF, measured);
        QFETCH(QPointF, unmeasured);
        QFETCH(double, opacity);
        const QSizeF overlay(500, 600);
        const auto near = [](QPointF a, QPointF b) { return (a - b).manhattanLength() < 1e-6; };
        QVERIFY(near(ghostPosition(phase, overlay, QPointF(40, 500)), measured));
        QVERIFY(near(ghostPosition(phase, overlay, std::nullopt), unmeasured));
        QVERIFY(std::abs(ghostOpacity(phase) - opacity) < 1e-9);
    }

    void theNextBlockHint_data()
    {
        QTest::addColumn<int>("placed");
        QTest::addColumn<qint64>("gems");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("block");
        const int message = int(HintDecision::Kind::message);
        const int ask = int(HintDecision::Kind::ask);
        // With at least 15 gems, the ask names the solution block at the index equal to the count
        // placed: print for none, the loop for one.
        QTest::newRow("none placed, 15 gems") << 0 << qint64(15) << ask << "print({0})";
        QTest::newRow("one placed") << 1 << qint64(15) << ask << "for i in range({0}):";
        QTest::newRow("14 gems") << 1 << qint64(14) << message << "";
        QTest::newRow("as many as the lines, even wrong") << 3 << qint64(0) << message << "";
    }

    void theNextBlockHint()
    {
        QFETCH(int, placed);
        QFETCH(qint64, gems);
        QFETCH(int, kind);
        QFETCH(QString, block);
        BlockList program;
        // The placed lines are deliberately wrong; only their count decides the hint, so three
        // wrong lines still give the "all lines" message.
        for (int i = 0; i < placed; ++i)
            program.push_back(printing(QStringLiteral("'mal'")));
        const HintDecision decision = nextBlockHint(*threeLines(), program, gems);
        QCOMPARE(int(decision.kind), kind);
        QCOMPARE(decision.block ? decision.block->templateText : QString(), block);
        if (placed == 3)
            QCOMPARE(decision.text, QStringLiteral("Ya tienes todas las líneas — revisa los valores de los huecos."));
        else if (gems == 14)
            QCOMPARE(decision.text, QStringLiteral("A Vor le faltan gemas para responder: necesita 15 💎 como combustible "
                                                   "(tienes 14). Abre cofres en el camino de niveles para conseguir más."));
        else
            QCOMPARE(decision.text, QStringLiteral("Le cuesta 15 💎 de combustible (tienes %1). A cambio te dirá qué tipo de "
                                                   "bloque va después de lo que ya colocaste.").arg(gems));
    }

    void theNextBlockHintOutsideThePalette()
    {
        auto challenge = threeLines();
        // The solution's first template now has no palette block, yet the decision still names
        // printDef. With an empty palette there is nothing to offer.
        challenge->solution.front().templateText = QStringLiteral("input({0})");
        QCOMPARE(nextBlockHint(*challenge, {}, 20).block, printDef);
        challenge->palette.clear();
        QCOMPARE(int(nextBlockHint(*challenge, {}, 20).kind), int(HintDecision::Kind::nothing));
    }

    void theLineToReport_data()
    {
        QTest::addColumn<BlockList>("program");
        QTest::addColumn<int>("line"); // -1: none
        // The expected index is zero-based for the first line that differs. For example, an extra
        // fourth line gives 3, a program with only the first line gives 1, and an empty program
        // gives 0.
        QTest::newRow("equal") << threeLinesProgram(QStringLiteral("i")) << -1;
        QTest::newRow("a hole differs on line 3") << threeLinesProgram(QStringLiteral("i + 1")) << 2;
        QTest::newRow("one level too shallow") << threeLinesProgram(QStringLiteral("i"), false) << 2;
        BlockList extra = threeLinesProgram(QStringLiteral("i"));
        extra.push_back(printing(QStringLiteral("2")));
        QTest::newRow("one extra") << extra << 3;
        QTest::newRow("too short") << BlockList{printing(QStringLiteral("1"))} << 1;
        QTest::newRow("empty") << BlockList{} << 0;
    }

    void theLineToReport()
    {
        QFETCH(BlockList, program);
        QFETCH(int, line);
        const std::optional<int> k = lineToReport(threeLines()->solution, program);
        QCOMPARE(k.value_or(-1), line);
        const HintDecision decision = lineHint(*threeLines(), program, 15);
        if (line < 0) {
            QCOMPARE(decision.text, QStringLiteral("A Vor esto ya le parece correcto — capaz solo hace falta ejecutarlo."));
        } else {
            QCOMPARE(decision.line, line + 1);
            QCOMPARE(int(lineHint(*threeLines(), program, 14).kind), int(HintDecision::Kind::message));
        }
    }

    // The hint flows, their gems and their answers, with a dialog the test answers.
    void theHintFlow_data()
    {
        QTest::addColumn<bool>("faultyStart");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("unwritable");
        QTest::addColumn<QString>("answer");
        const QString block = QStringLiteral("El siguiente bloque que necesitas es este:");
        const QString line = QStringLiteral("Revisa la línea 3 con cuidado.");
        // "yes" accepts the paid hint, "unwritable" makes saving the payment fail, and faultyStart
        // gives the challenge a buggy start, which switches the answer to a line hint.
        QTest::newRow("next block") << false << true << false << block;
        QTest::newRow("no") << false << false << false << "";
        QTest::newRow("a payment that cannot be written") << false << true << true << block;
        QTest::newRow("line") << true << true << false << line;
        QTest::newRow("line, payment not written") << true << true << true << line;
    }

    void theHintFlow()
    {
        QFETCH(bool, faultyStart);
        QFETCH(bool, yes);
        QFETCH(bool, unwritable);
        QFETCH(QString, answer);
        Store store;
        if (unwritable) {
            // Storage is made to fail, and the expected warning is ignored so the test does not
            // report it.
            store.openUnwritable();
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^El pago de la pista no se pudo guardar")));
        }
        GemKeeper::gems.set(20);
        auto challenge = threeLines();
        if (faultyStart)
            challenge->buggyStart = Solution{};
        ChallengeScreenState state(openingOf(challenge), {});
        Shown shown;
        shown.useHint = yes;
        state.setDialogs(answering(shown));
        // The wrong three-line program is loaded first. Without a buggy start it is replaced by
        // the first line alone, so the next block to name is the loop.
        state.document().replaceAll(threeLinesProgram(QStringLiteral("i + 1")));
        if (!faultyStart)
            state.document().replaceAll({printing(QStringLiteral("1"))});
        state.guidance().setGuidePulse();

        // Dialogs are coroutines, so the flow is a task polled until ready, not a direct call.
        const QCoro::Task<> hint = showHint(&state);
        QTRY_VERIFY(hint.isReady());
        QVERIFY(!state.guidance().guidePulse());
        QCOMPARE(shown.guide.front().title, QStringLiteral("¿Pedirle una pista a Vor?"));
        // The hint costs 15 of the 20 gems, leaving 5 even when the payment cannot be saved;
        // declining leaves all 20.
        QCOMPARE(GemKeeper::gems.value(), yes ? qint64(5) : qint64(20));
        QCOMPARE(shown.guide.size(), yes ? std::size_t(2) : std::size_t(1));
        if (yes) {
            QCOMPARE(shown.guide.back().title, QStringLiteral("Vor responde"));
            QCOMPARE(shown.guide.back().text, answer);
            QCOMPARE(shown.guide.back().block ? shown.guide.back().block->templateText : QString(),
                     faultyStart ? QString() : QStringLiteral("for i in range({0}):"));
        }
    }

    void aHintStopsWhenTheScreenClosesWhileAsking()
    {
        Store store;
        GemKeeper::gems.set(20);
        ChallengeScreenState state(openingOf(threeLines()), {});
        Shown shown;
        ScreenDialogs dialogs = answering(shown);
        // The dialog closes the screen while asking and still answers yes. The flow must then stop
        // with one dialog shown and no gems taken.
        dialogs.guide = [&](GuideDialog dialog) -> QCoro::Task<bool> {
            shown.guide.push_back(dialog);
            state.close();
            co_return true;
        };
        state.setDialogs(std::move(dialogs));
        const QCoro::Task<> hint = showHint(&state);
        QTRY_VERIFY(hint.isReady());
        QCOMPARE(shown.guide.size(), std::size_t(1));
        QCOMPARE(GemKeeper::gems.value(), qint64(20));
    }

    void theGuideDialog_data()
    {
        QTest::addColumn<qint64>("gems");
        QTest::addColumn<bool>("seenBefore");
        QTest::addColumn<bool>("unwritable");
        QTest::addColumn<bool>("shows");
        // The guide shows only with enough gems and when not seen before. A flag that cannot be
        // written does not stop it.
        QTest::newRow("20 gems, first time") << qint64(20) << false << false << true;
        QTest::newRow("14 gems") << qint64(14) << false << false << false;
        QTest::newRow("seen before") << qint64(20) << true << false << false;
        QTest::newRow("the flag cannot be written") << qint64(20) << false << true << true;
    }

    void theGuideDialog()
    {
        QFETCH(qint64, gems);
        QFETCH(bool, seenBefore);
        QFETCH(bool, unwritable);
        QFETCH(bool, shows);
        Store store;
        if (seenBefore)
            QVERIFY(keeper_test::settled(OnboardingKeeper::markVorHintGuideSeen()));
        if (unwritable) {
            store.openUnwritable();
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^La guía de Vor no se pudo guardar")));
        }
        GemKeeper::gems.set(gems);
        ChallengeScreenState state(openingOf(helloChallenge()), {});
        Shown shown;
        // Records whether the seen flag was already stored when the dialog appeared.
        bool recordedBeforeShowing = false;
        ScreenDialogs dialogs = answering(shown);
        dialogs.guide = [&](GuideDialog dialog) -> QCoro::Task<bool> {
            shown.guide.push_back(dialog);
            recordedBeforeShowing = co_await OnboardingKeeper::hasSeenVorHintGuide();
            co_return false;
        };
        state.setDialogs(std::move(dialogs));
        const QCoro::Task<> guide = maybeShowHintGuide(&state);
        QTRY_VERIFY(guide.isReady());
        QCOMPARE(shown.guide.size(), shows ? std::size_t(1) : std::size_t(0));
        QCOMPARE(state.guidance().guidePulse(), shows);
        if (shows) {
            QCOMPARE(shown.guide.front().title, QStringLiteral("¡Ya tienes gemas!"));
            QVERIFY(!shown.guide.front().asks);
            // The flag must be stored before showing, except in the row where storage fails.
            QVERIFY(recordedBeforeShowing || unwritable);
            QCOMPARE(state.guidance().heartbeat(), Guidance::Loop::running);
        }
        const bool recorded = keeper_test::settle(OnboardingKeeper::hasSeenVorHintGuide()).value.value_or(false);
        // Read back after the flow, the flag is expected set whenever the dialog showed, the
        // unwritable row included, or when it was seen before.
        QCOMPARE(recorded, shows || seenBefore);
    }

    void finishingTheTutorialClosesEvenWhenTheFlagFails_data()
    {
        QTest::addColumn<bool>("unwritable");
        QTest::newRow("written") << false;
        QTest::newRow("not written") << true;
    }

    void finishingTheTutorialClosesEvenWhenTheFlagFails()
    {
        QFETCH(bool, unwritable);
        Store store;
        if (unwritable) {
            store.openUnwritable();
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^El nivel 0 no se pudo guardar")));
        }
        // No challenge is needed: only the level-zero flag matters for finishing the tutorial.
        ChallengeOpening opening = openingOf(nullptr);
        opening.isLevelZero = true;
        ChallengeScreenState state(opening, {});
        int closed = 0;
        const QCoro::Task<> finishing = finishTutorial(&state, [&closed] { ++closed; });
        QTRY_VERIFY(finishing.isReady());
        QCOMPARE(closed, 1);
        // After the screen closes, a second finish must not call the close callback again, so the
        // count stays at 1.
        state.close();
        const QCoro::Task<> late = finishTutorial(&state, [&closed] { ++closed; });
        QTRY_VERIFY(late.isReady());
        QCOMPARE(closed, 1);
    }
};

QTEST_MAIN(TestGuidance)
#include "test_guidance.moc"
