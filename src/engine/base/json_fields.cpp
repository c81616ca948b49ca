/*
 * Reads typed values out of decoded JSON objects and turns a value of the wrong kind into a
 * ContentError. The keyed readers first ask find, so an absent or null key falls back; atKey then
 * runs the value reader through under, which puts the key in front of the error's path.
 */
#include "engine/base/json_fields.h"

#include <limits>

namespace zemarill::json_fields {

const Json *find(const Json &object, const char *key)
{
    // Null counts as absent, so "key": null reads the same as a missing key.
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return nullptr;
    return &*it;
}

void requireObject(const Json &value)
{
    if (!value.is_object())
        throw ContentError({}, QStringLiteral("debe ser un objeto"));
}

QString textValue(const Json &value)
{
    if (!value.is_string())
        throw ContentError({}, QStringLiteral("debe ser un texto"));
    return QString::fromStdString(value.get_ref<const std::string &>());
}

int intValue(const Json &value)
{
    // The decoder keeps 4 and 4.0 apart: only a number written without fraction or exponent
    // arrives as an integer.
    if (value.is_number_unsigned()) {
        // Unsigned values are tested first because they also count as integers. Above int's
        // maximum they are refused here, before any signed conversion could see them; for example
        // 3000000000 throws rather than wrapping.
        if (value.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<int>::max()))
            throw ContentError({}, QStringLiteral("número entero fuera de rango"));
        return int(value.get<std::uint64_t>());
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
            throw ContentError({}, QStringLiteral("número entero fuera de rango"));
        return int(number);
    }
    throw ContentError({}, QStringLiteral("debe ser un número entero"));
}

bool boolValue(const Json &value)
{
    if (!value.is_boolean())
        throw ContentError({}, QStringLiteral("debe ser true o false"));
    return value.get<bool>();
}

QStringList textListValue(const Json &value)
{
    if (!value.is_array())
        throw ContentError({}, QStringLiteral("debe ser una lista"));
    QStringList texts;
    texts.reserve(qsizetype(value.size()));
    for (std::size_t i = 0; i < value.size(); ++i)
        texts.append(under(value[i], u'[' + QString::number(i) + u']', textValue));
    return texts;
}

namespace {

// find must already have found the key, since the value is dereferenced without a check. Every
// caller here asks find first.
template <typename Read>
auto atKey(const Json &object, const char *key, Read &&read)
{
    const Json *value = find(object, key);
    return under(*value, QString::fromLatin1(key), read);
}

} // namespace

QString requiredText(const Json &object, const char *key)
{
    if (!find(object, key))
        throw ContentError(QString::fromLatin1(key), QStringLiteral("falta y es obligatoria"));
    return atKey(object, key, textValue);
}

QString text(const Json &object, const char *key, const QString &fallback)
{
    // Present but wrong-kind values still throw; only absence or null yields the fallback.
    return find(object, key) ? atKey(object, key, textValue) : fallback;
}

std::optional<QString> optionalText(const Json &object, const char *key)
{
    if (!find(object, key))
        return std::nullopt;
    return atKey(object, key, textValue);
}

int integer(const Json &object, const char *key, int fallback)
{
    return find(object, key) ? atKey(object, key, intValue) : fallback;
}

bool boolean(const Json &object, const char *key, bool fallback)
{
    return find(object, key) ? atKey(object, key, boolValue) : fallback;
}

QStringList textList(const Json &object, const char *key)
{
    return find(object, key) ? atKey(object, key, textListValue) : QStringList();
}

} // namespace zemarill::json_fields
