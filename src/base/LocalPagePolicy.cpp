/*
 * Decides whether a request made by a page opened from a local file may go ahead. allows() first
 * lets through what it does not govern, then judges by scheme: in-memory data passes, files must
 * lie in the page's folder, and scripted web requests must go to the given server.
 */
#include "base/LocalPagePolicy.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The path a file address leads to, its links followed, so that a link inside the folder cannot
// lead out of it; a file not there (yet) is judged by its cleaned path.
QString resolved(const QString &path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(path) : canonical;
}

bool insideFolderOf(const QUrl &page, const QUrl &request)
{
    QString folder = QFileInfo(page.toLocalFile()).absolutePath();
    // Both sides are resolved, so a page opened through a linked folder still matches its own
    // files.
    folder = resolved(folder);
    const QString target = resolved(request.toLocalFile());
    // The closing slash keeps a sibling out: /a/site2 starts with /a/site but not with /a/site/.
    // The root folder already ends in one.
    return target == folder || target.startsWith(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
}

bool isLoopbackHost(const QString &host)
{
    return host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || host == QLatin1String("127.0.0.1")
           || host == QLatin1String("::1");
}

bool sameServer(const QUrl &request, const QUrl &server)
{
    // Without a server address no scripted web request is allowed.
    if (!server.isValid() || server.host().isEmpty())
        return false;
    const auto defaultPort = [](const QUrl &url) {
        const QString scheme = url.scheme().toLower();
        return scheme == QLatin1String("https") || scheme == QLatin1String("wss") ? 443 : 80;
    };
    const bool sameHost = request.host().compare(server.host(), Qt::CaseInsensitive) == 0
                          || (isLoopbackHost(request.host()) && isLoopbackHost(server.host()));
    return sameHost && request.port(defaultPort(request)) == server.port(defaultPort(server));
}

} // namespace

namespace LocalPagePolicy {

bool allows(const QUrl &page, const QUrl &request, Request kind, const QUrl &server)
{
    if (kind == Request::TopPage || !page.isLocalFile())
        return true;
    const QString scheme = request.scheme().toLower();
    // The page's own in-memory data.
    if (scheme == QLatin1String("data") || scheme == QLatin1String("blob") || scheme == QLatin1String("about"))
        return true;
    if (scheme == QLatin1String("file")) {
        // Comes before the folder test, so scripts cannot read even the files beside their page.
        if (kind == Request::ScriptRead || kind == Request::Socket || kind == Request::Beacon)
            return false;
        return insideFolderOf(page, request);
    }
    const bool web = scheme == QLatin1String("http") || scheme == QLatin1String("https")
                     || scheme == QLatin1String("ws") || scheme == QLatin1String("wss");
    if (!web)
        return false;
    if (kind == Request::Resource || kind == Request::Frame)
        return true;
    return sameServer(request, server);
}

} // namespace LocalPagePolicy
