#pragma once

#include "base/AppError.h"
#include "base/ExPanel.h"
#include "base/FileDialogs.h"
#include "base/SkinMessage.h"
#include "app/StartupWindows.h"
#include "app/TForm1.h"
#include "document/Document.h"
#include "editing/Bookmarks.h"
#include "toolpanel/ButtonsBar.h"
#include "toolpanel/ToolPanel.h"
#include "editing/Editor.h"
#include "toolpanel/SnippetCatalogue.h"
#include "macros/JournalHooks.h"
#include "macros/MacroCommands.h"
#include "macros/TRecorder.h"
#include "settings/Installation.h"
#include "settings/RegistryStore.h"
#include "settings/SettingsKeys.h"
#include "spelling/SpellChecker.h"
#include "spelling/SpellCommands.h"
#include "spelling/SpellUnderliner.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMimeData>
#include <QMenu>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QStyleOptionComboBox>
#include <QToolButton>
#include <QtTest>

#include "TestSupport.h"

// The journal facility of an offscreen test: hooks are granted and never called.
class FakeHooks : public JournalHooks
{
public:
    bool installRecordHook() override { return true; }
    bool installPlaybackHook() override { return true; }
    void removeHook() override {}
    uint32_t tickCount() override { return 1000; }
};

enum class Change { Key, Caret, Text, Selection, Clipboard };

// The main window's tests share a temporary folder, the settings of QStandardPaths' test mode and
// helpers that walk its menus and answer its message boxes.
class TForm1Fixture : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QFile::remove(RegistryStore::defaultFilePath());
        // The settings folder stands, as after any earlier run: a test that sets it aside needs its
        // parent folder.
        QVERIFY(QDir().mkpath(QFileInfo(RegistryStore::defaultFilePath()).absolutePath()));
        RegistryStore::instance().setCheckInterval(0);
    }

    void init()
    {
        RegistryStore::instance().deleteValue(Keys::General, "Dir");
    }

protected:
    QTemporaryDir m_dir;

    QString makeFile(const QString &name, const QByteArray &bytes) { return TestSupport::writeFile(m_dir, name, bytes); }

    // The menu's items in order: "Sub/" for a submenu, "Sub/name=caption" for a command in it.
    static QStringList walk(QMenu *menu, const QString &prefix = {})
    {
        QStringList items;
        for (QAction *a : menu->actions()) {
            if (a->isSeparator())
                continue;
            if (a->menu()) {
                items << prefix + a->text() + QLatin1Char('/');
                items << walk(a->menu(), prefix + a->text() + QLatin1Char('/'));
            } else {
                items << prefix + a->objectName() + QLatin1Char('=') + a->text();
            }
        }
        return items;
    }

    // Answers every message box with answer and records its text.
    static void answerAll(TForm1 &form, SkinMessage::Answer answer, QStringList *asked)
    {
        form.bsSkinMessage1().setResponder([=](const QString &text, SkinMessage::Kind, SkinMessage::Buttons) {
            asked->append(text);
            return answer;
        });
    }
};
