#include "services/file_opening.h"

#include "services/service_context.h"

#include <QFile>
#include <QFileInfo>

namespace zemarill {

OpenBackend &openBackend()
{
    OpenBackend *backend = ServiceContext::isInstalled() ? ServiceContext::current().openBackend() : nullptr;
    if (!backend)
        throw FileOpenError(QStringLiteral("no hay ningún diálogo para abrir archivos"));
    return *backend;
}

FileRead readFileAtMost(const QString &path, qint64 limit)
{
    // A named pipe or a device would block the caller in open() until someone writes into it.
    if (!QFileInfo(path).isFile())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The size a file claims may be wrong (a pipe, a file that grows): the read itself is bounded.
    if (!file.isSequential() && file.size() > limit)
        return {FileRead::Outcome::tooLarge, {}};
    QByteArray bytes = file.read(limit + 1);
    if (file.error() != QFileDevice::NoError)
        return {};
    if (bytes.size() > limit)
        return {FileRead::Outcome::tooLarge, {}};
    return {FileRead::Outcome::read, std::move(bytes)};
}

} // namespace zemarill
