/*
 * Tests for AnyCodable, a JSON value that remembers what kind of value it holds. The tests cover
 * reading bytes into kinds, writing values back out, failures that carry a path, building values
 * from QVariant, equality and hashing, text forms, and use as fields of decoded records. Most
 * tests are data-driven: a `_data` function adds rows and the matching test fetches them. The
 * readBytes and written helpers stop the whole run with qFatal on failure, so each row can compare
 * plain values. Rows tell apart kinds that look alike: integer vs double, fixed width vs plain
 * integer, nothing vs null, and plain containers vs any-value containers.
 */
#include "anycodable.h"
#include "testsupport.h"

#include <QDateTime>
#include <QFloat16>
#include <QTest>
#include <QUrl>

namespace QTest
{
// Lets QCOMPARE print AnyCodable operands by their debugDescription when a comparison fails. QTest
// frees the returned buffer with delete[], which is why qstrdup is used.
template <> char *toString(const AnyCodable &value)
{
    return qstrdup(value.debugDescription().toUtf8().constData());
}
} // namespace QTest

class TestAnyCodable : public QObject
{
    Q_OBJECT

private:
    // fromBytes returns a result that converts to false on failure. qFatal ends the whole test
    // process rather than one row, and it reports both the input and the error description.
    static AnyCodable readBytes(const QByteArray &json)
    {
        auto read = AnyCodable::fromBytes(json);
        if (!read)
            qFatal("could not read %s: %s", json.constData(), qPrintable(read.error().description()));
        return read.value();
    }
    // Writing counterpart of readBytes: a value that cannot be written aborts the run, so callers
    // can compare the bytes directly.
    static QByteArray written(const AnyCodable &value)
    {
        auto bytes = value.toJsonBytes();
        if (!bytes)
            qFatal("could not write: %s", qPrintable(bytes.error().description()));
        return bytes.value();
    }

private slots:
    void initTestCase() { TestSupport::isolate(); }

    // Each row gives input bytes, the value and kind they must read as, and the exact bytes
    // writing that value must produce. Number text is classified in order: signed 64-bit if it
    // fits, else unsigned 64-bit, else double. Whole values written with a fraction or exponent
    // still read as integers, so 3.0 and 3e0 both give integer 3 and rewrite as "3".
    void readsKindsInOrder_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<AnyCodable>("expected");
        QTest::addColumn<QByteArray>("rewritten");

        // A default-constructed AnyCodable is the null kind, which the equality rows keep apart
        // from an AnyCodable made from std::nullopt.
        QTest::newRow("null") << QByteArray("null") << AnyCodable() << QByteArray("null");
        QTest::newRow("true is a boolean") << QByteArray("true") << AnyCodable(true) << QByteArray("true");
        QTest::newRow("integer") << QByteArray("42") << AnyCodable(42) << QByteArray("42");
        QTest::newRow("negative") << QByteArray("-7") << AnyCodable(-7) << QByteArray("-7");
        QTest::newRow("3.0 is an integer") << QByteArray("3.0") << AnyCodable(3) << QByteArray("3");
        QTest::newRow("3e0 is an integer") << QByteArray("3e0") << AnyCodable(3) << QByteArray("3");
        QTest::newRow("signed maximum")
            << QByteArray("9223372036854775807") << AnyCodable(std::numeric_limits<qint64>::max())
            << QByteArray("9223372036854775807");
        QTest::newRow("signed minimum")
            << QByteArray("-9223372036854775808") << AnyCodable(std::numeric_limits<qint64>::min())
            << QByteArray("-9223372036854775808");
        QTest::newRow("above signed is unsigned")
            << QByteArray("9223372036854775808") << AnyCodable(9223372036854775808ULL)
            << QByteArray("9223372036854775808");
        QTest::newRow("unsigned maximum")
            << QByteArray("18446744073709551615") << AnyCodable(std::numeric_limits<quint64>::max())
            << QByteArray("18446744073709551615");
        // 18446744073709551616 is one past the unsigned maximum, so it becomes a double. That
        // double is written in its shortest round-trip text, 1.8446744073709552e+19.
        QTest::newRow("beyond unsigned is a double")
            << QByteArray("18446744073709551616") << AnyCodable(18446744073709551616.0)
            << QByteArray("1.8446744073709552e+19");
        QTest::newRow("fraction") << QByteArray("3.5") << AnyCodable(3.5) << QByteArray("3.5");
        QTest::newRow("text") << QByteArray("\"h\\u00e9llo\"") << AnyCodable(QStringLiteral("héllo"))
                              << QByteArray("\"héllo\"");
        QTest::newRow("array of plain values")
            << QByteArray("[1,\"a\",null,[true]]")
            << AnyCodable::plainArray({1, "a", nullptr, AnyCodable::plainArray({true})})
            << QByteArray("[1,\"a\",null,[true]]");
        // Object keys inside an AnyCodable pass through untouched, with no case or snake
        // conversion, at every depth.
        QTest::newRow("object keys exactly as sent")
            << QByteArray("{\"MY_KEY\":{\"inner_key\":2.25},\"b\":[]}")
            << AnyCodable::plainObject({{QStringLiteral("MY_KEY"),
                                         AnyCodable::plainObject({{QStringLiteral("inner_key"), 2.25}})},
                                        {QStringLiteral("b"), AnyCodable::plainArray({})}})
            << QByteArray("{\"MY_KEY\":{\"inner_key\":2.25},\"b\":[]}");
    }

    // The kind is compared before the value so that a row read as the wrong kind fails on that
    // point first. The last check re-reads the rewritten bytes and requires the same value, so the
    // written form must round-trip.
    void readsKindsInOrder()
    {
        QFETCH(QByteArray, json);
        QFETCH(AnyCodable, expected);
        QFETCH(QByteArray, rewritten);
        const AnyCodable read = readBytes(json);
        QCOMPARE(read.kind(), expected.kind());
        QCOMPARE(read, expected);
        QCOMPARE(written(read), rewritten);
        QCOMPARE(readBytes(rewritten), read);
    }

    void readFailuresNameThePosition()
    {
        // A malformed document comes back as an error result from fromBytes rather than an
        // exception.
        auto broken = AnyCodable::fromBytes("{\"a\": [1, }");
        QVERIFY(!broken);
        // Binary values are the one parsed kind that reading cannot take.
        try {
            // The throwing read entry point copies the path it is given into the failure, so
            // callers decoding nested records get the location of the unreadable value.
            AnyCodable::read(Json::Value::binary({1, 2}), "content.payload");
            QFAIL("binary was read");
        } catch (const Json::DecodingFailure &failure) {
            QCOMPARE(failure.error.path, QStringLiteral("content.payload"));
            QCOMPARE(failure.error.message, AnyCodable::decodingFailureText);
        }
    }

    // Rows start from values built in code rather than parsed ones. This exercises kinds that
    // reading never produces: nothing, fixed widths, floats and any-value containers.
    void writesMadeValues_data()
    {
        QTest::addColumn<AnyCodable>("value");
        QTest::addColumn<QByteArray>("json");

        QTest::newRow("nothing as null") << AnyCodable(std::nullopt) << QByteArray("null");
        QTest::newRow("missing element as null")
            << AnyCodable::plainArray({1, std::nullopt}) << QByteArray("[1,null]");
        // Every fixed width writes as plain decimal, including the unsigned 64-bit maximum, which
        // would not survive a trip through double.
        QTest::newRow("fixed widths")
            << AnyCodable(AnyCodable::Elements{
                   AnyCodable::fixedWidth(qint8(-8)), AnyCodable::fixedWidth(qint16(-16)),
                   AnyCodable::fixedWidth(qint32(-32)), AnyCodable::fixedWidth(qint64(-64)),
                   AnyCodable::fixedWidth(quint8(8)), AnyCodable::fixedWidth(quint16(16)),
                   AnyCodable::fixedWidth(quint32(32)),
                   AnyCodable::fixedWidth(std::numeric_limits<quint64>::max())})
            << QByteArray("[-8,-16,-32,-64,8,16,32,18446744073709551615]");
        // A float is written by the shortest text that reads back as the same float, giving "0.1"
        // rather than the double expansion of 0.1f.
        QTest::newRow("float by its shortest text") << AnyCodable(0.1f) << QByteArray("0.1");
        // Members given in the order z, a are written as a, z, so written object keys come out
        // sorted.
        QTest::newRow("object of any-values")
            << AnyCodable(AnyCodable::Members{{QStringLiteral("z"), 1}, {QStringLiteral("a"), false}})
            << QByteArray("{\"a\":false,\"z\":1}");
    }

    void writesMadeValues()
    {
        QFETCH(AnyCodable, value);
        QFETCH(QByteArray, json);
        QCOMPARE(written(value), json);
    }

    // Infinity has no JSON text, so writing fails. The error path locates the value by key and
    // index: member "list", element 1, giving "list[1]".
    void nonFiniteNumbersCannotBeWritten()
    {
        const AnyCodable value(AnyCodable::Members{
            {QStringLiteral("list"), AnyCodable::Elements{1, std::numeric_limits<double>::infinity()}}});
        auto json = value.toJson();
        QVERIFY(!json);
        QCOMPARE(json.error().message, AnyCodable::encodingFailureText);
        QCOMPARE(json.error().path, QStringLiteral("list[1]"));
    }

    // An empty failure column means the conversion must succeed; otherwise it holds the exact
    // error message expected.
    void madeFromVariants_data()
    {
        QTest::addColumn<QVariant>("variant");
        QTest::addColumn<AnyCodable>("expected");
        QTest::addColumn<QString>("failure");

        QTest::newRow("null") << QVariant::fromValue(nullptr) << AnyCodable() << QString();
        QTest::newRow("bool") << QVariant(true) << AnyCodable(true) << QString();
        QTest::newRow("int") << QVariant(5) << AnyCodable(5) << QString();
        // A short keeps its width as a 16-bit fixed-width value instead of widening to a plain
        // int.
        QTest::newRow("short") << QVariant::fromValue(short(5)) << AnyCodable::fixedWidth(qint16(5))
                               << QString();
        QTest::newRow("double") << QVariant(2.5) << AnyCodable(2.5) << QString();
        QTest::newRow("map of list")
            << QVariant(QVariantMap{{QStringLiteral("k"), QVariantList{1, QStringLiteral("x")}}})
            << AnyCodable::plainObject({{QStringLiteral("k"), AnyCodable::plainArray({1, "x"})}})
            << QString();
        // A QUrl converts to its string form.
        QTest::newRow("url") << QVariant(QUrl(QStringLiteral("https://example.com/a")))
                             << AnyCodable("https://example.com/a") << QString();
        // qfloat16 is rejected with the number failure text, while a type with no JSON form at
        // all, such as QRect, gets the encoding failure text.
        QTest::newRow("half precision")
            << QVariant::fromValue(qfloat16(1.5f)) << AnyCodable() << AnyCodable::numberFailureText;
        QTest::newRow("no JSON form")
            << QVariant(QRect(1, 2, 3, 4)) << AnyCodable() << AnyCodable::encodingFailureText;
    }

    void madeFromVariants()
    {
        QFETCH(QVariant, variant);
        QFETCH(AnyCodable, expected);
        QFETCH(QString, failure);
        auto made = AnyCodable::fromVariant(variant);
        if (!failure.isEmpty()) {
            QVERIFY(!made);
            QCOMPARE(made.error().message, failure);
            return;
        }
        QVERIFY(made);
        QCOMPARE(made.value().kind(), expected.kind());
        QCOMPARE(made.value(), expected);
    }

    // Top-level scalars compare by kind as well as value, so 3 differs from 3.0, from a
    // fixed-width 3 and from 3U. Elements of plain arrays and objects compare by numeric value
    // instead, and there a missing element equals null. The large-integer row requires exact
    // comparison: the unsigned maximum rounds to 2^64 as a double, yet must not equal
    // 18446744073709551616.0.
    void equality_data()
    {
        QTest::addColumn<AnyCodable>("a");
        QTest::addColumn<AnyCodable>("b");
        QTest::addColumn<bool>("equal");

        QTest::newRow("integer vs double") << AnyCodable(3) << AnyCodable(3.0) << false;
        QTest::newRow("word vs 64-bit") << AnyCodable(3) << AnyCodable::fixedWidth(qint64(3)) << false;
        QTest::newRow("signed vs unsigned") << AnyCodable(3) << AnyCodable(3U) << false;
        QTest::newRow("null vs nothing") << AnyCodable() << AnyCodable(std::nullopt) << false;
        QTest::newRow("nothing vs nothing") << AnyCodable(std::nullopt) << AnyCodable(std::nullopt) << true;
        QTest::newRow("zeros") << AnyCodable(0.0) << AnyCodable(-0.0) << true;
        QTest::newRow("nan") << AnyCodable(std::nan("")) << AnyCodable(std::nan("")) << false;
        QTest::newRow("texts") << AnyCodable("a") << AnyCodable("b") << false;
        QTest::newRow("plain arrays by numeric value")
            << AnyCodable::plainArray({1, 2.0}) << AnyCodable::plainArray({1.0, 2U}) << true;
        QTest::newRow("plain arrays, missing as null")
            << AnyCodable::plainArray({std::nullopt}) << AnyCodable::plainArray({nullptr}) << true;
        QTest::newRow("plain arrays, order matters")
            << AnyCodable::plainArray({1, 2}) << AnyCodable::plainArray({2, 1}) << false;
        QTest::newRow("plain arrays, large integers exact")
            << AnyCodable::plainArray({std::numeric_limits<quint64>::max()})
            << AnyCodable::plainArray({18446744073709551616.0}) << false;
        QTest::newRow("plain objects by numeric value")
            << AnyCodable::plainObject({{QStringLiteral("a"), AnyCodable::plainArray({1})}})
            << AnyCodable::plainObject({{QStringLiteral("a"), AnyCodable::plainArray({1.0})}}) << true;
        QTest::newRow("plain objects, different keys")
            << AnyCodable::plainObject({{QStringLiteral("a"), 1}})
            << AnyCodable::plainObject({{QStringLiteral("b"), 1}}) << false;
        QTest::newRow("any-value arrays compare kinds")
            << AnyCodable(AnyCodable::Elements{1}) << AnyCodable(AnyCodable::Elements{1.0}) << false;
        QTest::newRow("any-value objects")
            << AnyCodable(AnyCodable::Members{{QStringLiteral("a"), "x"}})
            << AnyCodable(AnyCodable::Members{{QStringLiteral("a"), "x"}}) << true;
        QTest::newRow("plain vs any-value array")
            << AnyCodable::plainArray({1}) << AnyCodable(AnyCodable::Elements{1}) << false;
    }

    // Equality is checked in both directions. Equal values must also hash equally under the same
    // seed, which QSet and QHash depend on.
    void equality()
    {
        QFETCH(AnyCodable, a);
        QFETCH(AnyCodable, b);
        QFETCH(bool, equal);
        QCOMPARE(a == b, equal);
        QCOMPARE(b == a, equal);
        if (equal)
            QCOMPARE(qHash(a, 17), qHash(b, 17));
    }

    void hashing()
    {
        // Member order cannot matter for a map, but the combination must not depend on it either:
        // two objects with swapped values differ.
        const AnyCodable ab(AnyCodable::Members{{QStringLiteral("a"), 1}, {QStringLiteral("b"), 2}});
        const AnyCodable ba(AnyCodable::Members{{QStringLiteral("a"), 2}, {QStringLiteral("b"), 1}});
        QVERIFY(qHash(ab, 1) != qHash(ba, 1));
        // 0.0f and -0.0f compare equal, so their hashes must match too.
        QCOMPARE(qHash(AnyCodable(0.0f), 3), qHash(AnyCodable(-0.0f), 3));
        QVERIFY(qHash(AnyCodable(AnyCodable::Elements{1, 2}), 0) !=
                qHash(AnyCodable(AnyCodable::Elements{2, 1}), 0));
        // The two "x" values collapse into one entry, while 1 and 1.0 stay apart because their
        // kinds differ, leaving 3 entries.
        QSet<AnyCodable> set{AnyCodable("x"), AnyCodable("x"), AnyCodable(1), AnyCodable(1.0)};
        QCOMPARE(set.size(), 3);
    }

    // description is the bare text form: nothing prints as nil, doubles keep ".0", and objects use
    // brackets with "key": value pairs. An empty object prints as [:]. debugDescription wraps the
    // same text in AnyCodable(...).
    void textForms_data()
    {
        QTest::addColumn<AnyCodable>("value");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("debugDescription");

        QTest::newRow("text") << AnyCodable("hello") << QStringLiteral("hello")
                              << QStringLiteral("AnyCodable(\"hello\")");
        QTest::newRow("nothing") << AnyCodable(std::nullopt) << QStringLiteral("nil")
                                 << QStringLiteral("AnyCodable(nil)");
        QTest::newRow("double") << AnyCodable(3.0) << QStringLiteral("3.0")
                                << QStringLiteral("AnyCodable(3.0)");
        QTest::newRow("array") << AnyCodable::plainArray({1, "a", true}) << QStringLiteral("[1, \"a\", true]")
                               << QStringLiteral("AnyCodable([1, \"a\", true])");
        QTest::newRow("object") << AnyCodable::plainObject({{QStringLiteral("k"), "v"}})
                                << QStringLiteral("[\"k\": \"v\"]")
                                << QStringLiteral("AnyCodable([\"k\": \"v\"])");
        QTest::newRow("empty object")
            << AnyCodable::plainObject({}) << QStringLiteral("[:]") << QStringLiteral("AnyCodable([:])");
    }

    void textForms()
    {
        QFETCH(AnyCodable, value);
        QFETCH(QString, description);
        QFETCH(QString, debugDescription);
        QCOMPARE(value.description(), description);
        QCOMPARE(value.debugDescription(), debugDescription);
    }

    void recordsHoldAnyValues()
    {
        // A local record with one required and one optional AnyCodable field, read through
        // Json::ObjectReader as any decoded type would be.
        struct Holder {
            AnyCodable content;
            std::optional<AnyCodable> payload;
            static Holder fromJson(const Json::ObjectReader &reader)
            {
                return {reader.required<AnyCodable>("content"),
                        reader.optional<std::optional<AnyCodable>>("payload")};
            }
        };
        // FromSnakeCase converts the record's own field keys, but keys inside the AnyCodable
        // content stay "some_key" as sent. An explicit null payload gives an empty optional.
        auto held = Json::decode<Holder>(R"({"content":{"some_key":[1,2.5]},"payload":null})",
                                         Json::KeyStyle::FromSnakeCase);
        QVERIFY(held);
        QCOMPARE(held.value().content.members().keys(), QStringList{QStringLiteral("some_key")});
        QVERIFY(!held.value().payload);
        // A missing required field fails decoding, and the error path names that field.
        auto missing = Json::decode<Holder>(R"({"payload":1})", Json::KeyStyle::FromSnakeCase);
        QVERIFY(!missing);
        QCOMPARE(missing.error().path, QStringLiteral("content"));
    }
};

// Runs the tests without a GUI application object. The moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestAnyCodable)
#include "tst_anycodable.moc"
