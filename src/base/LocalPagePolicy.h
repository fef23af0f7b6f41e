#pragma once

#include <QUrl>

// What a page opened from a local file may load. The embedded browser shows the user's own pages
// and pages nobody checked (a cloned project, a downloaded manual), with the user's rights: such a
// page loads what lies in its own folder and below (pictures, style sheets, scripts, frames) and
// the web's subresources as a browser would, but its scripts read no file (Chromium's own default
// for file pages), frames show no file outside its folder, and its scripted requests (XHR, fetch,
// WebSockets, pings, reports) reach nothing but the built-in web server's own address. Pages
// served over the web, the built-in server's included, keep the web's own rules.
//
// Plain logic: the web engine plugin asks it for every request a page makes.
namespace LocalPagePolicy {

enum class Request {
    TopPage,        // the page itself, shown in the view (the user's navigation, or a link)
    Frame,          // a frame or iframe
    ScriptRead,     // XMLHttpRequest, fetch, EventSource: its answer goes to the page's scripts
    Socket,         // a WebSocket
    Beacon,         // a ping or a report: sends, whatever it loads
    Resource,       // a picture, a style sheet, a script, a font, a media file, an object
};

// page: the address of the top page; request: what it asks for; server: the built-in web
// server's address (empty when there is none).
bool allows(const QUrl &page, const QUrl &request, Request kind, const QUrl &server);

} // namespace LocalPagePolicy
