#include "services/settings_file.h"

#include "engine/base/json_nesting.h"

#include <QFile>
#include <QFileInfo>

namespace zemarill {

SettingsFileRead readSettingsFile(const QString &path)
{
    using Outcome = SettingsFileRead::Outcome;
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return {};
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
        return {Outcome::unreadable};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {Outcome::unreadable};
    // Copying and writing the parsed tree recurse once per level: a deep enough file would
    // overflow the stack at the first write, at every start.
    if (jsonNestsDeeperThan(bytes, maxSettingsNesting))
        return {Outcome::nestsTooDeep};
    nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(bytes.cbegin(), bytes.cend(), nullptr, false);
    if (!parsed.is_object())
        return {Outcome::notAnObject};
    return {Outcome::read, std::move(parsed)};
}

} // namespace zemarill
