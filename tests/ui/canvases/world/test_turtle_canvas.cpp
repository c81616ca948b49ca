/*
 * Tests the turtle world's input handling and icon loading. turtleKeyNameFor turns a key event
 * into a Spanish key name, or none for keys that pass through. HeldKeys writes presses and
 * releases into an InputState and matches a release to its press by scan code. TurtleCanvas lets
 * go of all keys when it loses the focus and turns pointer positions into world coordinates. It
 * also loads its icons on the thread pool without leaving work behind after it is destroyed.
 */
#include "ui/canvases/world/turtle_canvas.h"
#include "ui/canvases/world/turtle_keys.h"
#include "paint/world/turtle_icons.h"

#include <QFutureWatcher>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QThreadPool>
#include <QVBoxLayout>

using namespace zemarill;

namespace {

// A key event as the platform sends it, with the physical key's scan code.
QKeyEvent key(QEvent::Type type, int logical, const QString &text, quint32 scanCode, bool repeat = false,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Native virtual key and native modifiers are left at 0; only the scan code matters to the
    // tests.
    return QKeyEvent(type, logical, modifiers, scanCode, 0, 0, text, repeat);
}

QStringList sorted(const QSet<QString> &names)
{
    // A QSet has no fixed order, so the names are sorted before comparing.
    QStringList list(names.begin(), names.end());
    list.sort();
    return list;
}

} // namespace

class TestTurtleCanvas : public QObject {
    Q_OBJECT

private slots:
    void keyNames_data()
    {
        QTest::addColumn<int>("logical");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name"); // empty: the key passes through
        QTest::newRow("up") << int(Qt::Key_Up) << "" << "arriba";
        QTest::newRow("down") << int(Qt::Key_Down) << "" << "abajo";
        QTest::newRow("left") << int(Qt::Key_Left) << "" << "izquierda";
        QTest::newRow("right") << int(Qt::Key_Right) << "" << "derecha";
        QTest::newRow("space") << int(Qt::Key_Space) << " " << "espacio";
        // The main Return key and the keypad Enter key share the name "enter".
        QTest::newRow("enter") << int(Qt::Key_Return) << "\r" << "enter";
        QTest::newRow("keypad enter") << int(Qt::Key_Enter) << "\r" << "enter";
        QTest::newRow("escape") << int(Qt::Key_Escape) << "\x1b" << "escape";
        // The name comes from the typed text, lowercased, so "A" gives "a".
        QTest::newRow("a capital letter is lower case") << int(Qt::Key_A) << "A" << "a";
        QTest::newRow("a symbol") << int(Qt::Key_Exclam) << "!" << "!";
        QTest::newRow("shift alone types nothing") << int(Qt::Key_Shift) << "" << "";
        // A key that types a control character such as tab gets no name, like Shift that types
        // nothing.
        QTest::newRow("tab types a control") << int(Qt::Key_Tab) << "\t" << "";
    }
    void keyNames()
    {
        QFETCH(int, logical);
        QFETCH(QString, text);
        QFETCH(QString, name);
        // Scan code 0: naming depends only on the logical key and its text here.
        const std::optional<QString> found = turtleKeyNameFor(key(QEvent::KeyPress, logical, text, 0));
        QCOMPARE(found.value_or(QString()), name);
    }

    void heldKeysRemoveTheNameTheyWerePressedWith()
    {
        InputState input;
        HeldKeys keys(input);
        // Shift+1 types "!"; Shift goes up first, so the 1 key comes up typing "1".
        QVERIFY(!keys.press(key(QEvent::KeyPress, Qt::Key_Shift, {}, 50)));
        QVERIFY(keys.press(key(QEvent::KeyPress, Qt::Key_Exclam, u"!"_qs, 10, false, Qt::ShiftModifier)));
        QVERIFY(!keys.release(key(QEvent::KeyRelease, Qt::Key_Shift, {}, 50)));
        // The auto-repeated press still reports true but adds no second name.
        QVERIFY(keys.press(key(QEvent::KeyPress, Qt::Key_Exclam, u"!"_qs, 10, true, Qt::ShiftModifier)));
        // This release types "1", yet it removes "!", the name stored for scan code 10 at the
        // press.
        QVERIFY(keys.release(key(QEvent::KeyRelease, Qt::Key_1, u"1"_qs, 10)));
        QCOMPARE(sorted(input.pressedKeys), QStringList());
        // The just-pressed set keeps "!" after the release, until it is read.
        QCOMPARE(sorted(input.justPressedKeys), QStringList{u"!"_qs});

        // Right arrow: held while down, then only newly pressed until read.
        keys.press(key(QEvent::KeyPress, Qt::Key_Right, {}, 114));
        QVERIFY(input.isKeyPressed(u"derecha"_qs));
        keys.release(key(QEvent::KeyRelease, Qt::Key_Right, {}, 114));
        QVERIFY(!input.isKeyPressed(u"derecha"_qs));
        // takeKeyJustPressed consumes the name: true the first time, false after.
        QVERIFY(input.takeKeyJustPressed(u"derecha"_qs));
        QVERIFY(!input.takeKeyJustPressed(u"derecha"_qs));
    }

    void losingTheFocusLetsGoOfEveryKey()
    {
        auto input = std::make_shared<InputState>();
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        // The layout gives the canvas and the line edit to the window, which deletes them.
        auto *canvas = new TurtleCanvas(std::make_shared<TurtleList>(), std::make_shared<PatchGridList>(), input);
        auto *other = new QLineEdit;
        column->addWidget(canvas, 1);
        column->addWidget(other);
        window.resize(320, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTRY_VERIFY(canvas->hasFocus());
        QTest::keyPress(canvas, Qt::Key_Up);
        // With no modifier the simulated W types "w", which becomes its name.
        QTest::keyPress(canvas, Qt::Key_W, Qt::NoModifier);
        QCOMPARE(sorted(input->pressedKeys), (QStringList{u"arriba"_qs, u"w"_qs}));
        other->setFocus();
        QTRY_VERIFY(!canvas->hasFocus());
        // Focus loss empties the held keys but keeps what was newly pressed, so a press still
        // counts once.
        QCOMPARE(sorted(input->pressedKeys), QStringList());
        QCOMPARE(sorted(input->justPressedKeys), (QStringList{u"arriba"_qs, u"w"_qs}));
    }

    // 400 x 200: scale 0.625, the world's origin at (200, 100).
    void pointerEventsBecomeWorldCoordinates()
    {
        auto input = std::make_shared<InputState>();
        TurtleCanvas canvas(std::make_shared<TurtleList>(), std::make_shared<PatchGridList>(), input);
        canvas.resize(400, 200);
        canvas.show();
        QVERIFY(QTest::qWaitForWindowExposed(&canvas));
        QTest::mousePress(&canvas, Qt::LeftButton, {}, QPoint(200, 100));
        QCOMPARE(input->mouseX, 0.0);
        QCOMPARE(input->mouseY, 0.0);
        QVERIFY(input->mouseDown);
        // The press itself counts as a click, read once; moving with the button down adds none.
        QVERIFY(input->takeMouseClicked());
        // (300, 50) is 100 px right of and 50 px above the origin. 100 / 0.625 = 160, and with y
        // growing upward, 50 / 0.625 = 80.
        QTest::mouseMove(&canvas, QPoint(300, 50));
        QCOMPARE(input->mouseX, 160.0);
        QCOMPARE(input->mouseY, 80.0);
        QVERIFY(input->mouseDown);
        QVERIFY(!input->takeMouseClicked());
        // (100, 200) is 100 px left of and below the origin, so x = y = -160. The release also
        // clears mouseDown.
        QTest::mouseRelease(&canvas, Qt::LeftButton, {}, QPoint(100, 200));
        QCOMPARE(input->mouseX, -160.0);
        QCOMPARE(input->mouseY, -160.0);
        QVERIFY(!input->mouseDown);
    }

    void aCanvasWithoutSizeIgnoresThePointer()
    {
        auto input = std::make_shared<InputState>();
        TurtleCanvas canvas(std::make_shared<TurtleList>(), std::make_shared<PatchGridList>(), input);
        // The minimum size is cleared first so that resize(0, 0) really leaves the canvas with no
        // size.
        canvas.setMinimumSize(0, 0);
        canvas.resize(0, 0);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(0, 0), QPointF(0, 0), Qt::LeftButton, Qt::LeftButton, {});
        // The press is sent directly, with the canvas never shown.
        QApplication::sendEvent(&canvas, &press);
        QVERIFY(!input->mouseDown);
        QVERIFY(!input->mouseClicked);
    }

    // The icons are read on the pool's threads: a canvas closed while they are on their way, as
    // when a learner leaves a challenge at once, must leave nothing that arrives after it.
    void iconsArriveAndOutliveNoCanvas()
    {
        // Builds a canvas on its own data and shows it, which starts its icon loads.
        const auto canvasShown = [] {
            auto canvas = std::make_unique<TurtleCanvas>(std::make_shared<TurtleList>(),
                                                         std::make_shared<PatchGridList>(),
                                                         std::make_shared<InputState>());
            canvas->show();
            return canvas;
        };
        // Each icon is awaited by a watcher that the canvas owns and lets go once it arrived.
        const std::unique_ptr<TurtleCanvas> kept = canvasShown();
        // Right after show there is one watcher per turtle canvas image.
        QCOMPARE(kept->findChildren<QFutureWatcherBase *>().size(), qsizetype(turtleCanvasImages().size()));
        QTRY_VERIFY(!kept->iconsLoading());
        // Each watcher is removed once its icon has arrived, so none remain.
        QTRY_COMPARE(kept->findChildren<QFutureWatcherBase *>().size(), qsizetype(0));
        // A smoke test of canvases closed at once: nothing of theirs may arrive after them.
        for (int i = 0; i < 50; ++i)
            canvasShown().reset();
        // Waits for every pool task, then delivers queued events, so anything sent to a destroyed
        // canvas would reach it inside the test.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }
};

QTEST_MAIN(TestTurtleCanvas)
#include "test_turtle_canvas.moc"
