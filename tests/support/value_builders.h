#pragma once

// Short spellings of interpreter values for the value tests, and the outcome of an operation as
// one text: the repr of its result, or the message of the error it raised.

#include "engine/base/py_runtime_error.h"
#include "engine/values/run_context.h"
#include "engine/values/value.h"
#include "engine/values/value_ops.h"

#include <QMetaType>
#include <QTest>

#include <functional>
#include <initializer_list>
#include <limits>
#include <new>
#include <utility>

namespace zemarill::testing {

inline Value I(std::int64_t v)
{
    return Value::fromInt(v);
}
inline Value F(double v)
{
    return Value::fromFloat(v);
}
inline Value B(bool v)
{
    return Value::fromBool(v);
}
inline Value S(const char16_t *text)
{
    return Value::fromText(QString::fromUtf16(text));
}
inline Value L(std::initializer_list<Value> items = {})
{
    return Value::newList(ValueList(items));
}
inline Value T(std::initializer_list<Value> items = {})
{
    return Value::newTuple(ValueList(items));
}
inline Value D(std::initializer_list<std::pair<Value, Value>> entries = {})
{
    Value dict = Value::newDict();
    for (const auto &[key, value] : entries)
        dict.asDict().set(key, value);
    return dict;
}

inline constexpr std::int64_t maxInt = std::numeric_limits<std::int64_t>::max();
inline constexpr std::int64_t minInt = std::numeric_limits<std::int64_t>::min();
inline const double notANumber = std::numeric_limits<double>::quiet_NaN();
inline const double inf = std::numeric_limits<double>::infinity();

using Operation = std::function<Value()>;

// "=> repr" for a result, the bare message for a PyRuntimeError, "unexpected: ..." for an EngineError.
inline QString outcome(const Operation &operation)
{
    try {
        return QStringLiteral("=> ") + reprValue(operation());
    } catch (const PyRuntimeError &error) {
        return error.message();
    } catch (const EngineError &error) {
        return QStringLiteral("unexpected: ") + error.message();
    } catch (const std::bad_alloc &) {
        return QStringLiteral("out of memory");
    }
}

// The context of a run with that memory budget whose walks are never due: its values are counted
// as a program's are, and nothing gives way.
class BudgetedRun final : public RunContext {
public:
    explicit BudgetedRun(qint64 budgetBytes) : RunContext(budgetBytes) {}

private:
    void walkDue() override {}
};

// The operation with its values counted in a heap of that budget, as in a run.
inline Operation withBudget(qint64 bytes, Operation operation)
{
    return [bytes, operation = std::move(operation)] {
        BudgetedRun run(bytes);
        const RunContext::Installed installed(&run);
        return operation();
    };
}

} // namespace zemarill::testing

Q_DECLARE_METATYPE(zemarill::testing::Operation)
Q_DECLARE_METATYPE(zemarill::Value)

namespace zemarill::testing {

// The columns, rows and check of a table of operations and their outcomes.
inline void operationColumns()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QString>("expected");
}

inline void addRow(const char *name, Operation operation, const QString &expected)
{
    QTest::newRow(name) << std::move(operation) << expected;
}

inline void checkOperation()
{
    QFETCH(Operation, operation);
    QFETCH(QString, expected);
    QCOMPARE(outcome(operation), expected);
}

} // namespace zemarill::testing
