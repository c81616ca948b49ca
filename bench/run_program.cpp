// Runs a saved workspace without a screen, with the workspace's limits:
//   run_program program.json < answers
// Printed output goes to standard output, the error that ended the program to standard error.
// Exit status: 0 when the program ended normally, 1 on a program error, 2 on an unexpected error
// or an unreadable file.
#include "engine/program/code_engine.h"
#include "engine/run/mini_python.h"
#include "engine/run/run_failure.h"
#include "engine/run/workspace_limits.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <iostream>
#include <string>

using namespace zemarill;

namespace {

int fail(const QString &message, int status)
{
    std::fputs(qPrintable(message + u'\n'), stderr);
    return status;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    if (argc != 2)
        return fail(QStringLiteral("uso: run_program programa.json"), 2);

    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("No se pudo abrir ") + file.fileName(), 2);
    std::shared_ptr<BlockList> program;
    try {
        program = std::make_shared<BlockList>(CodeEngine::workspaceFromJson(Json::parse(file.readAll().toStdString())));
    } catch (const std::exception &error) {
        return fail(QStringLiteral("Programa ilegible: ") + QString::fromUtf8(error.what()), 2);
    }

    MiniPython::Options options;
    options.onOutput = [](const QString &text) { std::fputs(text.toUtf8().constData(), stdout); };
    options.onInput = [](const QString &prompt) {
        std::fputs(prompt.toUtf8().constData(), stdout);
        std::fflush(stdout);
        std::string line;
        std::getline(std::cin, line);
        auto answer = std::make_shared<MiniPython::PendingInput>();
        answer->resolve(QString::fromStdString(line));
        return answer;
    };
    MiniPython interpreter(withWorkspaceLimits(std::move(options)));
    QObject::connect(&interpreter, &MiniPython::runEnded, &application, &QCoreApplication::quit);
    interpreter.run(program);
    QCoreApplication::exec();
    std::fflush(stdout);

    if (const std::optional<RunFailure> failure = describeRunError(interpreter.error()))
        return failure->unexpected ? fail(QStringLiteral("Error inesperado: ") + failure->message, 2)
                                   : fail(failure->message, 1);
    return 0;
}
