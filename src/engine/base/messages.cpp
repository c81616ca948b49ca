#include "engine/base/messages.h"

namespace zemarill {

PyRuntimeError syntaxError(QStringView detail)
{
    return PyRuntimeError(QStringLiteral("Error de sintaxis: ") + detail.toString());
}

PyRuntimeError outOfRangeError(QStringView place, std::int64_t key, QStringView container, std::int64_t length,
                               QStringView unit)
{
    return PyRuntimeError(QStringLiteral("IndexError: ") + place.toString() + u' ' + QString::number(key)
                          + QStringLiteral(" está fuera de rango (") + container.toString()
                          + QStringLiteral(" tiene ") + QString::number(length) + u' ' + unit.toString()
                          + QStringLiteral(")."));
}

PyRuntimeError indexNotNumberError(QStringView method)
{
    return PyRuntimeError(QStringLiteral("TypeError: .") + method.toString()
                          + QStringLiteral("(...) necesita un número como índice."));
}

PyRuntimeError conversionError(const QString &text, QStringView target)
{
    return PyRuntimeError(QStringLiteral("ValueError: no se pudo convertir \"") + text + QStringLiteral("\" a ")
                          + target.toString() + u'.');
}

PyRuntimeError unpackCountError(std::int64_t expected, std::int64_t found)
{
    return PyRuntimeError(QStringLiteral("ValueError: se esperaban ") + QString::number(expected)
                          + QStringLiteral(" valores para desempacar, pero hay ") + QString::number(found) + u'.');
}

PyRuntimeError noArgumentsError(QStringView call)
{
    return PyRuntimeError(QStringLiteral("TypeError: ") + call.toString()
                          + QStringLiteral("() no recibe argumentos."));
}

PyRuntimeError noSuchMethodError(QStringView owner, QStringView method, QStringView remark)
{
    QString message = QStringLiteral("AttributeError: ") + owner.toString() + QStringLiteral(" no tiene .")
        + method.toString() + QStringLiteral("()");
    if (!remark.isEmpty())
        message += u' ' + remark.toString();
    return PyRuntimeError(message + u'.');
}

PyRuntimeError limitReachedError(std::int64_t limit, QStringView what, QStringView advice)
{
    QString message = QStringLiteral("RuntimeError: ya hay ") + QString::number(limit) + u' ' + what.toString()
        + QStringLiteral(" (el máximo)");
    if (!advice.isEmpty())
        message += QStringLiteral(" — ") + advice.toString();
    return PyRuntimeError(message + u'.');
}

PyRuntimeError tooDeepError(QStringView nesting, QStringView purpose)
{
    return PyRuntimeError(QStringLiteral("RecursionError: hay demasiados niveles de ") + nesting.toString()
                          + QStringLiteral(" para ") + purpose.toString() + u'.');
}

} // namespace zemarill
