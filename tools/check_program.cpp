// Checks a workspace file against a challenge as the result dialog does, without a screen:
//   check_program program.json challenge-id [folder holding assets/]   (default: the source tree)
// The file is a program file (as exported) or a bare workspace list (as run_program reads).
// Prints the verdict ("¡Correcto!" or "Aún no") and, for a wrong program, the hint on the next
// line. Exit status: 0 correct, 1 not correct, 2 an unreadable file, pack or unknown challenge.
#include "engine/base/data_folder.h"
#include "engine/base/py_runtime_error.h"
#include "models/content_loader.h"
#include "tools/course/program_check.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

using namespace zemarill;

namespace {

int fail(const QString &message)
{
    std::fputs(qPrintable(message + u'\n'), stderr);
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments().mid(1);
    if (arguments.size() < 2 || arguments.size() > 3)
        return fail(QStringLiteral("uso: check_program programa.json id-del-reto [carpeta]"));
    const DataFolderOverride pointed(arguments.size() > 2 ? arguments[2] : QStringLiteral(SOURCE_ROOT));

    QFile file(arguments[0]);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("No se pudo abrir ") + file.fileName());
    const std::optional<BlockList> blocks = course::readWorkspace(file.readAll());
    if (!blocks)
        return fail(QStringLiteral("Programa ilegible: ") + file.fileName());
    try {
        const ContentPackPtr pack = ContentLoader::loadPack();
        const ChallengePtr challenge = course::findChallenge(*pack, arguments[1]);
        if (!challenge)
            return fail(QStringLiteral("No hay ningún reto ") + arguments[1]);
        const course::ProgramVerdict verdict = course::checkProgram(*blocks, *challenge, pack->indentSize);
        std::fputs(verdict.valid ? "¡Correcto!\n" : qPrintable(QStringLiteral("Aún no\n") + verdict.hint + u'\n'), stdout);
        return verdict.valid ? 0 : 1;
    } catch (const EngineError &error) {
        return fail(error.message());
    }
}
