#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

class QFileDevice;

namespace zemarill {

// The calls by which a whole-file write reaches the disk; a test records their order through a
// subclass.
class FileSystemCalls {
public:
    virtual ~FileSystemCalls() = default;
    // Waits until the open file's bytes are on the disk.
    virtual bool syncFile(QFileDevice &file);
    // Renames from over to, replacing it.
    virtual bool replace(const QString &from, const QString &to);
    // Waits until the folder's entries (a rename in it) are on the disk. Windows flushes a rename
    // with the file, and has no such call.
    virtual bool syncFolder(const QString &folder);

    static FileSystemCalls &system();
};

// Replaces the file at path with bytes, whole or not at all, and durably: they go to a temporary
// beside it, which is synced and renamed over the file, and the folder synced, so that a power
// cut after the answer brings back the new file. Answers why it failed, or nothing; on failure
// the earlier file is left byte for byte and the temporary removed.
std::optional<QString> writeWholeFile(const QString &path, QByteArrayView bytes,
                                      FileSystemCalls &calls = FileSystemCalls::system());

// The name of the temporaries that writes to path make beside it: a prefix of the application's
// own, which no person gives a copy.
QString temporaryPrefix(const QString &path);

// Removes the temporaries that writes to path left when their process was killed. Only the one
// process that writes path may call it: another's write under way would go with them.
void removeAbandonedTemporaries(const QString &path);

} // namespace zemarill
