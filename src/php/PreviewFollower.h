#pragma once

#include <QObject>
#include <QString>

#include <functional>

class BrowserPage;
class Host;
class QAction;

// "Refresh Preview on Save" (Run menu, stored, on by default): while the browser page still shows
// the preview of the document (the address the last preview command put there), each save of the
// document makes that preview again in place, the page keeping its scroll position. Opening
// another file ends it; a page the user went on to from the preview is left alone.
class PreviewFollower : public QObject
{
    Q_OBJECT

public:
    // How the preview was made; the redo step gets it back.
    enum class Kind { None, CheckPreview, InPlace, Publish };

    PreviewFollower(Host *host, BrowserPage *browser, std::function<void(Kind, const QString &address)> redo);

    // A preview command has sent the browser page to address.
    void shown(Kind kind, const QString &address);
    bool enabled() const;
    Kind kind() const { return m_kind; }
    QAction *action() const { return m_action; }

private:
    void documentSaved(const QString &fileName);

    Host *m_host;
    BrowserPage *m_browser;
    std::function<void(Kind, const QString &)> m_redo;
    QAction *m_action = nullptr;
    Kind m_kind = Kind::None;
    QString m_address;
    QString m_fileName;   // the document's name when it was previewed
};
