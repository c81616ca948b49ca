// CPU seconds of small programs run as blocks by the interpreter and, as Python text, by CPython 3
// on the same machine, with the ratio ours/CPython; then the wall-clock step rate of a long loop
// against the floor that the interpreter's mandated 1 ms waits (one per 2000 steps) set. The CPU
// that the mandated waits cost by themselves is measured too, beside what the system's own sleep
// costs under them; each ratio is also shown without the waits, with their share of the program.
#include "engine/run/mini_python.h"
#include "engine/run/run_failure.h"
#include "support/program_from_lines.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <cstdio>
#include <thread>
#include <vector>

#ifdef Q_OS_LINUX
#include <sched.h>
#endif

using namespace zemarill;

namespace {

struct Case {
    const char *name;
    QStringList blocks;
    QString python;
};

const std::vector<Case> &cases()
{
    static const std::vector<Case> all{
        {"counting loop",
         {"{0} = {1} | n | 0", "while {0}: | n < 1000000", "  {0} += {1} | n | 1"},
         "n = 0\nwhile n < 1000000:\n    n += 1\n"},
        {"nested loops with arithmetic",
         {"{0} = {1} | s | 0", "for {0} in range({1}): | i | 400", "  for {0} in range({1}): | j | 400",
          "    {0} = {1} | s | (s + i * j) % 1000003"},
         "s = 0\nfor i in range(400):\n    for j in range(400):\n        s = (s + i * j) % 1000003\n"},
        {"recursive fib(23)",
         {"def {0}({1}): | fib | n", "  if {0}: | n < 2", "    return {0} | n", "  return {0} | fib(n - 1) + fib(n - 2)",
          "{0} = {1} | r | fib(23)"},
         "def fib(n):\n    if n < 2:\n        return n\n    return fib(n - 1) + fib(n - 2)\nr = fib(23)\n"},
        {"primes by a function",
         {"def {0}({1}): | es_primo | n", "  if {0}: | n < 2", "    return {0} | False", "  {0} = {1} | d | 2",
          "  while {0}: | d * d <= n", "    if {0}: | n % d == 0", "      return {0} | False", "    {0} += {1} | d | 1",
          "  return {0} | True", "{0} = {1} | c | 0", "for {0} in range({1}): | i | 30000", "  if {0}: | es_primo(i)",
          "    {0} += {1} | c | 1"},
         "def es_primo(n):\n    if n < 2:\n        return False\n    d = 2\n    while d * d <= n:\n"
         "        if n % d == 0:\n            return False\n        d += 1\n    return True\nc = 0\n"
         "for i in range(30000):\n    if es_primo(i):\n        c += 1\n"},
        {"list building and sorting",
         {"{0} = [{1}] | a", "for {0} in range({1}): | i | 200000", "  {0}.append({1}) | a | (i * 7919) % 10007",
          "{0}.sort() | a"},
         "a = []\nfor i in range(200000):\n    a.append((i * 7919) % 10007)\na.sort()\n"},
        {"text building",
         {"{0} = {1} | s | ''", "for {0} in range({1}): | i | 100000", "  {0} = {1} | s | s + str(i % 10)"},
         "s = ''\nfor i in range(100000):\n    s = s + str(i % 10)\n"},
        {"text methods",
         {"{0} = {1} | frase | '  El Rapido Zorro Marron salta sobre el perro perezoso  '", "{0} = {1} | total | 0",
          "for {0} in range({1}): | i | 20000", "  {0} = {1} | limpia | frase.strip()",
          "  {0} = {1} | palabras | limpia.lower().split()", "  {0} = {1} | grande | '-'.join(palabras).upper()",
          "  {0} = {1} | corta | grande.replace('-', ' ')[3:15]", "  {0} = {1} | total | total + len(corta + str(i))"},
         "frase = '  El Rapido Zorro Marron salta sobre el perro perezoso  '\ntotal = 0\nfor i in range(20000):\n"
         "    limpia = frase.strip()\n    palabras = limpia.lower().split()\n"
         "    grande = '-'.join(palabras).upper()\n    corta = grande.replace('-', ' ')[3:15]\n"
         "    total = total + len(corta + str(i))\n"},
        {"dict counting",
         {"{0} = {1} | d | {}", "for {0} in range({1}): | i | 200000", "  {0} = {1} | k | i % 97",
          "  if {0}: | k in d", "    {0}[{1}] = {2} | d | k | d[k] + 1", "  else:", "    {0}[{1}] = {2} | d | k | 1"},
         "d = {}\nfor i in range(200000):\n    k = i % 97\n    if k in d:\n        d[k] = d[k] + 1\n    else:\n"
         "        d[k] = 1\n"},
    };
    return all;
}

double processCpuSeconds()
{
    return double(std::clock()) / CLOCKS_PER_SEC;
}

struct Measured {
    double cpuSeconds = 0;
    double wallSeconds = 0;
    qint64 steps = 0;
    QString error;
};

Measured runBlocks(const QStringList &lines)
{
    MiniPython interpreter(MiniPython::Options{});
    QEventLoop loop;
    QObject::connect(&interpreter, &MiniPython::runEnded, &loop, &QEventLoop::quit);
    const auto code = testing::program(lines);
    QElapsedTimer wall;
    const double cpuStart = processCpuSeconds();
    wall.start();
    interpreter.run(code);
    loop.exec();
    Measured measured{processCpuSeconds() - cpuStart, double(wall.nsecsElapsed()) / 1e9, interpreter.steps(), {}};
    if (const std::optional<RunFailure> failure = describeRunError(interpreter.error()))
        measured.error = failure->message;
    return measured;
}

QString pythonLiteral(const QString &text)
{
    QString literal = text;
    literal.replace(u'\\', QStringLiteral("\\\\")).replace(u'\n', QStringLiteral("\\n")).replace(u'\'', QStringLiteral("\\'"));
    return u'\'' + literal + u'\'';
}

// The least CPU seconds of the program itself inside CPython (start-up excluded), each run in
// fresh globals, over a few processes with different string hash seeds (a seed decides how names
// collide in the globals dictionary, which moves the figures by up to three quarters); or a
// negative number.
double runCPython(const QString &source, int repetitions)
{
    const QString timed = QStringLiteral("import time\nbest = None\nfor _ in range(%1):\n"
                                         "    t = time.process_time()\n    exec(compile(%2, 'p', 'exec'), {})\n"
                                         "    t = time.process_time() - t\n    best = t if best is None else min(best, t)\n"
                                         "print(best)\n")
                              .arg(repetitions)
                              .arg(pythonLiteral(source));
    double best = -1;
    for (int seed = 0; seed < 3; ++seed) {
        QProcess python;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PYTHONHASHSEED"), QString::number(seed));
        python.setProcessEnvironment(environment);
        python.start(QStringLiteral("python3"), {QStringLiteral("-c"), timed});
        if (!python.waitForFinished(300000) || python.exitCode() != 0)
            return -1;
        bool ok = false;
        const double seconds = QString::fromUtf8(python.readAllStandardOutput()).trimmed().toDouble(&ok);
        if (!ok)
            return -1;
        best = best < 0 ? seconds : std::min(best, seconds);
    }
    return best;
}

// CPU seconds per step of the mandated waits alone (a zero-length yield every 100 steps, 1 ms more
// every 2000), spent by a fiber that does nothing else: it goes from one yield to the next, so that
// no work of its own between them is counted as theirs.
double waitsCpuPerStep()
{
    constexpr qint64 steps = 400'000;
    FiberTask *running = nullptr;
    FiberTask task([&running] {
        for (qint64 step = 100; step <= steps; step += 100) {
            running->yieldNow();
            if (step % 2000 == 0)
                running->sleep(std::chrono::milliseconds(1));
        }
    });
    running = &task;
    QEventLoop loop;
    QObject::connect(&task, &FiberTask::finished, &loop, &QEventLoop::quit);
    const double cpuStart = processCpuSeconds();
    task.start();
    loop.exec();
    return (processCpuSeconds() - cpuStart) / steps;
}

// CPU seconds per step that the system itself takes for the 1 ms sleep due every 2000 steps, with
// no event loop around it: the floor under the mandated waits on this machine.
double systemSleepCpuPerStep()
{
    constexpr int sleeps = 200;
    const double cpuStart = processCpuSeconds();
    for (int i = 0; i < sleeps; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return (processCpuSeconds() - cpuStart) / (sleeps * 2000.0);
}

// Both interpreters on one processor, the last one allowed: the first ones of a virtual machine
// also serve its housekeeping, which slows whatever lands there by half. CPython inherits it.
void pinToOneProcessor()
{
#ifdef Q_OS_LINUX
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return;
    for (int cpu = CPU_SETSIZE - 1; cpu >= 0; --cpu) {
        if (CPU_ISSET(cpu, &allowed)) {
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(cpu, &one);
            if (sched_setaffinity(0, sizeof one, &one) == 0)
                std::printf("measured on processor %d\n", cpu);
            return;
        }
    }
#endif
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    // An argument keeps only the programs whose name contains it (for profiling one of them).
    const QString only = application.arguments().value(1);
    pinToOneProcessor();
    const double waitsPerStep = std::min({waitsCpuPerStep(), waitsCpuPerStep(), waitsCpuPerStep()});
    const double floorPerStep = std::min({systemSleepCpuPerStep(), systemSleepCpuPerStep(), systemSleepCpuPerStep()});
    std::printf("mandated waits alone: %.1f ns CPU per step (the system's 1 ms sleep alone: %.1f ns)\n",
                waitsPerStep * 1e9, floorPerStep * 1e9);
    std::printf("%-30s %12s %12s %8s %10s %12s %8s\n", "program", "ours (cpu s)", "cpython (s)", "ratio", "steps",
                "w/o waits", "waits");
    double logSum = 0;
    int compared = 0;
    for (const Case &c : cases()) {
        if (!QString::fromUtf8(c.name).contains(only))
            continue;
        // The least of a few runs each: the figures of a shared machine only ever err upwards.
        constexpr int repetitions = 5;
        Measured ours = runBlocks(c.blocks);
        for (int i = 1; i < repetitions && ours.error.isEmpty(); ++i)
            ours.cpuSeconds = std::min(ours.cpuSeconds, runBlocks(c.blocks).cpuSeconds);
        const double theirs = runCPython(c.python, repetitions);
        if (!ours.error.isEmpty()) {
            std::printf("%-30s failed: %s\n", c.name, qPrintable(ours.error));
            continue;
        }
        if (theirs > 0) {
            const double ratio = ours.cpuSeconds / theirs;
            logSum += std::log(ratio);
            ++compared;
            const double withoutWaits = (ours.cpuSeconds - double(ours.steps) * waitsPerStep) / theirs;
            const double waitsShare = double(ours.steps) * waitsPerStep / ours.cpuSeconds;
            std::printf("%-30s %12.4f %12.4f %8.2f %10lld %12.2f %7.0f%%\n", c.name, ours.cpuSeconds, theirs, ratio,
                        static_cast<long long>(ours.steps), withoutWaits, 100.0 * waitsShare);
        } else {
            std::printf("%-30s %12.4f %12s %8s\n", c.name, ours.cpuSeconds, "n/a", "n/a");
        }
    }
    if (compared > 0)
        std::printf("geometric mean of ratios: %.2f\n", std::exp(logSum / compared));

    // Wall-clock rate of a long loop: each 2000 steps carry one mandated wait of at least 1 ms.
    if (!QStringLiteral("long loop").contains(only))
        return 0;
    const Measured loop = runBlocks({"{0} = {1} | n | 0", "while {0}: | n < 1000000", "  {0} += {1} | n | 1"});
    const double rate = double(loop.steps) / loop.wallSeconds;
    const double floorRate = 2000.0 / 1.1e-3;
    std::printf("long loop: %lld steps in %.3f s wall = %.0f steps/s; floor of the 1 ms waits %.0f steps/s (%.0f%%)\n",
                static_cast<long long>(loop.steps), loop.wallSeconds, rate, floorRate, 100.0 * rate / floorRate);
    return 0;
}
