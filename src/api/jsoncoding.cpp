/*
 * Implements the JSON layer: parse checks nesting before handing bytes to nlohmann::json,
 * ObjectReader finds members by exact or snake_case-converted keys, and the Decoder
 * specialisations check each value's type. Every problem goes through fail, which throws a
 * DecodingFailure with the key path; decodeValue catches it and returns a DecodingError. Paths
 * grow as decoding descends, through pathOf for fields and through the list and map decoders for
 * items and keys.
 */
#include "jsoncoding.h"

#include <QStringDecoder>

#include <cctype>
#include <limits>

namespace Json
{

QString DecodingError::description() const
{
    if (path.isEmpty())
        return QStringLiteral("The data couldn't be read: %1").arg(message);
    return QStringLiteral("The data couldn't be read: %1 at \"%2\"").arg(message, path);
}

void fail(const std::string &path, const QString &message)
{
    throw DecodingFailure{DecodingError{QString::fromStdString(path), message}};
}

std::string snakeToCamel(std::string_view key)
{
    const auto first = key.find_first_not_of('_');
    // A key of underscores only, or an empty key, is returned as it is.
    if (first == std::string_view::npos)
        return std::string(key);
    const auto last = key.find_last_not_of('_');
    const std::string_view leading = key.substr(0, first);
    const std::string_view trailing = key.substr(last + 1);
    const std::string_view inner = key.substr(first, last - first + 1);
    // Only inner underscores count: "_id_" and "id" come back unchanged, and so does a camelCase
    // key, which keeps its capitals.
    if (inner.find('_') == std::string_view::npos)
        return std::string(key);

    std::string camel(leading);
    bool firstWord = true;
    std::size_t start = 0;
    // Splits the inner part at each underscore and skips the empty words that runs of underscores
    // produce; the first word is all lowercase, later words get a capital first letter:
    // "__Foo__BAR_" becomes "__fooBar_".
    while (start <= inner.size()) {
        std::size_t end = inner.find('_', start);
        if (end == std::string_view::npos)
            end = inner.size();
        const std::string_view word = inner.substr(start, end - start);
        if (!word.empty()) {
            for (std::size_t i = 0; i < word.size(); ++i) {
                const auto c = static_cast<unsigned char>(word[i]);
                const bool upper = !firstWord && i == 0;
                camel += static_cast<char>(upper ? std::toupper(c) : std::tolower(c));
            }
            firstWord = false;
        }
        start = end + 1;
    }
    camel += trailing;
    return camel;
}

static bool nestingWithin(const QByteArray &bytes, int maxDepth)
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    // Counts brackets outside strings only, and tracks backslash escapes so that \" does not end a
    // string; unbalanced closing brackets can push the count below zero, and the parser then
    // rejects that input.
    for (const char c : bytes) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '[' || c == '{') {
            // With maxDepth 256, the 257th open bracket refuses the input before any recursive
            // parsing starts.
            if (++depth > maxDepth)
                return false;
        } else if (c == ']' || c == '}')
            --depth;
    }
    return true;
}

Result<Value, DecodingError> parse(const QByteArray &bytes, int maxDepth)
{
    if (!nestingWithin(bytes, maxDepth))
        return DecodingError{{}, QStringLiteral("the JSON is nested too deeply")};
    // No callback and exceptions off: invalid JSON comes back as a discarded value instead of
    // throwing.
    Value value = Value::parse(bytes.cbegin(), bytes.cend(), nullptr, false);
    if (value.is_discarded())
        return DecodingError{{}, QStringLiteral("the data is not valid JSON")};
    return value;
}

QString text(std::string_view utf8)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder(QByteArrayView(utf8.data(), qsizetype(utf8.size())));
}

QByteArray serialize(const Value &value)
{
    const std::string text = value.dump(-1, ' ', false, Value::error_handler_t::replace);
    return QByteArray(text.data(), qsizetype(text.size()));
}

ObjectReader::ObjectReader(const Value &value, std::string path, KeyStyle style)
    : m_value(value)
    , m_path(std::move(path))
    , m_style(style)
{
    // A reader exists only over an object; m_value is a reference, so the value must outlive the
    // reader.
    if (!value.is_object())
        fail(m_path, QStringLiteral("expected an object"));
}

const Value *ObjectReader::find(std::string_view field) const
{
    if (m_style == KeyStyle::Exact) {
        const auto it = m_value.find(field);
        return it == m_value.end() ? nullptr : &*it;
    }
    // Several keys may convert to the same field name; like a keyed decoder, the last wins.
    const Value *match = nullptr;
    // Every key is converted on each lookup, so one field costs a pass over the whole object;
    // "user_id" and "userId" both match userId, and the later one in iteration order is returned.
    for (auto it = m_value.begin(); it != m_value.end(); ++it) {
        if (snakeToCamel(it.key()) == field)
            match = &it.value();
    }
    return match;
}

std::string ObjectReader::pathOf(std::string_view field) const
{
    // Field "agents" under path "data" gives "data.agents"; at the top level it gives just
    // "agents".
    return m_path.empty() ? std::string(field) : m_path + "." + std::string(field);
}

bool Decoder<bool>::decode(const Value &value, const std::string &path, KeyStyle)
{
    if (!value.is_boolean())
        fail(path, QStringLiteral("expected a boolean"));
    return value.get<bool>();
}

qint64 Decoder<qint64>::decode(const Value &value, const std::string &path, KeyStyle)
{
    // nlohmann counts unsigned numbers as integers too, so only signed ones are taken here, and
    // unsigned ones are checked against the qint64 maximum below.
    if (value.is_number_integer() && !value.is_number_unsigned())
        return value.get<qint64>();
    if (value.is_number_unsigned()) {
        const auto number = value.get<quint64>();
        if (number <= quint64(std::numeric_limits<qint64>::max()))
            return qint64(number);
        fail(path, QStringLiteral("the number does not fit into a 64-bit integer"));
    }
    if (value.is_number_float()) {
        // Range first: converting an out-of-range double to an integer is undefined.
        const double number = value.get<double>();
        // 9.2e18 stays below the qint64 limit of about 9.22e18, so the cast is defined; the round
        // trip then refuses fractions: 3.0 gives 3, 3.5 fails.
        if (number >= -9.2e18 && number <= 9.2e18 && number == double(qint64(number)))
            return qint64(number);
        fail(path, QStringLiteral("expected a whole number"));
    }
    fail(path, QStringLiteral("expected an integer"));
}

int Decoder<int>::decode(const Value &value, const std::string &path, KeyStyle style)
{
    const qint64 number = Decoder<qint64>::decode(value, path, style);
    // 3000000000 is a valid qint64 but fails here.
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        fail(path, QStringLiteral("the number does not fit into a 32-bit integer"));
    return int(number);
}

double Decoder<double>::decode(const Value &value, const std::string &path, KeyStyle)
{
    if (!value.is_number())
        fail(path, QStringLiteral("expected a number"));
    return value.get<double>();
}

QString Decoder<QString>::decode(const Value &value, const std::string &path, KeyStyle)
{
    if (!value.is_string())
        fail(path, QStringLiteral("expected a text"));
    return text(value.get_ref<const std::string &>());
}

QMap<QString, QString> Decoder<QMap<QString, QString>>::decode(const Value &value, const std::string &path,
                                                               KeyStyle style)
{
    if (!value.is_object())
        fail(path, QStringLiteral("expected an object of texts"));
    QMap<QString, QString> map;
    for (auto it = value.begin(); it != value.end(); ++it)
        map.insert(text(it.key()), Decoder<QString>::decode(it.value(), path + "." + it.key(), style));
    return map;
}

Value fromStringMap(const QMap<QString, QString> &map)
{
    Value object = Value::object();
    // The inverse of the map decoder: keys and values become the UTF-8 strings of one JSON object.
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        object[it.key().toStdString()] = it.value().toStdString();
    return object;
}

} // namespace Json
