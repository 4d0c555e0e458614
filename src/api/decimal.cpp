/*
 * Keeps decimal numbers as validated text and compares them through Boost's 50-digit decimal
 * float, so comparisons never round through binary doubles. fromString trims its input and stores
 * it only when it matches the pattern; otherwise the value stays "0". The JSON decoder turns
 * integers, floats and numeric strings into that text, and toJson parses the text back into a JSON
 * number.
 */
#include "decimal.h"

#include <boost/multiprecision/cpp_dec_float.hpp>

#include <QRegularExpression>

#include <charconv>

using DecimalNumber = boost::multiprecision::number<boost::multiprecision::cpp_dec_float<50>>;

static bool isDecimalText(const QString &text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^[-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d{1,4})?$"));
    return pattern.match(text).hasMatch();
}

Decimal Decimal::fromString(const QString &text)
{
    Decimal decimal;
    const QString trimmed = text.trimmed();
    if (isDecimalText(trimmed))
        decimal.m_text = trimmed;
    return decimal;
}

int Decimal::compare(const Decimal &other) const
{
    const DecimalNumber left(m_text.toStdString());
    const DecimalNumber right(other.m_text.toStdString());
    return left < right ? -1 : (right < left ? 1 : 0);
}

Json::Value Decimal::toJson() const
{
    // Written back as a JSON number with exactly the digits we hold.
    return Json::Value::parse(m_text.toStdString(), nullptr, false);
}

Decimal Json::Decoder<Decimal>::decode(const Value &value, const std::string &path, KeyStyle)
{
    if (value.is_number_integer())
        return Decimal::fromString(QString::fromStdString(value.dump()));
    if (value.is_number_float()) {
        char buffer[64];
        // Without a format argument, to_chars writes the shortest text that reads back as the same
        // double; for example, 0.1 gives "0.1".
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value.get<double>());
        if (ec == std::errc())
            return Decimal::fromString(QString::fromLatin1(buffer, int(end - buffer)));
    }
    if (value.is_string()) {
        const QString text = QString::fromStdString(value.get<std::string>());
        if (isDecimalText(text.trimmed()))
            return Decimal::fromString(text);
    }
    fail(path, QStringLiteral("expected a decimal number"));
}
