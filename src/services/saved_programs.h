#pragma once

#include "engine/base/json_fields.h"

#include <QCoroTask>
#include <QDateTime>
#include <QString>

#include <vector>

namespace zemarill {

// A program the learner saved by name in free mode.
struct SavedProgram {
    QString name;
    // Local time, kept to the millisecond.
    QDateTime savedAt;
    // The workspace JSON list exactly as it was given, key order included.
    Json blocks = Json::array();

    // {"name", "savedAt", "blocks"} in that order; savedAt as 2026-03-11T14:05:09.120, without a zone.
    Json toJson() const;
    // Throws ContentError unless "name" is a text and "savedAt" an ISO-8601 date and time; "blocks"
    // may be a list, absent or null.
    static SavedProgram fromJson(const Json &object);
};

// An ISO-8601 date with an optional time and zone ("2026-03-11T14:05:09.120", "…Z", "…+01:00")
// as local time; invalid when the text is not one.
QDateTime parseIsoDateTime(const QString &text);

// The saved programs: one compact JSON array under one settings key, read and written on every call.
class SavedProgramKeeper {
public:
    SavedProgramKeeper() = delete;

    // Newest first. Throws ContentError when the stored text is not a JSON array; an element that
    // does not read as a program is left out (one line on standard error) and kept in the store.
    static QCoro::Task<std::vector<SavedProgram>> list();
    // Replaces every program of exactly this name with a new one stamped now. Throws as list does,
    // ContentError when blocks is not a list (null counts as empty), and SettingsWriteError when the
    // store cannot write.
    static QCoro::Task<> save(QString name, Json blocks);
    // Named for the keyword C++ keeps: removes every program of exactly this name.
    static QCoro::Task<> remove(QString name);
};

} // namespace zemarill
