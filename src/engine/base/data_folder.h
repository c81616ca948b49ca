#pragma once

#include <QString>

namespace zemarill {

// The folder "data" beside the executable, which holds "assets/". Tests point it elsewhere.
QString dataFolder();
void setDataFolder(const QString &folder);

// An asset's absolute path from its path inside the data folder ("assets/content/python/manifest.json").
QString dataPath(const QString &relativePath);

} // namespace zemarill
