/*
 * Loads the content pack from the data folder: the manifest names the world files, each is parsed
 * into a World, and the worlds are sorted into a ContentPack together with its indent size.
 * assetText caches raw file bytes by absolute path behind a mutex, so a path already read is not
 * read again. readObject parses those bytes as a JSON object and ties any error to the file's
 * shown name. loadPackAsync runs the same loadPack on the global thread pool and delivers either
 * its result or its exception through a QFuture.
 */
#include "models/content_loader.h"

#include "engine/base/data_folder.h"
#include "engine/base/json_fields.h"
#include "engine/base/model_error.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QPromise>
#include <QThreadPool>

#include <algorithm>
#include <exception>

namespace zemarill {
namespace {

const QString contentFolder = QStringLiteral("assets/content/python/");
// Upper bound for the manifest's indentSize, checked in loadPack.
constexpr int maxIndentSize = 16;

// Asset texts by absolute path, kept for the life of the process.
QByteArray assetText(const QString &relativePath, const QString &shownName)
{
    static QMutex mutex;
    static QHash<QString, QByteArray> cache;

    const QString path = dataPath(relativePath);
    {
        // The lock covers only the lookup and the insert, not the read; two threads missing the
        // same path may both read it, and the later insert replaces the earlier one.
        const QMutexLocker lock(&mutex);
        if (const auto it = cache.constFind(path); it != cache.cend())
            return *it;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ContentError({}, QStringLiteral("no se puede leer"), shownName);
    const QByteArray text = file.readAll();
    // A read error that readAll does not report is caught by checking error() afterwards.
    if (file.error() != QFileDevice::NoError)
        throw ContentError({}, QStringLiteral("no se puede leer"), shownName);
    const QMutexLocker lock(&mutex);
    cache.insert(path, text);
    return text;
}

// The asset decoded as a JSON object; any error names the file.
template <typename Read>
auto readObject(const QString &relativePath, const QString &shownName, Read &&read)
{
    const QByteArray text = assetText(relativePath, shownName);
    Json json;
    try {
        json = Json::parse(text.cbegin(), text.cend());
    } catch (const Json::parse_error &error) {
        // The message carries the parser's byte offset of the failure.
        throw ContentError({}, QStringLiteral("no es JSON válido (byte %1)").arg(error.byte), shownName);
    }
    try {
        json_fields::requireObject(json);
        return read(json);
    } catch (const ContentError &error) {
        // A world's error already names its own file.
        if (!error.file().isEmpty())
            throw;
        throw error.inFile(shownName);
    }
}

} // namespace

QString ContentLoader::manifestPath()
{
    return contentFolder + QStringLiteral("manifest.json");
}

QString ContentLoader::worldPath(const QString &name)
{
    return contentFolder + name;
}

ContentPackPtr ContentLoader::loadPack()
{
    const QString manifestName = QStringLiteral("manifest.json");
    // The lambda runs inside readObject, so its own errors are attributed to manifest.json.
    return readObject(manifestPath(), manifestName, [&](const Json &manifest) {
        const QStringList names = json_fields::textList(manifest, "worlds");

        ContentPack pack;
        pack.worlds.reserve(std::size_t(names.size()));
        for (const QString &name : names)
            pack.worlds.push_back(readObject(worldPath(name), name, World::fromJson));
        // A stable sort keeps the manifest's order among worlds with equal order values.
        std::stable_sort(pack.worlds.begin(), pack.worlds.end(),
                         [](const WorldPtr &a, const WorldPtr &b) { return a->order < b->order; });

        // The manifest's identity keys are checked only once the worlds have loaded; their
        // values are not kept.
        json_fields::requiredText(manifest, "packId");
        json_fields::requiredText(manifest, "name");
        json_fields::requiredText(manifest, "language");

        // Defaults to 4; 0 is accepted, so lines would then carry no leading spaces.
        pack.indentSize = json_fields::integer(manifest, "indentSize", 4);
        if (pack.indentSize < 0 || pack.indentSize > maxIndentSize) {
            throw ContentError(QStringLiteral("indentSize"),
                               QStringLiteral("debe estar entre 0 y %1").arg(maxIndentSize));
        }
        return std::make_shared<const ContentPack>(std::move(pack));
    });
}

QFuture<ContentPackPtr> ContentLoader::loadPackAsync()
{
    // The promise is shared with the task so it outlives this function; it is started before
    // returning, so the future already reports that it is running.
    auto promise = std::make_shared<QPromise<ContentPackPtr>>();
    QFuture<ContentPackPtr> future = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise] {
        try {
            promise->addResult(loadPack());
        } catch (const std::exception &) {
            promise->setException(std::current_exception());
        }
        // Called on both the success and the failure path so the future always completes.
        promise->finish();
    });
    return future;
}

} // namespace zemarill
