/*
 * Checks consoleHeader and compactConsoleHeight for each console state: the header's title, what
 * it shows on its right (turtle count with its tooltip, the stop or reset text, the toggle link)
 * and the console's compact height. A last test pins the width at which isWideArea turns true.
 */
#include "ui/screens/challenge/console/console_header.h"

#include <QTest>

using namespace zemarill;

// Without this, ConsoleState could not be a QTest data column and addColumn<ConsoleState> would
// not compile.
Q_DECLARE_METATYPE(zemarill::ConsoleState)

class TestConsoleHeader : public QObject {
    Q_OBJECT
private slots:
    void consoleHeaderAndHeights_data()
    {
        QTest::addColumn<ConsoleState>("state");
        QTest::addColumn<QString>("title");
        // The right column is everything the header shows on its right, in the order the test
        // joins it, with single spaces; an empty string means nothing shows there.
        QTest::addColumn<QString>("right");
        QTest::addColumn<int>("compact");
        QTest::newRow("code") << ConsoleState{} << "main.py" << "" << 120;
        QTest::newRow("code after a run") << ConsoleState{.terminalHasLines = true} << "main.py" << "ver salida" << 120;
        QTest::newRow("terminal") << ConsoleState{.terminalView = true, .terminalHasLines = true} << "terminal"
                                  << "ver código" << 180;
        QTest::newRow("data") << ConsoleState{.showData = true} << "datos" << "" << 260;
        QTest::newRow("one turtle") << ConsoleState{.showTurtle = true, .terminalHasLines = true, .turtleCount = 1}
                                    << "tortuga" << "Reiniciar tortuga" << 130;
        // With three turtles and a limit of 10000, the count and the tooltip both appear. Running
        // turns the button into its stop text, and the code and output link is gone.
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
        QStringList shown;
        // Each piece joins only when the header has it, so one header with nothing on the right
        // compares equal to "".
        if (!header.turtleCount.isEmpty())
            shown << header.turtleCount + QStringLiteral(" (") + header.turtleCountTooltip + u')';
        if (header.stopOrReset)
            shown << header.stopOrResetText;
        if (!header.toggleLink.isEmpty())
            shown << header.toggleLink;
        QCOMPARE(shown.join(u' '), right);
        QCOMPARE(compactConsoleHeight(state), compact);
    }

    // The boundary is exact: 759 is narrow and 760 is wide.
    void theAreaIsWideFrom760()
    {
        QVERIFY(!isWideArea(759));
        QVERIFY(isWideArea(760));
    }
};

QTEST_MAIN(TestConsoleHeader)
#include "test_console_header.moc"
