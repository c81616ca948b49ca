#pragma once

#include "models/content_pack.h"

#include <QFuture>
#include <QString>

namespace zemarill {

// Reads the content pack from the data folder's "assets/content/python/".
class ContentLoader {
public:
    ContentLoader() = delete;

    // The manifest and every world it names, built into a new pack. Answers at once: the asset
    // texts are cached for the life of the process and a load decodes them in well under a frame.
    // Throws ContentError (naming the file and key) on anything unreadable or malformed; no
    // partial pack is ever returned.
    static ContentPackPtr loadPack();
    // The same load on a worker thread, for callers that must not hold up a frame; the future
    // holds the pack, or rethrows the ContentError when its result is taken.
    static QFuture<ContentPackPtr> loadPackAsync();

    static QString manifestPath(); // "assets/content/python/manifest.json"
    static QString worldPath(const QString &name);
};

} // namespace zemarill
