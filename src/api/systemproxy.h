#pragma once

#include <QNetworkProxy>
#include <QUrl>

// The proxy of every connection of the program (HTTP, downloads, the chat WebSocket): the one
// the system configuration names ("http_proxy", "https_proxy", "no_proxy" and the desktop's
// settings). Qt itself never proxies loopback hosts ("localhost", 127.0.0.0/8, ::1).
namespace SystemProxy
{

// Makes the system configuration the application's proxy source; safe to call again.
void use();
// The proxy for a socket to `url` (ws: asked as http:, wss: as https:), for sockets that pick
// no proxy by their URL themselves.
QNetworkProxy forSocket(const QUrl &url);

} // namespace SystemProxy
