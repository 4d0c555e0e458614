/*
 * Reads a version record from the service and formats it for log lines.
 */
#include "version.h"

Version Version::fromJson(const Json::ObjectReader &reader)
{
    Version version;
    version.platform = reader.required<qint64>("platform");
    version.code = reader.required<QString>("code");
    version.name = reader.required<QString>("name");
    // The service's "description" key is kept in desc.
    version.desc = reader.required<QString>("description");
    version.downloadUrl = reader.required<QString>("downloadUrl");
    version.deprecated = reader.required<bool>("deprecated");
    return version;
}

QString Version::description() const
{
    // deprecated is written as "true" or "false", and platform is left out of the line.
    return QStringLiteral("    \n    code: %1,\n    name: %2,\n    description: %3,\n    downloadUrl: %4,\n"
                          "    deprecated: %5\n")
        .arg(code, name, desc, downloadUrl, deprecated ? QStringLiteral("true") : QStringLiteral("false"));
}
