/*
 * Builds each message by plain concatenation around typeName or reprValue, so the wording of the
 * pieces passed in decides the whole sentence.
 */
#include "engine/values/value_messages.h"

#include "engine/values/value_ops.h"

namespace zemarill {

PyRuntimeError kindError(QStringView description, const Value &v)
{
    return PyRuntimeError(QStringLiteral("TypeError: ") + description.toString() + u' ' + typeName(v) + u'.');
}

PyRuntimeError needsKindError(QStringView what, QStringView needed, const Value &v)
{
    // Goes through kindError, so this text also ends with the kind and a full stop.
    return kindError(what.toString() + QStringLiteral(" necesita ") + needed.toString() + QStringLiteral(", no"), v);
}

PyRuntimeError nameHoldsKindError(const QString &name, const Value &v, QStringView correction)
{
    return PyRuntimeError(QStringLiteral("AttributeError: \"") + name + QStringLiteral("\" es ") + typeName(v)
                          + QStringLiteral(", ") + correction.toString() + u'.');
}

PyRuntimeError notInListError(const Value &item)
{
    return PyRuntimeError(QStringLiteral("ValueError: ") + reprValue(item) + QStringLiteral(" no está en la lista."));
}

} // namespace zemarill
