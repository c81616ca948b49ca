#include "ui/kit/page_stack.h"
#include "ui/kit/window_root.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace zemarill;

namespace {

const QColor primary = QColor::fromRgba(0xFF306998);

// A shown page with two buttons, a one-line field and a many-line one, on a dark ground as the
// secret zone's screens have.
struct Window {
    WindowRoot root;
    QPushButton *first = nullptr;
    QPushButton *second = nullptr;
    QLineEdit *line = nullptr;
    QPlainTextEdit *lines = nullptr;
    int firstPresses = 0;
    int secondPresses = 0;

    Window()
    {
        root.resize(600, 400);
        auto page = std::make_unique<Page>();
        page->setStyleSheet(QStringLiteral("background: #141B2E;"));
        auto *column = new QVBoxLayout(page.get());
        column->setContentsMargins(40, 40, 40, 40);
        column->setSpacing(20);
        first = new QPushButton(QStringLiteral("Primero"), page.get());
        second = new QPushButton(QStringLiteral("Segundo"), page.get());
        line = new QLineEdit(page.get());
        lines = new QPlainTextEdit(page.get());
        for (QWidget *widget : std::initializer_list<QWidget *>{first, second, line, lines})
            column->addWidget(widget);
        QObject::connect(first, &QPushButton::clicked, [this] { ++firstPresses; });
        QObject::connect(second, &QPushButton::clicked, [this] { ++secondPresses; });
        root.pages().push(std::move(page));
        root.show();
        QApplication::setActiveWindow(&root);
        (void)QTest::qWaitForWindowExposed(&root);
    }

    QWidget *ring() const { return root.findChild<QWidget *>(QStringLiteral("focusRing")); }
    bool ringShown() const { return ring() && ring()->isVisible(); }
};

} // namespace

class TestKeyboardFocus : public QObject {
    Q_OBJECT
private slots:
    void returnEnterAndSpacePressTheFocusedButton_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("return") << int(Qt::Key_Return);
        QTest::newRow("enter") << int(Qt::Key_Enter);
        QTest::newRow("space") << int(Qt::Key_Space);
    }
    void returnEnterAndSpacePressTheFocusedButton()
    {
        QFETCH(int, key);
        Window window;
        window.second->setFocus(Qt::TabFocusReason);
        QTest::keyClick(window.second, Qt::Key(key));
        QCOMPARE(window.secondPresses, 1);
        QCOMPARE(window.firstPresses, 0);
        // A held key presses once.
        QTest::keyPress(window.second, Qt::Key(key));
        for (int i = 0; i < 3; ++i) {
            QKeyEvent repeat(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(window.second, &repeat);
        }
        QTest::keyRelease(window.second, Qt::Key(key));
        QCOMPARE(window.secondPresses, 2);
    }

    // A text field keeps Return: the many-line one as a new line, the one-line one as done.
    void aTextFieldKeepsReturn()
    {
        Window window;
        int done = 0;
        QObject::connect(window.line, &QLineEdit::returnPressed, [&done] { ++done; });
        window.line->setFocus(Qt::TabFocusReason);
        QTest::keyClick(window.line, Qt::Key_Return);
        QCOMPARE(done, 1);
        window.lines->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(window.lines, QStringLiteral("a"));
        QTest::keyClick(window.lines, Qt::Key_Return);
        QTest::keyClicks(window.lines, QStringLiteral("b"));
        QCOMPARE(window.lines->toPlainText(), QStringLiteral("a\nb"));
        QCOMPARE(window.firstPresses + window.secondPresses, 0);
    }

    // Working with the keys, the focused button shows a ring of the theme's primary colour, two
    // pixels wide and edged with white, that follows the focus; the pointer puts it away.
    void theKeysShowWhereTheFocusIs()
    {
        Window window;
        QTest::mouseClick(window.line, Qt::LeftButton); // the pointer was used last
        window.first->setFocus(Qt::OtherFocusReason);
        QVERIFY(!window.ringShown()); // no key pressed since: the screen looks as it did

        QTest::keyClick(window.first, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), window.second);
        QTRY_VERIFY(window.ringShown());
        const QRect around = window.second->geometry();
        QVERIFY(window.ring()->geometry().contains(around.adjusted(-2, -2, 2, 2)));
        const QImage shown = window.root.grab().toImage();
        const QPoint page = window.second->parentWidget()->mapTo(&window.root, QPoint());
        // Down the middle of the ring's left side, outside the button.
        int primaryPixels = 0;
        int whitePixels = 0;
        for (int x = around.left() - 8; x < around.left(); ++x) {
            const QColor pixel = shown.pixelColor(page + QPoint(x, around.center().y()));
            primaryPixels += pixel == primary;
            whitePixels += pixel == Qt::white;
        }
        QVERIFY2(primaryPixels >= 2, qPrintable(QString::number(primaryPixels)));
        QVERIFY(whitePixels >= 1);

        QTest::mouseClick(window.first, Qt::LeftButton);
        QVERIFY(!window.ringShown());
    }

    // Assistive technology presses a button as Return does.
    void theAccessiblePressIsAPress()
    {
        Window window;
        QAccessibleInterface *button = QAccessible::queryAccessibleInterface(window.first);
        QVERIFY(button && button->actionInterface());
        button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(window.firstPresses, 1);
    }
};

QTEST_MAIN(TestKeyboardFocus)
#include "test_keyboard_focus.moc"
