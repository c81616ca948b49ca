/*
 * Checks planSweep, which counts the runs of a parameter sweep as values times repetitions and
 * returns either a SweepPlan or an error text. A value count of zero or less counts as one value,
 * a repetition count of zero or less gives no runs, and totals above 100000 give a message instead
 * of a plan. This includes totals whose product overflows 64 bits.
 */
#include "engine/sweep_plan.h"

#include <QTest>

#include <limits>

using namespace zemarill;

class TestParameterSweep : public QObject {
    Q_OBJECT
private slots:
    void planCountsItsRuns_data()
    {
        QTest::addColumn<qint64>("values");
        QTest::addColumn<qint64>("repetitions");
        QTest::addColumn<qint64>("total");
        QTest::newRow("5 x 3") << qint64(5) << qint64(3) << qint64(15);
        QTest::newRow("one value") << qint64(1) << qint64(4) << qint64(4);
        // Zero or negative value counts count as one value, so 0 × 4 gives 4.
        QTest::newRow("no value counts one") << qint64(0) << qint64(4) << qint64(4);
        QTest::newRow("negative values count one") << qint64(-3) << qint64(2) << qint64(2);
        QTest::newRow("no repetition") << qint64(5) << qint64(0) << qint64(0);
        QTest::newRow("negative repetitions") << qint64(5) << qint64(-1) << qint64(0);
        // 1000 × 100 = 100000 sits exactly at the limit and is still planned.
        QTest::newRow("exactly the most") << qint64(1000) << qint64(100) << qint64(100'000);
    }
    void planCountsItsRuns()
    {
        QFETCH(qint64, values);
        QFETCH(qint64, repetitions);
        QFETCH(qint64, total);
        // Only the value and repetition counts vary between rows; the bounds stay 0 and 10.
        const auto plan = planSweep(values, 0, 10, repetitions);
        QVERIFY(std::holds_alternative<SweepPlan>(plan));
        QCOMPARE(std::get<SweepPlan>(plan).total(), total);
    }

    void planRefusesTooManyRuns_data()
    {
        QTest::addColumn<qint64>("values");
        QTest::addColumn<qint64>("repetitions");
        QTest::addColumn<QString>("message");
        QTest::newRow("one run too many")
            << qint64(100'001) << qint64(1)
            << "El experimento tendría 100001 corridas, más que el máximo de 100000. Usa menos valores o menos repeticiones.";
        QTest::newRow("product over the most")
            << qint64(2) << qint64(50'001)
            << "El experimento tendría 100002 corridas, más que el máximo de 100000. Usa menos valores o menos repeticiones.";
        // max × 3 overflows qint64, so the message says "demasiadas" in place of a number.
        QTest::newRow("product past 64 bits")
            << std::numeric_limits<qint64>::max() << qint64(3)
            << "El experimento tendría demasiadas corridas, más que el máximo de 100000. Usa menos valores o menos repeticiones.";
    }
    void planRefusesTooManyRuns()
    {
        QFETCH(qint64, values);
        QFETCH(qint64, repetitions);
        QFETCH(QString, message);
        const auto plan = planSweep(values, 0, 1, repetitions);
        QVERIFY(std::holds_alternative<QString>(plan));
        QCOMPARE(std::get<QString>(plan), message);
    }
};

QTEST_GUILESS_MAIN(TestParameterSweep)
#include "test_parameter_sweep.moc"
