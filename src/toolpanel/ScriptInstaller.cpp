/*
 * Unpacks a supplied script archive into a folder below the web server's publish folder and then
 * shows the script's page. The work runs as a chain of checks: settings, confirmation, archive,
 * target folder, and only then extraction. A failed check throws AppError and a declined question
 * returns quietly, in both cases before anything is extracted. The two Script constants supply the
 * names that the target path and the page address are built from.
 */
#include "toolpanel/ScriptInstaller.h"

#include "base/AppError.h"
#include "base/Host.h"
#include "base/PageShower.h"
#include "base/SkinMessage.h"
#include "toolpanel/ZipExtractor.h"
#include "settings/SettingsKeys.h"

#include <QDir>
#include <QFileInfo>

// The macro only marks the text for translation; tr in install looks it up at run time, so the
// context given here has to stay the class name.
const ScriptInstaller::Script ScriptInstaller::kCounter = {
    QT_TRANSLATE_NOOP("ScriptInstaller", "This will setup Dorvane Counter into your site : "),
    "dorvane_counter", "dorvane_scripts/counter.zip", "install.php"};
const ScriptInstaller::Script ScriptInstaller::kGallery = {
    QT_TRANSLATE_NOOP("ScriptInstaller", "This will setup Dorvane gallery into your site : "),
    "dorvane_gallery", "dorvane_scripts/gallery.zip", "readme.txt"};

ScriptInstaller::ScriptInstaller(Host *host, QObject *parent)
    : QObject(parent), m_host(host)
{
}

QString ScriptInstaller::joined(const QString &folder, const QString &name)
{
    // Both "/srv/www" and "/srv/www/" with the name "dorvane_counter" give
    // "/srv/www/dorvane_counter".
    if (folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

void ScriptInstaller::install(const Script &script)
{
    Settings settings = Settings::global();
    const QString publishFolder = settings.read(Values::PublishPath).trimmed();
    const QString publishAddress = settings.read(Values::PublishUrl).trimmed();
    // An empty or relative folder would put the script wherever the program happens to run.
    if (publishFolder.isEmpty() || !QDir::isAbsolutePath(publishFolder))
        throw AppError(tr("The folder of your web server is not set (it is \"%1\"), so the script has nowhere to "
                          "go.\nSet its full path on the page \"Publish Locally\" of View > Preferences.")
                           .arg(publishFolder));
    if (publishAddress.isEmpty())
        throw AppError(tr("The address of your web server is not set.\nSet it on the page \"Publish Locally\" of View > Preferences."));

    const QString target = joined(publishFolder, QLatin1String(script.folder));
    // The inner call adds the script's folder to the publish address, the outer one the page, so
    // the address mirrors the path on disk.
    const QString address = joined(joined(publishAddress, QLatin1String(script.folder)), QLatin1String(script.page));
    SkinMessage &message = m_host->bsSkinMessage1();
    if (message.messageDlg(tr(script.confirmation) + QLatin1Char('\n') + QDir::toNativeSeparators(target),
                           SkinMessage::Confirmation, SkinMessage::OkCancel)
        != SkinMessage::Ok)
        return;

    // The archive is checked before the folder is made, so a refused archive leaves nothing behind.
    ZipExtractor archive(m_host->AppDir() + QLatin1Char('/') + QLatin1String(script.archive));
    archive.check();

    const QFileInfo info(target);
    // The link test comes before exists(), which follows links: a link to a missing file would
    // otherwise count as a free name.
    if (info.isSymLink())
        throw AppError(tr("\"%1\" is a symbolic link; the script is not installed through it.").arg(target));
    if (info.exists()) {
        if (!info.isDir())
            throw AppError(tr("\"%1\" exists and is not a folder; the script is not installed.").arg(target));
        if (message.messageDlg(tr("The folder \"%1\" exists already.\nInstall the script into it? Its files of "
                                  "the same names are replaced.")
                                   .arg(target),
                               SkinMessage::Confirmation, SkinMessage::YesNo)
            != SkinMessage::Yes)
            return;
    } else {
        // mkdir makes just the last folder of a path, so a missing publish folder is reported
        // separately with advice on how to mend it.
        if (!QFileInfo(publishFolder).isDir())
            throw AppError(tr("The folder of your web server \"%1\" does not exist.\nCreate it, or set another in "
                              "View > Preferences.")
                               .arg(publishFolder));
        if (!QDir().mkdir(target))
            throw AppError(tr("Cannot create the folder \"%1\".").arg(target));
    }
    archive.extractTo(target);
    // Without a PageShower service the installation still counts as complete, and no page is
    // shown.
    if (PageShower *pages = m_host->service<PageShower>())
        pages->showPage(address, publishFolder);
}
