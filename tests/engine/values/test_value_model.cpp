#include "engine/values/value.h"
#include "engine/values/value_ops.h"

#include <QtTest>

using namespace zemarill;

class TestValueModel : public QObject {
    Q_OBJECT

private slots:
    void numbersStayInline()
    {
        static_assert(sizeof(Value) == 16);
        const Value i = Value::fromInt(-7);
        const Value f = Value::fromFloat(2.5);
        const Value b = Value::fromBool(true);
        QCOMPARE(i.asInt(), -7);
        QCOMPARE(f.asFloat(), 2.5);
        QVERIFY(b.asBool() && !b.isNumber() && i.isNumber() && f.isNumber());
        QVERIFY(Value().isVoid());
    }

    void containersAreShared()
    {
        const Value a = Value::newList({Value::fromInt(1)});
        const Value b = a; // a second name for the same list
        b.asList().items.push_back(Value::fromInt(2));
        QCOMPARE(a.asList().items.size(), std::size_t(2));
        QVERIFY(a.sameObject(b));
        QCOMPARE(a.object()->refCount(), 2u);
        Value moved = std::move(const_cast<Value &>(b));
        QCOMPARE(a.object()->refCount(), 2u);
        moved = Value::fromInt(3);
        QCOMPARE(a.object()->refCount(), 1u);
    }

    void dictKeepsInsertionOrderAndFirstKey()
    {
        const Value d = Value::newDict();
        PyDict &dict = d.asDict();
        for (int i = 0; i < 100; ++i)
            dict.set(Value::fromInt(99 - i), Value::fromInt(i));
        dict.set(Value::fromFloat(5.0), Value::fromText(QStringLiteral("cinco")));
        QCOMPARE(dict.size(), 100);
        QCOMPARE(dict.entries().front().key.asInt(), 99);
        const Value *five = dict.find(Value::fromInt(5));
        QVERIFY(five && five->asText() == QStringLiteral("cinco"));
        QVERIFY(dict.entries()[94].key.isInt()); // the stored key keeps its first object
        QVERIFY(!dict.find(Value::fromBool(true)));
        dict.set(Value::fromBool(true), Value::fromInt(0));
        QCOMPARE(dict.size(), 101);
        QCOMPARE(dict.find(Value::fromInt(1))->asInt(), 98);
    }

    void intKeyFindsAnEqualFloatKey()
    {
        // An int looked up among float keys: found by equality, and setting it keeps the float key.
        const Value d = Value::newDict();
        PyDict &dict = d.asDict();
        for (int i = 0; i < 50; ++i)
            dict.set(Value::fromFloat(i), Value::fromInt(i));
        dict.set(Value::fromInt(7), Value::fromInt(70));
        QCOMPARE(dict.size(), 50);
        QVERIFY(dict.entries()[7].key.isFloat());
        QCOMPARE(dict.find(Value::fromInt(7))->asInt(), 70);
        QVERIFY(!dict.find(Value::fromInt(50)));
        QVERIFY(!dict.find(Value::fromInt(-1)));
    }

    void deepStructureIsFreedWithoutRecursion()
    {
        Value nested = Value::newList();
        for (int i = 0; i < 1'000'000; ++i)
            nested = Value::newList({nested});
        nested = Value(); // would overflow the stack if freed recursively
        QVERIFY(nested.isVoid());
    }

    // Dropped texts are reused by new ones of their size, without their old characters showing
    // through and without touching characters that another QString still reads.
    void droppedTextsAreReusedOnlyWhenUnshared()
    {
        const auto written = [](qsizetype length, char16_t unit) {
            Value text = Value::newText(length);
            std::fill_n(text.soleText()->data(), length, QChar(unit));
            return text;
        };
        QString outside;
        {
            const Value shared = written(20, u'a');
            outside = shared.asText(); // as print or a file keeps it
        }
        std::vector<Value> texts;
        for (int i = 0; i < 200; ++i)
            texts.push_back(written(20, u'b'));
        QCOMPARE(outside, QString(20, u'a'));

        texts.clear(); // all of them kept or deleted, their buffers unshared
        for (const qsizetype length : {0, 1, 16, 17, 31, 200, 256, 257, 1000}) {
            const Value text = written(length, u'c');
            QCOMPARE(text.asText(), QString(length, u'c'));
            QCOMPARE(Value::textOf(u"hola", u" mundo").asText(), u"hola mundo"_qs);
        }
    }
};

QTEST_GUILESS_MAIN(TestValueModel)
#include "test_value_model.moc"
