#pragma once

// A JSON value of any shape, for the parts of the chat format whose shape the client does not
// know in advance (message content, button payloads, reply payloads). It reads every JSON value,
// writes it back unchanged (64-bit integers, signed or unsigned, stay exact), compares and hashes
// by value, and offers the held value for inspection by kind.

#include "jsoncoding.h"
#include "result.h"

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <cstddef>
#include <optional>
#include <variant>

// Why an any-value could not be written (or made from a QVariant): the value, the key path where
// it sat and one of the texts below.
struct AnyEncodingError {
    QString path;
    QString value;
    QString message;
    QString description() const;
};

class AnyCodable
{
public:
    // The kinds a value can have. Reading JSON produces Null, Bool, Int, UInt, Double, String,
    // PlainArray and PlainObject; the other kinds are made by code. The word-width integers
    // (Int, UInt) and the fixed-width ones are distinct kinds, as are plain containers (made by
    // reading, compared leniently) and containers of any-values (compared kind by kind).
    enum class Kind {
        Null,
        Nothing, // the empty value of a missing optional; written as null
        Bool,
        Int,
        Int8,
        Int16,
        Int32,
        Int64,
        UInt,
        UInt8,
        UInt16,
        UInt32,
        UInt64,
        Float,
        Double,
        String,
        PlainArray,
        PlainObject,
        Array,
        Object,
    };

    using Elements = QList<AnyCodable>;
    using Members = QMap<QString, AnyCodable>;

    static inline const QString decodingFailureText = QStringLiteral("AnyDecodable value cannot be decoded");
    static inline const QString encodingFailureText = QStringLiteral("AnyEncodable value cannot be encoded");
    static inline const QString numberFailureText =
        QStringLiteral("NSNumber cannot be encoded because its type is not handled");

    // The literal forms: null, boolean, integer (word width), floating point, text, and arrays
    // and objects of any-values.
    AnyCodable();
    AnyCodable(std::nullptr_t);
    AnyCodable(std::nullopt_t);
    AnyCodable(bool value);
    AnyCodable(int value);
    AnyCodable(long value);
    AnyCodable(long long value);
    AnyCodable(unsigned value);
    AnyCodable(unsigned long value);
    AnyCodable(unsigned long long value);
    AnyCodable(float value);
    AnyCodable(double value);
    AnyCodable(const char *text);
    AnyCodable(const QString &text);
    AnyCodable(const Elements &elements);
    AnyCodable(const Members &members);

    // The fixed-width integer kinds.
    static AnyCodable fixedWidth(qint8 value);
    static AnyCodable fixedWidth(qint16 value);
    static AnyCodable fixedWidth(qint32 value);
    static AnyCodable fixedWidth(qint64 value);
    static AnyCodable fixedWidth(quint8 value);
    static AnyCodable fixedWidth(quint16 value);
    static AnyCodable fixedWidth(quint32 value);
    static AnyCodable fixedWidth(quint64 value);
    // Containers of plain values, as reading makes them; an element may be `nothing`.
    static AnyCodable plainArray(const Elements &elements);
    static AnyCodable plainObject(const Members &members);

    // Reads a JSON value: null, boolean, signed 64-bit for every whole number in range however it
    // is written (3, 3.0, 3e0), unsigned 64-bit above that range, double for other numbers, text,
    // then arrays and objects of values read by the same rules (object keys exactly as sent).
    // Anything else fails with `decodingFailureText` at `path` (thrown as Json::DecodingFailure
    // inside the decoding layer, see Json::Decoder<AnyCodable>).
    static AnyCodable read(const Json::Value &value, const std::string &path = {});
    // Parses and reads bytes; every failure is a value.
    static Result<AnyCodable, Json::DecodingError> fromBytes(const QByteArray &bytes);

    // Makes a value from a QVariant (what QML hands over): numbers by their type, texts, lists,
    // maps, date-times (ISO 8601 text), URLs (their text) and null. Other types fail with
    // `encodingFailureText`, numeric types of no JSON form with `numberFailureText`.
    static Result<AnyCodable, AnyEncodingError> fromVariant(const QVariant &variant);

    // Writes the value as JSON. Only a non-finite floating-point number has no JSON form; it
    // fails with `encodingFailureText` and the path where it sits.
    Result<Json::Value, AnyEncodingError> toJson() const;
    // The compact UTF-8 JSON text of the value.
    Result<QByteArray, AnyEncodingError> toJsonBytes() const;

    Kind kind() const { return m_kind; }
    bool isNull() const { return m_kind == Kind::Null; }
    bool isNothing() const { return m_kind == Kind::Nothing; }
    bool isNumber() const;
    bool isArray() const { return m_kind == Kind::PlainArray || m_kind == Kind::Array; }
    bool isObject() const { return m_kind == Kind::PlainObject || m_kind == Kind::Object; }

    // The held value, when it is of the asked kind (any signed, any unsigned integer kind;
    // Float or Double; either kind of array or object).
    std::optional<bool> toBool() const;
    std::optional<qint64> toSigned() const;
    std::optional<quint64> toUnsigned() const;
    std::optional<double> toDouble() const;
    std::optional<QString> toText() const;
    Elements elements() const;
    Members members() const;

    // "nil" for nothing, otherwise the value's own text form: a text as it is, numbers and
    // booleans as written, containers in brackets with texts quoted inside them.
    QString description() const;
    // "AnyCodable(" + the debug form (texts quoted) + ")".
    QString debugDescription() const;

    // Equal when both hold the same kind and equal values; integers and floating-point numbers
    // are never equal, nor are null and nothing. Plain containers compare deeply with numbers by
    // numeric value.
    friend bool operator==(const AnyCodable &a, const AnyCodable &b);

private:
    using Storage =
        std::variant<std::monostate, bool, qint64, quint64, float, double, QString, Elements, Members>;

    AnyCodable(Kind kind, Storage storage);

    Json::Value write(const std::string &path) const;
    QString debugForm() const;

    friend size_t qHash(const AnyCodable &value, size_t seed);
    friend bool plainEqual(const AnyCodable &a, const AnyCodable &b);

    Kind m_kind = Kind::Null;
    Storage m_storage;
};

// Combines only the value: booleans, integers and texts by value, floating-point numbers by bit
// pattern (both zeros alike), objects of any-values independent of member order, arrays of
// any-values by length and elements. Other kinds add nothing.
size_t qHash(const AnyCodable &value, size_t seed = 0);

namespace Json
{
// Lets records hold any-value fields: `reader.required<AnyCodable>("content")`.
template <> struct Decoder<AnyCodable> {
    static AnyCodable decode(const Value &value, const std::string &path, KeyStyle)
    {
        return AnyCodable::read(value, path);
    }
};
} // namespace Json

Q_DECLARE_METATYPE(AnyCodable)
