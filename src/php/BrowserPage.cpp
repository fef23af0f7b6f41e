/*
 * Drives an embedded web view from a strip of buttons and an address box. The box is the single
 * source of the address: commands first write it, then Navigate() reads it and loads it into the
 * view, which is created at that moment if need be. The view reports back through callbacks: a
 * starting navigation moves the history and rewrites the box, a finished load corrects the box,
 * and either may change which buttons are enabled. Answers to be saved go to a temporary file
 * beside the chosen one, and m_downloads links the two until the download ends.
 */
#include "php/BrowserPage.h"

#include "base/Icons.h"
#include "base/ActionState.h"
#include "base/AppError.h"
#include "base/FileDialogs.h"
#include "base/Host.h"
#include "base/SkinMessage.h"
#include "base/WebView.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <cerrno>
#include <cstdio>
#include <cstring>

BrowserPage::BrowserPage(Host *host)
    : QObject(host->mainWindow()), m_host(host), m_page(host->pages()->widget(1))
{
    setObjectName(QStringLiteral("BrowserPage"));
    // Must come before the connect and updateActions(): it creates the address box and the four
    // actions, which are null until then.
    buildToolStrip();
    // The buttons follow the address box and the history; the history moves with the browser's
    // own navigations, which come with no input at all.
    connect(m_weburl, &QLineEdit::textChanged, this, &BrowserPage::updateActions);
    updateActions();
}

void BrowserPage::buildToolStrip()
{
    auto *strip = new QWidget(m_page);
    strip->setObjectName(QStringLiteral("browserstrip"));
    strip->setFixedHeight(38);
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(4, 2, 4, 2);

    struct Button
    {
        QAction **action;
        const char *name;
        const char *buttonName;
        QString hint;
        QStyle::StandardPixmap icon;
        void (BrowserPage::*handler)();
    };
    // The order here is the order of the buttons in the strip.
    const Button buttons[] = {
        {&m_back, "back", "bsSkinButton5", tr("Back"), QStyle::SP_ArrowBack, &BrowserPage::backExecute},
        {&m_forward, "forward", "bsSkinButton2", tr("Forward"), QStyle::SP_ArrowForward, &BrowserPage::forwardExecute},
        {&m_stop, "stop", "bsSkinButton3", tr("Stop"), QStyle::SP_BrowserStop, &BrowserPage::stopExecute},
        {&m_refresh, "refresh", "bsSkinButton4", tr("Refresh"), QStyle::SP_BrowserReload, &BrowserPage::refreshExecute},
    };
    for (const Button &b : buttons) {
        // Copied out of the table because the lambda outlives this function, while the table is a
        // local.
        auto handler = b.handler;
        QAction *action = m_host->registerAction(QString::fromLatin1(b.name), b.hint, QKeySequence(), QString(),
                                                 [this, handler] { (this->*handler)(); });
        action->setIcon(Icons::standard(b.icon));
        action->setEnabled(false);
        *b.action = action;
        auto *button = new QToolButton(strip);
        button->setObjectName(QString::fromLatin1(b.buttonName));
        button->setDefaultAction(action);
        button->setAutoRaise(true);
        row->addWidget(button);
    }

    m_weburl = new QLineEdit(strip);
    m_weburl->setObjectName(QStringLiteral("Weburl"));
    m_weburl->setFixedWidth(484);
    connect(m_weburl, &QLineEdit::returnPressed, this, [this] { m_host->runGuarded([this] { Navigate(); }); });
    row->addWidget(m_weburl);
    auto *ok = new QToolButton(strip);
    ok->setObjectName(QStringLiteral("bsSkinButton1"));
    ok->setText(tr("OK"));
    connect(ok, &QToolButton::clicked, this, [this] { m_host->runGuarded([this] { Navigate(); }); });
    row->addWidget(ok);
    row->addStretch(1);

    auto *layout = qobject_cast<QVBoxLayout *>(m_page->layout());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(strip);
}

// Creates the view on the first call and returns the same one afterwards. The other methods test
// m_view instead of calling this, so that they don't start the web engine.
QWidget *BrowserPage::view()
{
    if (!m_view) {
        m_view = WebView::createObserved(
            m_page, [this](const QUrl &url) { WebBrowserBeforeNavigate2(addressOf(url)); },
            [this](bool) { WebBrowserDownloadComplete(); },
            WebDownloads{[this](const QUrl &url, const QString &name, const QString &type) {
                             return downloadTarget(url, name, type);
                         },
                         [this](const QString &file, const QString &error) { downloadFinished(file, error); }});
        m_view->setObjectName(QStringLiteral("WebBrowser"));
        // The stretch of 1 gives the view the height left over by the fixed strip above it.
        static_cast<QVBoxLayout *>(m_page->layout())->addWidget(m_view, 1);
    }
    return m_view;
}

void BrowserPage::Navigate()
{
    const QString address = m_weburl->text();
    if (m_navigator)
        m_navigator(address);
    else
        WebView::navigate(view(), urlOf(address));
}

void BrowserPage::navigateTo(const QString &address)
{
    // The box is set first because Navigate() takes its address from there.
    m_weburl->setText(address);
    Navigate();
    activate();
}

bool BrowserPage::shows(const QString &address) const
{
    const QString current = m_weburl->text();
    if (current.isEmpty() || address.isEmpty())
        return false;
    return urlOf(current).adjusted(QUrl::NormalizePathSegments | QUrl::StripTrailingSlash)
        == urlOf(address).adjusted(QUrl::NormalizePathSegments | QUrl::StripTrailingSlash);
}

void BrowserPage::refresh(const QString &address)
{
    // Reloading in place needs a real view already at this address; in the other cases the address
    // is loaded as a normal navigation.
    if (!shows(address) || !m_view || m_navigator) {
        m_weburl->setText(address);
        Navigate();
        return;
    }
    WebView::reloadKeepingScroll(m_view);
}

void BrowserPage::activate()
{
    m_host->pages()->setCurrentWidget(m_page);
}

void BrowserPage::invoke(const char *slot)
{
    if (m_view)
        QMetaObject::invokeMethod(m_view, slot);
}

void BrowserPage::backExecute()
{
    // Only the box changes here; the history index moves when the view announces the navigation.
    // With three entries and index 2, the box gets entry 1. An index outside the list gives an
    // empty text.
    m_weburl->setText(m_history.at(m_history.HistoryIndex() - 1));
    invoke("back");
}

void BrowserPage::forwardExecute()
{
    m_weburl->setText(m_history.at(m_history.HistoryIndex() + 1));
    invoke("forward");
}

void BrowserPage::refreshExecute()
{
    // Loads what the box holds, which may have been edited since the last load, and creates the
    // view if there is none, so that the reload has a target.
    Navigate();
    invoke("reload");
}

void BrowserPage::stopExecute()
{
    invoke("stop");
}

bool BrowserPage::refreshUpdate() const
{
    return !m_weburl->text().isEmpty();
}

void BrowserPage::WebBrowserBeforeNavigate2(const QString &address)
{
    m_history.beforeNavigate(address);
    m_weburl->setText(address);
    // Needed besides the textChanged connection: after Back or Forward the box already holds this
    // address, so setText() emits nothing although the history index has moved.
    updateActions();
}

void BrowserPage::WebBrowserDownloadComplete()
{
    // Takes the address the view ended at, which after a redirect differs from the one requested.
    if (m_view)
        m_weburl->setText(addressOf(WebView::url(m_view)));
}

QString BrowserPage::addressOf(const QUrl &url)
{
    return url.isLocalFile() ? url.toLocalFile() : url.toString();
}

QUrl BrowserPage::urlOf(const QString &address)
{
    const QUrl url(address);
    // A scheme of one letter is a drive, not a scheme; no scheme at all is a local path.
    if (url.isValid() && url.scheme().size() > 1)
        return url;
    return QUrl::fromLocalFile(QFileInfo(address).absoluteFilePath());
}

void BrowserPage::updateActions()
{
    setEnabledIfChanged(m_back, backUpdate());
    setEnabledIfChanged(m_forward, forwardUpdate());
    setEnabledIfChanged(m_refresh, refreshUpdate());
    setEnabledIfChanged(m_stop, stopUpdate());
}

QString BrowserPage::downloadTarget(const QUrl &url, const QString &suggestedName, const QString &mimeType)
{
    FileDialog &dialog = m_host->SaveDialog();
    // The dialog is the document's Save As as well: it gets its own texts back.
    const QString title = dialog.title, filter = dialog.filter, proposed = dialog.fileName;
    const int filterIndex = dialog.filterIndex;
    QString name = suggestedName.isEmpty() ? QFileInfo(url.path()).fileName() : suggestedName;
    if (name.isEmpty())
        name = QStringLiteral("download");
    dialog.title = tr("The browser cannot show %1 (%2): save it as").arg(addressOf(url), mimeType);
    dialog.filter = tr("All files") + QStringLiteral("|*");
    dialog.filterIndex = 1;
    dialog.fileName = name;
    const bool chosen = dialog.execute();
    // Read before the dialog's former texts are put back, which overwrites the choice.
    const QString file = dialog.fileName;
    dialog.title = title;
    dialog.filter = filter;
    dialog.fileName = proposed;
    dialog.filterIndex = filterIndex;
    if (!chosen || file.isEmpty())
        return QString();
    QString part;
    // Takes the first free name: for "a.zip" it is "a.zip.part0", or "a.zip.part1" if that exists.
    // The empty test lets the first pass run.
    for (int i = 0; part.isEmpty() || QFileInfo::exists(part); ++i)
        part = file + QStringLiteral(".part%1").arg(i);
    // The absolute path is the key under which downloadFinished() looks the download up.
    part = QFileInfo(part).absoluteFilePath();
    m_downloads.insert(part, file);
    return part;
}

void BrowserPage::downloadFinished(const QString &file, const QString &error)
{
    // take() also drops the entry, so a second report for the same file, or one for a file not
    // listed, ends here with nothing touched.
    const QString chosen = m_downloads.take(QFileInfo(file).absoluteFilePath());
    if (chosen.isEmpty())
        return;
    QString failure = error;
    // On POSIX systems std::rename replaces an existing file in one step, whereas QFile::rename
    // refuses to. Both names share a folder, so no copy between file systems is involved.
    if (failure.isEmpty() && std::rename(QFile::encodeName(file).constData(), QFile::encodeName(chosen).constData()) != 0)
        failure = QString::fromLocal8Bit(std::strerror(errno));
    if (failure.isEmpty())
        return;
    // Whether the download or the rename failed, the partial file goes and a file already under
    // the chosen name keeps its content.
    QFile::remove(file);
    m_host->runGuarded([&] {
        throw AppError(tr("Cannot save \"%1\". %2").arg(QDir::toNativeSeparators(chosen), failure));
    });
}
