#include "engine/values/run_context.h"
#include "engine/values/value_heap.h"

#include "support/value_builders.h"

#include <QtTest>

using namespace zemarill;
using namespace zemarill::testing;

namespace {

// A run of that budget, current for the scope as a program's is while it runs.
class CurrentRun {
public:
    explicit CurrentRun(qint64 budgetBytes) : m_run(budgetBytes), m_installed(&m_run) {}
    ValueHeap &heap() { return m_run.heap(); }

private:
    BudgetedRun m_run;
    const RunContext::Installed m_installed;
};

constexpr qint64 roomy = qint64{1} << 30;

} // namespace

class TestValueHeap : public QObject {
    Q_OBJECT
private slots:
    // Every kind counts what it takes, growth included, and gives it all back as it goes.
    void countsWhatValuesHoldAndGivesItBack()
    {
        CurrentRun run(roomy);
        ValueHeap &heap = run.heap();
        {
            Value text = S(u"hola");
            const qint64 oneText = heap.bytesHeld();
            QVERIFY(oneText > 0);
            QVERIFY(text.appendToSoleText(QString(1000, u'x')));
            QVERIFY(heap.bytesHeld() >= oneText + 2000);

            Value list = L({I(1)});
            const qint64 beforeGrowth = heap.bytesHeld();
            for (int i = 0; i < 1000; ++i)
                list.asList().append(I(i));
            QVERIFY(heap.bytesHeld() >= beforeGrowth + 1000 * qint64(sizeof(Value)));

            const Value dict = D();
            for (int i = 0; i < 1000; ++i)
                dict.asDict().set(I(i), T({text, list}));
            QCOMPARE(heap.containerCount(), qsizetype(1002));
        }
        QCOMPARE(heap.bytesHeld(), qint64(0));
        QCOMPARE(heap.containerCount(), qsizetype(0));
    }

    // A collection frees the containers that only hold each other, through lists, tuples and
    // dictionaries alike, and keeps every container reached from outside, whole.
    void collectsOnlyWhatNothingOutsideReaches()
    {
        CurrentRun run(roomy);
        ValueHeap &heap = run.heap();
        Value kept = L({I(1)});
        const qint64 keptBytes = [&] {
            const Value inner = L({kept, S(u"dentro")});
            kept.asList().append(inner);
            return heap.bytesHeld();
        }();
        {
            const Value itself = L();
            itself.asList().append(itself);
            const Value dict = D();
            const Value tuple = T({dict, L({I(2)})});
            dict.asDict().set(tuple, dict);
        }
        QCOMPARE(heap.containerCount(), qsizetype(6));
        heap.collectCycles();
        QCOMPARE(heap.containerCount(), qsizetype(2));
        QCOMPARE(heap.bytesHeld(), keptBytes);
        QCOMPARE(stringify(kept), QStringLiteral("[1, [[...], 'dentro']]"));
        kept.asList().items.pop_back(); // the last cycle, let go by hand
        kept = Value();
        QCOMPARE(heap.bytesHeld(), qint64(0));
    }

    // Values that outlive their heap stay whole, out of any run's budget; those that hold each
    // other are freed once let go (the leak check of the sanitizer build sees to it).
    void valuesOutliveTheirHeap()
    {
        Value survivor;
        {
            const CurrentRun run(roomy);
            survivor = L({S(u"texto")});
            survivor.asList().append(D({{S(u"lista"), survivor}}));
        }
        QCOMPARE(stringify(survivor), QStringLiteral("['texto', {'lista': [...]}]"));
        survivor.asList().append(I(3)); // within no run's budget any more
        QCOMPARE(survivor.asList().items.size(), std::size_t(3));
    }

    // Values made with no heap current are counted nowhere, nor asked for room.
    void withoutAHeapNothingIsCounted()
    {
        BudgetedRun run(64);
        const ValueHeap &heap = run.heap();
        const Value list = L({I(1), S(u"sin cuenta")});
        QCOMPARE(heap.bytesHeld(), qint64(0));
        ValueHeap::checkRoom(qint64{1} << 40);
        {
            const RunContext::Installed installed(&run);
            QCOMPARE(outcome([] { return L({I(1), I(2), I(3), I(4), I(5)}); }), QStringLiteral("out of memory"));
        }
        QCOMPARE(heap.bytesHeld(), qint64(0));
    }
};

QTEST_GUILESS_MAIN(TestValueHeap)
#include "test_value_heap.moc"
