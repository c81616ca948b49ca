/*
 * Checks the overlay kit on a shown WindowRoot: dialogs, bottom sheets and popup menus opened with
 * root.open, the answers they hand back, where focus goes while overlays stack and after they
 * close, and how a sheet sizes itself and can be dragged away. Each test builds its own Window,
 * whose page field holds the focus first, so a test can check that focus comes back to it. Answer
 * records a reply only once the event loop has delivered it. initTestCase turns animations off and
 * shortens the double-click interval once, so geometry can be compared right after each step and a
 * scrim click only has to wait about 120 ms.
 */
#include "ui/kit/animations.h"
#include "ui/kit/bottom_sheet.h"
#include "ui/kit/dialog_overlay.h"
#include "ui/kit/page_stack.h"
#include "ui/kit/popup_menu.h"
#include "ui/kit/window_root.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleHints>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <optional>

using namespace zemarill;

namespace {

// The second string of each action is the button's object name, which the tests look up with
// findChild and compare with the focus widget. The number is the answer: 0 for "cancel", 1 for
// "accept". "Accept" is filled and carries true, and the tests treat it as the default: Enter
// answers 1 and focus lands on it when the dialog opens.
const std::vector<DialogAction> twoActions{
    {QStringLiteral("Cancelar"), QStringLiteral("cancel"), 0},
    {QStringLiteral("Aceptar"), QStringLiteral("accept"), 1, DialogAction::Style::filled, true},
};

// A shown window with one page holding a field that has the focus.
struct Window {
    // Holds the page stack and the overlays. Its 1000x700 size is what the sheet tests compute
    // their heights from.
    WindowRoot root;
    QLineEdit *field = nullptr;

    // The order matters: push the page, show the root, activate it, then focus the field.
    // QApplication::focusWidget() only reports the field once the window is shown and active.
    Window()
    {
        root.resize(1000, 700);
        auto page = std::make_unique<Page>();
        // The field is parented to the page, so it belongs to the page once the page is moved into
        // the stack.
        field = new QLineEdit(page.get());
        field->setObjectName(QStringLiteral("pageField"));
        root.pages().push(std::move(page));
        root.show();
        QApplication::setActiveWindow(&root);
        field->setFocus();
    }

    // Opens a two-button dialog and returns it by reference; the root keeps ownership. With
    // dismissible false, Escape and scrim presses leave the dialog open, but its buttons still
    // answer.
    DialogOverlay &dialog(bool dismissible = true)
    {
        auto &shown = root.open(std::make_unique<DialogOverlay>(
            QStringLiteral("Título"), DialogOverlay::textBody(QStringLiteral("Texto")), twoActions));
        shown.setDismissible(dismissible);
        return shown;
    }
};

// The answer of an overlay once the event loop delivered it.
template <class T>
struct Answer {
    // Tells "not answered yet" apart from "answered with nothing": Escape, the scrim and a drag
    // set arrived while value stays empty.
    bool arrived = false;
    std::optional<T> value;

    // The context handed to onAnswer is a member, so it lives exactly as long as the Answer whose
    // `this` the callback captures.
    QObject context;

    explicit Answer(Overlay &overlay)
    {
        overlay.onAnswer<T>(context, [this](std::optional<T> answer) {
            arrived = true;
            value = answer;
        });
    }
};

// A click the learner makes on an overlay once it has been open for a while: not the second
// click of the double click that opened it.
void clickAfterTheDoubleClickInterval(QWidget &overlay, QPoint at)
{
    // With the 100 ms interval set in initTestCase, this waits 120 ms. The click then cannot pair
    // with an earlier click into a double click.
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 20);
    QTest::mouseClick(&overlay, Qt::LeftButton, {}, at);
}

} // namespace

class TestOverlays : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Overlays appear and leave without transitions, so rects and focus can be compared right
        // after each step.
        Animations::setEnabled(false);
        // Keeps each wait in clickAfterTheDoubleClickInterval short (100 + 20 ms).
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(100);
    }

    void dialogAnswers_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("dismissible");
        // Reads as answer.value.value_or(-1), so an empty answer from Escape or the scrim compares
        // as -1.
        QTest::addColumn<int>("expected"); // -1: no answer
        QTest::addColumn<bool>("stillOpen");
        QTest::newRow("button") << "accept" << true << 1 << false;
        QTest::newRow("other button") << "cancel" << true << 0 << false;
        QTest::newRow("enter presses the default") << "enter" << true << 1 << false;
        QTest::newRow("escape") << "escape" << true << -1 << false;
        QTest::newRow("scrim") << "scrim" << true << -1 << false;
        // A press inside the card, 12 px in from its corner, neither answers nor closes the
        // dialog.
        QTest::newRow("press on the card") << "card" << true << -1 << true;
        QTest::newRow("escape refused") << "escape" << false << -1 << true;
        QTest::newRow("scrim refused") << "scrim" << false << -1 << true;
        // Refusing to be dismissed blocks only Escape and the scrim; a button still answers and
        // closes the dialog.
        QTest::newRow("button of a refusing dialog") << "accept" << false << 1 << false;
    }

    void dialogAnswers()
    {
        QFETCH(QString, how);
        QFETCH(bool, dismissible);
        QFETCH(int, expected);
        QFETCH(bool, stillOpen);
        Window window;
        DialogOverlay &dialog = window.dialog(dismissible);
        // Becomes null once the overlay is deleted, which is how the test tells a closed dialog
        // from one that is only hidden.
        QPointer<Overlay> open(&dialog);
        Answer<int> answer(dialog);

        // The keys go to whichever widget has focus. Opening the dialog already moved focus inside
        // it, onto "accept".
        if (how == u"escape")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else if (how == u"enter")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        else if (how == u"scrim")
            clickAfterTheDoubleClickInterval(dialog, QPoint(5, 5));
        else if (how == u"card")
            QTest::mouseClick(&dialog, Qt::LeftButton, {}, dialog.cardRect().topLeft() + QPoint(12, 12));
        else
            QTest::mouseClick(dialog.findChild<QPushButton *>(how), Qt::LeftButton);

        // Rows that keep the dialog open wait briefly, then check that no answer was delivered and
        // the overlay is still there and visible.
        if (stillOpen) {
            QTest::qWait(20);
            QVERIFY(!answer.arrived);
            QVERIFY(open && open->isVisible());
            return;
        }
        // QTRY because the answer comes through the event loop, not from inside the click.
        QTRY_VERIFY(answer.arrived);
        QCOMPARE(answer.value.value_or(-1), expected);
        // After answering, the overlay is also deleted, not only hidden.
        QTRY_VERIFY(!open);
    }

    void stackedOverlaysKeepTheFocusInside()
    {
        Window window;
        QCOMPARE(QApplication::focusWidget(), window.field);
        DialogOverlay &dialog = window.dialog();
        // Focus went into the dialog, on its default button.
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("accept"));
        // Two Tabs go accept, cancel, accept: focus cycles through the dialog's buttons and never
        // reaches the page beneath.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("cancel"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("accept")); // round, never out

        // The sheet opens over the dialog. Its builder returns a fresh content widget with two
        // buttons named "first" and "second".
        auto &sheet = window.root.open(std::make_unique<BottomSheet>(QStringLiteral("Elige una opción"), [](BottomSheet &) {
            auto content = std::make_unique<QWidget>();
            auto *column = new QVBoxLayout(content.get());
            for (const char *name : {"first", "second"}) {
                auto *button = new QPushButton(QString::fromLatin1(name), content.get());
                button->setObjectName(QString::fromLatin1(name));
                column->addWidget(button);
            }
            return content;
        }));
        QCOMPARE(window.root.topOverlay(), &sheet);
        // The sheet takes focus on its first button; Backtab from there wraps round to the last
        // one.
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("first"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("second"));

        // A press on the sheet's scrim closes the sheet only; focus goes back into the dialog.
        clickAfterTheDoubleClickInterval(sheet, QPoint(5, 5));
        // Closing the sheet leaves the dialog on top, and focus returns to the dialog's default
        // button rather than to the page.
        QCOMPARE(window.root.topOverlay(), &dialog);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("accept"));
        // Escape on a dismissible dialog closes it, and focus goes back to the page field it was
        // taken from.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), window.field);
        QVERIFY(!window.root.topOverlay());
    }

    void sheetScrollsBeyondItsHeightAndRebuildsWhileOpen()
    {
        Window window;
        // Captured by reference, so a later rebuild() sees the new row count.
        int rows = 3;
        auto &sheet = window.root.open(std::make_unique<BottomSheet>(QString(), [&rows](BottomSheet &) {
            auto content = std::make_unique<QWidget>();
            auto *column = new QVBoxLayout(content.get());
            for (int i = 0; i < rows; ++i) {
                auto *row = new QLabel(QStringLiteral("fila %1").arg(i), content.get());
                row->setFixedHeight(48);
                column->addWidget(row);
            }
            return content;
        }));
        // Three rows of 48 px take 144 px, well under 300, so the card fits its content.
        const int shortHeight = sheet.cardRect().height();
        QVERIFY(shortHeight < 300);
        QCOMPARE(sheet.cardRect().bottom(), window.root.rect().bottom()); // it stands on the bottom edge

        // 40 rows of 48 px make 1920 px, more than the 700 px window. rebuild() runs the builder
        // again on the open sheet.
        rows = 40;
        sheet.rebuild();
        // Exactly 40 labels means the three from the first build are no longer children of the
        // sheet.
        QCOMPARE(sheet.findChildren<QLabel *>().size(), 40);
        // The card's height is capped at the tallest share of the window: 700 *
        // BottomSheet::tallest. The rest scrolls.
        QCOMPARE(sheet.cardRect().height(), int(700 * BottomSheet::tallest));
        QVERIFY(sheet.findChild<QScrollArea *>()->verticalScrollBar()->maximum() > 0);
    }

    // Drags by the grab bar, as the pointer does: each step of `step` px downward takes `stepMs`,
    // and the release comes `releaseMs` after the last step.
    void sheetDraggedDownCloses_data()
    {
        // The rows check that distance alone closes a drag past half the card, and that a fast
        // flick closes a short drag. A fast drag held still for 400 ms before release does not
        // close, so speed is judged at the release. An upward drag never closes.
        QTest::addColumn<double>("share"); // of the card's height
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("stepMs");
        QTest::addColumn<int>("releaseMs");
        QTest::addColumn<bool>("closes");
        QTest::newRow("a short slow drag rises back") << 0.4 << 10 << 100 << 100 << false;
        QTest::newRow("past half its height") << 0.6 << 10 << 100 << 100 << true;
        QTest::newRow("a short flick") << 0.2 << 40 << 20 << 20 << true;
        QTest::newRow("a fast drag held still before the release") << 0.2 << 40 << 20 << 400 << false;
        QTest::newRow("pulled upward") << -0.5 << -10 << 100 << 100 << false;
    }
    void sheetDraggedDownCloses()
    {
        QFETCH(double, share);
        QFETCH(int, step);
        QFETCH(int, stepMs);
        QFETCH(int, releaseMs);
        QFETCH(bool, closes);
        Window window;
        auto &sheet = window.root.open(std::make_unique<BottomSheet>(QStringLiteral("Elige una opción"), [](BottomSheet &) {
            auto content = std::make_unique<QWidget>();
            auto *column = new QVBoxLayout(content.get());
            for (int i = 0; i < 6; ++i) {
                auto *row = new QLabel(QStringLiteral("fila %1").arg(i), content.get());
                row->setFixedHeight(40);
                column->addWidget(row);
            }
            return content;
        }));
        // Becomes null once the sheet is deleted after closing.
        QPointer<Overlay> open(&sheet);
        Answer<int> answer(sheet);
        const QRect up = sheet.cardRect();
        QWidget *bar = sheet.findChild<QWidget *>(QStringLiteral("sheetGrabBar"));
        QVERIFY(bar);
        // The bar moves with the card: the pointer is placed by its position on the screen.
        const QPoint start = bar->mapToGlobal(bar->rect().center());
        const auto at = [&](int moved) { return bar->mapFromGlobal(start + QPoint(0, moved)); };
        // For example, a 300 px card with a share of 0.6 gives 180 px: eighteen 10 px steps.
        const int distance = int(share * up.height());
        QTest::mousePress(bar, Qt::LeftButton, {}, at(0));
        int moved = 0;
        // Stops once |moved| reaches |distance|, so the drag overshoots by less than one step. The
        // upward row counts down the same way.
        while (std::abs(moved) < std::abs(distance)) {
            moved += step;
            // Each move waits stepMs first, which sets the speed the sheet sees.
            QTest::mouseMove(bar, at(moved), stepMs);
            // The card follows the pointer down, never up.
            QCOMPARE(sheet.cardRect().top(), up.top() + std::max(0, moved));
        }
        // releaseMs sets how long the pointer rests before the release; 400 ms makes a fast drag
        // look stopped.
        QTest::mouseRelease(bar, Qt::LeftButton, {}, at(moved), releaseMs);
        // A drag that does not close puts the card back exactly where it was and sends no answer.
        if (!closes) {
            QTest::qWait(20);
            QVERIFY(!answer.arrived);
            QCOMPARE(sheet.cardRect(), up);
            return;
        }
        QTRY_VERIFY(answer.arrived);
        // A drag that closes answers with nothing, like Escape or the scrim.
        QCOMPARE(answer.value, std::nullopt);
        QTRY_VERIFY(!open);
    }

    void aSheetThatMustBeAnsweredIsNotDraggedAway()
    {
        Window window;
        auto &sheet = window.root.open(std::make_unique<BottomSheet>(QString(), [](BottomSheet &) {
            auto content = std::make_unique<QLabel>(QStringLiteral("fila"));
            content->setFixedHeight(200);
            return content;
        }));
        sheet.setDismissible(false);
        const QRect up = sheet.cardRect();
        QWidget *bar = sheet.findChild<QWidget *>(QStringLiteral("sheetGrabBar"));
        // Bar-local points are enough here, because the card is expected not to move.
        QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(20, 2));
        QTest::mouseMove(bar, QPoint(20, 200), 20);
        QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(20, 200), 20);
        QTest::qWait(20);
        QCOMPARE(sheet.cardRect(), up);
        QVERIFY(!sheet.isAnswered());
    }

    void aSheetOfFixedShareIsThatHighWhateverItHolds()
    {
        Window window;
        auto &sheet = window.root.open(std::make_unique<BottomSheet>(
            QString(), [](BottomSheet &) { return std::make_unique<QLabel>(QStringLiteral("una fila")); }));
        sheet.setFixedShare(0.6);
        // 0.6 of the 700 px window is 420 px, however short the content.
        QCOMPARE(sheet.cardRect().height(), 420);
        window.root.resize(1000, 500);
        // Lets the root's resize reach the sheet, which then gives 0.6 of 500 = 300 px.
        QApplication::processEvents();
        QCOMPARE(sheet.cardRect().height(), 300);
    }

    void menuTicksTheCurrentOptionAndAnswersTheChosenOne()
    {
        Window window;
        const QRect anchor(300, 200, 120, 24);
        // Index 1 is the current option ("verde"); the anchor is the rect the menu opens from.
        auto &menu = window.root.open(std::make_unique<PopupMenu>(
            QStringList{QStringLiteral("rojo"), QStringLiteral("verde"), QStringLiteral("azul")}, 1, anchor));
        Answer<int> answer(menu);
        // The anchor's bottom() is 200 + 24 - 1 = 223, so the card's top must be at 215 or lower,
        // allowing up to 8 px of overlap.
        QVERIFY(menu.cardRect().top() >= anchor.bottom() - 8); // below its anchor
        // Focus starts on the current option, whose object name carries its index and whose
        // accessible name is its text.
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("menuOption1"));
        QCOMPARE(QApplication::focusWidget()->accessibleName(), QStringLiteral("verde"));
        QTest::mouseClick(menu.findChild<QPushButton *>(QStringLiteral("menuOption2")), Qt::LeftButton);
        QTRY_VERIFY(answer.arrived);
        // The answer is the chosen option's index: "azul" is 2.
        QCOMPARE(answer.value.value_or(-1), 2);
    }
};

QTEST_MAIN(TestOverlays)
#include "test_overlays.moc"
