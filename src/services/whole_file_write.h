#pragma once

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace zemarill {

// Replaces the file at path with bytes, whole or not at all: they go to a temporary beside it,
// which is renamed over the file only once every byte was written. Answers why it failed, or
// nothing; on failure the earlier file is left byte for byte and the temporary removed.
std::optional<QString> writeWholeFile(const QString &path, QByteArrayView bytes);

// Removes the temporaries that writes to path left when their process was killed (where the file
// system has no unnamed temporary files: Windows, some network folders). Only the one process
// that writes path may call it: another's write under way would go with them.
void removeAbandonedTemporaries(const QString &path);

} // namespace zemarill
