#pragma once

#include <QUrl>

// Which links that come from the service or from a chat message may be handed to the browser:
// only https with a host, and plain http only to this machine in the development environment.
// Anything else ("file:", "smb:", "javascript:", custom schemes, links without a host) could
// reach local files, network shares or other programs and is refused.
namespace LinkPolicy
{

bool isOpenable(const QUrl &url, bool developmentEnvironment);

} // namespace LinkPolicy
