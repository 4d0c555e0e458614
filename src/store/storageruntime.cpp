/*
 * Turns a runtime into its stored record only when both of its download addresses parse as URLs.
 */
#include "storageruntime.h"

static std::optional<QUrl> validURL(const QString &text)
{
    // Strict parsing refuses malformed text instead of repairing it, so such an address yields
    // none.
    const QUrl url(text, QUrl::StrictMode);
    if (text.isEmpty() || !url.isValid())
        return std::nullopt;
    return url;
}

std::optional<StorageRuntime> StorageRuntime::fromRuntime(const Runtime &runtime)
{
    const auto pythonURL = validURL(runtime.pyEnvUrl);
    const auto modulesURL = validURL(runtime.pyModulesUrl);
    if (!pythonURL || !modulesURL)
        return std::nullopt;
    return StorageRuntime{runtime.code, runtime.pyEnvVersion, *pythonURL, runtime.pyModulesVersion,
                          *modulesURL};
}
