#include "support/build_data_services.h"
#include "paint/theme.h"
#include "ui/screens/challenge/run/terminal_lines.h"
#include "ui/screens/challenge/console/terminal_view.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <cmath>

using namespace zemarill;

namespace {

// A terminal shown on its own, over lines the test prints to.
struct Shown {
    TerminalLines lines;
    TerminalView view;

    explicit Shown(QSize size)
    {
        view.resize(size);
        view.show();
        view.setLines(&lines);
    }
    ~Shown() { view.setLines(nullptr); }

    void print(QStringView text)
    {
        lines.appendOutput(text);
        view.linesChanged();
    }

    QScrollBar &bar() const { return *view.verticalScrollBar(); }
    // Everything the view can scroll through, in pixels.
    int contentHeight() const { return bar().maximum() + bar().pageStep(); }

    // A turn of the mouse wheel over the text, as a learner scrolls.
    void wheel(int notches)
    {
        const QPoint at = view.viewport()->rect().center();
        QWheelEvent event(at, view.viewport()->mapToGlobal(at), {}, {0, 120 * notches}, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.viewport(), &event);
    }
};

constexpr int lineGap = 2;

} // namespace

class TestTerminalView : public QObject {
    Q_OBJECT

    const testing::BuildDataServices m_services;

private slots:
    void aLineTallerThanTheViewScrollsThroughByPixels()
    {
        Shown shown({300, 120});
        QString words;
        for (int i = 0; i < 400; ++i)
            words += QStringLiteral("palabra%1 ").arg(i);
        shown.print(QStringLiteral("antes\n") + words + u'\n');
        const int row = shown.view.rowHeight();
        QVERIFY(shown.contentHeight() > 10 * 120);
        QVERIFY(shown.view.isAnchored());
        QCOMPARE(shown.bar().value(), shown.bar().maximum());

        // Up by three rows a notch, through the middle of the long line.
        shown.wheel(1);
        QCOMPARE(shown.bar().value(), shown.bar().maximum() - 3 * row);
        QVERIFY(!shown.view.isAnchored());
        shown.wheel(10);
        const int middle = shown.bar().value();
        QVERIFY(middle > row && middle < shown.bar().maximum());
        // Printing more keeps the place read; back at the end, the view follows the newest line again.
        shown.print(u"después\n");
        QCOMPARE(shown.bar().value(), middle);
        for (int turn = 0; turn < 3; ++turn) // a page at most each
            shown.wheel(-10);
        QVERIFY(shown.view.isAnchored());
        shown.print(u"otra\n");
        QCOMPARE(shown.bar().value(), shown.bar().maximum());
    }

    void rowsFillTheMeasuredWidth_data()
    {
        QTest::addColumn<QString>("piece");
        QTest::addColumn<int>("count");
        QTest::newRow("emoji") << QStringLiteral("🐢") << 60;
        QTest::newRow("words") << QStringLiteral("ñandú ") << 40;
    }

    // Every row holds as many pieces as fit in the view's width, also after the width changes.
    void rowsFillTheMeasuredWidth()
    {
        QFETCH(QString, piece);
        QFETCH(int, count);
        Shown shown({300, 60});
        shown.print(piece.repeated(count) + u'\n');
        const QFontMetricsF metrics(monoStyle().font());
        const double advance = metrics.horizontalAdvance(piece.trimmed()) + metrics.horizontalAdvance(piece.mid(piece.trimmed().size()));
        for (const int width : {300, 170}) {
            shown.view.resize(width, 60);
            const int viewport = shown.view.viewport()->width();
            // A word's trailing space may hang past the edge.
            const int perRow = int((viewport + metrics.horizontalAdvance(piece.mid(piece.trimmed().size()))) / advance);
            const int rows = (count + perRow - 1) / perRow;
            QCOMPARE(shown.contentHeight(), std::max(60, rows * shown.view.rowHeight() + lineGap));
        }
    }
};

QTEST_MAIN(TestTerminalView)
#include "test_terminal_view.moc"
