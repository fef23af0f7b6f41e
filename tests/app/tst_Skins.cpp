/*
 * Drives the skin code through a TestHost window and checks what comes out of it: the
 * application's style sheet, the stored setting, the message boxes and the start-up messages.
 * start() builds a fresh host and Skins, so calling it again inside a test stands for a restart;
 * only the settings, the skin files and the recorded texts carry over. load() sets the path that
 * the file dialog will answer and triggers the menu action. The style sheet belongs to qApp and
 * not to the host, so cleanup() clears it between tests. A few tests go round the host and use
 * SkinFile, SkinStyleSheet or a real TForm1 directly.
 */
#include "app/SkinFile.h"
#include "app/SkinStyleSheet.h"
#include "app/Skins.h"
#include "app/TForm1.h"
#include "base/FileDialogs.h"
#include "settings/RegistryStore.h"
#include "settings/SettingsKeys.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <memory>

#include "TestHost.h"
#include "TestSupport.h"

// Skins as the user meets them: View > Load Skin and the context menu of the bars, the setting
// "Skin" restored at the next start, and skins that cannot be used.
class tst_Skins : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<TestHost> m_host;
    // Replaced by every start() and not deleted by this class. After m_host.reset() it must not be
    // used until start() has run again.
    Skins *m_skins = nullptr;
    // Texts of the message boxes since init(). start() does not clear it, so a count covers all
    // the starts of one test.
    QStringList m_boxes;
    // Kept across start() like m_boxes: a size still 1 after a further start proves that the
    // message was not repeated.
    QStringList m_startMessages;
    QString m_chosen;   // what the skin dialog answers

    static QString sample(const QString &name) { return QStringLiteral(VELTRANO_SOURCE_DIR) + "/install/Skins/" + name; }
    // A small valid skin. Its label colour #123456 serves as a marker: a test finds it in the
    // style sheet when this text was really loaded.
    QString skinText(const QString &extra = {}) const
    {
        return "[skin]\nformat=veltrano-skin 1\nname=Test\n[label]\ncolor=#123456\n" + extra;
    }
    // Writes folder/skin.ini and returns its path; each companion gets the same valid text. m_dir
    // lives as long as the test object, so every caller needs a folder name of its own, or
    // companions left by an earlier test would be picked up.
    QString makeSkin(const QString &folder, const QByteArray &text, const QStringList &companions = {})
    {
        QDir().mkpath(m_dir.filePath(folder));
        const QString path = TestSupport::writeFile(m_dir, folder + "/skin.ini", text);
        for (const QString &companion : companions)
            TestSupport::writeFile(m_dir, folder + "/" + companion, skinText().toUtf8());
        return path;
    }

    // A start of the program as far as skins go.
    void start()
    {
        m_skins = nullptr;
        // The old host has to go first: the assignment below would otherwise build the new host
        // while the old one still exists.
        m_host.reset();
        m_host = std::make_unique<TestHost>();
        m_host->setAppDir(QStringLiteral(VELTRANO_SOURCE_DIR) + "/install");
        // Answers every box with Ok and records its text, so no test waits for a click.
        m_host->bsSkinMessage1().setResponder([this](const QString &text, SkinMessage::Kind, SkinMessage::Buttons) {
            m_boxes << text;
            return SkinMessage::Ok;
        });
        // Problems found at the start arrive through this callback and not as boxes, which lets
        // the tests tell the two apart.
        m_skins = new Skins(m_host.get(), &m_host->window(), [] { return QStringLiteral("https://veltrano.example"); },
                            [this](const QString &m) { m_startMessages << m; });
        // The path is handed over only when title and filter match exactly. A changed caption or
        // filter gives an empty answer, and the tests that load a skin then fail.
        m_skins->OD().setResponder([this](FileDialog &dialog) {
            return dialog.title == "Open file" && dialog.filter == "Skins|*.ini|All Files|*.*" ? m_chosen : QString();
        });
        // Comes last, so that anything said during creation already reaches the responders above.
        m_host->create();
    }
    QString setting() { return Settings::global().read(Values::Skin); }
    void load(const QString &path)
    {
        // Must be set before the trigger, because the dialog's responder reads it while the action
        // runs.
        m_chosen = path;
        m_host->action("LoadSkin1")->trigger();
    }

private slots:
    void initTestCase()
    {
        // Sends the standard paths to test locations, and has to happen before the store is first
        // used, so that the user's own settings stay untouched.
        QStandardPaths::setTestModeEnabled(true);
        RegistryStore::instance().setCheckInterval(0);
    }

    void init()
    {
        // Without a settings file the start below finds no skin chosen, whatever the test before
        // it had stored.
        QFile::remove(RegistryStore::defaultFilePath());
        m_boxes.clear();
        m_startMessages.clear();
        start();
    }

    void cleanup()
    {
        m_host.reset();
        qApp->setStyleSheet(QString());
    }

    // With nothing chosen, all three skins are marked stored and name every part, yet give an
    // empty style sheet, so Qt's own look remains.
    void builtInSkinsAreTheNativeLook()
    {
        QVERIFY(qApp->styleSheet().isEmpty());
        for (const Skins::SkinData *data : {&m_skins->bsSkinData1(), &m_skins->ToolSkinData(), &m_skins->DialogSkinData()}) {
            QVERIFY(data->stored);
            QCOMPARE(data->skin.parts(), SkinFile::partNames());
            QVERIFY(data->styleSheet.isEmpty());
        }
        QCOMPARE(m_host->menu("View")->actions().size(), 2);
        QCOMPARE(m_host->action("LoadSkin1")->text(), QString("Load Skin"));
        QCOMPARE(m_host->action("GetMoreSkins")->text(), QString("Get More Skins"));
        QCOMPARE(m_host->toolRow("bsSkinSpeedButton3"), 1);
        QCOMPARE(m_host->window().findChild<QToolButton *>("bsSkinSpeedButton3")->toolTip(), QString("Load skin..."));
    }

    void darkSampleTurnsEveryWindowDark()
    {
        const QString dark = sample("Dark/skin.ini");
        load(dark);
        QCOMPARE(m_boxes, QStringList{});
        QCOMPARE(setting(), dark);
        QVERIFY(!m_skins->bsSkinData1().stored);
        QCOMPARE(m_skins->bsSkinData1().skin.name(), QString("Dark"));
        // Dark brings both tool.in1 and dialog.in1, so neither of the other two skins is cleared.
        QVERIFY(!m_skins->ToolSkinData().cleared);
        QVERIFY(!m_skins->DialogSkinData().cleared);
        // The application wears the main skin's sheet alone; the tool skin keeps a separate one in
        // its own data.
        QCOMPARE(qApp->styleSheet(), m_skins->bsSkinData1().styleSheet);
        // The picture is named by its full path beside the skin.
        QVERIFY(qApp->styleSheet().contains(sample("Dark/toolbar.png")));

        // A window made after the skin was loaded, and one made before, both take it.
        QDialog dialog(&m_host->window());
        auto *label = new QLabel("text", &dialog);
        auto *button = new QPushButton("button", &dialog);
        // A style sheet changes a widget's palette when the widget is polished. These are never
        // shown, so polishing is forced before the colours are read.
        dialog.ensurePolished();
        label->ensurePolished();
        button->ensurePolished();
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor("#e3e5e8"));
        QCOMPARE(dialog.palette().color(QPalette::Window), QColor("#232528"));
        QCOMPARE(button->palette().color(QPalette::ButtonText), QColor("#e3e5e8"));

        // Back to the built-in look from the bars' context menu.
        QMenu *menu = m_skins->systemMenu();
        QStringList items;
        for (QAction *a : menu->actions())
            items << a->text();
        QCOMPARE(items, (QStringList{"Load skin...", "Load stored skin"}));
        // Under this policy Qt emits customContextMenuRequested instead of opening a menu of its
        // own, such as a toolbar's.
        QCOMPARE(m_host->window().menuBar()->contextMenuPolicy(), Qt::CustomContextMenu);
        for (QToolBar *bar : m_host->window().findChildren<QToolBar *>())
            QCOMPARE(bar->contextMenuPolicy(), Qt::CustomContextMenu);
        emit m_host->window().menuBar()->customContextMenuRequested(QPoint(5, 5));
        // Reached only if the menu was opened without blocking; a menu run with exec() would hold
        // the test at the emit.
        QVERIFY(menu->isVisible());
        menu->hide();
        m_host->action("Loadstoredskin1")->trigger();
        QVERIFY(qApp->styleSheet().isEmpty());
        QCOMPARE(setting(), QString("stored"));
        QVERIFY(m_skins->bsSkinData1().stored);
    }

    void highContrastSampleLoads()
    {
        m_chosen = sample("HighContrast/skin.ini");
        m_host->action("LoadSkin2")->trigger();   // "Load skin..." of the context menu
        QCOMPARE(m_boxes, QStringList{});
        QCOMPARE(m_skins->bsSkinData1().skin.name(), QString("High Contrast"));
        QCOMPARE(setting(), m_chosen);
    }

    // Six rows, two folders with three files each, tagged by path, such as "Dark/tool.in1".
    void samplesDefineEveryPart_data()
    {
        QTest::addColumn<QString>("file");
        for (const char *folder : {"Dark", "HighContrast"}) {
            for (const char *name : {"skin.ini", "tool.in1", "dialog.in1"})
                QTest::addRow("%s/%s", folder, name) << QString("%1/%2").arg(folder, name);
        }
    }

    void samplesDefineEveryPart()
    {
        QFETCH(QString, file);
        const SkinFile skin = SkinFile::load(sample(file));
        // Compares names and order; the loop then catches a part that is present but has no
        // properties.
        QCOMPARE(skin.parts(), SkinFile::partNames());
        for (const QString &part : skin.parts())
            QVERIFY2(!skin.part(part).isEmpty(), qPrintable(part));
    }

    // Each companion is judged on its own: with dialog.in1 only, the tool skin is cleared and the
    // dialog skin is filled.
    void companionRule_data()
    {
        QTest::addColumn<QStringList>("companions");
        QTest::addColumn<bool>("tool");
        QTest::addColumn<bool>("dialog");
        QTest::addRow("dialog.in1 only") << QStringList{"dialog.in1"} << false << true;
        QTest::addRow("tool.in1 only") << QStringList{"tool.in1"} << true << false;
        QTest::addRow("both") << QStringList{"tool.in1", "dialog.in1"} << true << true;
        QTest::addRow("none") << QStringList{} << false << false;
    }

    void companionRule()
    {
        QFETCH(QStringList, companions);
        QFETCH(bool, tool);
        QFETCH(bool, dialog);
        load(makeSkin(QTest::currentDataTag(), skinText().toUtf8(), companions));
        QCOMPARE(m_boxes, QStringList{});
        QCOMPARE(!m_skins->ToolSkinData().cleared, tool);
        QCOMPARE(!m_skins->DialogSkinData().cleared, dialog);
        // A missing companion leaves its skin cleared, which is not the same as stored: it does
        // not fall back to the built-in one.
        QVERIFY(!m_skins->ToolSkinData().stored);
        QVERIFY(!m_skins->DialogSkinData().stored);
        QCOMPARE(m_skins->ToolSkinData().styleSheet.isEmpty(), !tool);
    }

    void storedSkinIsRestoredAtTheNextStart()
    {
        const QString dark = sample("Dark/skin.ini");
        load(dark);
        const QString sheet = qApp->styleSheet();
        // Cleared by hand, so the sheet compared below can only have come from the new start.
        qApp->setStyleSheet(QString());
        start();
        QCOMPARE(qApp->styleSheet(), sheet);
        QCOMPARE(m_skins->bsSkinData1().skin.path(), dark);
        QCOMPARE(m_startMessages, QStringList{});

        // After "Load stored skin" the next start is built-in even though a file was loaded before.
        m_host->action("Loadstoredskin1")->trigger();
        start();
        QVERIFY(qApp->styleSheet().isEmpty());
        QVERIFY(m_skins->bsSkinData1().stored);
    }

    void missingSkinFileFallsBackSilently()
    {
        const QString path = makeSkin("gone", skinText().toUtf8());
        load(path);
        QVERIFY(QDir(m_dir.filePath("gone")).removeRecursively());
        start();
        // load() had put a sheet on the application and the test did not remove it, so the restart
        // has to take it off.
        QVERIFY(qApp->styleSheet().isEmpty());
        QVERIFY(m_skins->bsSkinData1().stored);
        QCOMPARE(setting(), path);   // kept: the skin may come back (a drive not mounted)
        QCOMPARE(m_startMessages, QStringList{});
        QCOMPARE(m_boxes, QStringList{});
    }

    // Each row pairs a broken skin with a fragment that the message must contain. Lines count from
    // 1: in "unknown part", [skin] is 1, format is 2 and [window] is 3.
    void invalidSkinKeepsTheLook_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("said");
        QTest::addRow("another program's skin") << QByteArray("[version]\nskintype=3\n[FORM]\nPicture=a.bmp\n")
                                                << "does not begin with the section [skin]";
        QTest::addRow("no format line") << QByteArray("[skin]\nname=x\n[label]\ncolor=red\n") << "format=veltrano-skin 1";
        QTest::addRow("picture missing") << QByteArray("[skin]\nformat=veltrano-skin 1\n[button]\nimage=nothere.png\n")
                                         << "nothere.png\" is missing";
        QTest::addRow("unknown part") << QByteArray("[skin]\nformat=veltrano-skin 1\n[window]\ncolor=red\n")
                                      << "line 3: \"window\" is not a skin part";
        QTest::addRow("not a colour") << QByteArray("[skin]\nformat=veltrano-skin 1\n[label]\ncolor=reddish\n")
                                      << "\"reddish\" is not a colour";
        // Copied as it stands, this value would close the label's rule and open another for every
        // QWidget.
        QTest::addRow("style sheet text") << QByteArray("[skin]\nformat=veltrano-skin 1\n[label]\nborder=0; } QWidget { x\n")
                                          << "characters a skin may not use";
        // The length is given because the text holds null bytes; without it the array would end at
        // the first one, after 8 of the 10 bytes.
        QTest::addRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10) << "not a text file";
    }

    void invalidSkinKeepsTheLook()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, said);
        // Starts from Dark, because an unchanged look proves little when the sheet is empty to
        // begin with.
        load(sample("Dark/skin.ini"));
        const QString sheet = qApp->styleSheet();
        const QString path = makeSkin(QTest::currentDataTag(), text);
        load(path);
        QCOMPARE(m_boxes.size(), 1);
        QVERIFY2(m_boxes.constFirst().contains(said), qPrintable(m_boxes.constFirst()));
        QVERIFY2(m_boxes.constFirst().contains(path), qPrintable(m_boxes.constFirst()));
        QCOMPARE(qApp->styleSheet(), sheet);
        QCOMPARE(m_skins->bsSkinData1().skin.name(), QString("Dark"));
        // Its path is kept; the next start falls back to the built-in skin and says so once.
        QCOMPARE(setting(), path);
        start();
        QVERIFY(qApp->styleSheet().isEmpty());
        QVERIFY(m_skins->bsSkinData1().stored);
        QCOMPARE(m_startMessages.size(), 1);
        QVERIFY2(m_startMessages.constFirst().contains(said), qPrintable(m_startMessages.constFirst()));
        // The failed start replaces the path by "stored", so the next start has nothing to
        // complain about and the count stays 1.
        QCOMPARE(setting(), QString("stored"));
        start();
        QCOMPARE(m_startMessages.size(), 1);
    }

    // The main file is valid and only the companion is broken, yet nothing is applied: a skin
    // loads as a whole or not at all.
    void invalidCompanionKeepsTheLook()
    {
        const QString path = makeSkin("badcompanion", skinText().toUtf8());
        TestSupport::writeFile(m_dir, "badcompanion/dialog.in1", "not a skin");
        load(path);
        QCOMPARE(m_boxes.size(), 1);
        QVERIFY(m_boxes.constFirst().contains("dialog.in1"));
        QVERIFY(qApp->styleSheet().isEmpty());
        QVERIFY(m_skins->bsSkinData1().stored);
        QVERIFY(m_skins->ToolSkinData().stored);
    }

    void mendedSkinLoadsAtTheNextStart()
    {
        const QString path = makeSkin("mended", "[skin]\nformat=veltrano-skin 1\n[label]\ncolor=nocolour\n");
        load(path);
        QCOMPARE(m_boxes.size(), 1);
        // The refused path is still in the setting, so correcting the file in place is enough; the
        // user need not choose it again.
        TestSupport::writeFile(m_dir, "mended/skin.ini", skinText().toUtf8());
        start();
        QCOMPARE(m_startMessages, QStringList{});
        QCOMPARE(m_skins->bsSkinData1().skin.path(), path);
        QVERIFY(qApp->styleSheet().contains("#123456"));
    }

    void skinSpoiledBetweenStartsIsToldOnce()
    {
        const QString path = makeSkin("spoiled", skinText().toUtf8());
        load(path);
        // Valid when loaded, broken before the restart: here the first complaint comes from the
        // start and not from a box.
        TestSupport::writeFile(m_dir, "spoiled/skin.ini", "[skin]\nformat=veltrano-skin 1\n[button]\nimage=gone.png\n");
        start();
        QVERIFY(qApp->styleSheet().isEmpty());
        QVERIFY(m_skins->bsSkinData1().stored);
        QCOMPARE(m_startMessages.size(), 1);
        QVERIFY2(m_startMessages.constFirst().contains("gone.png"), qPrintable(m_startMessages.constFirst()));
        QVERIFY(m_startMessages.constFirst().contains("built-in skin"));
        QCOMPARE(setting(), QString("stored"));
        start();
        QCOMPARE(m_startMessages.size(), 1);
    }

    void styleSheetRules()
    {
        // [statuspanel] stands before [label] on purpose: the order of rules in the sheet must
        // come from the builder, not from the file.
        const SkinFile skin = SkinFile::parse("[skin]\nformat=veltrano-skin 1\n[statuspanel]\ncolor=#010203\n"
                                              "[label]\ncolor=#0a0b0c\n[button]\nbackground=#111111\nhover-background=#222222\n"
                                              "pressed-background=#333333\ndisabled-color=gray\n",
                                              m_dir.path(), "t");
        const QString sheet = SkinStyleSheet::build(skin);
        QVERIFY2(sheet.contains("QLabel { color: #0a0b0c; }"), qPrintable(sheet));
        QVERIFY(sheet.contains("QStatusBar QLabel { color: #010203; }"));
        // The status bar's labels are written after labels in general, so they win.
        QVERIFY(sheet.indexOf("QStatusBar QLabel") > sheet.indexOf("QLabel {"));
        // A prefix such as hover- becomes the Qt state :hover, and background is written as
        // background-color.
        QVERIFY(sheet.contains("QPushButton { background-color: #111111; }"));
        QVERIFY(sheet.contains("QPushButton:hover { background-color: #222222; }"));
        QVERIFY(sheet.contains("QPushButton:pressed { background-color: #333333; }"));
        QVERIFY(sheet.contains("QPushButton:disabled { color: gray; }"));
        // Skins leave the QScintilla editor alone, so none of its classes may be named.
        QVERIFY(!sheet.contains("Qsci"));
    }

    void getMoreSkinsOpensTheSite()
    {
        QStringList opened;
        // Replaces the opener, so the address is recorded and no browser starts. It is the site
        // given in start() with /skins/ added.
        m_skins->setUrlOpener([&opened](const QString &address) { opened << address; });
        m_host->action("GetMoreSkins")->trigger();
        QCOMPARE(opened, QStringList{"https://veltrano.example/skins/"});
    }

    // The whole program: the skin chosen is still on at the next start.
    void mainWindowRestoresTheSkin()
    {
        // Drops the host that init() made, so that the form below is the only window handling
        // skins.
        m_host.reset();
        Settings::global().write(Values::Skin, sample("Dark/skin.ini"));
        {
            // The inner scope destroys the form before the setting is read, so the value checked
            // has outlived the window.
            TForm1 form;
            QVERIFY(qApp->styleSheet().contains("#232528"));
            QVERIFY(form.action("LoadSkin1"));
            QVERIFY(form.menu("View")->actions().contains(form.action("LoadSkin1")));
            QVERIFY(form.findChild<QToolButton *>("bsSkinSpeedButton3"));
            form.action("Loadstoredskin1")->trigger();
            QVERIFY(qApp->styleSheet().isEmpty());
        }
        QCOMPARE(setting(), QString("stored"));
    }
};

QTEST_MAIN(tst_Skins)
#include "tst_Skins.moc"
