#pragma once

#include <QUrl>

// The one rule for links that come from outside the program, and the one place that hands them
// to the desktop.
//
// | source      | https | http                                     | mailto |
// |-------------|-------|------------------------------------------|--------|
// | Markdown    | yes   | yes                                      | yes    |
// | ChatButton  | yes   | only to this machine, in development     | no     |
// | Service     | yes   | only to this machine, in development     | no     |
//
// Web links need a host, a mail link a recipient. A Markdown link shows its address (and
// "www." autolinks are written as http), so the user sees where it goes; a button or a link of
// the service does not, so it must be https. Anything else ("file:", "smb:", "javascript:",
// custom schemes, links without a host) could reach local files, network shares or other
// programs and is refused.
namespace LinkPolicy
{

// Where a link comes from.
enum class Source {
    Markdown,   // a link in the Markdown text of a chat message
    ChatButton, // the link of an open-URL button of a chat message
    Service,    // a link the service sends (a new version's download page)
};

bool isOpenable(const QUrl &url, Source source, bool developmentEnvironment);

// Hands an openable link to the system's browser or mail program. False when the link is refused
// or nothing could open it.
bool open(const QUrl &url, Source source, bool developmentEnvironment);

} // namespace LinkPolicy
