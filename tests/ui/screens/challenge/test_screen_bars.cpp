/*
 * Checks the pure functions that derive the challenge screen's bars from plain state structs.
 * bottomBar turns a BarState into controls, consoleHeader and compactConsoleHeight turn a
 * ConsoleState into header pieces and a height, isWideArea picks the layout by width, and
 * effectiveBoss picks the boss for a ChallengeOpening. Each data row pairs one state with its
 * expected output. describe flattens a whole bar into one string, so a single comparison covers
 * the order, texts and enabled flags of every control together.
 */
#include "ui/screens/challenge/challenge_opening.h"
#include "ui/screens/challenge/screen_bars.h"

#include <QTest>

using namespace zemarill;

// These declarations let QTest::addColumn and QFETCH carry the two state structs through data
// rows.
Q_DECLARE_METATYPE(zemarill::BarState)
Q_DECLARE_METATYPE(zemarill::ConsoleState)

namespace {

// The bar as one line: each control's name, its text or tooltip, and "-" when disabled.
QString describe(const std::vector<BarControl> &controls)
{
    QStringList parts;
    for (const BarControl &control : controls) {
        // chopped(6) drops the last six characters of the object name, so "shareButton" becomes
        // "share". The text is used, or the tooltip when the text is empty.
        QString part = control.objectName.chopped(6) + u':' + (control.text.isEmpty() ? control.tooltip : control.text);
        if (!control.enabled)
            part += u'-';
        parts.append(part);
    }
    // Two controls give, for example, "copy:Copiar código | run:Ejecutar".
    return parts.join(u" | ");
}

} // namespace

class TestScreenBars : public QObject {
    Q_OBJECT
private slots:
    void bottomBarPerModeAndState_data()
    {
        QTest::addColumn<BarState>("state");
        QTest::addColumn<QString>("expected");
        // The idle free-mode bar with blocks placed: every control enabled except share. Later
        // rows reuse it.
        const QString idleFree = "share:Compartir con la comunidad- | copy:Copiar código | experiment:Experimento | run:Ejecutar";
        // A default BarState has no blocks, so every free-mode control is disabled.
        QTest::newRow("free, empty") << BarState{} << "share:Compartir con la comunidad- | copy:Copiar código- | "
                                                     "experiment:Experimento- | run:Ejecutar-";
        QTest::newRow("free, with blocks") << BarState{.hasBlocks = true} << idleFree;
        // Removing only the dash after "comunidad" turns share on and leaves the rest as in
        // idleFree.
        QTest::newRow("free, can share") << BarState{.hasBlocks = true, .canShare = true}
                                         << QString(idleFree).replace("comunidad-", "comunidad");
        // Running adds a pause control before run, disables experiment, and shows run disabled
        // with its running text.
        QTest::newRow("free, running") << BarState{.hasBlocks = true, .isRunning = true}
                                       << "share:Compartir con la comunidad- | copy:Copiar código | experiment:Experimento- | "
                                          "pause:Pausar | run:Ejecutando…-";
        // Paused, the pause control reads "Reanudar" and the two step controls appear between it
        // and run.
        QTest::newRow("free, paused") << BarState{.hasBlocks = true, .isRunning = true, .isPaused = true}
                                      << "share:Compartir con la comunidad- | copy:Copiar código | experiment:Experimento- | "
                                         "pause:Reanudar | stepLine:Avanzar una línea | stepChange:Avanzar al próximo cambio | "
                                         "run:Ejecutando…-";
        // While a step is in progress, pause and both step controls are disabled as well.
        QTest::newRow("free, stepping") << BarState{.hasBlocks = true, .isRunning = true, .isPaused = true, .isStepping = true}
                                        << "share:Compartir con la comunidad- | copy:Copiar código | experiment:Experimento- | "
                                           "pause:Reanudar- | stepLine:Avanzar una línea- | "
                                           "stepChange:Avanzar al próximo cambio- | run:Ejecutando…-";
        // Challenge mode shows only the run control, and it is enabled even with no blocks.
        QTest::newRow("challenge, empty: run enabled") << BarState{.hasChallenge = true} << "run:Ejecutar";
        QTest::newRow("challenge, running") << BarState{.hasChallenge = true, .hasBlocks = true, .isRunning = true}
                                            << "run:Ejecutando…-";
        // Once solved, run turns into "Continuar".
        QTest::newRow("challenge, solved") << BarState{.hasChallenge = true, .hasBlocks = true, .solved = true}
                                           << "run:Continuar";
    }

    void bottomBarPerModeAndState()
    {
        QFETCH(BarState, state);
        QFETCH(QString, expected);
        QCOMPARE(describe(bottomBar(state)), expected);
    }

    void consoleHeaderAndHeights_data()
    {
        QTest::addColumn<ConsoleState>("state");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("right");
        QTest::addColumn<int>("compact");
        // The last column is the expected compactConsoleHeight for the state.
        QTest::newRow("code") << ConsoleState{} << "main.py" << "" << 120;
        // After a run has left lines, the code view offers a link to the output.
        QTest::newRow("code after a run") << ConsoleState{.terminalHasLines = true} << "main.py" << "ver salida" << 120;
        QTest::newRow("terminal") << ConsoleState{.terminalView = true, .terminalHasLines = true} << "terminal"
                                  << "ver código" << 180;
        QTest::newRow("data") << ConsoleState{.showData = true} << "datos" << "" << 260;
        QTest::newRow("one turtle") << ConsoleState{.showTurtle = true, .terminalHasLines = true, .turtleCount = 1}
                                    << "tortuga" << "Reiniciar tortuga" << 130;
        // With several turtles the header shows a count with its tooltip and, while running, a
        // stop action.
        QTest::newRow("many turtles, running")
            << ConsoleState{.showTurtle = true, .isRunning = true, .turtleCount = 3, .turtleLimit = 10000} << "tortuga"
            << "🐢×3 (Tortugas activas (máximo 10000)) Detener tortuga" << 130;
    }

    void consoleHeaderAndHeights()
    {
        QFETCH(ConsoleState, state);
        QFETCH(QString, title);
        QFETCH(QString, right);
        QFETCH(int, compact);
        const ConsoleHeader header = consoleHeader(state);
        QCOMPARE(header.title, title);
        // The right side is rebuilt in display order: count with tooltip in parentheses, stop or
        // reset text, then toggle link. Empty pieces are skipped, so a header with none of them
        // yields "".
        QStringList shown;
        if (!header.turtleCount.isEmpty())
            shown << header.turtleCount + QStringLiteral(" (") + header.turtleCountTooltip + u')';
        if (header.stopOrReset)
            shown << header.stopOrResetText;
        if (!header.toggleLink.isEmpty())
            shown << header.toggleLink;
        QCOMPARE(shown.join(u' '), right);
        QCOMPARE(compactConsoleHeight(state), compact);
    }

    void theAreaIsWideFrom760()
    {
        // The boundary: 759 is still narrow and 760 is the first wide width.
        QVERIFY(!isWideArea(759));
        QVERIFY(isWideArea(760));
    }

    void effectiveBoss()
    {
        auto bossed = std::make_shared<Challenge>();
        // The challenge's own boss wins over the secret-zone default.
        bossed->boss = BossInfo{QStringLiteral("Lobo"), QStringLiteral("🐺"), QStringLiteral("¡Rápido!"), 60};
        const auto plain = std::make_shared<const Challenge>();
        const auto opening = [](ChallengePtr challenge, bool secret) {
            ChallengeOpening made;
            made.challenge = std::move(challenge);
            made.isSecretZone = secret;
            return made;
        };
        QCOMPARE(zemarill::effectiveBoss(opening(bossed, true))->name, QStringLiteral("Lobo"));
        // A secret zone without a boss gets a default "Zona secreta" boss with 90 seconds.
        QCOMPARE(zemarill::effectiveBoss(opening(plain, true))->timeLimitSeconds, 90);
        QCOMPARE(zemarill::effectiveBoss(opening(plain, true))->name, QStringLiteral("Zona secreta"));
        // A null challenge in a secret zone still gets the default boss.
        QCOMPARE(zemarill::effectiveBoss(opening(nullptr, true))->name, QStringLiteral("Zona secreta"));
        // Outside a secret zone, a challenge without a boss yields no boss, and so does a null
        // challenge.
        QVERIFY(!zemarill::effectiveBoss(opening(plain, false)));
        QVERIFY(!zemarill::effectiveBoss(opening(nullptr, false)));
    }
};

QTEST_MAIN(TestScreenBars)
#include "test_screen_bars.moc"
