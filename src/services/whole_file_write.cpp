#include "services/whole_file_write.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace zemarill {

bool FileSystemCalls::syncFile(QFileDevice &file)
{
#ifdef Q_OS_WIN
    return FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(file.handle())));
#else
    return ::fsync(file.handle()) == 0;
#endif
}

bool FileSystemCalls::replace(const QString &from, const QString &to)
{
#ifdef Q_OS_WIN
    return MoveFileExW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(from).utf16()),
                       reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(to).utf16()),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
#else
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
#endif
}

bool FileSystemCalls::syncFolder([[maybe_unused]] const QString &folder)
{
#ifdef Q_OS_WIN
    return true;
#else
    const int descriptor = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    // Some file systems (a few network and FUSE ones) cannot sync a folder: they say so, and
    // there is nothing more to wait for.
    const bool synced = ::fsync(descriptor) == 0 || errno == EINVAL || errno == ENOTSUP;
    ::close(descriptor);
    return synced;
#endif
}

FileSystemCalls &FileSystemCalls::system()
{
    static FileSystemCalls calls;
    return calls;
}

QString temporaryPrefix(const QString &path)
{
    return QStringLiteral(".zemarill-tmp-") + QFileInfo(path).fileName() + u'.';
}

std::optional<QString> writeWholeFile(const QString &path, QByteArrayView bytes, FileSystemCalls &calls)
{
    const QFileInfo target(path);
    QTemporaryFile file(target.absoluteDir().filePath(temporaryPrefix(path) + QStringLiteral("XXXXXX")));
    if (!file.open())
        return file.errorString();
    if (file.write(bytes.data(), bytes.size()) != bytes.size() || !file.flush())
        return file.errorString();
    if (!calls.syncFile(file))
        return QStringLiteral("no se pudo escribir en el disco");
    // An existing file keeps who may read it; the temporary was made for this user alone.
    if (target.exists())
        file.setPermissions(QFile::permissions(path));
    // Where the system makes unnamed files (Linux), the temporary gets its name only now, whole:
    // a write killed before leaves nothing behind.
    const QString temporary = file.fileName();
    file.close();
    if (!calls.replace(temporary, target.absoluteFilePath()))
        return QStringLiteral("no se pudo reemplazar el archivo");
    file.setAutoRemove(false);
    // The file is in place and whole; a folder that cannot be synced only leaves the rename to
    // the system's own flush, which is no reason to call the write failed.
    calls.syncFolder(target.absolutePath());
    return std::nullopt;
}

void removeAbandonedTemporaries(const QString &path)
{
    const QString prefix = temporaryPrefix(path);
    // QTemporaryFile fills the six places with letters and digits.
    const QRegularExpression temporary(
        QRegularExpression::anchoredPattern(QRegularExpression::escape(prefix) + QStringLiteral("[A-Za-z0-9]{6}")));
    QDir folder = QFileInfo(path).absoluteDir();
    const QStringList candidates = folder.entryList({prefix + QStringLiteral("??????")}, QDir::Files | QDir::Hidden);
    for (const QString &name : candidates) {
        if (temporary.match(name).hasMatch())
            folder.remove(name);
    }
}

} // namespace zemarill
