/*
 * Resolves where the program's data lives. A folder set by a DataFolderOverride wins; otherwise it
 * is the "data" folder beside the executable. Overrides nest, each restoring on destruction the
 * value it replaced.
 */
#include "engine/base/data_folder.h"

#include <QCoreApplication>
#include <QDir>

namespace zemarill {
namespace {

QString &overriddenFolder()
{
    // One shared function-local static; empty means no override is in force.
    static QString folder;
    return folder;
}

} // namespace

QString dataFolder()
{
    if (!overriddenFolder().isEmpty())
        return overriddenFolder();
    // Beside the executable, never relative to the working directory.
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data"));
}

QString dataPath(const QString &relativePath)
{
    return QDir(dataFolder()).filePath(relativePath);
}

QString dataFolderOfBuild()
{
    // Empty whenever the current data folder exists; otherwise "data" one level up from the
    // executable.
    if (QDir(dataFolder()).exists())
        return {};
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../data"));
}

DataFolderOverride::DataFolderOverride(const QString &folder) : m_previous(overriddenFolder())
{
    overriddenFolder() = folder;
}

DataFolderOverride::~DataFolderOverride()
{
    overriddenFolder() = m_previous;
}

} // namespace zemarill
