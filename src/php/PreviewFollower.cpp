/*
 * Repeats the last preview after a save. shown records what was previewed, where and under which
 * document name; the document's saved signal later leads to documentSaved, which checks that
 * record against the present state and calls m_redo. The setting is read afresh on each save, so
 * the menu action only has to store it.
 */
#include "php/PreviewFollower.h"

#include "base/Host.h"
#include "document/Document.h"
#include "php/BrowserPage.h"
#include "settings/SettingsKeys.h"

#include <QAction>

PreviewFollower::PreviewFollower(Host *host, BrowserPage *browser, std::function<void(Kind, const QString &)> redo)
    : QObject(browser), m_host(host), m_browser(browser), m_redo(std::move(redo))
{
    m_action = host->registerAction(QStringLiteral("RefreshPreviewOnSave1"), tr("Refresh Preview on Save"),
                                    QKeySequence(), QStringLiteral("Run"), [this] {
        Settings::global().setFlag(Values::RefreshPreviewOnSave, m_action->isChecked());
    });
    m_action->setCheckable(true);
    m_action->setChecked(enabled());
    Document *document = &host->document();
    connect(document, &Document::saved, this, [this](const QString &fileName) {
        // After the save has finished: a preview that fails is its own error, not the save's.
        QMetaObject::invokeMethod(this, [this, fileName] { documentSaved(fileName); }, Qt::QueuedConnection);
    });
    // A queued save that arrives after this finds no preview and does nothing.
    connect(document, &Document::aboutToOpen, this, [this] { m_kind = Kind::None; });
}

bool PreviewFollower::enabled() const
{
    return Settings::global().flag(Values::RefreshPreviewOnSave);
}

void PreviewFollower::shown(Kind kind, const QString &address)
{
    m_kind = kind;
    m_address = address;
    m_fileName = m_host->document().FileName();
}

void PreviewFollower::documentSaved(const QString &fileName)
{
    if (m_kind == Kind::None || !enabled() || !m_browser->shows(m_address))
        return;
    // Save As gives the untitled document its name; another name is another document.
    if (m_fileName != fileName && m_fileName != Document::untitled())
        return;
    // From untitled to a.php, the new name is kept so that later saves of a.php match.
    m_fileName = fileName;
    const Kind kind = m_kind;
    // A copy, because m_redo takes a reference and a call to shown during the redo would overwrite
    // m_address.
    const QString address = m_address;
    m_host->runGuarded([&] { m_redo(kind, address); });
}
