#include "php/PhpCommands.h"

#include "base/Icons.h"
#include "base/AppError.h"
#include "base/LineBreaks.h"
#include "base/SkinMessage.h"
#include "base/Host.h"
#include "base/RunFirstSource.h"
#include "base/RunIndicator.h"
#include "base/SafeWrite.h"
#include "php/WorkingScript.h"
#include "base/UserData.h"
#include "document/Document.h"
#include "editing/Bookmarks.h"
#include "editing/Editor.h"
#include "editing/TextRoutines.h"
#include "php/BrowserPage.h"
#include "php/PhpEngine.h"
#include "php/PhpErrorReader.h"
#include "php/PublishServer.h"
#include "php/Toutput.h"
#include "settings/SettingsKeys.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QWidget>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QScopeGuard>
#include <QSet>
#include <QStyle>
#include <QUrl>

namespace {

// Releases the request on every way out of a check, the error paths included.
class RequestGuard
{
public:
    RequestGuard(PhpEngine *engine, qint32 request) : m_engine(engine), m_request(request) {}
    ~RequestGuard() { m_engine->DoneRequest(m_request); }
    RequestGuard(const RequestGuard &) = delete;
    RequestGuard &operator=(const RequestGuard &) = delete;

private:
    PhpEngine *m_engine;
    qint32 m_request;
};

} // namespace

PhpCommands::PhpCommands(Host *host)
    : QObject(host->mainWindow()), m_host(host), m_engine(new PhpEngine(this)), m_browser(new BrowserPage(host)),
      m_server(new PublishServer(this))
{
    setObjectName(QStringLiteral("PhpCommands"));
    host->provide<PageShower>(this);
    RunIndicator *indicator = m_engine->indicator();
    indicator->setTexts(tr("PHP"), tr("Running the PHP script..."));
    indicator->setDialogName(QStringLiteral("phprunning"));
    indicator->setWindow(host->mainWindow());
    createActions();
    m_follower = new PreviewFollower(host, m_browser, [this](PreviewFollower::Kind kind, const QString &address) {
        redoPreview(kind, address);
    });
}

void PhpCommands::createActions()
{
    Host *f = m_host;
    const QString run = QStringLiteral("Run");
    QAction *checkPreview = f->registerAction(QStringLiteral("CheckPreviewPHP1"), tr("Check && Preview PHP"),
                                              QKeySequence(Qt::Key_F12), run, [this] { checkphp(true); });
    QAction *check = f->registerAction(QStringLiteral("CheckPHPSyntax1"), tr("Check PHP Syntax"), QKeySequence(), run,
                                       [this] { checkphp(false); });
    QAction *runPhp = f->registerAction(QStringLiteral("RunPHP"), tr("Run PHP"), QKeySequence(), QString(),
                                        [this] { checkphp(true); });
    QAction *browse = f->registerAction(QStringLiteral("BrowsePreview"), tr("Preview HTML in Internal Browser"),
                                        QKeySequence(Qt::Key_F10), run, [this] { Preview(QLatin1Char('i')); });
    QAction *publish = f->registerAction(QStringLiteral("publishandprev"), tr("Publish and Preview"),
                                         QKeySequence(Qt::Key_F9), run, [this] { Publish(); });
    QAction *external = f->registerAction(QStringLiteral("PreviewHTMLInDefaultBrowse1"),
                                          tr("Preview HTML In Internet Explorer"), QKeySequence(), run,
                                          [this] { Preview(QLatin1Char('e')); });

    runPhp->setIcon(Icons::standard(QStyle::SP_MediaPlay));
    browse->setIcon(Icons::standard(QStyle::SP_FileDialogContentsView));
    publish->setIcon(Icons::standard(QStyle::SP_DriveNetIcon));
    f->addToolButton(2, QStringLiteral("bsSkinSpeedButton2"), publish, tr("Publish And Preview"));
    f->addToolButton(2, QStringLiteral("bsSkinSpeedButton5"), browse, tr("Preview HTML In Internal Browser"));
    f->addToolButton(2, QStringLiteral("bsSkinSpeedButton33"), runPhp, tr("Run PHP"));
    for (QAction *a : {checkPreview, check, runPhp, browse, publish, external})
        f->registerPreviewCommand(a);
}

Toutput *PhpCommands::output()
{
    // QPointer turns null when the window is destroyed, so the next call builds a new one instead
    // of using a dead pointer.
    if (!m_output)
        m_output = new Toutput(m_host);
    return m_output;
}

QByteArray PhpCommands::withCrLf(const QByteArray &text)
{
    return normalizeLineBreaks(text, LineBreakStyle::CRLF);
}

// Only fetches the result of a run that has ended: the first call, without a buffer, asks for the
// length, the second fills the buffer. An unknown request or empty output has length 0 and gives
// an empty array.
QByteArray PhpCommands::runScript()
{
    QByteArray result;
    const qint32 n = m_engine->GetResultText(m_PhpRequest, nullptr, 0);
    if (n > 0) {
        result.resize(n);
        m_engine->GetResultText(m_PhpRequest, result.data(), n);
    }
    return result;
}

void PhpCommands::checkphp(bool preview)
{
    // The document's bytes as Save writes them (a UTF-16 file in UTF-8, which PHP reads).
    QBuffer script;
    script.open(QIODevice::WriteOnly);
    m_host->editor().writeTo(script);
    // The document's own name ("Untitled" before it has a file) is what its messages name.
    const QString shownName = m_host->document().FileName();
    m_PhpRequest = m_engine->InitRequest();
    RequestGuard release(m_engine, m_PhpRequest);
    if (!preview) {
        // The syntax check compiles the text and runs none of it; nothing is written anywhere.
        const bool compiles = m_engine->LintPHP(m_PhpRequest, script.data(), shownName);
        const QString text = QString::fromUtf8(runScript());
        if (PhpErrorReader::isErrorOutput(text))
            showErrors(text, {shownName}, shownName);
        // Warnings of a text that compiles are listed too, as `php -l` prints them.
        if (compiles)
            m_host->bsSkinMessage1().information(tr("No PHP errors found"));
        else if (!PhpErrorReader::isErrorOutput(text))
            throw AppError(tr("The PHP engine could not compile the script and gave no reason."));
        return;
    }
    QByteArray result;
    QStringList ownFiles;
    {
        const WorkingScript working(script.data());
        ownFiles = working.paths();
        // By its full name: the engine's own stop messages (Stop, the time limit) name it too.
        m_engine->ExecutePHP(m_PhpRequest, QFile::encodeName(ownFiles.constFirst()).constData());
        result = runScript();
    }
    const QString text = QString::fromUtf8(result);
    if (PhpErrorReader::isErrorOutput(text))
        showErrors(text, ownFiles, shownName);
    else
        writePreviewFile(result);
}

void PhpCommands::showErrors(const QString &result, const QStringList &ownFiles, const QString &shownName)
{
    Toutput *window = output();
    window->show();
    window->raise();
    window->clear();
    // The rows read so far are listed also when a line does not convert (that row included).
    QList<PhpError> rows;
    const auto listRows = qScopeGuard([&] { window->addRows(rows); });
    QSet<int> marked;
    Bookmarks *marks = m_host->service<Bookmarks>();
    for (const PhpError &error : PhpErrorReader::read(result)) {
        rows << PhpErrorReader::row(error, ownFiles, shownName);
        const int line = PhpErrorReader::lineNumber(error.ErrorLine);
        // Only the document's own lines: an included file's line 12 is not the document's.
        // One mark a line: a warning repeated in a loop would otherwise fill the mark table.
        // Line 0 is a stop the engine could not place (a crash, Cancel): nothing to mark.
        if (marks && line >= 1 && PhpErrorReader::isOwn(error, ownFiles) && !marked.contains(line)) {
            marked.insert(line);
            marks->addmark(line - 1, Bookmarks::kErrorPicture);
        }
    }
}

void PhpCommands::writePreviewFile(const QByteArray &result)
{
    // A file the program writes: the user data folder, never the (read-only) application folder.
    const QString path = UserData::writablePath(QStringLiteral("tmp.htm"));
    SafeWrite::write(path, withCrLf(result), SafeWrite::RefuseLinks);
    showPreview(PreviewFollower::Kind::CheckPreview, path);
}

void PhpCommands::showPreview(PreviewFollower::Kind kind, const QString &address)
{
    m_follower->shown(kind, address);
    if (m_refreshing)
        m_browser->refresh(address);
    else
        m_browser->navigateTo(address);
}

void PhpCommands::redoPreview(PreviewFollower::Kind kind, const QString &address)
{
    m_refreshing = true;
    const auto done = qScopeGuard([this] { m_refreshing = false; });
    switch (kind) {
    case PreviewFollower::Kind::CheckPreview:
        checkphp(true);
        break;
    case PreviewFollower::Kind::InPlace:
        // The working copy the preview showed is written again; else the saved file is the page.
        // Nothing else is ever written over.
        if (QFileInfo(address).fileName() == QLatin1String("__tmp__.htm"))
            m_host->document().writeFile(address, SafeWrite::RefuseLinks);
        else if (address != m_host->document().FileName())
            break;
        showPreview(kind, address);
        break;
    case PreviewFollower::Kind::Publish:
        Publish();
        break;
    case PreviewFollower::Kind::None:
        break;
    }
}

void PhpCommands::Preview(QChar mode)
{
    Document *doc = &m_host->document();
    QString target = doc->FileName();
    if (m_host->editor().isModified()) {
        QString folder = UserData::dir();
        if (doc->hasFile())
            folder = QFileInfo(doc->FileName()).absolutePath();
        target = folder + QStringLiteral("/__tmp__.htm");
        doc->writeFile(target, SafeWrite::RefuseLinks);
    }
    if (mode == QLatin1Char('e'))
        OpenIE(target);
    else
        showPreview(PreviewFollower::Kind::InPlace, target);
}

void PhpCommands::OpenIE(const QString &address)
{
    if (m_openExternal) {
        m_openExternal(address);
        return;
    }
    // The desktop needs a URL, so a plain path is turned into a file URL first.
    if (!QDesktopServices::openUrl(BrowserPage::urlOf(address)))
        throw AppError(tr("The default web browser cannot be started for %1.").arg(address));
}

void PhpCommands::showPage(const QString &address, const QString &publishFolder)
{
    m_server->ensureFor(address, publishFolder);
    m_browser->navigateTo(address);
}

void PhpCommands::Publish()
{
    Document *doc = &m_host->document();
    doc->CheckFileSave();
    if (m_host->editor().isModified())
        return;
    const RunFirstSource *runFirstSource = m_host->service<RunFirstSource>();
    const QString runFirst = runFirstSource ? runFirstSource->runFirstFile() : QString();
    const bool useRunFirst = !runFirst.isEmpty() && QFileInfo(runFirst).isFile();
    const QString target = useRunFirst ? runFirst : doc->FileName();

    Settings settings = Settings::global();
    const QString folder = settings.read(Values::PublishPath);
    const QString base = settings.read(Values::PublishUrl);
    QString address;
    if (m_host->PreviewInPlace() && TextRoutines::up(target).contains(TextRoutines::up(folder))) {
        address = base + target.mid(folder.size());
    } else {
        const QString name = QFileInfo(doc->FileName()).fileName();
        doc->writeFile(folder + name);
        address = base + name;
        if (useRunFirst) {
            // The site starts at the run-first file: it goes to the publish folder beside the page.
            const QString runFirstName = QFileInfo(runFirst).fileName();
            const QString copy = folder + runFirstName;
            // Compared with links resolved: a publish folder that leads to the run-first file's own
            // folder holds the file already, and nothing is copied over itself.
            if (QFileInfo(copy).canonicalFilePath() != QFileInfo(runFirst).canonicalFilePath()) {
                QFile source(runFirst);
                if (!source.open(QIODevice::ReadOnly))
                    throw AppError(tr("Cannot open file \"%1\". %2").arg(QDir::toNativeSeparators(runFirst),
                                                                          source.errorString()));
                const QByteArray bytes = source.readAll();
                if (source.error() != QFileDevice::NoError)
                    throw AppError(tr("Cannot read file \"%1\". %2").arg(QDir::toNativeSeparators(runFirst),
                                                                          source.errorString()));
                // An older copy stays until the new one is whole.
                SafeWrite::write(copy, bytes);
            }
            address = base + runFirstName;
        }
    }
    m_server->ensureFor(address, folder);
    showPreview(PreviewFollower::Kind::Publish, address);
}
