/*
 * Checks that a Value can hold a ForeignObject and that the generic value operations defer to it.
 * Its type name, its text, its repr inside a list, indexing and index assignment all go through
 * the object's overrides. Method calls, arithmetic, slicing and "in" fail with messages that name
 * the object by its typeName. Equality and dictionary keys go by identity, so two separate probes
 * never match each other.
 */
#include "engine/values/value.h"
#include "engine/values/value_methods.h"
#include "engine/values/value_ops.h"

#include "support/value_builders.h"

#include <QtTest>

using namespace zemarill;
using namespace zemarill::testing;

namespace {

// An object of no layer in particular: what the values ask of it, it answers from its own map.
struct Probe final : ForeignObject {
    // The 7 handed to the base constructor is the tag that asForeign().tag() reports in
    // valuesAskTheObject.
    Probe() : ForeignObject(7) {}

    QString typeName() const override { return QStringLiteral("una sonda"); }
    QString text() const override { return QStringLiteral("<sonda>"); }
    // A missing key gives back the text 'nada' rather than an error, which is why index(p, I(0))
    // yields 'nada'.
    Value item(const Value &key) const override
    {
        if (const Value *found = items.find(key))
            return *found;
        return Value::fromText(QStringLiteral("nada"));
    }
    void setItem(const Value &key, const Value &value) override { items.set(key, value); }

    PyDict items;
};

Value probe()
{
    // Each call makes a new Probe, so two calls give two distinct objects with separate maps.
    return Value(makeRef<Probe>());
}

} // namespace

// The hook by which values hold the objects of the layers above them.
class TestForeignValues : public QObject {
    Q_OBJECT

private slots:
    void valuesAskTheObject()
    {
        const Value p = probe();
        QVERIFY(p.isForeign() && p.isHeap());
        QCOMPARE(p.asForeign().tag(), std::uint8_t(7));
        QCOMPARE(typeName(p), QStringLiteral("una sonda"));
        QCOMPARE(stringify(p), QStringLiteral("<sonda>"));
        // Inside a list the probe appears as its unquoted text(), while the text element is
        // quoted.
        QCOMPARE(reprValue(L({p, S(u"a")})), QStringLiteral("[<sonda>, 'a']"));
        setIndex(p, S(u"k"), I(3));
        QCOMPARE(outcome([&] { return index(p, S(u"k")); }), QStringLiteral("=> 3"));
        QCOMPARE(outcome([&] { return index(p, I(0)); }), QStringLiteral("=> 'nada'"));
    }

    void withoutMethodsByDefault()
    {
        QCOMPARE(outcome([] { return callMethod(probe(), QStringLiteral("mirar"), {}); }),
                 QStringLiteral("AttributeError: una sonda no tiene .mirar()."));
    }

    void errorsNameItsType()
    {
        QCOMPARE(outcome([] { return addSub(probe(), u"+", I(1)); }),
                 QStringLiteral("TypeError: no se puede usar \"+\" entre una sonda y un número."));
        QCOMPARE(outcome([] { return slice(probe(), 0, 1); }),
                 QStringLiteral("TypeError: una sonda no se puede rebanar con [inicio:fin]."));
        // Here the probe is the container being searched, the second argument, so the message
        // names it.
        QCOMPARE(outcome([] { return B(contains(I(1), probe())); }),
                 QStringLiteral("TypeError: \"in\" no funciona sobre una sonda."));
    }

    void trueAndEqualOnlyToItselfAndAKeyByIdentity()
    {
        const Value p = probe();
        const Value other = probe();
        QVERIFY(truthy(p));
        QVERIFY(valuesEqual(p, p));
        QVERIFY(!valuesEqual(p, other));
        // The two probes are different objects, so they make two keys and each lookup finds its
        // own value.
        const Value dict = D({{p, I(1)}, {other, I(2)}});
        QCOMPARE(dict.asDict().size(), 2);
        QCOMPARE(index(dict, p).asInt(), 1);
        QCOMPARE(index(dict, other).asInt(), 2);
    }
};

QTEST_GUILESS_MAIN(TestForeignValues)
#include "test_foreign_values.moc"
