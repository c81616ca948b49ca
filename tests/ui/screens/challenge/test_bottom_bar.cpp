/*
 * Checks the pure functions behind the challenge screen's bottom bar. bottomBar turns a BarState
 * into the ordered controls with their texts, tooltips and enabled flags. effectiveBoss picks the
 * boss that an opening runs with. describe flattens each bar to one line, so a data row states the
 * whole bar, order included.
 */
#include "ui/screens/challenge/challenge_opening.h"
#include "ui/screens/challenge/bottom_bar.h"

#include <QTest>

using namespace zemarill;

// Registers BarState with the meta-type system so it can be a QTest data column.
Q_DECLARE_METATYPE(zemarill::BarState)

namespace {

// The bar as one line: each control's name, its text or tooltip, and "-" when disabled.
QString describe(const std::vector<BarControl> &controls)
{
    QStringList parts;
    for (const BarControl &control : controls) {
        // chopped(6) drops the last six characters, the "Button" of names like "runButton"; a
        // control with no text is shown by its tooltip instead.
        QString part = control.objectName.chopped(6) + u':' + (control.text.isEmpty() ? control.tooltip : control.text);
        if (!control.enabled)
            part += u'-';
        parts.append(part);
    }
    return parts.join(u" | ");
}

} // namespace

class TestBottomBar : public QObject {
    Q_OBJECT
private slots:
    void bottomBarPerModeAndState_data()
    {
        QTest::addColumn<BarState>("state");
        QTest::addColumn<QString>("expected");
        // The idle free-mode bar: every control is enabled except sharing.
        const QString idleFree = "share:Compartir con la comunidad- | copy:Copiar código | experiment:Experimento | run:Ejecutar";
        // A default BarState has no blocks, so every control is disabled.
        QTest::newRow("free, empty") << BarState{} << "share:Compartir con la comunidad- | copy:Copiar código- | "
                                                     "experiment:Experimento- | run:Ejecutar-";
        QTest::newRow("free, with blocks") << BarState{.hasBlocks = true} << idleFree;
        // canShare only enables sharing; the rest matches idleFree.
        QTest::newRow("free, can share") << BarState{.hasBlocks = true, .canShare = true}
                                         << QString(idleFree).replace("comunidad-", "comunidad");
        // Running disables the experiment, adds a pause control before run and turns run into a
        // disabled "Ejecutando…".
        QTest::newRow("free, running") << BarState{.hasBlocks = true, .isRunning = true}
                                       << "share:Compartir con la comunidad- | copy:Copiar código | experiment:Experimento- | "
                                          "pause:Pausar | run:Ejecutando…-";
        // When paused, the pause control reads "Reanudar" and the two step controls appear before
        // run.
        QTest::newRow("free, paused") << BarState{.hasBlocks = true, .isRunning = true, .isPaused = true}
                                      << "share:Compartir con la comunidad- | copy:Copiar código | experiment:Experimento- | "
                                         "pause:Reanudar | stepLine:Avanzar una línea | stepChange:Avanzar al próximo cambio | "
                                         "run:Ejecutando…-";
        // While a step runs, pause and both step controls are disabled too.
        QTest::newRow("free, stepping") << BarState{.hasBlocks = true, .isRunning = true, .isPaused = true, .isStepping = true}
                                        << "share:Compartir con la comunidad- | copy:Copiar código | experiment:Experimento- | "
                                           "pause:Reanudar- | stepLine:Avanzar una línea- | "
                                           "stepChange:Avanzar al próximo cambio- | run:Ejecutando…-";
        // Challenge mode shows only the run control, enabled even with no blocks.
        QTest::newRow("challenge, empty: run enabled") << BarState{.hasChallenge = true} << "run:Ejecutar";
        QTest::newRow("challenge, running") << BarState{.hasChallenge = true, .hasBlocks = true, .isRunning = true}
                                            << "run:Ejecutando…-";
        // A solved challenge turns run into an enabled "Continuar".
        QTest::newRow("challenge, solved") << BarState{.hasChallenge = true, .hasBlocks = true, .solved = true}
                                           << "run:Continuar";
    }

    void bottomBarPerModeAndState()
    {
        QFETCH(BarState, state);
        QFETCH(QString, expected);
        QCOMPARE(describe(bottomBar(state)), expected);
    }

    // In the secret zone a challenge's own boss wins. Without one, the zone gets a default "Zona
    // secreta" boss with 90 seconds, even with no challenge. Outside the zone a challenge without
    // a boss gets none.
    void effectiveBoss()
    {
        // Kept non-const so that its boss can be set, then passed where a ChallengePtr is taken.
        auto bossed = std::make_shared<Challenge>();
        bossed->boss = BossInfo{QStringLiteral("Lobo"), QStringLiteral("🐺"), QStringLiteral("¡Rápido!"), 60};
        const auto plain = std::make_shared<const Challenge>();
        const auto opening = [](ChallengePtr challenge, bool secret) {
            ChallengeOpening made;
            made.challenge = std::move(challenge);
            made.isSecretZone = secret;
            return made;
        };
        QCOMPARE(zemarill::effectiveBoss(opening(bossed, true))->name, QStringLiteral("Lobo"));
        QCOMPARE(zemarill::effectiveBoss(opening(plain, true))->timeLimitSeconds, 90);
        QCOMPARE(zemarill::effectiveBoss(opening(plain, true))->name, QStringLiteral("Zona secreta"));
        QCOMPARE(zemarill::effectiveBoss(opening(nullptr, true))->name, QStringLiteral("Zona secreta"));
        QVERIFY(!zemarill::effectiveBoss(opening(plain, false)));
        QVERIFY(!zemarill::effectiveBoss(opening(nullptr, false)));
    }
};

QTEST_MAIN(TestBottomBar)
#include "test_bottom_bar.moc"
