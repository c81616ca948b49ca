#pragma once

#include "engine/base/json_fields.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace zemarill {

// A program file that someone handed over: one JSON object whose "blocks" is a workspace list.
struct ProgramFileContents {
    // "name" as programName gives it, or "Programa importado" when it is missing, not a text or blank.
    QString proposedName;
    // The list exactly as the file holds it, key order included.
    Json blocks;
};

// Larger files are refused unread. The export writes whatever the workspace holds, about 450 bytes
// a block: 16 MiB is some 37,000 blocks, many times what a learner drags in by hand, so whatever
// the application exports it reads back.
inline constexpr qint64 maxProgramFileBytes = qint64(16) << 20;

// A saved program's name is at most this many UTF-16 units: the whole name is stored at every save.
inline constexpr qsizetype maxProgramNameLength = 60;

// A typed or imported name as it is saved: trimmed, and cut to maxProgramNameLength (never inside a
// character outside the basic plane), then trimmed again.
QString programName(const QString &typed);

// The import's verdict on a file's bytes: its contents, or none when they are not UTF-8 JSON, not
// an object, have no "blocks" list, or their blocks do not read. Too many bytes, or brackets
// nested deeper than any program within the workspace's nesting bound, are refused before anything
// is parsed.
std::optional<ProgramFileContents> readProgramFile(QByteArrayView bytes);

// The file of a saved program's JSON object: UTF-8, indented by two spaces, no final line break.
QByteArray programFileBytes(const Json &savedProgram);

} // namespace zemarill
