#pragma once

#include "app/SkinFile.h"

#include <QObject>
#include <functional>

class FileDialog;
class Host;
class QMainWindow;
class QMenu;

// The skins of the program: three data sets, each a skin file turned into a style sheet. The
// main one (`bsSkinData1`) draws every window; the tool and dialog companions are loaded and
// cleared with it. The built-in skins are compiled in; the one chosen is kept in the setting
// "Skin" ("stored" or the skin file's path) and put back at start-up.
class Skins : public QObject
{
    Q_OBJECT

public:
    struct SkinData
    {
        QString objectName;
        bool stored = false;   // the built-in skin
        bool cleared = true;   // no skin at all (a companion missing beside a skin file)
        SkinFile skin;
        QString styleSheet;
    };

    // siteAddress gives the update site ("Get More Skins" browses its skins/); reportAtStart shows a
    // message once the main window is up.
    Skins(Host *host, QMainWindow *window, std::function<QString()> siteAddress,
          std::function<void(const QString &)> reportAtStart);

    // Loads a skin file and its companions; every window takes its look. A file that cannot be
    // used (unreadable, not a skin of ours, a picture missing) throws AppError and changes nothing.
    void LoadSkinFile(const QString &path);
    void UseStoredSkins();
    void RestoreSkin();
    void LoadSkin2Click();
    void LoadSkin1Click();
    void Loadstoredskin1Click();
    void GetMoreSkinsExecute();

    FileDialog &OD() { return *m_od; }
    // "Load skin..." and "Load stored skin": the window's system menu has no place for them on
    // X11, so they are offered by the menu bar's and the tool bars' context menu.
    QMenu *systemMenu() const { return m_systemMenu; }
    const SkinData &bsSkinData1() const { return m_data[0]; }
    const SkinData &ToolSkinData() const { return m_data[1]; }
    const SkinData &DialogSkinData() const { return m_data[2]; }

    // Tests: replaces the desktop's browser.
    void setUrlOpener(std::function<void(const QString &)> opener) { m_openUrl = std::move(opener); }

    static QString storedSkinPath(int dataSet);
    static const char *const kStored;

private:
    void apply();

    Host *m_host;
    QMainWindow *m_window;
    std::function<QString()> m_siteAddress;
    std::function<void(const QString &)> m_reportAtStart;
    std::function<void(const QString &)> m_openUrl;
    FileDialog *m_od;
    QMenu *m_systemMenu;
    SkinData m_data[3];
};
