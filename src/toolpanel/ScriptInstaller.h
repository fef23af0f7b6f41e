#pragma once

#include <QObject>
#include <QString>

class Host;

// Installs one of the two PHP scripts supplied in the application folder ("dorvane_scripts"),
// the counter or the gallery, into the web server's folder named in the preferences, then shows
// its first page in the browser page.
class ScriptInstaller : public QObject
{
    Q_OBJECT

public:
    struct Script
    {
        const char *confirmation; // followed by the target folder
        const char *folder;       // below the publish folder
        const char *archive;      // in the application folder
        const char *page;         // below the script's address
    };
    static const Script kCounter;
    static const Script kGallery;

    explicit ScriptInstaller(Host *host, QObject *parent = nullptr);

    // Asks, checks the archive, creates or (after a question) reuses the folder, unpacks, shows
    // the page. Throws AppError; the page is shown only after a complete installation.
    void install(const Script &script);

    // A folder and a name below it, with exactly one "/" between them.
    static QString joined(const QString &folder, const QString &name);

private:
    Host *m_host;
};
