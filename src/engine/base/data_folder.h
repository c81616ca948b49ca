#pragma once

#include <QString>

namespace zemarill {

// The folder "data" beside the executable, which holds "assets/", unless an override points it
// elsewhere.
QString dataFolder();

// An asset's absolute path from its path inside the data folder ("assets/content/python/manifest.json").
QString dataPath(const QString &relativePath);

// For programs built one folder below the data folder's home (the tools and the benchmarks): the
// build's data folder when there is none beside the executable, else empty (the default one).
QString dataFolderOfBuild();

// Points the data folder elsewhere for as long as it lives, then back to where it pointed before.
// The services' context (services/service_context.h) holds one while it is installed, and is the
// one that sets the folder for the application, the tools and every test that links services; only
// the engine's and the models' tests, which the engine-only build compiles without services, hold
// one themselves.
class DataFolderOverride {
public:
    // An empty folder means the one beside the executable.
    explicit DataFolderOverride(const QString &folder);
    ~DataFolderOverride();

    DataFolderOverride(const DataFolderOverride &) = delete;
    DataFolderOverride &operator=(const DataFolderOverride &) = delete;

private:
    QString m_previous;
};

} // namespace zemarill
