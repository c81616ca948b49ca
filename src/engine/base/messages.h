#pragma once

#include "engine/base/py_runtime_error.h"

#include <QString>
#include <QStringView>

#include <cstdint>

namespace zemarill {

// The learner's messages, in one place so that they read alike and are worded once: one function
// per family that fills parts in, and below them the messages of one fixed text. Each function
// answers the error for its caller to throw; nothing is built until something has failed.
// (Families that name a value's kind are in engine/values/value_messages.h.)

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


// Calls and names.
// "SyntaxError: \"" + keyword + "\" solo se puede usar dentro de " + place + "."; a return, break or
// continue that no function or loop receives.
PyRuntimeError outsideError(QStringView keyword, QStringView place);
// "NameError: la variable \"" + name + "\" no existe todavía — revisa si le falta un bloque de
// asignación antes."
PyRuntimeError unboundNameError(const QString &name);
// "TypeError: \"" + name + "\" no es una función, no se puede llamar con (...)."
PyRuntimeError notCallableError(const QString &name);
// "TypeError: " + name + "() espera " + expected + " argumento(s), le diste " + given + "."
PyRuntimeError argumentCountError(const QString &name, std::int64_t expected, std::int64_t given);
// "RecursionError: demasiadas llamadas anidadas — revisa si \"" + name + "\" se llama a sí misma sin
// un caso que la detenga."
PyRuntimeError tooManyCallsError(const QString &name);
// "La función \"" + name + "\" terminó sin devolver nada (le falta un bloque return)."
PyRuntimeError noReturnError(const QString &name);
// "AttributeError: método desconocido \"." + method + "()\"."
PyRuntimeError unknownMethodError(const QString &method);

// Operators, indexing and comparisons; the kinds are typeName's.
// "TypeError: no se puede usar \"" + op + "\" entre " + left + " y " + right + remark + "."
PyRuntimeError operandKindsError(QStringView op, const QString &left, const QString &right, QStringView remark = {});
// "TypeError: \"" + op + "\" solo funciona entre números enteros — usa / si necesitas decimales."
PyRuntimeError wholeOperandsError(QStringView op);
// "TypeError: no se puede comparar " + left + " con " + right + " usando \"" + op + "\"."
PyRuntimeError compareKindsError(const QString &left, const QString &right, QStringView op);
// "KeyError: " + key + " no existe en el diccionario."; the key as repr shows it.
PyRuntimeError missingKeyError(const QString &key);
// "TypeError: " + kind + " no se puede indexar con []."
PyRuntimeError notIndexableError(const QString &kind);
// "TypeError: " + kind + " no se puede rebanar con [inicio:fin]."
PyRuntimeError notSliceableError(const QString &kind);

// Built-in functions and methods.
// "TypeError: " + name + "(...) solo funciona con números."
PyRuntimeError numbersOnlyError(const QString &name);
// "ValueError: " + name + "(...) no funciona con una lista vacía."
PyRuntimeError emptyListError(const QString &name);
// "TypeError: " + name + "(...) necesita al menos un argumento."
PyRuntimeError atLeastOneArgumentError(const QString &name);
// "TypeError: ." + name + "() no se puede usar dentro de una expresión ..."; a list method that
// changes the list in place and answers nothing.
PyRuntimeError changingMethodInExpressionError(const QString &name);

// Turtles and the world's conversions.
// "TypeError: ." + method + "(...) necesita otra tortuga como argumento, ej. \"" + method + "(t2)\"."
PyRuntimeError otherTurtleError(const QString &method);
// "TypeError: .nearest(...) necesita una lista de tortugas — encontró " + kind + " adentro."
PyRuntimeError nearestFoundError(const QString &kind);
// "KeyError: la tortuga no tiene el atributo \"" + name + "\" todavía — asignalo primero con t[\""
// + name + "\"] = valor."
PyRuntimeError turtleAttrMissingError(const QString &name);
// "ValueError: " + call + " no reconoce \"" + text + "\" — " + hint + "."
PyRuntimeError unrecognisedError(QStringView call, const QString &text, QStringView hint);
// "ValueError: play_note(...) necesita una octava entre 0 y 8, no " + octave + "."
PyRuntimeError noteOctaveError(std::int64_t octave);

// Patch grids.
// "IndexError: (" + row + ", " + column + ") está fuera de rango en " + call + " (la cuadrícula es de "
// + rows + "x" + columns + ")."
PyRuntimeError cellOutOfRangeError(std::int64_t row, std::int64_t column, QStringView call, std::int64_t rows,
                                   std::int64_t columns);
// "TypeError: " + call + " necesita fila y columna enteras.", with call ".attr(fila, columna, clave)" ...
PyRuntimeError cellNotIntError(QStringView call);
// "TypeError: ." + method + "(fila, columna) necesita exactamente 2 números."
PyRuntimeError cellArgumentsError(const QString &method);
// "TypeError: ." + method + "(fila, columna) necesita dos números enteros."
PyRuntimeError cellNotWholeError(const QString &method);
// "KeyError: la celda (" + cell + ") no tiene el atributo \"" + key + "\" todavía — asignalo primero
// con mundo.setattr(" + cell + ", \"" + key + "\", valor)."; cell is "fila, columna".
PyRuntimeError cellAttrMissingError(const QString &cell, const QString &key);
// "RuntimeError: esta cuadrícula (" + rows + " x " + columns + ") pasaría el máximo de " + maxCells
// + " celdas de parches en total — usa una cuadrícula más chica."
PyRuntimeError patchCellLimitError(std::int64_t rows, std::int64_t columns, std::int64_t maxCells);
// "ValueError: " + call + " necesita un número entre 0 y 1."
PyRuntimeError rateRangeError(const QString &call);

// Data and reporters.
// "RuntimeError: la serie \"" + name + "\" ya tiene " + limit + " puntos (el máximo) — evita llamar "
// + statement + " sin límite en un ciclo infinito."
PyRuntimeError seriesFullError(const QString &name, std::int64_t limit, const QString &statement);
// "RuntimeError: histogram(...) recibió una lista de " + count + " valores — más que el máximo de "
// + limit + "."
PyRuntimeError histogramTooLongError(std::int64_t count, std::int64_t limit);
// "TypeError: " + reporter + "(...) necesita un texto, ej. " + reporter + "(\"" + example + "\")."
PyRuntimeError keyNameError(QStringView reporter, QStringView example);

// The learner's messages of one fixed text, by family.
namespace messages {

// Running a program.
inline constexpr QStringView stepLimit =
    u"El programa no terminó — parece un ciclo infinito. Se detuvo automáticamente.";
// Shown by the screen, not raised: a program with an empty hole does not start.
inline constexpr QStringView fillEveryHole = u"Completa todos los huecos antes de ejecutar.";

// Operators, indexing and comparisons.
inline constexpr QStringView divisionByZero = u"ZeroDivisionError: no se puede dividir entre cero.";
inline constexpr QStringView divideNeedsNumbers = u"TypeError: \"/\" solo funciona entre números.";
inline constexpr QStringView tupleIsImmutable =
    u"TypeError: las tuplas no se pueden modificar (son inmutables) — usa una lista si necesitas cambiar sus valores.";
inline constexpr QStringView powNeedsNumbers = u"TypeError: pow(...) necesita dos números.";
inline constexpr QStringView inTextNeedsText =
    u"TypeError: para usar \"in\" con texto, lo de la izquierda también debe ser texto.";

// Built-in functions and their argument counts.
inline constexpr QStringView rangeArguments = u"TypeError: range(...) necesita 1, 2 o 3 números.";
inline constexpr QStringView rangeZeroStep =
    u"ValueError: range(...) no acepta un salto de 0 (el ciclo nunca avanzaría).";
inline constexpr QStringView stdevTwoValues = u"ValueError: stdev(...) necesita al menos 2 valores.";
inline constexpr QStringView sortKinds = u"TypeError: .sort() solo funciona con listas de números o de texto.";
inline constexpr QStringView sqrtNegative = u"ValueError: sqrt(...) no funciona con números negativos.";
inline constexpr QStringView zipArguments = u"TypeError: zip(...) necesita exactamente 2 listas o tuplas.";
inline constexpr QStringView mapArguments = u"TypeError: map(función, iterable) necesita exactamente 2 argumentos.";
inline constexpr QStringView filterArguments =
    u"TypeError: filter(función, iterable) necesita exactamente 2 argumentos.";
inline constexpr QStringView countArguments =
    u"TypeError: count(iterable) o count(función, iterable) necesita 1 o 2 argumentos.";
inline constexpr QStringView powArguments = u"TypeError: pow(base, exponente) necesita exactamente 2 números.";
inline constexpr QStringView atan2Arguments = u"TypeError: atan2(y, x) necesita exactamente 2 números.";

// List, dictionary and text methods.
inline constexpr QStringView popFromEmptyList = u"IndexError: no se puede hacer .pop() de una lista vacía.";
inline constexpr QStringView countArgument = u"TypeError: .count(...) necesita exactamente un valor.";
inline constexpr QStringView indexArgument = u"TypeError: .index(...) necesita exactamente un valor.";
inline constexpr QStringView getArguments =
    u"TypeError: .get(clave, valor_por_defecto) necesita la clave y un valor por defecto.";
inline constexpr QStringView splitSeparator = u"TypeError: .split(...) necesita un texto no vacío como separador.";
inline constexpr QStringView joinArgument = u"TypeError: .join(...) necesita una lista o tupla de textos.";
inline constexpr QStringView joinItemsText = u"TypeError: .join(...) solo funciona si todos los elementos son texto.";
inline constexpr QStringView replaceArguments = u"TypeError: .replace(viejo, nuevo) necesita exactamente 2 argumentos.";
inline constexpr QStringView replaceTexts = u"TypeError: .replace(viejo, nuevo) necesita texto en ambos argumentos.";
inline constexpr QStringView replaceEmptyOld =
    u"TypeError: .replace(...) no acepta un texto vacío como lo que se busca.";

// Turtles, their attributes and their statements.
inline constexpr QStringView nearestNeedsList =
    u"TypeError: .nearest(...) necesita una lista de tortugas, ej. \".nearest(lobos)\".";
inline constexpr QStringView nearestNeedsAnother =
    u"ValueError: .nearest(...) necesita al menos una tortuga en la lista (aparte de sí misma).";
inline constexpr QStringView patchNeedsGrid = u"TypeError: .patch(mundo) necesita una cuadrícula de Patches.";
inline constexpr QStringView turtleAttrReadKey =
    u"TypeError: el atributo de una tortuga se lee con un texto, ej. t[\"energia\"].";
inline constexpr QStringView turtleAttrAssignKey =
    u"TypeError: el atributo de una tortuga se asigna con un texto, ej. t[\"energia\"] = 10.";
inline constexpr QStringView bounceNeedsTurtle = u"TypeError: .bounce(...) necesita otra tortuga como argumento.";
inline constexpr QStringView pensizePositive = u"ValueError: .pensize(...) necesita un número mayor que 0.";
inline constexpr QStringView fadetrailWhole = u"TypeError: .fadetrail(...) necesita un número entero.";
inline constexpr QStringView fadetrailPositive = u"ValueError: .fadetrail(...) necesita un número mayor que 0.";
inline constexpr QStringView colorChannelRange =
    u"ValueError: color(...) con (r, g, b) necesita valores entre 0 y 255.";
inline constexpr QStringView colorThreeNumbers =
    u"TypeError: color(...) con (r, g, b) necesita exactamente 3 números entre 0 y 255.";
inline constexpr QStringView noteDurationPositive = u"ValueError: play_note(...) necesita una duración mayor que 0.";
inline constexpr QStringView waitNotNegative = u"ValueError: wait(...) necesita un número mayor o igual que 0.";

// Patch grids.
inline constexpr QStringView patchesWhole = u"TypeError: Patches(filas, columnas) necesita dos números enteros.";
inline constexpr QStringView patchesPositive = u"ValueError: Patches(filas, columnas) necesita números mayores que 0.";
inline constexpr QStringView patchesArguments =
    u"TypeError: Patches(filas, columnas) o Patches(filas, columnas, modo) necesita 2 o 3 argumentos.";
inline constexpr QStringView gridAssignNeedsRow =
    u"TypeError: a una cuadrícula de parches no se le asigna con un solo índice — usa mundo[fila][columna] = color.";
inline constexpr QStringView attrArguments =
    u"TypeError: .attr(fila, columna, clave) necesita exactamente 3 argumentos.";
inline constexpr QStringView attrKey = u"TypeError: .attr(...) necesita un texto como clave.";
inline constexpr QStringView setattrKey = u"TypeError: .setattr(...) necesita un texto como clave.";
inline constexpr QStringView setsealedBool =
    u"TypeError: .setsealed(...) necesita True o False como tercer argumento.";
inline constexpr QStringView heatColorArguments =
    u"TypeError: .heatcolor(valor, mínimo, máximo) necesita exactamente 3 números.";
inline constexpr QStringView heatColorNumbers = u"TypeError: .heatcolor(valor, mínimo, máximo) necesita 3 números.";
inline constexpr QStringView legendRange = u"ValueError: .legend(...) necesita máximo mayor que mínimo.";

// Data, sliders and random values.
inline constexpr QStringView plotXYNumbers = u"TypeError: plot_xy(nombre, x, y) necesita que x e y sean números.";
inline constexpr QStringView histogramNumbers =
    u"TypeError: histogram(nombre, lista) necesita que todos los valores de la lista sean números.";
inline constexpr QStringView sliderArguments =
    u"TypeError: slider(nombre, min, max, inicial) necesita exactamente 4 argumentos.";
inline constexpr QStringView sliderNameText = u"TypeError: slider(nombre, ...) necesita que \"nombre\" sea un texto.";
inline constexpr QStringView sliderNumbers = u"TypeError: slider(...) necesita que min/max/inicial sean números.";
inline constexpr QStringView sliderRange = u"ValueError: slider(...) necesita que max sea mayor que min.";
inline constexpr QStringView randintArguments = u"TypeError: randint(a, b) necesita exactamente 2 números.";
inline constexpr QStringView gaussArguments = u"TypeError: gauss(media, desvío) necesita exactamente 2 números.";
inline constexpr QStringView randomSeedWhole = u"TypeError: random_seed(x) necesita un número entero.";
inline constexpr QStringView randintWhole = u"TypeError: randint(a, b) necesita dos números enteros.";
inline constexpr QStringView randintOrder = u"ValueError: randint(a, b) necesita que b sea mayor o igual que a.";
inline constexpr QStringView gaussNumbers = u"TypeError: gauss(media, desvío) necesita dos números.";

} // namespace messages

} // namespace zemarill
