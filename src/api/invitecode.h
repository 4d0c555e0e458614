#pragma once

#include "jsoncoding.h"

#include <QList>
#include <QObject>
#include <QString>

// One invitation code of the user, with the user id the service associates with it.
class InviteCode
{
    Q_GADGET
    Q_PROPERTY(QString code MEMBER code)
    Q_PROPERTY(qint64 inviteUserId MEMBER inviteUserId)

public:
    QString code;
    qint64 inviteUserId = 0;

    static InviteCode fromJson(const Json::ObjectReader &reader)
    {
        return {reader.required<QString>("code"), reader.required<qint64>("inviteUserId")};
    }
    // For log lines: code and inviteUserId.
    QString description() const
    {
        return QStringLiteral("    \ncode: %1,\ninviteUserId: %2\n").arg(code).arg(inviteUserId);
    }
    bool operator==(const InviteCode &) const = default;
};

// The "data" of the invitation codes request.
struct InviteCodesResp {
    QList<InviteCode> inviteCodes;
    static InviteCodesResp fromJson(const Json::ObjectReader &reader)
    {
        return {reader.required<QList<InviteCode>>("inviteCodes")};
    }
};

Q_DECLARE_METATYPE(InviteCode)
