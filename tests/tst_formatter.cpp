// Amounts formatted from their exact decimal digits: four fraction digits, half-even rounding
// of the fifth, the grouping and separators of each interface language's locale, any size; and
// the one form of dates and times in each interface language.
#include "appenums.h"
#include "formatter.h"
#include "helpers.h"

#include <QTest>

class TestFormatter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void formatsExactly_data()
    {
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("expected");
        // Russian groups with a no-break space, built here from its code point.
        const QString nbsp = QString(QChar(0x00A0));

        QTest::newRow("pads to four digits") << "12.5"
                                             << "en"
                                             << "12.5000";
        QTest::newRow("en grouping") << "1234.56789"
                                     << "en"
                                     << "1,234.5679";
        QTest::newRow("de separators") << "1234.56789"
                                       << "de"
                                       << "1.234,5679";
        QTest::newRow("zero") << "0"
                              << "en"
                              << "0.0000";
        QTest::newRow("thousand points") << "1000"
                                         << "en"
                                         << "1,000.0000";
        QTest::newRow("negative") << "-1234.5"
                                  << "de"
                                  << "-1.234,5000";
        // The fifth digit is exactly half: 0.00025 keeps its even 2, while 0.00035 rounds its odd
        // 3 up to 4.
        QTest::newRow("half to even, down") << "0.00025"
                                            << "en"
                                            << "0.0002";
        QTest::newRow("half to even, up") << "0.00035"
                                          << "en"
                                          << "0.0004";
        // Any digit after the 5 makes it more than half, so it rounds up to 0.0003 whatever the
        // parity.
        QTest::newRow("above half") << "0.000250001"
                                    << "en"
                                    << "0.0003";
        // The digits after the fourth are below half, so it truncates to 2.7182 despite the long
        // run of nines.
        QTest::newRow("below half") << "2.71824999999"
                                    << "en"
                                    << "2.7182";
        // Exactly half after an odd 9, so it rounds up and carries through every digit: 999.99995
        // becomes 1,000.0000.
        QTest::newRow("carry into integer") << "999.99995"
                                            << "en"
                                            << "1,000.0000";
        // Exactly half after an even 0, so it stays 0.
        QTest::newRow("tiny value to zero") << "0.00005"
                                            << "en"
                                            << "0.0000";
        // Rounds to zero, and zero is shown with no minus sign.
        QTest::newRow("no negative zero") << "-0.00004"
                                          << "en"
                                          << "0.0000";
        // More than half, so it rounds away from zero to -0.0001.
        QTest::newRow("negative rounds away") << "-0.00006"
                                              << "en"
                                              << "-0.0001";
        // Exponent forms are read: 1.5e3 is 1500, and 123456789e-6 is 123.456789, which rounds to
        // 123.4568.
        QTest::newRow("exponent") << "1.5e3"
                                  << "en"
                                  << "1,500.0000";
        QTest::newRow("negative exponent") << "123456789e-6"
                                           << "en"
                                           << "123.4568";
        QTest::newRow("leading point") << ".5"
                                       << "en"
                                       << "0.5000";
        QTest::newRow("leading zeros") << "000123.4"
                                       << "en"
                                       << "123.4000";
        // Text that does not parse as a whole formats as zero.
        QTest::newRow("not a number") << "12abc"
                                      << "en"
                                      << "0.0000";
        // Forty integer digits are beyond a double's precision, so this shows the digits are kept
        // exactly. The trailing half after an even 0 rounds down.
        QTest::newRow("40 digits en") << "1234567890123456789012345678901234567890.00005"
                                      << "en"
                                      << "1,234,567,890,123,456,789,012,345,678,901,234,567,890.0000";
        // The fourth fraction digit 9 is odd, so the half rounds up and carries into a 41st digit.
        QTest::newRow("40 digits negative de")
            << "-9999999999999999999999999999999999999999.99995"
            << "de"
            << "-10.000.000.000.000.000.000.000.000.000.000.000.000.000,0000";
        // Hindi groups the last three digits, then by twos.
        QTest::newRow("hi groups by two above the thousands") << "1234567.5"
                                                              << "hi"
                                                              << "12,34,567.5000";
        QTest::newRow("40 digits hi") << "1234567890123456789012345678901234567890"
                                      << "hi"
                                      << "1,23,45,67,89,01,23,45,67,89,01,23,45,67,89,01,23,45,67,890.0000";
        QTest::newRow("hi small") << "999"
                                  << "hi"
                                  << "999.0000";
        QTest::newRow("ru no-break space")
            << "1234567.891"
            << "ru" << QStringLiteral("1") + nbsp + QStringLiteral("234") + nbsp + QStringLiteral("567,8910");
        // Spanish leaves a four-digit integer part ungrouped and groups from five digits on.
        QTest::newRow("es leaves four digits ungrouped") << "1234"
                                                         << "es"
                                                         << "1234,0000";
        QTest::newRow("es groups five digits") << "12345.6"
                                               << "es"
                                               << "12.345,6000";
        QTest::newRow("zh-Hans") << "1234.5"
                                 << "zh-Hans"
                                 << "1,234.5000";
        QTest::newRow("ja") << "1234.5"
                            << "ja"
                            << "1,234.5000";
        QTest::newRow("vi") << "1234.56789"
                            << "vi"
                            << "1.234,5679";
        QTest::newRow("id") << "1234.56789"
                            << "id"
                            << "1.234,5679";
    }

    void formatsExactly()
    {
        QFETCH(QString, decimal);
        QFETCH(QString, locale);
        QFETCH(QString, expected);
        // The locale is built from its name, so "zh-Hans" resolves as QLocale resolves it.
        QCOMPARE(Formatter::formatDecimal(Decimal::fromString(decimal), QLocale(locale)), expected);
    }

    // Where a double is exact, the text equals the locale's own formatting: the same grouping,
    // separators and signs in every interface language.
    void matchesLocaleFormattingInEveryLanguage()
    {
        // Each value is exact in binary (.25 and .5), so the locale's double formatting has no
        // rounding error to differ by.
        const double values[] = {0, 7, 999, 1234, 12345, 12345678.25, 123456789.5, -98765.5};
        for (AppEnums::Language language : EnumTexts::all<AppEnums::Language>()) {
            const QLocale locale(AppEnums::languageLocaleIdentifier(language));
            for (double value : values) {
                // Two fraction digits as text, so fromString sees the same exact digits as the
                // double holds.
                const QString text = QString::number(value, 'f', 2);
                // The expected text is the locale's own four-digit form, which checks separators,
                // grouping and the minus sign in each language.
                QCOMPARE(Formatter::formatDecimal(Decimal::fromString(text), locale),
                         locale.toString(value, 'f', 4));
            }
        }
    }

    // Every screen shows dates one way: the locale's short date with the full year, then its
    // short time without seconds.
    void formatsDateTimes_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("expected");
        // Seconds are dropped, not rounded: 16:47:59 still shows 4:47 PM.
        const QTime morning(4, 47, 50), afternoon(16, 47, 59);
        QTest::newRow("en") << "en" << morning << "12/13/2026 4:47 AM";
        QTest::newRow("en afternoon") << "en" << afternoon << "12/13/2026 4:47 PM";
        QTest::newRow("de") << "de" << morning << "13.12.2026 04:47";
        QTest::newRow("ja") << "ja" << morning << "2026/12/13 4:47";
        QTest::newRow("ja afternoon") << "ja" << afternoon << "2026/12/13 16:47";
        QTest::newRow("zh-Hans") << "zh-Hans" << morning << "2026/12/13 04:47";
        QTest::newRow("ko") << "ko" << afternoon << QString::fromUtf8("2026. 12. 13. 오후 4:47");
        QTest::newRow("ru") << "ru" << morning << "13.12.2026 04:47";
        QTest::newRow("es") << "es" << morning << "13/12/2026 4:47";
        QTest::newRow("id") << "id" << morning << "13/12/2026 04.47";
        QTest::newRow("vi") << "vi" << afternoon << "13/12/2026 16:47";
    }

    void formatsDateTimes()
    {
        QFETCH(QString, locale);
        QFETCH(QTime, time);
        QFETCH(QString, expected);
        // The 13th is above 12, so the day-month order is visible in each row.
        const QDateTime dateTime(QDate(2026, 12, 13), time);
        QCOMPARE(displayDateTime(dateTime, QLocale(locale)), expected);
        // The Formatter method that takes a locale name must give the same text as displayDateTime
        // with the QLocale.
        QCOMPARE(Formatter().dateTime(dateTime, locale), expected);
        // Without a locale, the default one: the interface language's.
        QLocale::setDefault(QLocale(locale));
        QCOMPARE(displayDateTime(dateTime), expected);
        QLocale::setDefault(QLocale::c());
    }

    void emptyTextStaysEmpty()
    {
        Formatter formatter;
        // An invalid date time and an empty amount both give an empty text, unlike "12abc", which
        // formats as 0.0000.
        QCOMPARE(formatter.dateTime(QDateTime(), QStringLiteral("en")), QString());
        QCOMPARE(formatter.amount(QString(), QStringLiteral("en")), QString());
        // A non-empty amount still formats, here with German separators.
        QCOMPARE(formatter.amount(QStringLiteral("1000"), QStringLiteral("de")),
                 QStringLiteral("1.000,0000"));
    }
};

QTEST_GUILESS_MAIN(TestFormatter)
#include "tst_formatter.moc"
