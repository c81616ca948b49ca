// fuzz_settings_file: bytes as the settings file. Reading must give a JSON object or one of the
// reasons to move the file aside, and leave the file's bytes as they were; never a throw.

#include "byte_target.h"

#include "services/settings_file.h"

#include <QFile>
#include <QTemporaryDir>

#include <exception>

namespace zemarill::fuzz {
namespace {

[[noreturn]] void fail(const char *what, QByteArrayView bytes)
{
    failInput("fuzz_settings_file", what, bytes);
}

const QString &filePath()
{
    static const QTemporaryDir folder;
    static const QString path = folder.filePath(QStringLiteral("settings.json"));
    return path;
}

} // namespace

void runByteInput(QByteArrayView bytes)
{
    QFile file(filePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes.data(), bytes.size()) != bytes.size())
        fail("the input could not be written", bytes);
    file.close();
    try {
        using Outcome = SettingsFileRead::Outcome;
        const SettingsFileRead read = readSettingsFile(filePath());
        if (read.outcome == Outcome::missing || (read.outcome == Outcome::read && !read.values.is_object()))
            fail("a verdict that is neither a store nor a reason to move the file aside", bytes);
        if (read.outcome == Outcome::read)
            (void)read.values.dump(); // the store writes what it read back whole
    } catch (const std::exception &error) {
        fail(error.what(), bytes);
    }
    QFile again(filePath());
    if (!again.open(QIODevice::ReadOnly) || again.readAll() != bytes)
        fail("reading changed the file", bytes);
}

} // namespace zemarill::fuzz
