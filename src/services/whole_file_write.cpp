#include "services/whole_file_write.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace zemarill {

std::optional<QString> writeWholeFile(const QString &path, QByteArrayView bytes)
{
    QSaveFile file(path);
    // Unbuffered, so that a full disk fails the write itself: a buffered write of a few KB only
    // reaches the disk in commit(), which Qt 6.4 answers true even when that flush failed,
    // renaming an empty temporary over the file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    if (file.write(bytes.data(), bytes.size()) != bytes.size() || file.error() != QFileDevice::NoError) {
        const QString why = file.errorString();
        file.cancelWriting();
        return why;
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

void removeAbandonedTemporaries(const QString &path)
{
    const QFileInfo target(path);
    // QSaveFile's temporaries: the file's own name, a dot and six letters or digits.
    const QRegularExpression temporary(
        QRegularExpression::anchoredPattern(QRegularExpression::escape(target.fileName()) + QStringLiteral("\\.[A-Za-z0-9]{6}")));
    QDir folder = target.absoluteDir();
    const QStringList candidates = folder.entryList({target.fileName() + QStringLiteral(".??????")}, QDir::Files | QDir::Hidden);
    for (const QString &name : candidates) {
        if (temporary.match(name).hasMatch())
            folder.remove(name);
    }
}

} // namespace zemarill
