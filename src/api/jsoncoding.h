#pragma once

// The one decoding layer between JSON bytes and our records. Records describe their fields
// with `ObjectReader::required` / `optional`; the layer matches keys (optionally converting
// the service's snake_case keys to our camelCase field names), checks types, and turns every
// problem into a `DecodingError` that names the offending key. Exceptions never leave it.

#include "result.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Json
{

using Value = nlohmann::json;

// Why a body could not be decoded: the key path (for example "data.agents[2].status") and
// what was wrong there.
struct DecodingError {
    QString path;
    QString message;
    QString description() const;
};

// How the keys of an object are matched against field names.
enum class KeyStyle {
    FromSnakeCase, // the service's records: "chatbot_channel_id" matches chatbotChannelId
    Exact,         // our own stored forms and records that name their keys explicitly
};

// "chatbot_channel_id" -> "chatbotChannelId"; leading and trailing underscores are kept,
// empty pieces dropped, a key without inner underscores is returned unchanged.
std::string snakeToCamel(std::string_view key);

// Parses bytes into a JSON value. Nesting deeper than `maxDepth` is refused up front so that
// hostile input can never exhaust the stack.
Result<Value, DecodingError> parse(const QByteArray &bytes, int maxDepth = 256);

// Serialises a value compactly (UTF-8, invalid text replaced).
QByteArray serialize(const Value &value);

// A JSON text or key as a QString, every character kept: QString::fromUtf8 would drop a leading
// U+FEFF as a byte order mark, so a key or value starting with one would change on every pass.
QString text(std::string_view utf8);

// Internal: raised while decoding and caught at the edge of the layer.
struct DecodingFailure {
    DecodingError error;
};
[[noreturn]] void fail(const std::string &path, const QString &message);

class ObjectReader;

// How one JSON value becomes a T. Records provide `static T fromJson(const ObjectReader &)`;
// other types specialise Decoder<T> with `static T decode(const Value &, const std::string &path,
// KeyStyle)`.
template <typename T, typename = void> struct Decoder;

// Reads the members of one JSON object.
class ObjectReader
{
public:
    ObjectReader(const Value &value, std::string path, KeyStyle style);

    // The member for a field, or nullptr when the object has no such key.
    const Value *find(std::string_view field) const;

    // A field that must be present and not null.
    template <typename T> T required(std::string_view field) const
    {
        const Value *member = find(field);
        if (!member)
            fail(pathOf(field), QStringLiteral("required key is missing"));
        if (member->is_null())
            fail(pathOf(field), QStringLiteral("required value is null"));
        return Decoder<T>::decode(*member, pathOf(field), m_style);
    }

    // A field that may be missing or null; then the fallback is used.
    template <typename T> T optional(std::string_view field, T fallback = T{}) const
    {
        const Value *member = find(field);
        if (!member || member->is_null())
            return fallback;
        return Decoder<T>::decode(*member, pathOf(field), m_style);
    }

    KeyStyle style() const { return m_style; }
    const std::string &path() const { return m_path; }
    std::string pathOf(std::string_view field) const;
    const Value &value() const { return m_value; }

private:
    const Value &m_value;
    std::string m_path;
    KeyStyle m_style;
};

template <typename T>
struct Decoder<T, std::void_t<decltype(T::fromJson(std::declval<const ObjectReader &>()))>> {
    static T decode(const Value &value, const std::string &path, KeyStyle style)
    {
        return T::fromJson(ObjectReader(value, path, style));
    }
};

template <> struct Decoder<bool> {
    static bool decode(const Value &value, const std::string &path, KeyStyle style);
};
template <> struct Decoder<qint64> {
    static qint64 decode(const Value &value, const std::string &path, KeyStyle style);
};
template <> struct Decoder<int> {
    static int decode(const Value &value, const std::string &path, KeyStyle style);
};
template <> struct Decoder<double> {
    static double decode(const Value &value, const std::string &path, KeyStyle style);
};
template <> struct Decoder<QString> {
    static QString decode(const Value &value, const std::string &path, KeyStyle style);
};
// A text-to-text map: its keys are taken exactly as sent, never converted.
template <> struct Decoder<QMap<QString, QString>> {
    static QMap<QString, QString> decode(const Value &value, const std::string &path, KeyStyle style);
};
template <typename T> struct Decoder<QList<T>> {
    static QList<T> decode(const Value &value, const std::string &path, KeyStyle style)
    {
        if (!value.is_array())
            fail(path, QStringLiteral("expected an array"));
        QList<T> items;
        items.reserve(qsizetype(value.size()));
        for (std::size_t i = 0; i < value.size(); ++i)
            items.append(Decoder<T>::decode(value[i], path + "[" + std::to_string(i) + "]", style));
        return items;
    }
};
template <typename T> struct Decoder<std::optional<T>> {
    static std::optional<T> decode(const Value &value, const std::string &path, KeyStyle style)
    {
        if (value.is_null())
            return std::nullopt;
        return Decoder<T>::decode(value, path, style);
    }
};
// The raw JSON value itself, for payloads decoded later or kept as they are.
template <> struct Decoder<Value> {
    static Value decode(const Value &value, const std::string &, KeyStyle) { return value; }
};

// Decodes a whole value; every failure becomes a DecodingError.
template <typename T> Result<T, DecodingError> decodeValue(const Value &value, KeyStyle style)
{
    try {
        return Decoder<T>::decode(value, {}, style);
    } catch (const DecodingFailure &failure) {
        return failure.error;
    } catch (const std::exception &e) {
        return DecodingError{{}, QString::fromUtf8(e.what())};
    }
}

// Parses and decodes bytes in one step.
template <typename T> Result<T, DecodingError> decode(const QByteArray &bytes, KeyStyle style)
{
    auto parsed = parse(bytes);
    if (!parsed)
        return parsed.error();
    return decodeValue<T>(parsed.value(), style);
}

// Text helpers for writing records.
inline std::string toStd(const QString &text)
{
    return text.toStdString();
}
Value fromStringMap(const QMap<QString, QString> &map);

} // namespace Json
