#pragma once

#include "decimal.h"
#include "jsoncoding.h"

#include <QColor>
#include <QObject>
#include <QString>

#include <optional>

// The signed-in user. A value that QML reads through its properties; two users are equal when
// their ids are equal.
class User
{
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(QString email MEMBER email)
    Q_PROPERTY(QString language MEMBER language)
    Q_PROPERTY(QString balance READ balanceText)
    Q_PROPERTY(qint64 level MEMBER level)
    Q_PROPERTY(QString points READ pointsText)
    Q_PROPERTY(QString balanceWarningKey READ balanceWarningKey)
    Q_PROPERTY(QString balanceWarningColor READ balanceWarningColor)

public:
    qint64 id = 0;
    QString email;
    QString language;
    Decimal balance;
    qint64 level = 0;
    Decimal points;
    QString accessToken;

    QString balanceText() const { return balance.toString(); }
    QString pointsText() const { return points.toString(); }

    // The top bar's warning: "Balance_Low" with aOrange below 5 and above 0, "Balance_Zero"
    // with aRed at 0 or below, none (empty texts) from 5 on.
    QString balanceWarningKey() const;
    QString balanceWarningColor() const;

    // From the service: snake_case keys (access_token), token optional.
    static User fromJson(const Json::ObjectReader &reader);
    // The stored form: the record's own field names as keys, all seven fields.
    Json::Value toStoredJson() const;
    static std::optional<User> fromStoredBytes(const QByteArray &bytes);
    QByteArray toStoredBytes() const;

    // For log lines: email, language, balance, level and points; never the id or the token.
    QString description() const;

    bool operator==(const User &other) const { return id == other.id; }
};

// The "data" of the user record request.
struct UserResp {
    User user;
    static UserResp fromJson(const Json::ObjectReader &reader) { return {reader.required<User>("user")}; }
};

Q_DECLARE_METATYPE(User)
