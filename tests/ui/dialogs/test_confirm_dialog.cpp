/*
 * Tests the confirm dialog's default button: for a plain question Return confirms, for a
 * destructive one Return cancels. askAndKeep is started without being awaited and writes the
 * awaited answer into the test's optional when the dialog closes. The test polls for that answer
 * with QTRY.
 */
#include "ui/dialogs/confirm_dialog.h"

#include "ui/kit/animations.h"
#include "ui/kit/page_stack.h"
#include "ui/kit/window_root.h"

#include <QApplication>
#include <QCoroTask>
#include <QPushButton>
#include <QTest>

#include <optional>

using namespace zemarill;

namespace {

// The coroutine keeps a reference to answer, so the caller's optional must live until the dialog
// answers, as it does while the test waits for it.
QCoro::Task<> askAndKeep(const QWidget *where, Confirmation question, std::optional<bool> &answer)
{
    answer = co_await askToConfirm(where, std::move(question));
}

} // namespace

class TestConfirmDialog : public QObject {
    Q_OBJECT
private slots:
    // With animations off, dialogs open and close without waiting for transitions.
    void initTestCase() { Animations::setEnabled(false); }

    // Return presses the default button, which has the focus: the safe one when going on
    // destroys something.
    void returnPressesTheDefault_data()
    {
        QTest::addColumn<bool>("destructive");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<bool>("answer");
        QTest::newRow("a question") << false << "confirmButton" << true;
        QTest::newRow("a destruction") << true << "cancelButton" << false;
    }
    void returnPressesTheDefault()
    {
        QFETCH(bool, destructive);
        QFETCH(QString, focused);
        QFETCH(bool, answer);
        WindowRoot root;
        root.resize(800, 600);
        // A page is pushed so pages().top() gives a widget for the dialog to be asked from.
        root.pages().push(std::make_unique<Page>());
        root.show();
        QApplication::setActiveWindow(&root);
        QVERIFY(QTest::qWaitForWindowActive(&root));

        std::optional<bool> answered;
        askAndKeep(root.pages().top(),
                   {.title = QStringLiteral("⚠️ Eliminar cuenta"), .text = QStringLiteral("No se puede deshacer."),
                    .confirmText = QStringLiteral("Eliminar todo"), .destructive = destructive},
                   answered);
        QTRY_VERIFY(QApplication::focusWidget());
        // The focused button's object name shows which button is the default.
        QCOMPARE(QApplication::focusWidget()->objectName(), focused);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(answered.has_value());
        // A question's Return confirms (true); a destruction's Return cancels (false).
        QCOMPARE(*answered, answer);
    }
};

QTEST_MAIN(TestConfirmDialog)
#include "test_confirm_dialog.moc"
