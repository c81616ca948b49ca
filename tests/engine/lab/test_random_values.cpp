/*
 * Tests the seeded random generator and the randint and gauss value helpers, checking
 * reproducibility, range bounds, distribution and refusal messages. It also checks Linspace
 * values, including exact rounding and spans wider than the largest double, and which seconds
 * values waitDurationFromSeconds converts or refuses with EngineError.
 */
#include "engine/run/linspace.h"
#include "engine/base/py_runtime_error.h"
#include "engine/lab/random_values.h"
#include "engine/run/wait_duration.h"

#include <QTest>

#include <cmath>
#include <functional>
#include <limits>
#include <set>

using namespace zemarill;
using namespace std::chrono_literals;

namespace {

// The qint64 extremes probe randint where b - a does not fit in a signed 64-bit value.
constexpr qint64 int64Min = std::numeric_limits<qint64>::min();
constexpr qint64 int64Max = std::numeric_limits<qint64>::max();

// Returns the PyRuntimeError message the call throws, or an empty string if it succeeds.
QString failure(const std::function<void()> &call)
{
    try {
        call();
    } catch (const PyRuntimeError &error) {
        return error.message();
    }
    return {};
}

} // namespace

class TestRandomValues : public QObject {
    Q_OBJECT
private slots:
    void aSeedRepeatsItsSequence()
    {
        RandomGenerator first = seededGenerator(Value::fromInt(3));
        RandomGenerator second = seededGenerator(Value::fromInt(3));
        for (int i = 0; i < 3; ++i) {
            const double a = randomUnit(first);
            QCOMPARE(a, randomUnit(second));
            QVERIFY(a >= 0 && a < 1);
        }
        // Negative seeds are accepted and repeat their sequence too.
        RandomGenerator negative = seededGenerator(Value::fromInt(-1));
        RandomGenerator negativeAgain = seededGenerator(Value::fromInt(-1));
        QCOMPARE(randomUnit(negative), randomUnit(negativeAgain));
        // A float seed is refused even when it is integral, like 3.0.
        QCOMPARE(failure([] { seededGenerator(Value::fromFloat(3)); }),
                 "TypeError: random_seed(x) necesita un número entero.");
    }

    void randintStaysWithinBothEnds_data()
    {
        QTest::addColumn<qint64>("a");
        QTest::addColumn<qint64>("b");
        QTest::newRow("one value") << qint64(5) << qint64(5);
        QTest::newRow("small") << qint64(-2) << qint64(2);
        QTest::newRow("top of the range") << int64Max - 1 << int64Max;
        QTest::newRow("bottom of the range") << int64Min << int64Min + 1;
        // The whole range has a width of 2^64 - 1, which needs unsigned arithmetic to compute.
        QTest::newRow("whole 64-bit range") << int64Min << int64Max;
    }
    void randintStaysWithinBothEnds()
    {
        QFETCH(qint64, a);
        QFETCH(qint64, b);
        RandomGenerator rng = seededGenerator(Value::fromInt(7));
        std::set<std::int64_t> seen;
        for (int i = 0; i < 200; ++i) {
            const Value v = randintValue(rng, Value::fromInt(a), Value::fromInt(b));
            QVERIFY(v.isInt());
            QVERIFY(v.asInt() >= a && v.asInt() <= b);
            seen.insert(v.asInt());
        }
        // The unsigned subtraction wraps correctly for every row: -2..2 gives 4, and
        // int64Min..int64Max gives 2^64 - 1.
        const std::uint64_t width = std::uint64_t(b) - std::uint64_t(a);
        // A range of width 4 must show all 5 values in 200 draws; a wide range must give 200
        // distinct values.
        QCOMPARE(seen.size(), std::size_t(width < 8 ? width + 1 : 200)); // every value of a narrow range drawn, a wide one varies
    }

    void randomArgumentRefusals()
    {
        RandomGenerator rng = seededGenerator(Value::fromInt(1));
        QCOMPARE(failure([&] { randintValue(rng, Value::fromInt(6), Value::fromInt(5)); }),
                 "ValueError: randint(a, b) necesita que b sea mayor o igual que a.");
        QCOMPARE(failure([&] { randintValue(rng, Value::fromInt(1), Value::fromFloat(5)); }),
                 "TypeError: randint(a, b) necesita dos números enteros.");
        // A bool is refused where an integer is needed.
        QCOMPARE(failure([&] { randintValue(rng, Value::fromBool(true), Value::fromInt(5)); }),
                 "TypeError: randint(a, b) necesita dos números enteros.");
        QCOMPARE(failure([&] { gaussValue(rng, Value::fromInt(1), Value::fromText("1")); }),
                 "TypeError: gauss(media, desvío) necesita dos números.");
    }

    void gaussCentresOnItsMean()
    {
        RandomGenerator rng = seededGenerator(Value::fromInt(11));
        double sum = 0;
        double squares = 0;
        // Over 20000 draws of gauss(10, 2), the mean must be within 0.1 of 10 and the deviation,
        // sqrt(E[x²] - mean²), within 0.1 of 2.
        const int n = 20000;
        for (int i = 0; i < n; ++i) {
            const Value v = gaussValue(rng, Value::fromInt(10), Value::fromFloat(2));
            QVERIFY(v.isFloat() && std::isfinite(v.asFloat()));
            sum += v.asFloat();
            squares += v.asFloat() * v.asFloat();
        }
        const double mean = sum / n;
        QVERIFY(std::abs(mean - 10) < 0.1);
        QVERIFY(std::abs(std::sqrt(squares / n - mean * mean) - 2) < 0.1);
        // A deviation of 0 returns the mean exactly.
        QCOMPARE(gaussValue(rng, Value::fromInt(4), Value::fromInt(0)).asFloat(), 4.0);
    }

    void linspaceComputesEachValue_data()
    {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<double>("lowest");
        QTest::addColumn<double>("highest");
        QTest::addColumn<QList<double>>("values");
        QTest::newRow("five values") << qint64(5) << 0.0 << 10.0 << QList<double>{0, 2.5, 5, 7.5, 10};
        QTest::newRow("one value") << qint64(1) << 3.0 << 10.0 << QList<double>{3};
        // A count of zero or below still yields a single value, the lowest.
        QTest::newRow("no value") << qint64(0) << 3.0 << 10.0 << QList<double>{3};
        QTest::newRow("negative count") << qint64(-4) << 3.0 << 10.0 << QList<double>{3};
        QTest::newRow("downwards") << qint64(3) << 1.0 << -1.0 << QList<double>{1, 0, -1};
        // quotient first, then the product: the last value misses the highest by rounding
        QTest::newRow("rounding of the formula") << qint64(4) << 0.0 << 0.9 << QList<double>{0, 0.3, 0.6, 0.8999999999999999};
        // the span itself overflows: each value is weighed between the ends instead
        QTest::newRow("span past the largest double") << qint64(3) << -1e308 << 1e308 << QList<double>{-1e308, 0, 1e308};
        const double largest = std::numeric_limits<double>::max();
        // Here highest - lowest is infinite, yet the ends and the midpoint 0 must come out
        // exactly.
        QTest::newRow("widest span") << qint64(3) << -largest << largest << QList<double>{-largest, 0, largest};
    }
    void linspaceComputesEachValue()
    {
        QFETCH(qint64, count);
        QFETCH(double, lowest);
        QFETCH(double, highest);
        QFETCH(QList<double>, values);
        const Linspace space(count, lowest, highest);
        QCOMPARE(space.size(), values.size());
        for (qint64 i = 0; i < space.size(); ++i)
            QVERIFY2(space[i] == values[i], qPrintable(QString::number(space[i], 'g', 17))); // exactly
    }

    void linspaceStaysFiniteOverAnyFiniteSpan()
    {
        // 1001 values give a step of 2e305, and each value must be finite and strictly greater
        // than the one before.
        const Linspace space(1001, -1e308, 1e308);
        for (qint64 i = 1; i < space.size(); ++i)
            QVERIFY2(std::isfinite(space[i]) && space[i] > space[i - 1], qPrintable(QString::number(i)));
        QCOMPARE(space[0], -1e308);
        QCOMPARE(space[1000], 1e308);
    }

    void waitDurationsConvertOnlyWhenInRange()
    {
        QCOMPARE(waitDurationFromSeconds(0), 0us);
        QCOMPARE(waitDurationFromSeconds(0.5), 500000us);
        // The extra 0.4 µs does not survive the conversion to microseconds.
        QCOMPARE(waitDurationFromSeconds(1.0000004), 1000000us);
        // maxWaitSeconds converts to 2,000,000,000,000 µs, that is, 2,000,000 seconds.
        QCOMPARE(waitDurationFromSeconds(maxWaitSeconds), std::chrono::microseconds(2'000'000'000'000));
        // Infinity, NaN, twice the maximum and 1e300 all throw EngineError rather than
        // PyRuntimeError.
        for (const double absurd : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(),
                                    maxWaitSeconds * 2, 1e300})
            QVERIFY_THROWS_EXCEPTION(EngineError, waitDurationFromSeconds(absurd));
    }
};

QTEST_GUILESS_MAIN(TestRandomValues)
#include "test_random_values.moc"
