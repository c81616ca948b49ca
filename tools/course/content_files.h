#pragma once

#include "engine/base/json_fields.h"

#include <QString>
#include <QStringList>

namespace zemarill::course {

// The decoded JSON of a file. Throws std::runtime_error when it cannot be read, and nlohmann's
// parse error when it is not JSON.
Json readJsonFile(const QString &path);

// The world files that the data folder's manifest names, as absolute paths, in its order.
QStringList worldFilePaths();

} // namespace zemarill::course
