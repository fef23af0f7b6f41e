#pragma once

#include "TestHost.h"

#include "base/SpellControl.h"
#include "document/CodePage.h"
#include "prefs/AutoCorrect.h"
#include "prefs/ColorChooser.h"
#include "prefs/Preferences.h"
#include "prefs/TPrefform.h"
#include "settings/IniView.h"
#include "settings/Installation.h"
#include "settings/RegistryStore.h"
#include "settings/SettingsKeys.h"

#include <Qsci/qscilexerhtml.h>

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

// The preferences window's tests share a settings folder of their own and a spell checker stand-in.
class TPrefformFixture : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        // Each test starts from a removed settings file: the store must see that at once.
        RegistryStore::instance().setCheckInterval(0);
        // Set before any test runs, so that lookups through these variables land in the temporary
        // folder.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_xdg.filePath("config")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_xdg.filePath("data")));
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(m_xdg.filePath("etc")));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(m_xdg.filePath("share")));
    }

    void init()
    {
        // Removal comes first, so that ensureInstalled() meets an empty state. The temporary
        // folder itself is deleted too and has to be made again. The code page is shared by the
        // whole program, so a change by an earlier test is undone here.
        QFile::remove(RegistryStore::defaultFilePath());
        QDir(m_xdg.path()).removeRecursively();
        QDir().mkpath(m_xdg.path());
        ensureInstalled(RegistryStore::instance(), QStringLiteral(VELTRANO_APPDIR));
        CodePage::setCurrent(CodePage::Latin1);
    }

protected:
    struct FakeSpell : SpellControl
    {
        QStringList names{QStringLiteral("English (United States)"), QStringLiteral("French")};
        QStringList loads;
        bool typing = false;
        QStringList dictionaryNames() const override { return names; }
        void loadDictionary(const QString &name) override { loads << name; }
        // The last name asked for counts as loaded, whether or not it is in names. Before any load
        // it is empty.
        QString loadedDictionary() const override { return loads.isEmpty() ? QString() : loads.constLast(); }
        void setCheckWhileTyping(bool on) override { typing = on; }
    };

    struct Fixture
    {
        TestHost host;
        // Needs host already built, so it must stay declared after it.
        Preferences prefs{&host, host.highlighters()};
        QStringList errors;
        FakeSpell spell;

        explicit Fixture(bool withSpell = false)
        {
            if (withSpell)
                host.provide<SpellControl>(&spell);
            // Answers each message with Ok at once and keeps its text, so no test waits for a
            // user. The lambda holds this, so a Fixture must stay where it was built.
            host.bsSkinMessage1().setResponder([this](const QString &text, SkinMessage::Kind, SkinMessage::Buttons) {
                errors << text;
                return SkinMessage::Ok;
            });
        }
        TPrefform &form() { return *prefs.form(); }
        // Null when no child has both this name and this type, so click() needs the name of an
        // existing button.
        template <class W> W *child(const char *name) { return form().findChild<W *>(QLatin1String(name)); }
        void click(const char *name) { child<QPushButton>(name)->click(); }
    };

    QTemporaryDir m_xdg;
    Settings settings() { return Settings::global(); }
};
