/*
 * Builds the learner-facing runtime error messages. Each returns a PyRuntimeError whose Spanish
 * text, in most cases, starts with a Python exception name and a colon. Callers pass in the
 * variable pieces, such as names, counts, kinds and call texts. Each function only joins these
 * around fixed wording and checks no value itself. noSuchMethodError and limitReachedError add
 * their optional tail only when it is non-empty.
 */
#include "engine/base/messages.h"

namespace zemarill {

PyRuntimeError syntaxError(QStringView detail)
{
    // Unlike most messages here, this one carries no exception name: "falta )" gives "Error de
    // sintaxis: falta )".
    return PyRuntimeError(QStringLiteral("Error de sintaxis: ") + detail.toString());
}

PyRuntimeError outOfRangeError(QStringView place, std::int64_t key, QStringView container, std::int64_t length,
                               QStringView unit)
{
    // place, key, container, length and unit join in that order. For example, ("el índice", 5, "la
    // lista", 3, "elementos") gives "IndexError: el índice 5 está fuera de rango (la lista tiene 3
    // elementos)."
    return PyRuntimeError(QStringLiteral("IndexError: ") + place.toString() + u' ' + QString::number(key)
                          + QStringLiteral(" está fuera de rango (") + container.toString()
                          + QStringLiteral(" tiene ") + QString::number(length) + u' ' + unit.toString()
                          + QStringLiteral(")."));
}

PyRuntimeError indexNotNumberError(QStringView method)
{
    // The method is passed without its dot, which is added here: "pop" gives "TypeError: .pop(...)
    // necesita un número como índice."
    return PyRuntimeError(QStringLiteral("TypeError: .") + method.toString()
                          + QStringLiteral("(...) necesita un número como índice."));
}

PyRuntimeError conversionError(const QString &text, QStringView target)
{
    // The offending text is quoted and the target kind follows: ("abc", "entero") gives
    // 'ValueError: no se pudo convertir "abc" a entero.'
    return PyRuntimeError(QStringLiteral("ValueError: no se pudo convertir \"") + text + QStringLiteral("\" a ")
                          + target.toString() + u'.');
}

PyRuntimeError unpackCountError(std::int64_t expected, std::int64_t found)
{
    // (2, 3) gives "ValueError: se esperaban 2 valores para desempacar, pero hay 3."
    return PyRuntimeError(QStringLiteral("ValueError: se esperaban ") + QString::number(expected)
                          + QStringLiteral(" valores para desempacar, pero hay ") + QString::number(found) + u'.');
}

PyRuntimeError noArgumentsError(QStringView call)
{
    // call comes without parentheses; "()" is appended after it.
    return PyRuntimeError(QStringLiteral("TypeError: ") + call.toString()
                          + QStringLiteral("() no recibe argumentos."));
}

PyRuntimeError noSuchMethodError(QStringView owner, QStringView method, QStringView remark)
{
    // The remark follows after a space, and the period always comes last. ("la lista", "push", "")
    // gives "AttributeError: la lista no tiene .push()."
    QString message = QStringLiteral("AttributeError: ") + owner.toString() + QStringLiteral(" no tiene .")
        + method.toString() + QStringLiteral("()");
    if (!remark.isEmpty())
        message += u' ' + remark.toString();
    return PyRuntimeError(message + u'.');
}

PyRuntimeError limitReachedError(std::int64_t limit, QStringView what, QStringView advice)
{
    // (100, "tortugas", "") gives "RuntimeError: ya hay 100 tortugas (el máximo)."; a non-empty
    // advice goes after a dash, before the final period.
    QString message = QStringLiteral("RuntimeError: ya hay ") + QString::number(limit) + u' ' + what.toString()
        + QStringLiteral(" (el máximo)");
    if (!advice.isEmpty())
        message += QStringLiteral(" — ") + advice.toString();
    return PyRuntimeError(message + u'.');
}

PyRuntimeError tooDeepError(QStringView nesting, QStringView purpose)
{
    // nesting and purpose fill "demasiados niveles de … para …", each passed as it should read.
    return PyRuntimeError(QStringLiteral("RecursionError: hay demasiados niveles de ") + nesting.toString()
                          + QStringLiteral(" para ") + purpose.toString() + u'.');
}

PyRuntimeError outsideError(QStringView keyword, QStringView place)
{
    // The keyword is quoted: ("break", "un ciclo") gives 'SyntaxError: "break" solo se puede usar
    // dentro de un ciclo.'
    return PyRuntimeError(QStringLiteral("SyntaxError: \"") + keyword.toString()
                          + QStringLiteral("\" solo se puede usar dentro de ") + place.toString() + u'.');
}

PyRuntimeError unboundNameError(const QString &name)
{
    // The quoted name is followed by a hint to place an assignment block before its use.
    return PyRuntimeError(QStringLiteral("NameError: la variable \"") + name
                          + QStringLiteral("\" no existe todavía — revisa si le falta un bloque de asignación antes."));
}

PyRuntimeError notCallableError(const QString &name)
{
    return PyRuntimeError(QStringLiteral("TypeError: \"") + name
                          + QStringLiteral("\" no es una función, no se puede llamar con (...)."));
}

PyRuntimeError argumentCountError(const QString &name, std::int64_t expected, std::int64_t given)
{
    // ("f", 2, 3) gives "TypeError: f() espera 2 argumento(s), le diste 3."
    return PyRuntimeError(QStringLiteral("TypeError: ") + name + QStringLiteral("() espera ")
                          + QString::number(expected) + QStringLiteral(" argumento(s), le diste ")
                          + QString::number(given) + QLatin1Char('.'));
}

PyRuntimeError tooManyCallsError(const QString &name)
{
    // The hint names the function and points at a missing stopping case in a call to itself.
    return PyRuntimeError(QStringLiteral("RecursionError: demasiadas llamadas anidadas — revisa si \"") + name
                          + QStringLiteral("\" se llama a sí misma sin un caso que la detenga."));
}

PyRuntimeError noReturnError(const QString &name)
{
    // Like syntaxError, this message has no exception-name prefix.
    return PyRuntimeError(QStringLiteral("La función \"") + name
                          + QStringLiteral("\" terminó sin devolver nada (le falta un bloque return)."));
}

PyRuntimeError unknownMethodError(const QString &method)
{
    return PyRuntimeError(QStringLiteral("AttributeError: método desconocido \".") + method + QStringLiteral("()\"."));
}

PyRuntimeError operandKindsError(QStringView op, const QString &left, const QString &right, QStringView remark)
{
    // The remark is appended with no separator, so a caller supplies its own leading space or
    // punctuation. ("+", "un número", "un texto", "") gives 'TypeError: no se puede usar "+" entre
    // un número y un texto.'
    return PyRuntimeError(QStringLiteral("TypeError: no se puede usar \"") + op.toString()
                          + QStringLiteral("\" entre ") + left + QStringLiteral(" y ") + right
                          + remark.toString() + u'.');
}

PyRuntimeError wholeOperandsError(QStringView op)
{
    // The operator is quoted and the message suggests "/" when a decimal result is wanted.
    return PyRuntimeError(QStringLiteral("TypeError: \"") + op.toString()
                          + QStringLiteral("\" solo funciona entre números enteros — usa / si necesitas "
                                           "decimales."));
}

PyRuntimeError compareKindsError(const QString &left, const QString &right, QStringView op)
{
    // The operator comes last among the arguments but closes the sentence: ("un texto", "un
    // número", "<") gives '… comparar un texto con un número usando "<".'
    return PyRuntimeError(QStringLiteral("TypeError: no se puede comparar ") + left + QStringLiteral(" con ")
                          + right + QStringLiteral(" usando \"") + op.toString() + QStringLiteral("\"."));
}

PyRuntimeError missingKeyError(const QString &key)
{
    // The key is inserted as given, so any quoting must already be part of it.
    return PyRuntimeError(QStringLiteral("KeyError: ") + key + QStringLiteral(" no existe en el diccionario."));
}

PyRuntimeError notIndexableError(const QString &kind)
{
    return PyRuntimeError(QStringLiteral("TypeError: ") + kind + QStringLiteral(" no se puede indexar con []."));
}

PyRuntimeError notSliceableError(const QString &kind)
{
    return PyRuntimeError(QStringLiteral("TypeError: ") + kind
                          + QStringLiteral(" no se puede rebanar con [inicio:fin]."));
}

PyRuntimeError numbersOnlyError(const QString &name)
{
    return PyRuntimeError(QStringLiteral("TypeError: ") + name + QStringLiteral("(...) solo funciona con números."));
}

PyRuntimeError emptyListError(const QString &name)
{
    return PyRuntimeError(QStringLiteral("ValueError: ") + name
                          + QStringLiteral("(...) no funciona con una lista vacía."));
}

PyRuntimeError atLeastOneArgumentError(const QString &name)
{
    return PyRuntimeError(QStringLiteral("TypeError: ") + name
                          + QStringLiteral("(...) necesita al menos un argumento."));
}

PyRuntimeError changingMethodInExpressionError(const QString &name)
{
    // The method name, without its dot, appears three times: in the example assignment, in the
    // explanation and in the advice to use the block on its own line.
    return PyRuntimeError(QStringLiteral("TypeError: .") + name
                          + QStringLiteral("() no se puede usar dentro de una expresión (como \"x = lista.") + name
                          + QStringLiteral("()\") — en Python real modifica la lista pero no devuelve ningún valor "
                                           "útil, así que perderías tu variable. Usa el bloque .")
                          + name + QStringLiteral("() solo en su propia línea, sin asignarlo a nada."));
}

PyRuntimeError otherTurtleError(const QString &method)
{
    // The method name appears twice, the second time in the example call with "t2".
    return PyRuntimeError(QStringLiteral("TypeError: .") + method
                          + QStringLiteral("(...) necesita otra tortuga como argumento, ej. \"") + method
                          + QStringLiteral("(t2)\"."));
}

PyRuntimeError nearestFoundError(const QString &kind)
{
    return PyRuntimeError(QStringLiteral("TypeError: .nearest(...) necesita una lista de tortugas — encontró ") + kind
                          + QStringLiteral(" adentro."));
}

PyRuntimeError turtleAttrMissingError(const QString &name)
{
    return PyRuntimeError(QStringLiteral("KeyError: la tortuga no tiene el atributo \"") + name
                          + QStringLiteral("\" todavía — asignalo primero con t[\"") + name
                          + QStringLiteral("\"] = valor."));
}

PyRuntimeError unrecognisedError(QStringView call, const QString &text, QStringView hint)
{
    return PyRuntimeError(QStringLiteral("ValueError: ") + call.toString() + QStringLiteral(" no reconoce \"") + text
                          + QStringLiteral("\" — ") + hint.toString() + u'.');
}

PyRuntimeError noteOctaveError(std::int64_t octave)
{
    // The range 0 to 8 is only stated in the text; the octave passed is printed as is.
    return PyRuntimeError(QStringLiteral("ValueError: play_note(...) necesita una octava entre 0 y 8, no ")
                          + QString::number(octave) + QStringLiteral("."));
}

PyRuntimeError cellOutOfRangeError(std::int64_t row, std::int64_t column, QStringView call, std::int64_t rows,
                                   std::int64_t columns)
{
    // (5, 2) on a 4 by 4 grid reads "IndexError: (5, 2) está fuera de rango en <call> (la
    // cuadrícula es de 4x4)."
    return PyRuntimeError(QStringLiteral("IndexError: (") + QString::number(row) + QStringLiteral(", ")
                          + QString::number(column) + QStringLiteral(") está fuera de rango en ") + call.toString()
                          + QStringLiteral(" (la cuadrícula es de ") + QString::number(rows) + u'x'
                          + QString::number(columns) + QStringLiteral(")."));
}

PyRuntimeError cellNotIntError(QStringView call)
{
    return PyRuntimeError(QStringLiteral("TypeError: ") + call.toString()
                          + QStringLiteral(" necesita fila y columna enteras."));
}

PyRuntimeError cellArgumentsError(const QString &method)
{
    return PyRuntimeError(QStringLiteral("TypeError: .") + method
                          + QStringLiteral("(fila, columna) necesita exactamente 2 números."));
}

PyRuntimeError cellNotWholeError(const QString &method)
{
    return PyRuntimeError(QStringLiteral("TypeError: .") + method
                          + QStringLiteral("(fila, columna) necesita dos números enteros."));
}

PyRuntimeError cellAttrMissingError(const QString &cell, const QString &key)
{
    // cell is text such as "2, 3" and appears twice: in the error and inside the suggested setattr
    // call.
    return PyRuntimeError(QStringLiteral("KeyError: la celda (") + cell + QStringLiteral(") no tiene el atributo \"")
                          + key + QStringLiteral("\" todavía — asignalo primero con mundo.setattr(") + cell
                          + QStringLiteral(", \"") + key + QStringLiteral("\", valor)."));
}

PyRuntimeError patchCellLimitError(std::int64_t rows, std::int64_t columns, std::int64_t maxCells)
{
    // Rows and columns are shown as "rows x columns" next to the cell maximum they would pass.
    return PyRuntimeError(QStringLiteral("RuntimeError: esta cuadrícula (") + QString::number(rows)
                          + QStringLiteral(" x ") + QString::number(columns)
                          + QStringLiteral(") pasaría el máximo de ") + QString::number(maxCells)
                          + QStringLiteral(" celdas de parches en total — usa una cuadrícula más chica."));
}

PyRuntimeError rateRangeError(const QString &call)
{
    return PyRuntimeError(QStringLiteral("ValueError: ") + call + QStringLiteral(" necesita un número entre 0 y 1."));
}

PyRuntimeError seriesFullError(const QString &name, std::int64_t limit, const QString &statement)
{
    // The statement text fills the advice to avoid calling it without limit inside an endless
    // loop.
    return PyRuntimeError(QStringLiteral("RuntimeError: la serie \"") + name + QStringLiteral("\" ya tiene ")
                          + QString::number(limit) + QStringLiteral(" puntos (el máximo) — evita llamar ") + statement
                          + QStringLiteral(" sin límite en un ciclo infinito."));
}

PyRuntimeError histogramTooLongError(std::int64_t count, std::int64_t limit)
{
    // count and limit appear as given, count first.
    return PyRuntimeError(QStringLiteral("RuntimeError: histogram(...) recibió una lista de ") + QString::number(count)
                          + QStringLiteral(" valores — más que el máximo de ") + QString::number(limit)
                          + QStringLiteral("."));
}

PyRuntimeError keyNameError(QStringView reporter, QStringView example)
{
    // Both "%1" take reporter and "%2" takes example, so ("f", "x") gives 'TypeError: f(...)
    // necesita un texto, ej. f("x").'
    return PyRuntimeError(QStringLiteral("TypeError: %1(...) necesita un texto, ej. %1(\"%2\").").arg(reporter, example));
}

} // namespace zemarill
