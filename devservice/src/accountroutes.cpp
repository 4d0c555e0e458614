// Account and runtime endpoints beyond start-up: the user's invitation codes and the runtime
// records (Python environment and modules packages) of each runtime version; package URLs that
// are paths name this service.
#include "devservice.h"

// Both routes read service.state() at request time, so state changes after start-up show in later
// answers.
void registerAccountRoutes(DevService &service)
{
    service.addRoute(
        "GET", QStringLiteral("/v1/user/invite_codes"), [&service](const DevRequest &request, const auto &) {
            // A request without a valid signed-in user gets 401.
            const nlohmann::json *user = service.authorisedUser(request);
            if (!user)
                return DevService::failure(401, QStringLiteral("Unauthorized"));
            nlohmann::json codes = nlohmann::json::array();
            // Only codes whose user_id equals the caller's id are listed, each reduced to the code
            // and the invited user's id.
            for (const auto &code : service.state()["invite_codes"]) {
                if (code.value("user_id", qint64(-1)) == (*user)["id"])
                    codes.push_back({{"code", code["code"]}, {"invite_user_id", code["invite_user_id"]}});
            }
            return DevService::envelope({{"invite_codes", codes}});
        });

    // e.g. /v1/app/runtime_version/2/stable gives platform 2 and code "stable"; this route needs
    // no sign-in, and the first record matching both is returned.
    service.addRoute("GET", QStringLiteral("/v1/app/runtime_version/(\\d+)/([^/]+)"),
                     [&service](const DevRequest &, const QRegularExpressionMatch &match) {
                         const qint64 platform = match.captured(1).toLongLong();
                         const std::string code = match.captured(2).toStdString();
                         for (const auto &runtime : service.state()["runtimes"]) {
                             if (runtime.value("platform", qint64(-1)) != platform ||
                                 runtime.value("code", std::string()) != code)
                                 continue;
                             // The record is copied so the stored runtime keeps its platform while
                             // the reply drops it.
                             nlohmann::json record = runtime;
                             record.erase("platform");
                             // A missing URL key becomes an empty text before resolvedURL, so both
                             // keys are always present in the reply.
                             for (const char *key : {"py_env_url", "py_modules_url"}) {
                                 const QString url =
                                     QString::fromStdString(runtime.value(key, std::string()));
                                 record[key] = service.resolvedURL(url).toStdString();
                             }
                             return DevService::envelope({{"runtime_version", record}});
                         }
                         return DevService::failure(404, QStringLiteral("Runtime not found"));
                     });
}
