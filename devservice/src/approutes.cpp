// Start-up endpoints: bootstrap, application versions and the signed-in user.
#include "devservice.h"

void registerAppRoutes(DevService &service)
{
    // Needs no sign-in; the whole bootstrap object is the payload, including a latest_version set
    // from the command line.
    service.addRoute("GET", QStringLiteral("/v1/app/bootstrap"),
                     [&service](const DevRequest &, const auto &) {
                         return DevService::envelope(service.state()["bootstrap"]);
                     });

    service.addRoute("GET", QStringLiteral("/v1/app/version/(\\d+)/([^/]+)"),
                     [&service](const DevRequest &, const QRegularExpressionMatch &match) {
                         const qint64 platform = match.captured(1).toLongLong();
                         const std::string code = match.captured(2).toStdString();
                         for (const auto &version : service.state()["versions"]) {
                             // Platform and code must both match; the stored record is returned
                             // whole, unlike the runtime route.
                             if (version["platform"] == platform && version["code"] == code)
                                 return DevService::envelope({{"version", version}});
                         }
                         return DevService::failure(404, QStringLiteral("Version not found"));
                     });

    service.addRoute("GET", QStringLiteral("/v1/user"), [&service](const DevRequest &request, const auto &) {
        const nlohmann::json *user = service.authorisedUser(request);
        if (!user)
            return DevService::failure(401, QStringLiteral("Unauthorized"));
        // Copied so "secret_note" is left out of the reply but kept in the state.
        nlohmann::json record = *user;
        record.erase("secret_note");
        return DevService::envelope({{"user", record}});
    });
}
