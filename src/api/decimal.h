#pragma once

#include "jsoncoding.h"

#include <QString>

// An exact decimal number (balance, points). It keeps the number's decimal text and compares
// as a decimal, never through binary floating point. JSON numbers are read through their
// shortest round-trip text, which is exact for every value of up to 15 significant digits.
class Decimal
{
public:
    Decimal() = default;
    // Accepts an optional sign, digits, an optional fraction and exponent; anything else gives 0.
    static Decimal fromString(const QString &text);

    QString toString() const { return m_text; }
    Json::Value toJson() const;

    int compare(const Decimal &other) const;
    bool operator==(const Decimal &other) const { return compare(other) == 0; }
    bool operator<(const Decimal &other) const { return compare(other) < 0; }
    bool operator>(const Decimal &other) const { return compare(other) > 0; }
    bool operator<=(const Decimal &other) const { return compare(other) <= 0; }
    bool operator>=(const Decimal &other) const { return compare(other) >= 0; }

private:
    QString m_text = QStringLiteral("0");
};

template <> struct Json::Decoder<Decimal> {
    static Decimal decode(const Value &value, const std::string &path, KeyStyle style);
};
