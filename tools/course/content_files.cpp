/*
 * Reads the course's JSON files from the data folder: readJsonFile decodes one file, and
 * worldFilePaths reads the manifest's worlds list to give each world file's full path.
 */
#include "tools/course/content_files.h"

#include "engine/base/data_folder.h"
#include "models/content_loader.h"

#include <QFile>

#include <stdexcept>

namespace zemarill::course {

Json readJsonFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return Json::parse(file.readAll().toStdString());
}

QStringList worldFilePaths()
{
    QStringList paths;
    const Json manifest = readJsonFile(dataPath(ContentLoader::manifestPath()));
    // at throws when the manifest has no worlds key.
    for (const Json &name : manifest.at("worlds"))
        paths << dataPath(ContentLoader::worldPath(QString::fromStdString(name.get<std::string>())));
    return paths;
}

} // namespace zemarill::course
