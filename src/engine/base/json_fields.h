#pragma once

#include "engine/base/model_error.h"

#include <nlohmann/json.hpp>

#include <QString>
#include <QStringList>

#include <optional>
#include <type_traits>
#include <vector>

namespace zemarill {

using Json = nlohmann::ordered_json;

// Typed reading of one key of a decoded JSON object. An absent key and a null value are the same;
// a value of the wrong kind throws ContentError naming the key.
namespace json_fields {

// The value under key, or nullptr when it is absent or null.
const Json *find(const Json &object, const char *key);

void requireObject(const Json &value);
QString textValue(const Json &value);
int intValue(const Json &value);
bool boolValue(const Json &value);
QStringList textListValue(const Json &value);

QString requiredText(const Json &object, const char *key);
QString text(const Json &object, const char *key, const QString &fallback);
std::optional<QString> optionalText(const Json &object, const char *key);
int integer(const Json &object, const char *key, int fallback);
bool boolean(const Json &object, const char *key, bool fallback);
QStringList textList(const Json &object, const char *key);

// Runs read on the value under key (never null); an error inside gets the key in front of its path.
template <typename Read>
auto under(const Json &value, const QString &step, Read &&read) -> decltype(read(value))
{
    try {
        return read(value);
    } catch (const ContentError &error) {
        throw error.within(step);
    }
}

// The elements of a list value, each through read; an error names the element ("slots[2]").
template <typename Read>
auto listValue(const Json &value, const QString &step, Read &&read)
    -> std::vector<std::decay_t<decltype(read(value))>>
{
    if (!value.is_array())
        throw ContentError(step, QStringLiteral("debe ser una lista"));
    std::vector<std::decay_t<decltype(read(value))>> items;
    items.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i)
        items.push_back(under(value[i], step + u'[' + QString::number(i) + u']', read));
    return items;
}

// The list under key (empty when absent or null), each element through read.
template <typename Read>
auto list(const Json &object, const char *key, Read &&read)
{
    static const Json empty = Json::array();
    const Json *value = find(object, key);
    return listValue(value ? *value : empty, QString::fromLatin1(key), read);
}

} // namespace json_fields
} // namespace zemarill
