#include "ui/kit/dialog_overlay.h"
#include "ui/kit/page_stack.h"
#include "ui/kit/window_root.h"

#include <QCoroTask>
#include <QPushButton>
#include <QTest>

#include <vector>

using namespace zemarill;

namespace {

// Counts the flows that waited for the completion and went on, each once.
QCoro::Task<> waitThenCount(Completion done, int &resumed)
{
    co_await done;
    ++resumed;
}

// A page that writes what it learns of the stack into a shared log.
class LoggingPage final : public Page {
public:
    LoggingPage(QString name, std::vector<QString> &log) : m_name(std::move(name)), m_log(log)
    {
        setObjectName(m_name);
    }

    // Waits for a dialog and then writes its answer, but only while the page is still shown.
    QCoro::Task<> askAndLog(WindowRoot &root)
    {
        const ShownToken shown(*this);
        auto &dialog = root.open(std::make_unique<DialogOverlay>(
            QStringLiteral("¿Seguro?"), nullptr, std::vector<DialogAction>{{QStringLiteral("Sí"), QStringLiteral("yes"), 1}}));
        const std::optional<int> answer = co_await dialog.answer<int>();
        if (!shown)
            co_return;
        m_log.push_back(m_name + QStringLiteral(" got ") + QString::number(answer.value_or(-1)));
    }

protected:
    void pageClosed() override { m_log.push_back(m_name + QStringLiteral(" closed")); }
    void pageShownAgain() override { m_log.push_back(m_name + QStringLiteral(" shown again")); }

private:
    QString m_name;
    std::vector<QString> &m_log;
};

} // namespace

class TestPageStack : public QObject {
    Q_OBJECT
private slots:
    void closingTellsThePageAndThePageUnderIt()
    {
        std::vector<QString> log;
        PageStack stack;
        stack.push(std::make_unique<LoggingPage>(QStringLiteral("home"), log));
        stack.push(std::make_unique<LoggingPage>(QStringLiteral("level"), log));
        QPointer<Page> level = stack.top();
        QVERIFY(level->isStillShown());

        QVERIFY(stack.pop());
        QVERIFY(!level->isStillShown());
        QCOMPARE(log, (std::vector<QString>{"level closed", "home shown again"}));
        QCOMPARE(stack.top()->objectName(), QStringLiteral("home"));
        QVERIFY(!stack.pop()); // the last page stays
        QTRY_VERIFY(!level);   // deleted once the event loop runs
    }

    void replaceAndRemoveAllBeneath()
    {
        std::vector<QString> log;
        PageStack stack;
        stack.push(std::make_unique<LoggingPage>(QStringLiteral("splash"), log));
        stack.push(std::make_unique<LoggingPage>(QStringLiteral("story"), log));
        stack.replace(std::make_unique<LoggingPage>(QStringLiteral("home"), log));
        QCOMPARE(log, (std::vector<QString>{"story closed"}));
        QCOMPARE(stack.depth(), 2);

        stack.push(std::make_unique<LoggingPage>(QStringLiteral("shop"), log));
        stack.removeAllBeneath(stack.top());
        QCOMPARE(log, (std::vector<QString>{"story closed", "home closed", "splash closed"}));
        QCOMPARE(stack.depth(), 1);
        QCOMPARE(stack.top()->objectName(), QStringLiteral("shop"));
        QVERIFY(stack.top()->isStillShown());
    }

    void aFlowThatEndsAfterItsPageClosedDoesNothing()
    {
        std::vector<QString> log;
        WindowRoot root;
        root.resize(800, 600);
        root.pages().push(std::make_unique<LoggingPage>(QStringLiteral("home"), log));
        root.pages().push(std::make_unique<LoggingPage>(QStringLiteral("level"), log));
        auto *level = static_cast<LoggingPage *>(root.pages().top());

        QCoro::Task<> flow = level->askAndLog(root);
        root.pages().pop();
        QPushButton *yes = root.findChild<QPushButton *>(QStringLiteral("yes"));
        QVERIFY(yes);
        QTest::mouseClick(yes, Qt::LeftButton);
        QCoro::waitFor(std::move(flow));
        QCOMPARE(log, (std::vector<QString>{"level closed", "home shown again"}));

        // The same flow on a page that stays gets its answer.
        auto *home = static_cast<LoggingPage *>(root.pages().top());
        QCoro::Task<> kept = home->askAndLog(root);
        QTest::mouseClick(root.topOverlay()->findChild<QPushButton *>(QStringLiteral("yes")), Qt::LeftButton);
        QCoro::waitFor(std::move(kept));
        QCOMPARE(log.back(), QStringLiteral("home got 1"));
    }

    // A flow that waits for a page to close goes on after the close, posted to the event loop, and
    // also when the page goes with its window without ever being closed.
    void closingResumesWhoeverWaits()
    {
        auto stack = std::make_unique<PageStack>();
        stack->push(std::make_unique<Page>());
        stack->push(std::make_unique<Page>());
        int resumed = 0;
        waitThenCount(stack->top()->closing(), resumed);
        waitThenCount(stack->top()->closing(), resumed);
        QVERIFY(stack->pop());
        QCOMPARE(resumed, 0); // never from inside the close
        QTRY_COMPARE(resumed, 2);

        const Completion bottomClosed = stack->top()->closing();
        waitThenCount(bottomClosed, resumed);
        stack.reset();
        QTRY_COMPARE(resumed, 3);
        waitThenCount(bottomClosed, resumed); // it has happened: at once
        QCOMPARE(resumed, 4);
    }
};

QTEST_MAIN(TestPageStack)
#include "test_page_stack.moc"
