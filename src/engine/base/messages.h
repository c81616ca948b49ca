#pragma once

#include "engine/base/py_runtime_error.h"

#include <QString>
#include <QStringView>

#include <cstdint>

namespace zemarill {

// The learner's messages that several parts of the engine word alike, one function per family, so
// that a family reads the same wherever it arises. Each answers the error for its caller to throw;
// nothing is built until something has failed. (Families that name a value's kind are in
// engine/values/value_messages.h.)

// "Error de sintaxis: " + detail.
PyRuntimeError syntaxError(QStringView detail);

// "IndexError: " + place + " " + key + " está fuera de rango (" + container + " tiene " + length
// + " " + unit + ")."; place is "el índice", "la fila" ...
PyRuntimeError outOfRangeError(QStringView place, std::int64_t key, QStringView container, std::int64_t length,
                               QStringView unit);

// "TypeError: ." + method + "(...) necesita un número como índice."
PyRuntimeError indexNotNumberError(QStringView method);

// "ValueError: no se pudo convertir \"" + text + "\" a " + target + "."; target is "un número
// entero" or "un número decimal".
PyRuntimeError conversionError(const QString &text, QStringView target);

// "ValueError: se esperaban " + expected + " valores para desempacar, pero hay " + found + "."
PyRuntimeError unpackCountError(std::int64_t expected, std::int64_t found);

// "TypeError: " + call + "() no recibe argumentos."
PyRuntimeError noArgumentsError(QStringView call);

// "AttributeError: " + owner + " no tiene ." + method + "()" + (" " + remark) + "."; no remark
// without one.
PyRuntimeError noSuchMethodError(QStringView owner, QStringView method, QStringView remark = {});

// "RuntimeError: ya hay " + limit + " " + what + " (el máximo)" + (" — " + advice) + "."; no advice
// without one.
PyRuntimeError limitReachedError(std::int64_t limit, QStringView what, QStringView advice = {});

// "RecursionError: hay demasiados niveles de " + nesting + " para " + purpose + "."
PyRuntimeError tooDeepError(QStringView nesting, QStringView purpose);

} // namespace zemarill
