#pragma once

#include "jsoncoding.h"

#include <QObject>
#include <QString>

// An application version offered by the service.
class Version
{
    Q_GADGET
    Q_PROPERTY(QString code MEMBER code)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString desc MEMBER desc)
    Q_PROPERTY(QString downloadUrl MEMBER downloadUrl)

public:
    qint64 platform = 0;
    QString code;
    QString name;
    QString desc;
    QString downloadUrl;
    bool deprecated = false;

    static Version fromJson(const Json::ObjectReader &reader);
    // For log lines: code, name, description, downloadUrl and deprecated.
    QString description() const;

    bool operator==(const Version &other) const { return platform == other.platform && code == other.code; }
};

// The "data" of the version record request.
struct VersionResp {
    Version version;
    static VersionResp fromJson(const Json::ObjectReader &reader)
    {
        return {reader.required<Version>("version")};
    }
};

// The answer of the bootstrap request: the newest application and runtime versions.
struct Bootstrap {
    QString latestVersion;
    QString runtimeVersion;
    bool deprecated = false;

    static Bootstrap fromJson(const Json::ObjectReader &reader)
    {
        return {reader.required<QString>("latestVersion"), reader.required<QString>("runtimeVersion"),
                reader.required<bool>("deprecated")};
    }
};

Q_DECLARE_METATYPE(Version)
