/*
 * Tests the MiniPython interpreter by running small block programs and checking what they print,
 * the error they end with, their step counts and how they answer pause, step and cancel requests.
 * Each program line pairs a block template with its hole values after " | ", and two leading
 * spaces nest a block under the one above. runToEnd gathers one whole run into an Outcome,
 * answering input from a queue at once. The data-driven programs rows check the language itself,
 * while the other slots drive a MiniPython directly and watch its runEnded and stepCompleted
 * signals. Input can also be left pending and resolved later through a PendingInput, to test runs
 * that wait.
 */
#include "engine/run/mini_python.h"
#include "engine/run/run_failure.h"
#include "support/child_process.h"
#include "support/program_from_lines.h"

#include <QSignalSpy>
#include <QTest>

#include <deque>

using namespace zemarill;
using zemarill::testing::program;

namespace {

// What one finished run left behind, as gathered by runToEnd; the defaults describe a run that
// printed nothing and ended without error.
struct Outcome {
    QString output;
    QString error;      // a PyRuntimeError's message
    // Set from RunFailure::unexpected; the programs slot requires it false for every row, and a
    // few slots below require it true.
    bool unexpected = false;
    // Copied from wasCancelled(); runToEnd never cancels, so it stays false there.
    bool cancelled = false;
    // The interpreter's step count when the run ended, used to check how blocks are counted.
    qint64 steps = 0;
};

// Runs a program to its end with the event loop running; input is answered from `answers`.
Outcome runToEnd(const QStringList &lines, qint64 maxSteps = 20'000'000, QStringList answers = {})
{
    // Filled by the output callback as text arrives, then completed from the interpreter's state
    // once runEnded has fired.
    Outcome outcome;
    // Held by shared_ptr so the onInput lambda, which captures it by value, keeps its own
    // reference to the answers for as long as the options hold the lambda.
    auto queue = std::make_shared<std::deque<QString>>(answers.begin(), answers.end());
    MiniPython::Options options;
    options.maxSteps = maxSteps;
    // Output can arrive in several pieces (for example a print's text and its end), so the pieces
    // are appended rather than assigned.
    options.onOutput = [&outcome](const QString &text) { outcome.output += text; };
    // The prompt is ignored, and each request gets a PendingInput that is already resolved, so the
    // run never has to wait for an answer.
    options.onInput = [queue](const QString &) {
        auto answer = std::make_shared<MiniPython::PendingInput>();
        // With the queue empty the answer is an empty QString. Otherwise the front answer is used
        // and then popped, so answers are taken in order, one per input request.
        answer->resolve(queue->empty() ? QString() : queue->front());
        if (!queue->empty())
            queue->pop_front();
        return answer;
    };
    MiniPython interpreter(options);
    // The spy is made before run() so that a runEnded emitted early, even at once, is still
    // counted by the wait below.
    QSignalSpy ended(&interpreter, &MiniPython::runEnded);
    interpreter.run(program(lines));
    // Only a hang may stop it: long programs take a while under the sanitizers on a busy machine.
    if (!ended.wait(600'000))
        qFatal("the program did not end");
    // A run that ended without error gives no RunFailure, so error stays empty and unexpected
    // stays false.
    if (const std::optional<RunFailure> failure = describeRunError(interpreter.error())) {
        outcome.error = failure->message;
        outcome.unexpected = failure->unexpected;
    }
    // Both are read after runEnded, so they describe the finished run and not one still in
    // progress.
    outcome.cancelled = interpreter.wasCancelled();
    outcome.steps = interpreter.steps();
    return outcome;
}

} // namespace

// Qt Test slots; each private slot is one test, and a slot ending in _data supplies the rows for
// the slot of the same name.
class TestMiniPython : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a program, the exact output it must print and the exact message it must end
    // with; an empty message means the run has to end without error.
    void programs_data()
    {
        // Each entry is one block line, a template and then its hole values after " | ", in the
        // form the program helper takes.
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("error");

        // print joins its arguments with one space and ends with a newline: 'hola' and 2 give
        // "hola 2\n".
        QTest::newRow("print") << QStringList{"print({0}) | 'hola', 1 + 1"} << "hola 2\n" << "";
        // Numbers passed as sep and end are written as text: 1, the separator 0, 2 and the end 7
        // make "1027" with no newline.
        QTest::newRow("print with sep and end as numbers")
            << QStringList{"print({0}) | 1, 2, sep=0, end=7"} << "1027" << "";
        QTest::newRow("empty print") << QStringList{"print({0})"} << "\n" << "";
        // range(1, 4) yields 1, 2 and 3, so total grows 0 → 1 → 3 → 6.
        QTest::newRow("for range")
            << QStringList{"{0} = {1} | total | 0", "for {0} in range({1}): | i | 1, 4", "  {0} += {1} | total | i",
                           "print({0}) | total"}
            << "6\n" << "";
        // range(0) yields nothing, so the body never runs and nothing is printed.
        QTest::newRow("empty range runs no turn")
            << QStringList{"for {0} in range({1}): | i | 0", "  print({0}) | i"} << "" << "";
        // n counts 1, 2, 3, and the if breaks out of the endless while at 3.
        QTest::newRow("while with break")
            << QStringList{"{0} = {1} | n | 0", "while {0}: | True", "  {0} += {1} | n | 1", "  if {0}: | n == 3",
                           "    break", "print({0}) | n"}
            << "3\n" << "";
        // x = 5 fails x > 10 and passes x > 3, so the chain stops there: the later elif's 1/0 is
        // never evaluated and no ZeroDivisionError arises.
        QTest::newRow("if elif else")
            << QStringList{"{0} = {1} | x | 5", "if {0}: | x > 10", "  print({0}) | 'grande'", "elif {0}: | x > 3",
                           "  print({0}) | 'medio'", "elif {0}: | 1/0", "else:", "  print({0}) | 'chico'"}
            << "medio\n" << "";
        // 1.5 < 2 prints a and not 0 prints b. 'b' < 'a' and not (2 == 2.0) are both false, and
        // the non-empty [0] is true, so c is printed. The while then counts n from 3 down to 0.
        QTest::newRow("conditions of every kind")
            << QStringList{"if {0}: | 1.5 < 2", "  print({0}) | 'a'", "if {0}: | not 0", "  print({0}) | 'b'",
                           "if {0}: | 'b' < 'a'", "  print({0}) | 'no'", "elif {0}: | not (2 == 2.0)",
                           "  print({0}) | 'no'", "elif {0}: | [0]", "  print({0}) | 'c'", "{0} = {1} | n | 3",
                           "while {0}: | n != 0 and n", "  {0} -= {1} | n | 1", "print({0}) | n"}
            << "a\nb\nc\n0\n" << "";
        // v in [...] reads v as 1 before the comprehension runs, so it gives False. On the next
        // line the 10 shows v is then 5, which the comprehension left bound, and l[1] gives 8.
        QTest::newRow("an operand whose right side rebinds the left reads the left first")
            << QStringList{"{0} = {1} | v | 1", "{0} = [{1}] | l | 7, 8", "print({0}) | v in [v for v in [5]]",
                           "print({0}) | l[[w for w in [1]][0]], v + [v for v in [5]][0]"}
            << "False\n8 10\n" << "";
        // ' banana ' → 'banana' → 'BANANA' → 'BoNoNo', then [1:4] gives 'oNo'; u becomes 'benene'.
        // s itself prints unchanged, and lower() leaves it equal.
        QTest::newRow("text methods leave the texts they were called on as they were")
            << QStringList{"{0} = {1} | s | ' banana '", "{0} = {1} | t | s.strip().upper().replace('A', 'o')[1:4]",
                           "{0} = {1} | u | (s + '').replace('a', 'e').strip()",
                           "print({0}) | s + '|', t, u, s.lower() == s, '-'.join([s])"}
            << " banana | oNo benene True  banana \n" << "";
        // An error raised while a while condition is evaluated ends the run with that error. The
        // messages are compared in full, in Spanish.
        QTest::newRow("a condition that cannot compare")
            << QStringList{"while {0}: | 'a' < 1", "  print({0}) | 'no'"} << ""
            << "TypeError: no se puede comparar texto con un número usando \"<\".";
        // An elif or else with no if before it is skipped as a whole, so its 1/0 never runs and
        // only 'fin' is printed.
        QTest::newRow("lone elif and else do nothing")
            << QStringList{"elif {0}: | 1/0", "  print({0}) | 'no'", "else:", "  print({0}) | 'no'", "print({0}) | 'fin'"}
            << "fin\n" << "";
        // A text is walked one character at a time, and a dict by its keys in the order they were
        // written.
        QTest::newRow("for over text and dict")
            << QStringList{"for {0} in {1}: | c | 'ab'", "  print({0}) | c", "for {0} in {1}: | k | {'x': 1, 'y': 2}",
                           "  print({0}) | k"}
            << "a\nb\nx\ny\n" << "";
        // Each pair is unpacked into a and b: 1 + 2 and 3 + 4.
        QTest::newRow("for unpacks pairs")
            << QStringList{"for {0} in {1}: | a, b | [(1, 2), (3, 4)]", "  print({0}) | a + b"} << "3\n7\n" << "";
        // A plain number counts as one value, so it cannot fill two names.
        QTest::newRow("for unpacking a plain number")
            << QStringList{"for {0} in {1}: | a, b | [1, 2]", "  print({0}) | a"} << ""
            << "ValueError: se esperaban 2 valores para desempacar, pero hay 1.";
        // for rejects a number outright with a TypeError, before any turn runs.
        QTest::newRow("for over a number")
            << QStringList{"for {0} in {1}: | a | 5"} << ""
            << "TypeError: no se puede recorrer con for algo que es un número.";
        // The values to unpack may be given after the = as a bare sequence or as a list.
        QTest::newRow("multiple assignment")
            << QStringList{"{0} = {1} | a, b | 1, 2", "{0} = {1} | c, d | [3, 4]", "print({0}) | a, b, c, d"}
            << "1 2 3 4\n" << "";
        // Three values for two names is an error too, with the count in the message.
        QTest::newRow("multiple assignment count")
            << QStringList{"{0} = {1} | a, b | 1, 2, 3"} << ""
            << "ValueError: se esperaban 2 valores para desempacar, pero hay 3.";
        // y *= 3 reads y first, so an unbound y gives a NameError and not an error about the
        // operation.
        QTest::newRow("operator assignment evaluates the value first")
            << QStringList{"{0} {1}= {2} | y | * | 3"} << ""
            << "NameError: la variable \"y\" no existe todavía — revisa si le falta un bloque de asignación antes.";
        // The operator can come from a hole: 7 // 2 = 3, then 3 * 3 = 9.
        QTest::newRow("augmented operators")
            << QStringList{"{0} = {1} | x | 7", "{0} //= {1} | x | 2", "{0} {1}= {2} | x | * | 3",
                           "print({0}) | x"}
            << "9\n" << "";
        // g sees f's n = 2, and its += binds 12 in g's own scope, so f's n stays 2 and then drops
        // to 1. f returns [1, 12], and the global n is still 1.
        QTest::newRow("a count kept in place binds in the call's own scope")
            << QStringList{"{0} = {1} | n | 1", "def {0}({1}): | g", "  {0} += {1} | n | 10", "  return {0} | n",
                           "def {0}({1}): | f", "  {0} = {1} | n | 2", "  {0} = {1} | m | g()", "  {0} -= {1} | n | 1",
                           "  return {0} | [n, m]", "print({0}) | f(), n"}
            << "[1, 12] 1\n" << "";
        // The largest 64-bit integer plus 1 wraps to the smallest, and a float count gives 0.5 - 1
        // = -0.5.
        QTest::newRow("a count kept in place wraps, and a float count is the whole sum")
            << QStringList{"{0} = {1} | n | 9223372036854775807", "{0} += {1} | n | 1", "{0} = {1} | f | 0.5",
                           "{0} -= {1} | f | 1", "print({0}) | n, f"}
            << "-9223372036854775808 -0.5\n" << "";
        // The += forms give the same TypeError as the plain operator would, naming the operand
        // kinds in order.
        QTest::newRow("a count by a boolean fails as the sum does")
            << QStringList{"{0} = {1} | n | 1", "{0} += {1} | n | True"} << ""
            << "TypeError: no se puede usar \"+\" entre un número y un booleano.";
        QTest::newRow("a count of a boolean fails as the sum does")
            << QStringList{"{0} = {1} | b | True", "{0} += {1} | b | 1"} << ""
            << "TypeError: no se puede usar \"+\" entre un booleano y un número.";
        QTest::newRow("a count of a text fails as the sum does")
            << QStringList{"{0} = {1} | s | 'a'", "{0} -= {1} | s | 1"} << ""
            << "TypeError: no se puede usar \"-\" entre texto y un número (el texto no se resta).";

        // t, l and u keep the values they were given even though s keeps growing in place: s ends
        // 'ab012!', while n shows a number count for comparison.
        QTest::newRow("a text grown in place leaves its other holders")
            << QStringList{"{0} = {1} | s | 'a'", "{0} = {1} | t | s", "{0} += {1} | s | 'b'", "{0} = [{1}] | l | s",
                           "for {0} in range({1}): | i | 3", "  {0} += {1} | s | str(i)", "{0} = {1} | u | s",
                           "{0} = {1} | s | s + '!'", "{0} = {1} | n | 1", "{0} = {1} | n | n + 1",
                           "print({0}) | s, t, l, u, n"}
            << "ab012! a ['ab'] ab012 2\n" << "";
        // 'ab' + 'ab' = 'abab', and adding it to itself again gives 'abababab'.
        QTest::newRow("a text added to itself")
            << QStringList{"{0} = {1} | s | 'ab'", "{0} = {1} | s | s + s", "{0} += {1} | s | s", "print({0}) | s"}
            << "abababab\n" << "";
        // A text of the longest length less one, grown in place to the longest and then past it.
        const QStringList longText{"{0} = {1} | t | 'aaaaaaaaaa'", "{0} = {1} | m | t.replace('a', t).replace('a', t)",
                                   "{0} = {1} | s | m.replace('a', m).replace('a', t)[1:]"};
        // longText makes t 10 characters and m 1,000, then s 10,000,000 less one. The first 'b'
        // reaches exactly 10,000,000, and the second would make 10,000,001.
        QTest::newRow("a text grown in place up to the limit and past it")
            << longText + QStringList{"{0} += {1} | s | 'b'", "print({0}) | len(s)", "{0} += {1} | s | 'b'"}
            << "10000000\n" << "MemoryError: el texto tendría 10000001 caracteres, más que el máximo de 10000000.";
        // Plain s + 'b' is checked against the same limit: 10,000,000 fits, and + 'bc' would make
        // 10,000,002.
        QTest::newRow("a text built on itself up to the limit and past it")
            << longText + QStringList{"{0} = {1} | s | s + 'b'", "print({0}) | len(s)", "{0} = {1} | s | s + 'bc'"}
            << "10000000\n" << "MemoryError: el texto tendría 10000002 caracteres, más que el máximo de 10000000.";
        // Reading the unbound z fails with a NameError before the sum could be treated as growing
        // z.
        QTest::newRow("a sum with an unbound name fails as any sum")
            << QStringList{"{0} = {1} | z | z + 'a'"} << ""
            << "NameError: la variable \"z\" no existe todavía — revisa si le falta un bloque de asignación antes.";
        // The += inside f binds 'ab' in f's scope, so the caller's s still prints 'a'.
        QTest::newRow("a text grown in a call leaves the caller's")
            << QStringList{"{0} = {1} | s | 'a'", "def {0}({1}): | f", "  {0} += {1} | s | 'b'", "  return {0} | s",
                           "print({0}) | f(), s"}
            << "ab a\n" << "";

        // A def block and a return give a function that can be called inside an expression.
        QTest::newRow("function with return")
            << QStringList{"def {0}({1}): | doble | n", "  return {0} | n * 2", "print({0}) | doble(21)"} << "42\n" << "";
        // The lambda's parameters and body each come from their own hole.
        QTest::newRow("lambda")
            << QStringList{"{0} = lambda {1}: {2} | f | a, b | a * b", "print({0}) | f(6, 7)"} << "42\n" << "";
        // g finds y in the scope of its caller f, not in its definition's scope.
        QTest::newRow("dynamic scoping")
            << QStringList{"def {0}({1}): | g", "  return {0} | y", "def {0}({1}): | f", "  {0} = {1} | y | 5",
                           "  return {0} | g()", "print({0}) | f()"}
            << "5\n" << "";
        // f's x = 2 binds in the call's scope, which is gone after the call, so the global x is
        // still 1.
        QTest::newRow("local assignment leaves the global")
            << QStringList{"{0} = {1} | x | 1", "def {0}({1}): | f", "  {0} = {1} | x | 2", "  return {0} | x",
                           "{0} | f()", "print({0}) | x"}
            << "1\n" << "";
        // The call holds no reference of its own to the function: its binding must outlive the
        // body's rebinding of the name and the cells' growth for the names the body makes.
        QTest::newRow("a function that rebinds its name and makes new names")
            << QStringList{"def {0}({1}): | f | n", "  {0} = {1} | f | 0", "  {0} = {1} | nuevo_a | 1",
                           "  {0} = {1} | nuevo_b | 2", "  {0} = {1} | nuevo_c | 3",
                           "  return {0} | n + nuevo_a + nuevo_b + nuevo_c", "print({0}) | f(1), f(2)"}
            << "7 8\n" << "";
        // Each call rebinds k afresh: g(2) gives k * 2 for k in 0, 1, 2, and g(3) gives k * 3.
        QTest::newRow("a lambda whose body makes a new name")
            << QStringList{"{0} = lambda {1}: {2} | g | n | [k * n for k in range(3)]", "print({0}) | g(2), g(3)"}
            << "[0, 2, 4] [0, 3, 6]\n" << "";
        // A call used as a statement on its own may end without return, since its value is
        // discarded.
        QTest::newRow("missing return in an expression statement")
            << QStringList{"def {0}({1}): | f", "  {0} = {1} | z | 1", "{0} | f()", "print({0}) | 'ok'"} << "ok\n" << "";
        // When the value is needed, ending without return is an error that names the function.
        QTest::newRow("missing return inside an expression")
            << QStringList{"def {0}({1}): | f", "  {0} = {1} | z | 1", "print({0}) | f()"} << ""
            << "La función \"f\" terminó sin devolver nada (le falta un bloque return).";
        // Here f is the first call and may end without return, so the expected message names g,
        // not f.
        QTest::newRow("only the first call may end without return")
            << QStringList{"def {0}({1}): | f", "  {0} = {1} | z | 1", "def {0}({1}): | g | a", "  {0} = {1} | z | 1",
                           "{0} | g(f())"}
            << "" << "La función \"g\" terminó sin devolver nada (le falta un bloque return).";
        // The message states the expected count and the count that was given.
        QTest::newRow("wrong argument count")
            << QStringList{"def {0}({1}): | f | a", "  return {0} | a", "print({0}) | f(1, 2)"} << ""
            << "TypeError: f() espera 1 argumento(s), le diste 2.";
        // The message quotes the name that was called, not its value.
        QTest::newRow("calling a number")
            << QStringList{"{0} = {1} | f | 3", "print({0}) | f(1)"} << ""
            << "TypeError: \"f\" no es una función, no se puede llamar con (...).";
        // f(38) nests 39 calls, f(38) down to f(0), and returns 38.
        QTest::newRow("39 calls fit")
            << QStringList{"def {0}({1}): | f | n", "  if {0}: | n == 0", "    return {0} | 0",
                           "  return {0} | f(n - 1) + 1", "print({0}) | f(38)"}
            << "38\n" << "";
        // f(39) would need one more nested call than the row above, so it ends with a
        // RecursionError.
        QTest::newRow("the 40th scope is refused")
            << QStringList{"def {0}({1}): | f | n", "  if {0}: | n == 0", "    return {0} | 0",
                           "  return {0} | f(n - 1) + 1", "print({0}) | f(39)"}
            << "" << "RecursionError: demasiadas llamadas anidadas — revisa si \"f\" se llama a sí misma sin un caso que la detenga.";
        // Inside f the parameter f is the number, so f * 2 works, yet outside the name still calls
        // the function.
        QTest::newRow("a parameter named as its function hides it only inside")
            << QStringList{"def {0}({1}): | f | f", "  return {0} | f * 2", "print({0}) | f(3), f(4)"} << "6 8\n" << "";
        // Parameters are bound in order, so the second a, with value 2, replaces the first.
        QTest::newRow("a repeated parameter keeps the later argument")
            << QStringList{"def {0}({1}): | g | a, a", "  return {0} | a", "print({0}) | g(1, 2)"} << "2\n" << "";
        // h(3) gives 1 / 1 = 1.0 and h(2) divides by zero. After the failed call the global x is
        // still 1, and y was never global, so the final print ends the run with a NameError.
        QTest::newRow("a call's names are gone after it, also when it fails")
            << QStringList{"{0} = {1} | x | 1", "def {0}({1}): | h | n", "  {0} = {1} | x | n", "  {0} = {1} | y | n",
                           "  return {0} | 1 / (n - 2)", "print({0}) | h(3)", "try:", "  print({0}) | h(2)",
                           "except {0}: | e", "  print({0}) | x", "print({0}) | y"}
            << "1.0\n1\n"
            << "NameError: la variable \"y\" no existe todavía — revisa si le falta un bloque de asignación antes.";
        // outer(1): w = 1, v = 2, giving 10 + 2 = 12. outer(2) gives 23, then outer(23) gives 230
        // + 24 = 254, and the global v is still 100.
        QTest::newRow("nested calls each see the innermost binding")
            << QStringList{"def {0}({1}): | inner", "  return {0} | v", "def {0}({1}): | outer | v",
                           "  {0} = {1} | w | inner()", "  {0} = {1} | v | v + 1", "  return {0} | w * 10 + inner()",
                           "{0} = {1} | v | 100", "print({0}) | outer(1), outer(outer(2)), v"}
            << "12 254 100\n" << "";
        // The break inside salir ends the caller's for after the first print, so only 0 is shown.
        QTest::newRow("break through a call ends the caller's loop")
            << QStringList{"def {0}({1}): | salir", "  break", "for {0} in range({1}): | i | 5", "  print({0}) | i",
                           "  {0} | salir()"}
            << "0\n" << "";
        // primero(2) never reaches i * j == 6 and returns []. For primero(3), i = 2 and j = 3
        // gives 6, and the return leaves both loops but not the caller's for.
        QTest::newRow("return from loops nested in a function ends only the call")
            << QStringList{"def {0}({1}): | primero | tope", "  for {0} in range({1}): | i | tope",
                           "    {0} = {1} | j | 0", "    while {0}: | True", "      {0} += {1} | j | 1",
                           "      if {0}: | i * j == 6", "        return {0} | [i, j]", "      if {0}: | j > i",
                           "        break", "  return {0} | []", "for {0} in range({1}): | k | 2",
                           "  print({0}) | primero(2 + k), k"}
            << "[] 0\n[2, 3] 1\n" << "";
        // return, break and continue outside their context are SyntaxErrors raised when the block
        // runs.
        QTest::newRow("return at the top level")
            << QStringList{"return {0} | 1"} << "" << "SyntaxError: \"return\" solo se puede usar dentro de una función.";
        QTest::newRow("break at the top level")
            << QStringList{"break"} << "" << "SyntaxError: \"break\" solo se puede usar dentro de un for/while.";
        // Inside a call but outside any loop, continue is still rejected.
        QTest::newRow("continue in a called function outside loops")
            << QStringList{"def {0}({1}): | f", "  continue", "{0} | f()"} << ""
            << "SyntaxError: \"continue\" solo se puede usar dentro de un for/while.";

        // e is bound to the whole message text, error type included.
        QTest::newRow("try binds the message")
            << QStringList{"try:", "  print({0}) | 1 / 0", "except {0}: | e", "  print({0}) | e"}
            << "ZeroDivisionError: no se puede dividir entre cero.\n" << "";
        // A try with no except lets the error end the run.
        QTest::newRow("try without except passes the error on")
            << QStringList{"try:", "  print({0}) | nada"} << ""
            << "NameError: la variable \"nada\" no existe todavía — revisa si le falta un bloque de asignación antes.";
        // Without an error the except body is skipped and the run goes on after it.
        QTest::newRow("except skipped without an error")
            << QStringList{"try:", "  print({0}) | 1", "except {0}: | e", "  print({0}) | 'no'", "print({0}) | 2"}
            << "1\n2\n" << "";

        // [3, 1, 2] + 1 → remove the first 1 → [3, 2, 1] → insert(-1, 9) → [3, 2, 9, 1] →
        // insert(99, 7) puts 7 at the end, then sort and reverse follow.
        QTest::newRow("list statements")
            << QStringList{"{0} = [{1}] | a | 3, 1, 2", "{0}.append({1}) | a | 1", "{0}.remove({1}) | a | 1",
                           "{0}.insert({1}, {2}) | a | -1 | 9", "{0}.insert({1}, {2}) | a | 99 | 7",
                           "print({0}) | a", "{0}.sort() | a", "print({0}) | a", "{0}.reverse() | a", "print({0}) | a"}
            << "[3, 2, 9, 1, 7]\n[1, 2, 3, 7, 9]\n[9, 7, 3, 2, 1]\n" << "";
        // l.insert(-1, l.pop()) resolves -1 to index 2 on [1, 2, 3] before the pop, so 3 goes back
        // at index 2 and the list is unchanged.
        QTest::newRow("insert finds its position before the item is evaluated")
            << QStringList{"{0} = [{1}] | l | 1, 2, 3", "{0}.insert({1}, {2}) | l | -1 | l.pop()",
                           "{0} = [{1}] | m | 1, 2, 3", "{0}.insert({1}, {2}) | m | 3 | m.pop()", "print({0}) | l, m"}
            << "[1, 2, 3] [1, 2, 3]\n" << "";
        // A list template with no value for its hole gives an empty list, while a missing value
        // for a plain hole is a syntax error, as a later row shows.
        QTest::newRow("empty list literal") << QStringList{"{0} = [{1}] | a", "print({0}) | a"} << "[]\n" << "";
        // List methods on a text give an AttributeError naming the variable and its kind.
        QTest::newRow("list statement on a text")
            << QStringList{"{0} = {1} | a | 'x'", "{0}.append({1}) | a | 1"} << ""
            << "AttributeError: \"a\" es texto, no tiene .append() (eso es de listas).";
        QTest::newRow("remove a missing item")
            << QStringList{"{0} = [{1}] | a | 1", "{0}.remove({1}) | a | 'z'"} << ""
            << "ValueError: 'z' no está en la lista.";
        QTest::newRow("insert needs an int")
            << QStringList{"{0} = [{1}] | a | 1", "{0}.insert({1}, {2}) | a | 1.5 | 0"} << ""
            << "TypeError: .insert(...) necesita un número como índice.";
        // The method name can itself come from a hole.
        QTest::newRow("methods by name")
            << QStringList{"{0} = [{1}] | a | 2, 1", "{0}.{1}({2}) | a | append | 3", "{0}.{1}() | a | sort",
                           "print({0}) | a"}
            << "[1, 2, 3]\n" << "";
        // A method name with no known method gives an AttributeError.
        QTest::newRow("unknown method")
            << QStringList{"{0} = [{1}] | a | 2", "{0}.{1}() | a | vuela"} << ""
            << "AttributeError: método desconocido \".vuela()\".";
        // Indexes can be chained, so m[1][0] = 9 changes the inner list in place.
        QTest::newRow("index assignment")
            << QStringList{"{0} = [{1}] | a | 1, 2", "{0}[{1}] = {2} | a | 0 | 5", "{0} = {1} | m | [[1, 2], [3, 4]]",
                           "{0}[{1}][{2}] = {3} | m | 1 | 0 | 9", "print({0}) | a, m"}
            << "[5, 2] [[1, 2], [9, 4]]\n" << "";
        // map and filter give lists, printed as [2, 4] each.
        QTest::newRow("map and filter")
            << QStringList{"{0} = lambda {1}: {2} | doble | x | x * 2", "{0} = map({1}, {2}) | b | doble | [1, 2]",
                           "{0} = lambda {1}: {2} | par | x | x % 2 == 0", "{0} = filter({1}, {2}) | c | par | [1, 2, 3, 4]",
                           "print({0}) | b, c"}
            << "[2, 4] [2, 4]\n" << "";

        // A comment block runs nothing, and its text is not checked.
        QTest::newRow("comment does nothing") << QStringList{"# {0} | hola", "print({0}) | 1"} << "1\n" << "";
        // An unknown template ends the run with a message that quotes the template as written.
        QTest::newRow("unknown block") << QStringList{"volar({0}) | 3"} << ""
                                       << "Todavía no sé ejecutar el bloque \"volar({0})\".";
        QTest::newRow("empty expression hole") << QStringList{"{0} = {1} | x"} << ""
                                               << "Error de sintaxis: falta un valor en un hueco.";
        QTest::newRow("empty name hole") << QStringList{"{0} = {1} |  | 1"} << ""
                                         << "Error de sintaxis: falta un valor en un hueco.";
        // A name hole takes only a plain name, and x[0] is rejected.
        QTest::newRow("a name that is not one")
            << QStringList{"{0} = {1} | x[0] | 1"} << "" << "Error de sintaxis: \"x[0]\" no es un nombre válido para una variable.";
        // Spaces around a name in its hole are ignored.
        QTest::newRow("names are trimmed")
            << QStringList{"{0} = {1} |  x  | 1", "print({0}) | x"} << "1\n" << "";
        // The broken block raises its syntax error each time it runs, so the except inside the
        // loop catches and prints it twice.
        QTest::newRow("a syntax error fails again each time")
            << QStringList{"for {0} in range({1}): | i | 2", "  try:", "    print({0}) | 1 +", "  except {0}: | e",
                           "    print({0}) | e"}
            << "Error de sintaxis: falta un valor.\nError de sintaxis: falta un valor.\n"
            << "";
    }

    // Runs each row with the default step limit and no input, and requires that no row ends as
    // unexpected.
    void programs()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, output);
        QFETCH(QString, error);
        const Outcome outcome = runToEnd(lines);
        QCOMPARE(outcome.error, error);
        QCOMPARE(outcome.output, output);
        QVERIFY(!outcome.unexpected);
    }

    // Three assignments take three steps: a limit of 3 lets the run finish, and a limit of 2 stops
    // it with the endless-loop message.
    void stepLimitBoundary()
    {
        const QStringList three{"{0} = {1} | a | 1", "{0} = {1} | b | 2", "{0} = {1} | c | 3"};
        QCOMPARE(runToEnd(three, 3).error, QString());
        QCOMPARE(runToEnd(three, 2).error,
                 QStringLiteral("El programa no terminó — parece un ciclo infinito. Se detuvo automáticamente."));
    }

    void stepsOfIfChainsAndLoops()
    {
        // The chain is one step, its elif and else none; every body block and loop turn one each.
        QCOMPARE(runToEnd({"if {0}: | False", "  print({0}) | 1", "elif {0}: | True", "  print({0}) | 2", "else:",
                           "  print({0}) | 3"})
                     .steps,
                 2);
        // One step for the for itself, one for each of its 3 turns and one for each of the 3 runs
        // of its body block.
        QCOMPARE(runToEnd({"for {0} in range({1}): | i | 3", "  {0} = {1} | x | i"}).steps, 1 + 3 + 3);
    }

    // Each row gives a template for reading x, the one typed answer, and the output or error the
    // program must end with.
    void inputStatements_data()
    {
        QTest::addColumn<QString>("templ");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("error");
        // Text input keeps surrounding spaces, while int trims them, accepts a sign with hex
        // digits (-0x1f = -31) and rejects a decimal.
        QTest::newRow("text as typed") << "{0} = input({1})" << " hola " << "[' hola ']\n" << "";
        QTest::newRow("int trimmed") << "{0} = int(input({1}))" << " 42 " << "[42]\n" << "";
        QTest::newRow("int hex") << "{0} = int(input({1}))" << "-0x1f" << "[-31]\n" << "";
        QTest::newRow("int refuses a real") << "{0} = int(input({1}))" << "4.2" << ""
                                            << "ValueError: no se pudo convertir \"4.2\" a un número entero.";
        // float accepts a plain integer (2.0) and an exponent (-1.5e3 = -1500.0) but rejects
        // words.
        QTest::newRow("float") << "{0} = float(input({1}))" << "2" << "[2.0]\n" << "";
        QTest::newRow("float exponent") << "{0} = float(input({1}))" << "-1.5e3" << "[-1500.0]\n" << "";
        QTest::newRow("float refuses words") << "{0} = float(input({1}))" << "dos" << ""
                                             << "ValueError: no se pudo convertir \"dos\" a un número decimal.";
    }

    void inputStatements()
    {
        QFETCH(QString, templ);
        QFETCH(QString, answer);
        QFETCH(QString, output);
        QFETCH(QString, error);
        // The template's holes get x and the prompt '¿?', and x is printed inside a list so texts
        // show their quotes; the one queued answer serves the single input.
        const Outcome outcome = runToEnd({templ + " | x | '¿?'", "print({0}) | [x]"}, 1000, {answer});
        QCOMPARE(outcome.error, error);
        QCOMPARE(outcome.output, output);
    }

    // Appending to the list a for is walking ends the run with an error marked unexpected; its
    // message is not checked.
    void aListChangedUnderItsLoopIsAnUnexpectedError()
    {
        const Outcome outcome =
            runToEnd({"{0} = [{1}] | a | 1, 2", "for {0} in {1}: | x | a", "  {0}.append({1}) | a | x"});
        QVERIFY(outcome.unexpected);
    }

    // Pauses made before or after run() do not add up: one resume() is enough for the program to
    // print and end.
    void pauseTwiceResumeOnce()
    {
        QString output;
        MiniPython::Options options;
        options.onOutput = [&](const QString &text) { output += text; };
        MiniPython interpreter(options);
        QSignalSpy ended(&interpreter, &MiniPython::runEnded);
        interpreter.pause();
        interpreter.pause();
        interpreter.run(program({"print({0}) | 1"}));
        interpreter.pause();
        // Had the second pause undone the first, 20 ms is time enough for the print to show in
        // output.
        QTest::qWait(20); // time to print, had the second pause undone the first
        QVERIFY(output.isEmpty());
        interpreter.resume();
        QVERIFY(ended.wait());
        QCOMPARE(output, QStringLiteral("1\n"));
    }

    // stepOnce() pauses a running program at its next block, and after each step currentBlock() is
    // the block about to run, not yet executed.
    void steppingShowsTheCurrentBlock()
    {
        QString output;
        MiniPython::Options options;
        options.onOutput = [&](const QString &text) { output += text; };
        MiniPython interpreter(options);
        QSignalSpy stepped(&interpreter, &MiniPython::stepCompleted);
        QSignalSpy ended(&interpreter, &MiniPython::runEnded);
        const auto code = program({"print({0}) | 1", "print({0}) | 2"});
        interpreter.run(code);
        // The first step stops before anything runs, which is why output is still empty
        // afterwards.
        interpreter.stepOnce(); // pauses at the first step
        QVERIFY(stepped.wait());
        QCOMPARE(interpreter.currentBlock(), code->at(0));
        QCOMPARE(output, QString());
        interpreter.stepOnce();
        QVERIFY(stepped.wait());
        QCOMPARE(interpreter.currentBlock(), code->at(1));
        QCOMPARE(output, QStringLiteral("1\n"));
        interpreter.stepOnce(); // this step ends the program
        QVERIFY(ended.wait());
        // Finishing the program still counts as a completed step, so three steps give three
        // signals.
        QTRY_COMPARE(stepped.count(), 3);
        QCOMPARE(output, QStringLiteral("1\n2\n"));
        // Stepping a finished run still emits stepCompleted, so a caller waiting for a step is
        // always answered.
        interpreter.stepOnce(); // finished: answers at once
        QTRY_COMPARE(stepped.count(), 4);
    }

    // Two stepOnce() calls before the first is answered give one stepCompleted each, and the run
    // stays paused.
    void aSecondStepAnswersTheFirst()
    {
        MiniPython interpreter({});
        QSignalSpy stepped(&interpreter, &MiniPython::stepCompleted);
        interpreter.run(program({"{0} = {1} | a | 1", "{0} = {1} | b | 2", "{0} = {1} | c | 3"}));
        interpreter.stepOnce();
        interpreter.stepOnce();
        QTRY_COMPARE(stepped.count(), 2);
        QVERIFY(interpreter.isPaused());
    }

    // The loop body prints nothing, so stepUntilVisibleChange stops after 2000 steps, emits one
    // stepCompleted and leaves the run paused, not finished.
    void stepUntilVisibleChangeStopsAfter2000Steps()
    {
        MiniPython interpreter({});
        QSignalSpy stepped(&interpreter, &MiniPython::stepCompleted);
        interpreter.run(program({"while {0}: | True", "  {0} = {1} | x | 1"}));
        interpreter.pause();
        // currentBlock() is null until the run has reached its first block; only then is stepping
        // started.
        QTRY_VERIFY(interpreter.currentBlock()); // now it waits at its first step, before counting it
        interpreter.stepUntilVisibleChange();
        QVERIFY(stepped.wait(20000));
        QCOMPARE(stepped.count(), 1);
        QVERIFY(interpreter.isPaused());
        QVERIFY(!interpreter.isFinished());
        QCOMPARE(interpreter.steps(), 2000);
    }

    // Cancelling a paused run ends it with runEnded, marked cancelled, with no error and finished.
    void cancelWhilePausedEndsQuietly()
    {
        MiniPython interpreter({});
        QSignalSpy ended(&interpreter, &MiniPython::runEnded);
        interpreter.run(program({"while {0}: | True", "  {0} = {1} | x | 1"}));
        QTRY_VERIFY(interpreter.steps() > 0);
        interpreter.pause();
        QTest::qWait(10); // for the run to come to its gate, which shows nothing outside
        interpreter.cancel();
        QVERIFY(ended.wait());
        QVERIFY(interpreter.wasCancelled());
        QVERIFY(!interpreter.error());
        QVERIFY(interpreter.isFinished());
    }

    // cancel() right after run() is honoured before the first block runs, so nothing is printed.
    void cancelBeforeTheStartIsKept()
    {
        QString output;
        MiniPython::Options options;
        options.onOutput = [&](const QString &text) { output += text; };
        MiniPython interpreter(options);
        QSignalSpy ended(&interpreter, &MiniPython::runEnded);
        interpreter.run(program({"print({0}) | 1"}));
        interpreter.cancel();
        QVERIFY(ended.wait());
        QVERIFY(interpreter.wasCancelled());
        QVERIFY(output.isEmpty());
    }

#ifdef Q_OS_LINUX
    // A program that keeps texts until memory runs out (in a child process with little of it)
    // ends in Spanish, and the next run is sound.
    void runningOutOfMemoryEndsTheRunInSpanish()
    {
        // The memory limit cannot be applied under the address sanitizer, so the test is skipped
        // there.
        if (zemarill::testing::addressSanitized)
            QSKIP("no memory limit can be set under the address sanitizer");
        // The lambda returns 1 when the hungry run does not end with the expected unexpected
        // memory error, 2 when a following run misbehaves and 0 when both pass, and status must be
        // 0.
        const int status = zemarill::testing::withMemoryLimit(rlim_t(512) << 20, [] {
            // 400 texts of 8 M characters each.
            const Outcome hungry = runToEnd({"{0} = {1} | t | 'a'", "for {0} in range({1}): | i | 23", "  {0} = {1} | t | t + t",
                                             "{0} = {1} | textos | []", "for {0} in range({1}): | i | 400",
                                             "  {0}.append({1}) | textos | t + str(i)"});
            if (hungry.error != QStringLiteral("el programa usa demasiada memoria.") || !hungry.unexpected)
                return 1;
            // A second run in the same process must print normally, so running out of memory
            // leaves the interpreter usable.
            const Outcome next = runToEnd({"print({0}) | 'sigo aquí'"});
            return next.output == QStringLiteral("sigo aquí\n") && next.error.isEmpty() ? 0 : 2;
        });
        QCOMPARE(status, 0);
    }
#endif

    // onInput hands out a PendingInput that is never answered before cancel(), so the run is left
    // waiting for input.
    void cancelWhileWaitingForInput()
    {
        std::shared_ptr<MiniPython::PendingInput> pending;
        bool assigned = false;
        MiniPython::Options options;
        options.onInput = [&](const QString &) { return pending = std::make_shared<MiniPython::PendingInput>(); };
        // Any output means the late answer was taken and x printed, which the final check forbids.
        options.onOutput = [&](const QString &) { assigned = true; };
        MiniPython interpreter(options);
        QSignalSpy ended(&interpreter, &MiniPython::runEnded);
        interpreter.run(program({"{0} = input({1}) | x | '?'", "print({0}) | x"}));
        QTRY_VERIFY(pending);
        interpreter.cancel();
        QVERIFY(ended.wait());
        QVERIFY(interpreter.wasCancelled());
        // Resolving after the run has ended must have no effect.
        pending->resolve(QStringLiteral("tarde"));
        QTest::qWait(10); // time for a late answer to reach the ended run
        QVERIFY(!assigned);
    }

    // Destroying the interpreter while it waits for input ends the run, and the later answer must
    // reach nothing.
    void destroyingAWaitingInterpreterUnwindsIt()
    {
        std::shared_ptr<MiniPython::PendingInput> pending;
        MiniPython::Options options;
        options.onInput = [&](const QString &) { return pending = std::make_shared<MiniPython::PendingInput>(); };
        auto interpreter = std::make_unique<MiniPython>(options);
        const auto code = program({"{0} = input({1}) | x | '?'"});
        interpreter->run(code);
        QTRY_VERIFY(pending);
        interpreter.reset();
        // Only the test's own pointer remains, so the destroyed run holds no reference to the
        // program.
        QCOMPARE(code.use_count(), 1); // nothing of the run holds the program any more
        pending->resolve(QStringLiteral("tarde"));
        QTest::qWait(10); // time for a late answer to reach the destroyed run
    }

    void aDeletedRunningLoopRunsOn()
    {
        // The editor may delete the running loop, with the list that held it, while the run waits
        // inside it: the run goes on with what it was running.
        std::shared_ptr<MiniPython::PendingInput> pending;
        QString output;
        MiniPython::Options options;
        options.onOutput = [&](const QString &text) { output += text; };
        options.onInput = [&](const QString &) { return pending = std::make_shared<MiniPython::PendingInput>(); };
        MiniPython interpreter(options);
        QSignalSpy ended(&interpreter, &MiniPython::runEnded);
        auto code = program({"for {0} in range({1}): | i | 2", "  {0} = input({1}) | x | '?'", "  print({0}) | x"});
        interpreter.run(code);
        QTRY_VERIFY(pending);
        // Clearing the list and dropping the test's pointer removes the program while the run
        // waits inside the loop.
        code->clear();
        code.reset();
        QCOMPARE(interpreter.currentBlock()->def()->templateText, QStringLiteral("{0} = input({1})"));
        // exchange() resets pending to null so that QTRY_VERIFY waits for the second turn's new
        // input request.
        std::exchange(pending, nullptr)->resolve(QStringLiteral("a"));
        QTRY_VERIFY(pending);
        pending->resolve(QStringLiteral("b"));
        QVERIFY(ended.wait());
        QCOMPARE(output, QStringLiteral("a\nb\n"));
        QVERIFY(!interpreter.error());
    }

    // Edits made while the run is paused before a block, changing a hole and appending a block,
    // are used when the run gets there.
    void anEditTakesEffectWhenReached()
    {
        QString output;
        MiniPython::Options options;
        options.onOutput = [&](const QString &text) { output += text; };
        MiniPython interpreter(options);
        QSignalSpy ended(&interpreter, &MiniPython::runEnded);
        const auto code = program({"print({0}) | 1", "print({0}) | 2"});
        interpreter.run(code);
        interpreter.pause();
        QTRY_VERIFY(interpreter.currentBlock()); // waiting at its first step
        code->at(1)->setValue(0, QStringLiteral("'editado'"));
        code->push_back(program({"print({0}) | 3"})->front());
        interpreter.resume();
        QVERIFY(ended.wait());
        QCOMPARE(output, QStringLiteral("1\neditado\n3\n"));
    }

    void anEditOfAHoleThatRanAlreadyIsSeenAtItsNextTurn()
    {
        // Made while the run waits for input, and from inside the output callback, which is no wait.
        std::shared_ptr<MiniPython::PendingInput> pending;
        QString output;
        const auto code = program({"{0} = {1} | n | 0", "for {0} in range({1}): | i | 2", "  {0} = input({1}) | x | '?'",
                                   "  print({0}) | x", "for {0} in range({1}): | i | 2", "  print({0}) | i",
                                   "  {0} += {1} | n | 1", "print({0}) | n"});
        // Index 0 is n = 0, so at(1) is the first for and at(2) the second; each for's body blocks
        // are its children, in order.
        const PlacedBlockPtr printX = code->at(1)->children.at(1);
        const PlacedBlockPtr printI = code->at(2)->children.at(0);
        const PlacedBlockPtr count = code->at(2)->children.at(1);
        MiniPython::Options options;
        // Edits are made from inside the callback: after "0\n" the next turn prints i * 10, and
        // after "10\n" the count adds 5 instead of 1.
        options.onOutput = [&](const QString &text) {
            output += text;
            if (text == u"0\n")
                printI->setValue(0, QStringLiteral("i * 10"));
            if (text == u"10\n")
                count->setValue(1, QStringLiteral("5")); // after its constant ran once
        };
        options.onInput = [&](const QString &) { return pending = std::make_shared<MiniPython::PendingInput>(); };
        MiniPython interpreter(options);
        QSignalSpy ended(&interpreter, &MiniPython::runEnded);
        interpreter.run(code);
        QTRY_VERIFY(pending);
        std::exchange(pending, nullptr)->resolve(QStringLiteral("a"));
        QTRY_VERIFY(pending);
        // The edit comes after the first turn has already printed 'a', so only the second turn
        // uses x + x and prints 'bb'.
        printX->setValue(0, QStringLiteral("x + x"));
        pending->resolve(QStringLiteral("b"));
        QVERIFY(ended.wait());
        // n gains 1 in the first turn and 5 in the second, after its hole was changed, so the
        // final print shows 6.
        QCOMPARE(output, QStringLiteral("a\nbb\n0\n10\n6\n"));
    }
};

// Runs the tests with a core application only, so no GUI is needed, and the event loop serves the
// signal waits.
QTEST_GUILESS_MAIN(TestMiniPython)
#include "test_mini_python.moc"
