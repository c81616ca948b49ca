#pragma once

#include <QString>

#include <nlohmann/json.hpp>

namespace zemarill {

// What the settings file gave when read: its JSON object, nothing when there is no file, or why it
// cannot be used and must be moved aside. QtCore and the JSON library only, so that it builds
// where the rest of the services do not (the sanitizers' fuzzing).
struct SettingsFileRead {
    enum class Outcome { missing, read, unreadable, notAnObject, nestsTooDeep };
    Outcome outcome = Outcome::missing;
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
};

// Far deeper than anything the application stores; a deeper file is damaged, not read.
inline constexpr int maxSettingsNesting = 100;

SettingsFileRead readSettingsFile(const QString &path);

} // namespace zemarill
