#include "ui/kit/animations.h"
#include "ui/kit/dialog_overlay.h"
#include "ui/kit/page_stack.h"
#include "ui/kit/window_root.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace zemarill;

namespace {

// A page with a button at its top left, outside where a dialog's card stands, and a label.
struct ButtonPage {
    Page *page;
    QPushButton *button;
    QLabel *label;

    explicit ButtonPage(const QString &name) : page(new Page)
    {
        page->setObjectName(name);
        auto *column = new QVBoxLayout(page);
        button = new QPushButton(QStringLiteral("Volver"), page);
        button->setObjectName(name + QStringLiteral("Button"));
        column->addWidget(button, 0, Qt::AlignLeft | Qt::AlignTop);
        label = new QLabel(QStringLiteral("Un texto de la página"), page);
        column->addWidget(label);
        column->addStretch(1);
    }
};

struct Window {
    WindowRoot root;

    Window()
    {
        root.resize(900, 700);
        root.show();
        QApplication::setActiveWindow(&root);
        QVERIFY(QTest::qWaitForWindowExposed(&root));
    }

    ButtonPage push(const QString &name)
    {
        ButtonPage shown(name);
        root.pages().push(std::unique_ptr<Page>(shown.page));
        return shown;
    }

    DialogOverlay &dialog(const QWidget *opener)
    {
        return root.open(std::make_unique<DialogOverlay>(QStringLiteral("Vor responde"),
                                                         DialogOverlay::textBody(QStringLiteral("Una pista.")),
                                                         std::vector<DialogAction>{{QStringLiteral("Entendido"),
                                                                                    QStringLiteral("understood"), 1}}),
                         opener);
    }
};

// Presses the widget as assistive technology does, through its accessible press action.
void accessiblePress(QWidget *widget)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(accessible && accessible->actionInterface());
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

// What assistive technology is offered under the widget: the objects of its accessible children.
QList<QObject *> offered(QWidget *widget)
{
    QList<QObject *> objects;
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    for (int i = 0; i < accessible->childCount(); ++i)
        objects.append(accessible->child(i)->object());
    return objects;
}

void waitPastDoubleClick()
{
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 20);
}

} // namespace

class TestCoveredInput : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        Animations::setEnabled(false);
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(150);
    }

    void aCoveredPageTakesNoInputAndIsNotOffered()
    {
        Window window;
        const ButtonPage home = window.push(QStringLiteral("home"));
        const ButtonPage level = window.push(QStringLiteral("level"));
        QSignalSpy homePressed(home.button, &QPushButton::clicked);

        accessiblePress(home.button);
        QTest::keyClick(home.button, Qt::Key_Space);
        QTest::qWait(150); // an accessible press clicks after its animation
        QCOMPARE(homePressed.count(), 0);
        QVERIFY(QAccessible::queryAccessibleInterface(home.button)->state().disabled);
        QCOMPARE(offered(&window.root.pages()), QList<QObject *>{level.page});

        // On top again, it answers every way.
        QVERIFY(window.root.pages().pop());
        accessiblePress(home.button);
        QTRY_COMPARE(homePressed.count(), 1);
        QCOMPARE(offered(&window.root.pages()), QList<QObject *>{home.page});
    }

    void underAModalOverlayNothingTakesInputYetItLooksTheSame()
    {
        Window window;
        const ButtonPage level = window.push(QStringLiteral("level"));
        QSignalSpy backPressed(level.button, &QPushButton::clicked);
        // Its texts keep their colours (the platform's style may draw a frame a shade lighter).
        const QImage before = level.label->grab().toImage();

        DialogOverlay &dialog = window.dialog(level.button);
        accessiblePress(level.button);
        QTest::qWait(150);
        QCOMPARE(backPressed.count(), 0);
        QVERIFY(window.root.pages().contains(level.page));
        QCOMPARE(offered(&window.root), QList<QObject *>{&dialog});
        QCOMPARE(level.label->grab().toImage(), before); // seen under the scrim as it was

        QTest::mouseClick(dialog.actionButton(1), Qt::LeftButton);
        QTRY_VERIFY(!window.root.topOverlay());
        QVERIFY(!offered(&window.root).contains(&dialog));
        accessiblePress(level.button);
        QTRY_COMPARE(backPressed.count(), 1);
    }

    void anOverlayClosesWithItsPage()
    {
        Window window;
        window.push(QStringLiteral("home"));
        const ButtonPage level = window.push(QStringLiteral("level"));
        QPointer<DialogOverlay> dialog(&window.dialog(level.button));
        bool answered = false;
        std::optional<int> answer;
        QObject context;
        dialog->onAnswer<int>(context, [&](std::optional<int> value) {
            answered = true;
            answer = value;
        });

        // However the page goes (here by a flow of its own), its dialog goes with it.
        window.root.pages().close(level.page);
        QTRY_VERIFY(answered);
        QCOMPARE(answer, std::nullopt);
        QTRY_VERIFY(!dialog);
        QVERIFY(!window.root.topOverlay());
        QVERIFY(window.root.pages().isEnabled());
    }

    void anOverlayOfACoveredPageWaitsUntilItsPageIsOnTop()
    {
        Window window;
        const ButtonPage home = window.push(QStringLiteral("home"));
        const ButtonPage level = window.push(QStringLiteral("level"));
        // A flow of the covered home asks something, say once a download answered.
        DialogOverlay &dialog = window.dialog(home.button);
        QVERIFY(dialog.isHidden());
        QVERIFY(level.page->isEnabled()); // the top page goes on taking input
        QCOMPARE(window.root.topOverlay(), nullptr);

        QVERIFY(window.root.pages().pop());
        QTRY_VERIFY(dialog.isVisible());
        QCOMPARE(window.root.topOverlay(), &dialog);
        QVERIFY(!window.root.pages().isEnabled());
        QCOMPARE(QApplication::focusWidget(), dialog.actionButton(1));
    }

    // Where the pointer goes down and comes up, and whether that dismisses the dialog.
    void theScrimDismissesOnAPressAndReleaseOnIt_data()
    {
        QTest::addColumn<bool>("pressOnScrim");
        QTest::addColumn<bool>("releaseOnScrim");
        QTest::addColumn<bool>("dismissed");
        QTest::newRow("press and release on the scrim") << true << true << true;
        QTest::newRow("pressed on the card, released on the scrim") << false << true << false;
        QTest::newRow("pressed on the scrim, released on the card") << true << false << false;
    }
    void theScrimDismissesOnAPressAndReleaseOnIt()
    {
        QFETCH(bool, pressOnScrim);
        QFETCH(bool, releaseOnScrim);
        QFETCH(bool, dismissed);
        Window window;
        const ButtonPage level = window.push(QStringLiteral("level"));
        QPointer<DialogOverlay> dialog(&window.dialog(level.button));
        waitPastDoubleClick();
        const QPoint scrim(5, 5);
        const QPoint card = dialog->cardRect().topLeft() + QPoint(12, 12);
        QWindow *native = window.root.windowHandle();
        QTest::mousePress(native, Qt::LeftButton, {}, pressOnScrim ? scrim : card);
        QTest::mouseRelease(native, Qt::LeftButton, {}, releaseOnScrim ? scrim : card);
        if (dismissed) {
            QTRY_VERIFY(!dialog || dialog->isAnswered());
            return;
        }
        QTest::qWait(20); // a dismissal would have come by now
        QVERIFY(dialog && !dialog->isAnswered());
    }

    // The first click of a double click opens the dialog; the second lands where the opener was,
    // now on the scrim, and must not take the dialog away.
    void aDoubleClickLeavesTheDialogItOpened()
    {
        Window window;
        const ButtonPage level = window.push(QStringLiteral("level"));
        QPointer<DialogOverlay> opened;
        QObject::connect(level.button, &QPushButton::clicked, [&] { opened = &window.dialog(level.button); });
        const QPoint where = level.button->mapTo(&window.root, level.button->rect().center());

        QTest::mouseDClick(window.root.windowHandle(), Qt::LeftButton, {}, where);
        QTest::qWait(50);
        QVERIFY(opened);
        QVERIFY(opened->cardRect().contains(where) == false);
        QVERIFY(!opened->isAnswered());

        // Later, a click on the scrim is the learner's answer.
        waitPastDoubleClick();
        QTest::mouseClick(window.root.windowHandle(), Qt::LeftButton, {}, where);
        QTRY_VERIFY(!opened);
    }
};

QTEST_MAIN(TestCoveredInput)
#include "test_covered_input.moc"
