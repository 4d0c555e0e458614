/*
 * Turns a user record to and from JSON, both in the service's form and in the stored form, whose
 * bytes round-trip through toStoredBytes and fromStoredBytes. It also derives the balance warning
 * and a log line from the record's fields.
 */
#include "user.h"

QString User::balanceWarningKey() const
{
    // Both warning methods share one threshold: a balance of exactly 5 gives no warning, while
    // 4.99 gives the low one.
    if (balance >= Decimal::fromString(QStringLiteral("5")))
        return {};
    return balance > Decimal() ? QStringLiteral("Balance_Low") : QStringLiteral("Balance_Zero");
}

QString User::balanceWarningColor() const
{
    if (balance >= Decimal::fromString(QStringLiteral("5")))
        return {};
    return balance > Decimal() ? QStringLiteral("aOrange") : QStringLiteral("aRed");
}

User User::fromJson(const Json::ObjectReader &reader)
{
    User user;
    user.id = reader.required<qint64>("id");
    user.email = reader.required<QString>("email");
    user.language = reader.required<QString>("language");
    user.balance = reader.required<Decimal>("balance");
    user.level = reader.required<qint64>("level");
    user.points = reader.required<Decimal>("points");
    // Only the token may be absent; every other key is required.
    user.accessToken = reader.optional<QString>("accessToken");
    return user;
}

Json::Value User::toStoredJson() const
{
    return Json::Value{
        {"id", id},
        {"email", email.toStdString()},
        {"language", language.toStdString()},
        {"balance", balance.toJson()},
        {"level", level},
        {"points", points.toJson()},
        {"accessToken", accessToken.toStdString()},
    };
}

std::optional<User> User::fromStoredBytes(const QByteArray &bytes)
{
    // Any decoding failure gives no user, and the reason is dropped.
    auto decoded = Json::decode<User>(bytes, Json::KeyStyle::Exact);
    if (!decoded)
        return std::nullopt;
    return decoded.value();
}

QByteArray User::toStoredBytes() const
{
    return Json::serialize(toStoredJson());
}

QString User::description() const
{
    // The first arg fills %1 to %3 with the three strings, and the next two calls fill %4 and %5
    // in turn.
    return QStringLiteral(
               "    \n    email: %1,\n    language: %2,\n    balance: %3,\n    level: %4,\n    points: %5\n")
        .arg(email, language, balance.toString())
        .arg(level)
        .arg(points.toString());
}
