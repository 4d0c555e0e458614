/*
 * Holds any JSON-shaped value, together with the C++ kind it was made from. It converts from
 * parsed JSON and from QVariant, writes back to JSON, and gives text forms, equality and hashing.
 * Reading and variant conversion build plain arrays and objects, whose equality compares numbers
 * by value across kinds; values made with typed constructors compare kind for kind. Writing and
 * variant conversion report failures by throwing EncodingFailure with the path of the offending
 * value, which toJson and fromVariant catch and return as an error result.
 */
#include "anycodable.h"

#include <QDateTime>
#include <QFloat16>
#include <QUrl>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{

// Raised while writing and caught in toJson(); never leaves this file.
struct EncodingFailure {
    AnyEncodingError error;
};

// 2^63 and 2^64 are exact as doubles. They bound the whole doubles that fit qint64, the half-open
// range [-2^63, 2^63), and quint64, [0, 2^64).
constexpr double twoTo63 = 9223372036854775808.0;
constexpr double twoTo64 = 18446744073709551616.0;

bool isWhole(double number)
{
    // Infinities and NaN never count as whole; 3.0 is whole, 3.5 is not.
    return std::isfinite(number) && std::trunc(number) == number;
}

bool isSignedKind(AnyCodable::Kind kind)
{
    // Relies on Int through Int64 being declared next to each other in Kind; the unsigned check
    // below relies on the same for UInt through UInt64.
    return kind >= AnyCodable::Kind::Int && kind <= AnyCodable::Kind::Int64;
}

bool isUnsignedKind(AnyCodable::Kind kind)
{
    return kind >= AnyCodable::Kind::UInt && kind <= AnyCodable::Kind::UInt64;
}

// The shortest text that reads back as the same number, with ".0" on whole numbers.
template <typename Float> QString shortestText(Float number)
{
    // Non-finite values get fixed spellings before formatting.
    if (std::isnan(number))
        return QStringLiteral("nan");
    if (std::isinf(number))
        return number < 0 ? QStringLiteral("-inf") : QStringLiteral("inf");
    char buffer[64];
    // to_chars without a precision gives the shortest text that reads back to the same value, and
    // 64 characters is more than its longest output.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, number).ptr;
    QString text = QString::fromLatin1(buffer, end - buffer);
    // For example, 1.0 formats as "1" and becomes "1.0", while 1e+20 keeps its exponent form
    // unchanged.
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text;
}

// A single-precision number written as the double its shortest text denotes, so that 0.1f is
// written as 0.1 rather than 0.10000000149011612.
double widenedFloat(float number)
{
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, number).ptr;
    double widened = 0;
    // Parsing the float's shortest text as a double gives the double nearest that decimal, not the
    // float's exact binary value.
    std::from_chars(buffer, end, widened);
    return widened;
}

std::string elementPath(const std::string &path, qsizetype index)
{
    // For example, "items" with index 2 gives "items[2]".
    return path + "[" + std::to_string(index) + "]";
}

std::string memberPath(const std::string &path, const QString &key)
{
    // At the root the key alone is the path; otherwise "a" and "b" give "a.b".
    return path.empty() ? key.toStdString() : path + "." + key.toStdString();
}

QString quoted(const QString &text)
{
    QString escaped = text;
    // Backslashes are escaped first; otherwise the backslashes added before quotes would be
    // doubled. For example, a"b becomes "a\"b".
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    escaped.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    escaped.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

// Exact comparison of two numbers of any kind: integers as integers, an integer and a
// floating-point number only when the latter is whole and denotes the same integer.
struct NumberValue {
    // Only the member named by `form` holds the value.
    enum { Signed, Unsigned, Floating } form;
    qint64 signedValue = 0;
    quint64 unsignedValue = 0;
    double floatingValue = 0;
};

bool sameInteger(qint64 a, quint64 b)
{
    // A negative signed value never equals an unsigned one: -1 against 18446744073709551615 gives
    // false.
    return a >= 0 && quint64(a) == b;
}

bool sameNumber(double floating, const NumberValue &integer)
{
    if (!isWhole(floating))
        return false;
    if (integer.form == NumberValue::Signed)
        return floating >= -twoTo63 && floating < twoTo63 && qint64(floating) == integer.signedValue;
    return floating >= 0 && floating < twoTo64 && quint64(floating) == integer.unsignedValue;
}

bool numbersEqual(const NumberValue &a, const NumberValue &b)
{
    // Two floating-point values use IEEE rules, so NaN never equals itself and 0.0 equals -0.0.
    if (a.form == NumberValue::Floating && b.form == NumberValue::Floating)
        return a.floatingValue == b.floatingValue;
    if (a.form == NumberValue::Floating)
        return sameNumber(a.floatingValue, b);
    if (b.form == NumberValue::Floating)
        return sameNumber(b.floatingValue, a);
    if (a.form == NumberValue::Signed && b.form == NumberValue::Signed)
        return a.signedValue == b.signedValue;
    if (a.form == NumberValue::Unsigned && b.form == NumberValue::Unsigned)
        return a.unsignedValue == b.unsignedValue;
    return a.form == NumberValue::Signed ? sameInteger(a.signedValue, b.unsignedValue)
                                         : sameInteger(b.signedValue, a.unsignedValue);
}

NumberValue numberOf(const AnyCodable &value)
{
    // Callers must pass a number. The optionals are dereferenced unchecked, and Float values are
    // widened to double here.
    if (isSignedKind(value.kind()))
        return {NumberValue::Signed, *value.toSigned(), 0, 0};
    if (isUnsignedKind(value.kind()))
        return {NumberValue::Unsigned, 0, *value.toUnsigned(), 0};
    return {NumberValue::Floating, 0, 0, *value.toDouble()};
}

template <typename Float> size_t floatHash(Float number, size_t seed)
{
    // +0 and -0 compare equal, so both hash as the integer 0. Other values hash by bit pattern, so
    // values that compare equal hash alike.
    if (number == 0)
        return qHash(0, seed);
    using Bits = std::conditional_t<sizeof(Float) == 4, quint32, quint64>;
    Bits bits;
    std::memcpy(&bits, &number, sizeof bits);
    return qHash(bits, seed);
}

} // namespace

QString AnyEncodingError::description() const
{
    // A failure at the root has an empty path, and the message then omits the location.
    if (path.isEmpty())
        return QStringLiteral("%1: %2").arg(message, value);
    return QStringLiteral("%1: %2 at \"%3\"").arg(message, value, path);
}

AnyCodable::AnyCodable() = default;

AnyCodable::AnyCodable(Kind kind, Storage storage)
    : m_kind(kind)
    , m_storage(std::move(storage))
{}

// A null pointer makes the same value as the default constructor.
AnyCodable::AnyCodable(std::nullptr_t)
    : AnyCodable()
{}

// Nothing stays distinct from Null: both write JSON null, but the description shows "nil", and
// top-level == tells the two apart.
AnyCodable::AnyCodable(std::nullopt_t)
    : AnyCodable(Kind::Nothing, std::monostate{})
{}

AnyCodable::AnyCodable(bool value)
    : AnyCodable(Kind::Bool, value)
{}

// int, long and long long all give the plain Int kind; only fixedWidth records a width.
AnyCodable::AnyCodable(int value)
    : AnyCodable(Kind::Int, qint64(value))
{}

AnyCodable::AnyCodable(long value)
    : AnyCodable(Kind::Int, qint64(value))
{}

AnyCodable::AnyCodable(long long value)
    : AnyCodable(Kind::Int, qint64(value))
{}

AnyCodable::AnyCodable(unsigned value)
    : AnyCodable(Kind::UInt, quint64(value))
{}

AnyCodable::AnyCodable(unsigned long value)
    : AnyCodable(Kind::UInt, quint64(value))
{}

AnyCodable::AnyCodable(unsigned long long value)
    : AnyCodable(Kind::UInt, quint64(value))
{}

AnyCodable::AnyCodable(float value)
    : AnyCodable(Kind::Float, value)
{}

AnyCodable::AnyCodable(double value)
    : AnyCodable(Kind::Double, value)
{}

// The bytes are decoded as UTF-8.
AnyCodable::AnyCodable(const char *text)
    : AnyCodable(Kind::String, QString::fromUtf8(text))
{}

AnyCodable::AnyCodable(const QString &text)
    : AnyCodable(Kind::String, text)
{}

AnyCodable::AnyCodable(const Elements &elements)
    : AnyCodable(Kind::Array, elements)
{}

AnyCodable::AnyCodable(const Members &members)
    : AnyCodable(Kind::Object, members)
{}

AnyCodable AnyCodable::fixedWidth(qint8 value)
{
    // Each fixedWidth overload picks its kind from the exact argument type, while storage stays
    // 64-bit.
    return {Kind::Int8, qint64(value)};
}

AnyCodable AnyCodable::fixedWidth(qint16 value)
{
    return {Kind::Int16, qint64(value)};
}

AnyCodable AnyCodable::fixedWidth(qint32 value)
{
    return {Kind::Int32, qint64(value)};
}

AnyCodable AnyCodable::fixedWidth(qint64 value)
{
    return {Kind::Int64, value};
}

AnyCodable AnyCodable::fixedWidth(quint8 value)
{
    return {Kind::UInt8, quint64(value)};
}

AnyCodable AnyCodable::fixedWidth(quint16 value)
{
    return {Kind::UInt16, quint64(value)};
}

AnyCodable AnyCodable::fixedWidth(quint32 value)
{
    return {Kind::UInt32, quint64(value)};
}

AnyCodable AnyCodable::fixedWidth(quint64 value)
{
    return {Kind::UInt64, value};
}

AnyCodable AnyCodable::plainArray(const Elements &elements)
{
    return {Kind::PlainArray, elements};
}

AnyCodable AnyCodable::plainObject(const Members &members)
{
    return {Kind::PlainObject, members};
}

// --- Reading ---------------------------------------------------------------------------------

static AnyCodable readNumber(const Json::Value &value)
{
    if (value.is_number_unsigned()) {
        const auto number = value.get<quint64>();
        // Unsigned JSON integers up to qint64's maximum are stored as signed Int, so 5 reads the
        // same whatever integer form the parser chose. Only larger values become UInt.
        if (number <= quint64(std::numeric_limits<qint64>::max()))
            return AnyCodable(qint64(number));
        return AnyCodable(number);
    }
    if (value.is_number_integer())
        return AnyCodable(value.get<qint64>());
    const double number = value.get<double>();
    // Whole floating-point numbers become integers: 2.0 gives Int 2, 1e19 gives UInt, and 2.5 or
    // 1e20 stay Double.
    if (isWhole(number) && number >= -twoTo63 && number < twoTo63)
        return AnyCodable(qint64(number));
    if (isWhole(number) && number >= twoTo63 && number < twoTo64)
        return AnyCodable(quint64(number));
    return AnyCodable(number);
}

AnyCodable AnyCodable::read(const Json::Value &value, const std::string &path)
{
    switch (value.type()) {
    case Json::Value::value_t::null:
        return {};
    case Json::Value::value_t::boolean:
        return AnyCodable(value.get<bool>());
    case Json::Value::value_t::number_integer:
    case Json::Value::value_t::number_unsigned:
    case Json::Value::value_t::number_float:
        return readNumber(value);
    case Json::Value::value_t::string: {
        return AnyCodable(Json::text(value.get_ref<const std::string &>()));
    }
    case Json::Value::value_t::array: {
        Elements elements;
        elements.reserve(qsizetype(value.size()));
        for (std::size_t i = 0; i < value.size(); ++i)
            elements.append(read(value[i], elementPath(path, qsizetype(i))));
        // Containers read from JSON are plain, so their equality compares numbers by value.
        return plainArray(elements);
    }
    case Json::Value::value_t::object: {
        Members members;
        for (auto it = value.begin(); it != value.end(); ++it) {
            const QString key = Json::text(it.key());
            members.insert(key, read(it.value(), memberPath(path, key)));
        }
        return plainObject(members);
    }
    case Json::Value::value_t::binary:
    case Json::Value::value_t::discarded:
        break;
    }
    // Binary and discarded values have no AnyCodable form. No value is returned after this call,
    // so fail must not return.
    Json::fail(path, decodingFailureText);
}

Result<AnyCodable, Json::DecodingError> AnyCodable::fromBytes(const QByteArray &bytes)
{
    return Json::decode<AnyCodable>(bytes, Json::KeyStyle::Exact);
}

// --- Values from QVariant ----------------------------------------------------------------------

// A number by its type, like a boxed number by its type code; a numeric type without a JSON
// number form (half precision) is refused.
static AnyCodable numberFromVariant(const QVariant &variant, const std::string &path)
{
    // Int and Long map to the plain Int kind, the same as the int constructor, while LongLong maps
    // to Int64. Char and SChar both give Int8, and qfloat16 falls to the default.
    switch (variant.metaType().id()) {
    case QMetaType::Bool:
        return AnyCodable(variant.toBool());
    case QMetaType::SChar:
    case QMetaType::Char:
        return AnyCodable::fixedWidth(qint8(variant.toInt()));
    case QMetaType::Short:
        return AnyCodable::fixedWidth(qint16(variant.toInt()));
    case QMetaType::Int:
    case QMetaType::Long:
        return AnyCodable(variant.toLongLong());
    case QMetaType::LongLong:
        return AnyCodable::fixedWidth(qint64(variant.toLongLong()));
    case QMetaType::UChar:
        return AnyCodable::fixedWidth(quint8(variant.toUInt()));
    case QMetaType::UShort:
        return AnyCodable::fixedWidth(quint16(variant.toUInt()));
    case QMetaType::UInt:
    case QMetaType::ULong:
        return AnyCodable(variant.toULongLong());
    case QMetaType::ULongLong:
        return AnyCodable::fixedWidth(quint64(variant.toULongLong()));
    case QMetaType::Float:
        return AnyCodable(variant.toFloat());
    case QMetaType::Double:
        return AnyCodable(variant.toDouble());
    default:
        // The refused value's text comes from QVariant::toString.
        throw EncodingFailure{
            {QString::fromStdString(path), variant.toString(), AnyCodable::numberFailureText}};
    }
}

static AnyCodable fromVariantOrThrow(const QVariant &variant, const std::string &path)
{
    // An invalid variant gives null, the same as a Nullptr variant.
    if (!variant.isValid())
        return {};
    switch (variant.metaType().id()) {
    case QMetaType::Nullptr:
        return {};
    case QMetaType::Bool:
    case QMetaType::SChar:
    case QMetaType::Char:
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::UChar:
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double:
        return numberFromVariant(variant, path);
    case QMetaType::QString:
        return AnyCodable(variant.toString());
    case QMetaType::QDateTime:
        // Dates become ISO text with milliseconds and URLs become text, so reading the JSON back
        // gives strings, not dates or URLs.
        return AnyCodable(variant.toDateTime().toString(Qt::ISODateWithMs));
    case QMetaType::QUrl:
        return AnyCodable(variant.toUrl().toString());
    case QMetaType::QVariantList:
    // A QStringList is taken through toList, so each entry becomes a String element.
    case QMetaType::QStringList: {
        AnyCodable::Elements elements;
        const QVariantList list = variant.toList();
        for (qsizetype i = 0; i < list.size(); ++i)
            elements.append(fromVariantOrThrow(list[i], elementPath(path, i)));
        return AnyCodable::plainArray(elements);
    }
    case QMetaType::QVariantMap:
    // A hash is converted to a map, so its members come out ordered by key.
    case QMetaType::QVariantHash: {
        AnyCodable::Members members;
        const QVariantMap map = variant.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            members.insert(it.key(), fromVariantOrThrow(it.value(), memberPath(path, it.key())));
        return AnyCodable::plainObject(members);
    }
    default:
        // qfloat16 has no case of its own. It is detected by metatype and sent to
        // numberFromVariant, which refuses it.
        if (variant.metaType() == QMetaType::fromType<qfloat16>())
            return numberFromVariant(variant, path);
        // Any other type fails, with its type name as the reported value.
        throw EncodingFailure{{QString::fromStdString(path), QString::fromLatin1(variant.typeName()),
                               AnyCodable::encodingFailureText}};
    }
}

Result<AnyCodable, AnyEncodingError> AnyCodable::fromVariant(const QVariant &variant)
{
    try {
        // The root path is empty.
        return fromVariantOrThrow(variant, {});
    } catch (const EncodingFailure &failure) {
        return failure.error;
    }
}

// --- Writing ---------------------------------------------------------------------------------

Json::Value AnyCodable::write(const std::string &path) const
{
    switch (m_kind) {
    // Null and Nothing both write JSON null, so the distinction is lost once written.
    case Kind::Null:
    case Kind::Nothing:
        return nullptr;
    case Kind::Bool:
        return std::get<bool>(m_storage);
    case Kind::Int:
    case Kind::Int8:
    case Kind::Int16:
    case Kind::Int32:
    case Kind::Int64:
        // Fixed widths write only the 64-bit value; the width is not recorded in the JSON.
        return std::get<qint64>(m_storage);
    case Kind::UInt:
    case Kind::UInt8:
    case Kind::UInt16:
    case Kind::UInt32:
    case Kind::UInt64:
        return std::get<quint64>(m_storage);
    case Kind::Float:
    case Kind::Double: {
        const double number = *toDouble();
        // NaN and infinities have no JSON form, so writing one fails, reporting its description,
        // such as "inf", and its path.
        if (!std::isfinite(number))
            throw EncodingFailure{{QString::fromStdString(path), description(), encodingFailureText}};
        // Float values go through widenedFloat, so 0.1f appears as 0.1.
        return m_kind == Kind::Float ? widenedFloat(std::get<float>(m_storage)) : number;
    }
    case Kind::String:
        return std::get<QString>(m_storage).toStdString();
    case Kind::PlainArray:
    case Kind::Array: {
        Json::Value array = Json::Value::array();
        const Elements &elements = std::get<Elements>(m_storage);
        for (qsizetype i = 0; i < elements.size(); ++i)
            array.push_back(elements[i].write(elementPath(path, i)));
        return array;
    }
    case Kind::PlainObject:
    case Kind::Object: {
        Json::Value object = Json::Value::object();
        const Members &members = std::get<Members>(m_storage);
        for (auto it = members.cbegin(); it != members.cend(); ++it)
            object[it.key().toStdString()] = it.value().write(memberPath(path, it.key()));
        return object;
    }
    }
    // Reached only for a kind value outside the enum.
    return nullptr;
}

Result<Json::Value, AnyEncodingError> AnyCodable::toJson() const
{
    try {
        return write({});
    } catch (const EncodingFailure &failure) {
        return failure.error;
    }
}

Result<QByteArray, AnyEncodingError> AnyCodable::toJsonBytes() const
{
    auto json = toJson();
    // An encoding error is passed on before any serializing.
    if (!json)
        return json.error();
    return Json::serialize(json.value());
}

// --- Inspection ------------------------------------------------------------------------------

bool AnyCodable::isNumber() const
{
    return isSignedKind(m_kind) || isUnsignedKind(m_kind) || m_kind == Kind::Float || m_kind == Kind::Double;
}

std::optional<bool> AnyCodable::toBool() const
{
    if (m_kind != Kind::Bool)
        return std::nullopt;
    return std::get<bool>(m_storage);
}

std::optional<qint64> AnyCodable::toSigned() const
{
    if (!isSignedKind(m_kind))
        return std::nullopt;
    return std::get<qint64>(m_storage);
}

std::optional<quint64> AnyCodable::toUnsigned() const
{
    if (!isUnsignedKind(m_kind))
        return std::nullopt;
    return std::get<quint64>(m_storage);
}

std::optional<double> AnyCodable::toDouble() const
{
    // A float widens to double exactly. Integer kinds give none here, which is why numberOf checks
    // the integer kinds first.
    if (m_kind == Kind::Float)
        return double(std::get<float>(m_storage));
    if (m_kind == Kind::Double)
        return std::get<double>(m_storage);
    return std::nullopt;
}

std::optional<QString> AnyCodable::toText() const
{
    if (m_kind != Kind::String)
        return std::nullopt;
    return std::get<QString>(m_storage);
}

AnyCodable::Elements AnyCodable::elements() const
{
    // A non-container gives an empty list, which cannot be told apart from an empty container.
    return isArray() ? std::get<Elements>(m_storage) : Elements{};
}

AnyCodable::Members AnyCodable::members() const
{
    return isObject() ? std::get<Members>(m_storage) : Members{};
}

// --- Text forms ------------------------------------------------------------------------------

QString AnyCodable::description() const
{
    switch (m_kind) {
    case Kind::Nothing:
        return QStringLiteral("nil");
    case Kind::Null:
        return QStringLiteral("null");
    case Kind::Bool:
        return std::get<bool>(m_storage) ? QStringLiteral("true") : QStringLiteral("false");
    case Kind::Float:
        return shortestText(std::get<float>(m_storage));
    case Kind::Double:
        return shortestText(std::get<double>(m_storage));
    case Kind::String:
        // Top-level strings are unquoted, but inside containers debugForm quotes them: an array of
        // "a" and 1 gives ["a", 1].
        return std::get<QString>(m_storage);
    case Kind::PlainArray:
    case Kind::Array: {
        QStringList parts;
        for (const AnyCodable &element : std::get<Elements>(m_storage))
            parts.append(element.debugForm());
        return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    case Kind::PlainObject:
    case Kind::Object: {
        const Members &members = std::get<Members>(m_storage);
        // An empty object gives "[:]", which keeps it apart from an empty array's "[]".
        if (members.isEmpty())
            return QStringLiteral("[:]");
        QStringList parts;
        for (auto it = members.cbegin(); it != members.cend(); ++it)
            parts.append(quoted(it.key()) + QStringLiteral(": ") + it.value().debugForm());
        return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    default:
        break;
    }
    // Only the integer kinds reach this point.
    return isSignedKind(m_kind) ? QString::number(std::get<qint64>(m_storage))
                                : QString::number(std::get<quint64>(m_storage));
}

QString AnyCodable::debugForm() const
{
    return m_kind == Kind::String ? quoted(std::get<QString>(m_storage)) : description();
}

QString AnyCodable::debugDescription() const
{
    return QStringLiteral("AnyCodable(") + debugForm() + QLatin1Char(')');
}

// --- Equality and hashing --------------------------------------------------------------------

// Deep comparison inside plain containers: numbers of any kind by numeric value, null and
// nothing alike, containers of either flavour element by element.
bool plainEqual(const AnyCodable &a, const AnyCodable &b)
{
    // Here Int 1 equals Double 1.0 and UInt 5 equals Int 5.
    if (a.isNumber() && b.isNumber())
        return numbersEqual(numberOf(a), numberOf(b));
    const bool aEmpty = a.isNull() || a.isNothing();
    const bool bEmpty = b.isNull() || b.isNothing();
    // Null equals Nothing, but neither equals any other value.
    if (aEmpty || bEmpty)
        return aEmpty && bEmpty;
    if (a.isArray() && b.isArray()) {
        const auto &left = std::get<AnyCodable::Elements>(a.m_storage);
        const auto &right = std::get<AnyCodable::Elements>(b.m_storage);
        // The four-iterator form of std::equal also requires equal lengths.
        return std::equal(left.cbegin(), left.cend(), right.cbegin(), right.cend(), plainEqual);
    }
    if (a.isObject() && b.isObject()) {
        const auto &left = std::get<AnyCodable::Members>(a.m_storage);
        const auto &right = std::get<AnyCodable::Members>(b.m_storage);
        if (left.size() != right.size())
            return false;
        // Walks both objects in step, relying on equal key sets iterating in the same order.
        for (auto it = left.cbegin(), other = right.cbegin(); it != left.cend(); ++it, ++other) {
            if (it.key() != other.key() || !plainEqual(it.value(), other.value()))
                return false;
        }
        return true;
    }
    // Covers strings, bools and mismatched kinds. Storage holding different alternatives never
    // compares equal.
    return a.m_kind == b.m_kind && a.m_storage == b.m_storage;
}

bool operator==(const AnyCodable &a, const AnyCodable &b)
{
    // At the top level the kinds must match, so Int 1 differs from Int64 1 and an Array differs
    // from a PlainArray.
    if (a.m_kind != b.m_kind)
        return false;
    switch (a.m_kind) {
    case AnyCodable::Kind::PlainArray:
    case AnyCodable::Kind::PlainObject:
        // Plain containers compare recursively, with numbers compared by value.
        return plainEqual(a, b);
    case AnyCodable::Kind::Null:
    case AnyCodable::Kind::Nothing:
        return true;
    default:
        // Same kind: the stored values compare as they are (elements and members with this
        // operator, floating-point numbers by IEEE rules).
        return a.m_storage == b.m_storage;
    }
}

size_t qHash(const AnyCodable &value, size_t seed)
{
    switch (value.m_kind) {
    case AnyCodable::Kind::Bool:
        return qHash(std::get<bool>(value.m_storage), seed);
    case AnyCodable::Kind::Float:
        return floatHash(std::get<float>(value.m_storage), seed);
    case AnyCodable::Kind::Double:
        return floatHash(std::get<double>(value.m_storage), seed);
    case AnyCodable::Kind::String:
        return qHash(std::get<QString>(value.m_storage), seed);
    case AnyCodable::Kind::Object: {
        // A sum of member hashes does not depend on the order in which members are visited.
        size_t combined = 0;
        const auto &members = std::get<AnyCodable::Members>(value.m_storage);
        for (auto it = members.cbegin(); it != members.cend(); ++it)
            combined += qHashMulti(seed, it.key(), it.value());
        // The order-free sum is hashed once more with the seed.
        return qHash(combined, seed);
    }
    case AnyCodable::Kind::Array: {
        const auto &elements = std::get<AnyCodable::Elements>(value.m_storage);
        // The size starts the combination, and elements are folded in order, so [1, 2] and [2, 1]
        // usually hash differently.
        size_t combined = qHash(elements.size(), seed);
        for (const AnyCodable &element : elements)
            combined = qHashMulti(combined, element);
        return combined;
    }
    default:
        break;
    }
    if (isSignedKind(value.m_kind))
        return qHash(std::get<qint64>(value.m_storage), seed);
    if (isUnsignedKind(value.m_kind))
        return qHash(std::get<quint64>(value.m_storage), seed);
    // Null, Nothing and both plain container kinds hash to the seed alone. For plain containers
    // this keeps hashes consistent with plainEqual, where Int 1 and Double 1.0 are equal but hash
    // differently.
    return seed;
}
