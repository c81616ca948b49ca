#pragma once

#include "engine/base/py_runtime_error.h"
#include "engine/values/value.h"

#include <QString>
#include <QStringView>

namespace zemarill {

// The learner's messages that name a value's kind or show the value, one function per family that
// several parts of the engine share (see engine/base/messages.h for the others). Each answers the
// error for its caller to throw.

// "TypeError: " + description + " " + typeName(v) + "."; the description ends where the kind
// follows: "len(...) no funciona con", "no se puede asignar con [] a".
PyRuntimeError kindError(QStringView description, const Value &v);

// "TypeError: " + what + " necesita " + needed + ", no " + typeName(v) + "."
PyRuntimeError needsKindError(QStringView what, QStringView needed, const Value &v);

// "AttributeError: \"" + name + "\" es " + typeName(v) + ", " + correction + ".": a statement that
// names a variable holding the wrong kind of value.
PyRuntimeError nameHoldsKindError(const QString &name, const Value &v, QStringView correction);

// "ValueError: " + reprValue(item) + " no está en la lista."
PyRuntimeError notInListError(const Value &item);

} // namespace zemarill
