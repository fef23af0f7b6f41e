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
#include <QMenuBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QStyleOptionComboBox>
#include <QToolButton>
#include <QtTest>

#include "TestSupport.h"

namespace {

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

} // namespace

// The main window as a user meets it: its tick, its commands' states, its life (create, show,
// activate, close) and the files it is handed.
class tst_TForm1 : public QObject
{
    Q_OBJECT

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

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QFile::remove(RegistryStore::defaultFilePath());
        RegistryStore::instance().setCheckInterval(0);
    }

    void init()
    {
        RegistryStore::instance().deleteValue(Keys::General, "Dir");
    }

    void caretText_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addRow("start of the document") << 1 << 1 << "Line:   1   Col:   1";
        QTest::addRow("three digits fill the field") << 12 << 345 << "Line:  12   Col: 345";
        QTest::addRow("wider numbers widen it") << 12345 << 7 << "Line: 12345   Col:   7";
    }

    void caretText()
    {
        QFETCH(int, line);
        QFETCH(int, column);
        QFETCH(QString, text);
        QCOMPARE(TForm1::caretText(line, column), text);
    }

    void statusFollowsCaretAndModifiedFlag()
    {
        TForm1 form;
        form.Timer1Timer();
        QCOMPARE(form.statusCaretText(), QString("Line:   1   Col:   1"));
        QCOMPARE(form.statusModifiedText(), QString());
        form.editor().insert("ab\r\ncd");
        form.editor().setCursorPosition(1, 1);
        form.Timer1Timer();
        QCOMPARE(form.statusCaretText(), QString("Line:   2   Col:   2"));
        QCOMPARE(form.statusModifiedText(), QString("Modified"));
    }

    void statusShowsLongPositionsWhole()
    {
        TForm1 form;
        form.resize(1000, 700);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.editor().setText(QString(1234567, u'x'));
        form.editor().SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
        form.Timer1Timer();
        QCOMPARE(form.statusCaretText(), QString("Line:   1   Col: 1234568"));
        auto *panel = form.findChild<QLabel *>(QStringLiteral("bsSkinStatusPanel1"));
        QVERIFY(panel);
        QTRY_VERIFY(panel->width() >= panel->fontMetrics().horizontalAdvance(panel->text()));
    }

    // The tick sleeps while nothing happens; whatever changes what it shows wakes it, input or not.
    void tickSleepsUntilSomethingChanges_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<QString>("shows");
        QTest::addRow("a key") << int(Change::Key) << "Line:   2   Col:   1";
        QTest::addRow("the caret moved by a command") << int(Change::Caret) << "Line:   2   Col:   3";
        QTest::addRow("text changed by a command") << int(Change::Text) << "Modified";
        QTest::addRow("a selection made by a command") << int(Change::Selection) << "EditCopyCmd";
        QTest::addRow("the clipboard filled elsewhere") << int(Change::Clipboard) << "EditPasteCmd";
    }

    void tickSleepsUntilSomethingChanges()
    {
        QFETCH(int, change);
        QFETCH(QString, shows);
        QApplication::clipboard()->clear();
        TForm1 form;
        Editor &editor = form.editor();
        editor.setText("ab\r\ncd");
        editor.setModified(false);
        editor.setCursorPosition(0, 0);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTRY_VERIFY_WITH_TIMEOUT(!form.tickIsAwake(), 10000);
        QCOMPARE(form.statusCaretText(), QString("Line:   1   Col:   1"));
        QVERIFY(!form.action("EditCopyCmd")->isEnabled());
        QVERIFY(!form.action("EditPasteCmd")->isEnabled());

        switch (Change(change)) {
        case Change::Key:
            QTest::keyClick(&editor, Qt::Key_Down);
            break;
        case Change::Caret:
            editor.setCursorPosition(1, 2);
            break;
        case Change::Text:
            editor.insert("x");
            break;
        case Change::Selection:
            editor.selectAll();
            break;
        case Change::Clipboard:
            QApplication::clipboard()->setText("from another program");
            break;
        }
        if (shows.startsWith("Line"))
            QTRY_COMPARE(form.statusCaretText(), shows);
        else if (shows == "Modified")
            QTRY_COMPARE(form.statusModifiedText(), shows);
        else
            QTRY_VERIFY(form.action(shows)->isEnabled());
    }

    void commandStates()
    {
        TForm1 form;
        QAction preview;
        form.registerPreviewCommand(&preview);
        QAction *save = form.action("FileSaveCmd");
        QAction *del = form.action("EditDelete1");
        QAction *undo = form.action("EditUndoCmd");

        form.Timer1Timer();   // untitled, not modified
        QVERIFY(!save->isEnabled());
        QVERIFY(!preview.isEnabled());
        QVERIFY(!del->isEnabled());
        QVERIFY(!undo->isEnabled());

        form.editor().insert("x");   // untitled, modified
        form.editor().selectAll();
        form.Timer1Timer();
        QVERIFY(save->isEnabled());
        QVERIFY(preview.isEnabled());
        QVERIFY(del->isEnabled());
        QVERIFY(undo->isEnabled());

        const QString target = m_dir.filePath("saved.php");
        form.document().SaveDialog()->setResponder([&](FileDialog &) { return target; });
        form.action("FileSaveCmd")->trigger();   // saved under a name, not modified
        form.Timer1Timer();
        QCOMPARE(form.FileName(), target);
        QCOMPARE(form.windowTitle(), QString("saved.php - Dorvane Veltrano"));
        QVERIFY(!save->isEnabled());
        QVERIFY(preview.isEnabled());
    }

    void modifiedFlagAcrossDeactivation_data()
    {
        QTest::addColumn<bool>("modifiedBefore");
        QTest::addColumn<QString>("whileInactive");
        QTest::addColumn<bool>("modifiedAfter");
        QTest::addRow("modified document stays modified") << true << "" << true;
        QTest::addRow("unchanged document stays unmodified") << false << "" << false;
        // A change made from another window must still reach the save prompt.
        QTest::addRow("edit from another window shows") << false << "edit" << true;
        QTest::addRow("save from another window shows saved") << true << "save" << false;
    }

    void modifiedFlagAcrossDeactivation()
    {
        QFETCH(bool, modifiedBefore);
        QFETCH(QString, whileInactive);
        QFETCH(bool, modifiedAfter);
        TForm1 form;
        form.document().PerformFileOpen(makeFile("act.php", "text\n"));
        if (modifiedBefore)
            form.editor().insert("x");
        form.FormDeactivate();
        QCOMPARE(form.SavedModified(), modifiedBefore);
        if (whileInactive == "edit")
            form.editor().insert("y");
        else if (whileInactive == "save")
            form.document().FileSave();
        form.FormActivate();
        QCOMPARE(form.editor().isModified(), modifiedAfter);
    }

    void commandLineFile_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addRow("existing file is opened") << true;
        QTest::addRow("missing file leaves Untitled") << false;
    }

    void commandLineFile()
    {
        QFETCH(bool, exists);
        const QString name = exists ? makeFile("cmd.php", "<?php echo 1; ?>\n") : m_dir.filePath("nothere.php");
        Settings::global().write(Values::OpenDir, "");
        TForm1 form({name, "ignored.php"});
        form.FormShow();
        QCOMPARE(form.FileName(), exists ? name : Document::untitled());
        QCOMPARE(form.editor().text(), exists ? QString("<?php echo 1; ?>\n") : QString());
        QCOMPARE(Settings::global().read(Values::OpenDir), exists ? m_dir.path() + "/" : QString());
        QVERIFY(!form.editor().isModified());
    }

    // A page begun in a blank document and saved holds exactly what the user put in: PHP sends
    // anything before "<?php" and header() then fails.
    void blankDocumentSavesWhatWasPut_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addRow("at start-up") << "";
        QTest::addRow("New") << "FileNewCmd";
        QTest::addRow("New over an opened file") << "open+FileNewCmd";
        QTest::addRow("New From Clipboard") << "NewFromClipboard1";
    }
    void blankDocumentSavesWhatWasPut()
    {
        QFETCH(QString, start);
        const QByteArray page("<?php header('Location: /'); ?>");
        TForm1 form;
        createStartupWindows(&form);
        QStringList asked;
        answerAll(form, SkinMessage::No, &asked);
        form.FormShow();
        if (start.startsWith("open+")) {
            form.document().PerformFileOpen(makeFile("old.php", "<?php echo 1; ?>\n"));
            start = start.mid(5);
        }
        QGuiApplication::clipboard()->setText(QString::fromLatin1(page));
        if (!start.isEmpty())
            form.action(start)->trigger();
        if (start != "NewFromClipboard1") {
            QCOMPARE(form.editor().text(), QString());
            QCOMPARE(form.editor().SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS), 0L);
            QVERIFY(!form.editor().isModified());
            form.action("EditPasteCmd")->trigger();
        }
        const QString target = m_dir.filePath("new.php");
        QFile::remove(target);
        form.document().SaveDialog()->setResponder([&](FileDialog &) { return target; });
        form.action("FileSaveAsCmd")->trigger();
        QFile saved(target);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), page + "\r\n");
    }

    void closeAsksAndCancelKeepsRunning()
    {
        TForm1 form;
        QStringList asked;
        answerAll(form, SkinMessage::Cancel, &asked);
        form.show();
        form.editor().insert("unsaved");
        QVERIFY(!form.close());
        QVERIFY(form.isVisible());
        QCOMPARE(asked, QStringList{"Save changes to Untitled?"});
        QCOMPARE(form.editor().text(), QString("unsaved"));

        answerAll(form, SkinMessage::No, &asked);
        QVERIFY(form.close());
    }

    void closeRemembersTheDocumentsFolder()
    {
        TForm1 form;
        form.document().PerformFileOpen(makeFile("c.php", "c\n"));
        Settings::global().write(Values::OpenDir, "/elsewhere/");
        QVERIFY(form.FormCloseQuery());
        QCOMPARE(Settings::global().read(Values::OpenDir), m_dir.path() + "/");
    }

    void dropOpensOnlyTheFirstFile()
    {
        TForm1 form;
        const QString a = makeFile("a.css", "a{}\n");
        const QString b = makeFile("b.php", "b\n");
        form.WMDropFiles({a, b, makeFile("c.php", "c\n")});
        QCOMPARE(form.FileName(), a);

        // A modified document: Cancel in the save prompt ignores the drop.
        QStringList asked;
        answerAll(form, SkinMessage::Cancel, &asked);
        form.editor().insert("x");
        form.WMDropFiles({b});
        QCOMPARE(form.FileName(), a);
        QCOMPARE(asked.size(), 1);
    }

    // Files dropped on the editor open as documents, as on the rest of the window; a text drop
    // on the editor still inserts the text.
    void droppedFilesOpenWhereverTheyLand_data()
    {
        QTest::addColumn<bool>("onEditor");
        QTest::addRow("on the editor") << true;
        QTest::addRow("on the window") << false;
    }

    void droppedFilesOpenWhereverTheyLand()
    {
        QFETCH(bool, onEditor);
        TForm1 form;
        form.show();
        const QString file = makeFile("dropped.php", "<?php echo 1;\n");
        QWidget *target = onEditor ? form.editor().viewport() : static_cast<QWidget *>(&form);
        auto drop = [&](QMimeData *data) {
            const QPoint at = target->rect().center();
            QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &enter);
            QVERIFY(enter.isAccepted());
            QDropEvent dropped(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &dropped);
        };
        QMimeData files;
        files.setUrls({QUrl::fromLocalFile(file)});
        drop(&files);
        QCOMPARE(form.FileName(), file);
        QCOMPARE(form.editor().text(), QString("<?php echo 1;\n"));
        QVERIFY(!form.editor().isModified());
        if (onEditor) {
            QMimeData text;
            text.setText("typed");
            drop(&text);
            QVERIFY(form.editor().text().contains("typed"));
        }
    }

    // Yes in the save prompt, then calling off the save (dialog cancelled, overwrite declined),
    // stops the command that asked: the edits stay.
    void calledOffSaveStopsTheCommand_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("overwrite");
        for (const char *command : {"FileNewCmd", "FileOpenCmd", "close"}) {
            QTest::addRow("%s, dialog cancelled", command) << command << false;
            QTest::addRow("%s, overwrite declined", command) << command << true;
        }
    }

    void calledOffSaveStopsTheCommand()
    {
        QFETCH(QString, command);
        QFETCH(bool, overwrite);
        TForm1 form;
        form.show();
        const QString existing = makeFile("existing.php", "keep\n");
        QStringList asked;
        form.bsSkinMessage1().setResponder([&](const QString &text, SkinMessage::Kind, SkinMessage::Buttons) {
            asked << text;
            return text.startsWith("Save changes") ? SkinMessage::Yes : SkinMessage::No;
        });
        form.SaveDialog().setResponder([&](FileDialog &) { return overwrite ? existing : QString(); });
        bool opened = false;
        form.OpenDialog().setResponder([&](FileDialog &) {
            opened = true;
            return existing;
        });
        form.editor().insert("my edits");
        if (command == "close")
            QVERIFY(!form.close());
        else
            form.action(command)->trigger();
        QVERIFY(form.isVisible());
        QVERIFY(!opened);
        QCOMPARE(form.FileName(), Document::untitled());
        QVERIFY(form.editor().text().startsWith("my edits"));
        QVERIFY(form.editor().isModified());
        QCOMPARE(asked.size(), overwrite ? 2 : 1);
        QFile file(existing);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("keep\n"));
        form.bsSkinMessage1().setResponder([](const QString &, SkinMessage::Kind, SkinMessage::Buttons) { return SkinMessage::No; });
    }

    // The settings folder cannot be written: opening still picks the highlighter by extension,
    // the user is told once, and the program still closes.
    void unwritableSettingsNeverBlockOpenOrClose()
    {
        const QString folder = QFileInfo(RegistryStore::defaultFilePath()).absolutePath();
        const QString aside = folder + ".aside";
        QDir(aside).removeRecursively();
        QVERIFY(!QFileInfo::exists(folder) || QDir().rename(folder, aside));
        // The settings folder comes back whatever the checks below say.
        const auto restore = qScopeGuard([&] {
            QFile::remove(folder);
            if (QFileInfo::exists(aside))
                QDir().rename(aside, folder);
        });
        {
            QFile blocker(folder);   // a file where the folder should be
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        }
        QStringList asked;
        {
            TForm1 form;
            answerAll(form, SkinMessage::Ok, &asked);
            form.show();
            form.document().PerformFileOpen(makeFile("style.css", "a { color: red; }\n"));
            QCOMPARE(form.document().combohigh()->currentText(), QString("CSS Highlighting"));
            form.document().PerformFileOpen(makeFile("again.css", "b {}\n"));
            QVERIFY(form.close());
        }
        QCOMPARE(asked.size(), 1);
        QVERIFY2(asked.constFirst().contains("settings file"), qPrintable(asked.constFirst()));
    }

    // A damaged settings file is reported in a box when the window shows, naming the copy kept.
    void damagedSettingsFileIsReportedAtStart()
    {
        const QString path = RegistryStore::defaultFilePath();
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile::remove(path + ".corrupt");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Append));
            file.write("\nthis line is damaged\n");
        }
        TForm1 form;
        QStringList asked;
        answerAll(form, SkinMessage::Ok, &asked);
        form.show();
        QTRY_COMPARE(asked.size(), 1);
        QVERIFY2(asked.constFirst().contains(path + ".corrupt"), qPrintable(asked.constFirst()));
        // One write keeps the damaged file aside; the rest of the settings are kept.
        Settings::global().write(Values::OpenDir, "/tmp/");
        QVERIFY(QFileInfo::exists(path + ".corrupt"));
    }

    void failingCommandShowsErrorBox()
    {
        TForm1 form;
        QStringList asked;
        answerAll(form, SkinMessage::Ok, &asked);
        QAction *failing = form.registerAction("Failing", "Failing", QKeySequence(), QString(),
                                               [] { throw AppError("Cannot open file \"x\"."); });
        failing->trigger();
        QCOMPARE(asked, QStringList{"Cannot open file \"x\"."});
    }

    void missingApplicationDataIsReportedAndTheWindowStillOpens()
    {
        QTemporaryDir emptyAppDir;
        RegistryStore::instance().writeString(Keys::General, "Dir", emptyAppDir.path());
        TForm1 form;
        QVERIFY(form.creationError().contains("PHP.lng"));
        QCOMPARE(form.AppDir(), emptyAppDir.path());
        QCOMPARE(form.FileName(), Document::untitled());
        QCOMPARE(form.windowTitle(), QString("Untitled - Dorvane Veltrano"));
    }

    void siteAddressSkipsFirstFiveCharacters()
    {
        QTemporaryDir appDir;
        QFile site(appDir.filePath("site.veltrano"));
        site.open(QIODevice::WriteOnly);
        site.write("site=https://example.org/v\n");
        site.close();
        RegistryStore::instance().writeString(Keys::General, "Dir", appDir.path());
        TForm1 form;
        QCOMPARE(form.SiteAddress(), QString("https://example.org/v"));
    }

    void menusAndShortcuts_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("keys");
        QTest::addRow("New") << "FileNewCmd" << "File" << "Ctrl+N";
        QTest::addRow("Open") << "FileOpenCmd" << "File" << "Ctrl+O";
        QTest::addRow("Save") << "FileSaveCmd" << "File" << "Ctrl+S";
        QTest::addRow("Save As") << "FileSaveAsCmd" << "File" << "";
        QTest::addRow("Exit") << "FileExit" << "File" << "Ctrl+W; Alt+X";
        QTest::addRow("Print Setup") << "prntset" << "File" << "Ctrl+Alt+P";
        QTest::addRow("Print") << "FilePrintCmd" << "File" << "Ctrl+P";
        QTest::addRow("Export to HTML") << "exphtml" << "File" << "";
        QTest::addRow("Export to RTF") << "expRTF" << "File" << "";
        QTest::addRow("Undo") << "EditUndoCmd" << "Edit" << "Ctrl+Z";
        QTest::addRow("Redo") << "EditRedoCmd" << "Edit" << "Ctrl+Y";
        QTest::addRow("Select All") << "EditSelectAllCmd" << "Edit" << "Ctrl+A";
        QTest::addRow("Tool Panel") << "ShowHideToolBar1" << "View" << "Ctrl+F12";
        QTest::addRow("File Explorer") << "ShowHideFileExplorer1" << "View" << "F11";
        QTest::addRow("Help") << "VeltranoHelp" << "Help" << "F1";
        QTest::addRow("About") << "about" << "Help" << "";
        QTest::addRow("Update") << "Update_" << "Help" << "";
        QTest::addRow("Check Spell") << "CheckSpell1" << "Tools" << "";
    }

    void menusAndShortcuts()
    {
        QFETCH(QString, action);
        QFETCH(QString, menu);
        QFETCH(QString, keys);
        TForm1 form;
        createStartupWindows(&form);
        QAction *a = form.action(action);
        QVERIFY(a);
        QVERIFY(form.menu(menu)->actions().contains(a));
        QCOMPARE(QKeySequence::listToString(a->shortcuts()), keys);
    }

    // The editor's right click on a misspelt word of the text opens the spelling popup instead of
    // the editor's own menu; the dictionary loads once the window shows.
    void spellingPopupReplacesTheEditorsMenu()
    {
        ensureInstalled(RegistryStore::instance(), QStringLiteral(VELTRANO_APPDIR));
        Settings settings = Settings::global();
        settings.write(Values::SpellDic, QStringLiteral("English"));
        settings.setFlag(Values::SpellAutomatic, true);
        TForm1 form;
        createStartupWindows(&form);
        QVERIFY(!form.spellCommands().checker().isLoaded());
        QStringList shown;
        form.bsSkinMessage1().setResponder([&shown](const QString &text, SkinMessage::Kind, SkinMessage::Buttons) {
            shown << text;
            return SkinMessage::Ok;
        });
        form.show();
        QTRY_VERIFY_WITH_TIMEOUT(form.spellCommands().checker().isLoaded(), 20000);
        form.document().combohighChange(0);
        form.editor().setText(QStringLiteral("<p>Helo world</p>"));
        form.Timer1Timer();
        SpellUnderliner &underliner = form.spellCommands().underliner();
        QVERIFY(underliner.isUnderlined(4));
        QVERIFY(!underliner.isUnderlined(9));
        auto rightClick = [&](long pos) {
            const QPoint point(int(form.editor().SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, pos)),
                               int(form.editor().SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, pos)) + 4);
            QContextMenuEvent event(QContextMenuEvent::Mouse, point, form.editor().viewport()->mapToGlobal(point));
            QApplication::sendEvent(form.editor().viewport(), &event);
        };
        QMenu *spellpop = form.spellCommands().spellpop();
        QMenu *popup = form.findChild<QMenu *>(QStringLiteral("popup"));
        QVERIFY(popup);
        rightClick(4);
        QTRY_VERIFY(spellpop->isVisible());
        QVERIFY(!popup->isVisible());
        spellpop->close();
        rightClick(10);
        QTRY_VERIFY(popup->isVisible());
        QVERIFY(!spellpop->isVisible());
        popup->close();
        settings.setFlag(Values::SpellAutomatic, false);
        QCOMPARE(shown, QStringList());
    }

    void fileMenuOrder()
    {
        TForm1 form;
        QStringList names;
        for (QAction *a : form.menu("File")->actions()) {
            if (!a->isSeparator() && a->isVisible())
                names << a->objectName();
        }
        QCOMPARE(names, (QStringList{"FileNewCmd", "FileNewHTML", "FileNewPHP", "NewFromClipboard1", "FileOpenCmd", "FileSaveCmd",
                                     "FileSaveAsCmd", "prntset", "FilePrintCmd", "exphtml", "expRTF", "FileExit"}));
    }

    // The Run menu in its order; its commands enabled only while there is something to preview.
    void runMenu()
    {
        TForm1 form;
        QStringList run;
        for (QAction *a : form.menu("Run")->actions())
            run << (a->isSeparator() ? "-" : a->objectName() + " " + a->shortcut().toString());
        QCOMPARE(run, (QStringList{"CheckPreviewPHP1 F12", "CheckPHPSyntax1 ", "-", "BrowsePreview F10",
                                   "PreviewHTMLInDefaultBrowse1 ", "publishandprev F9", "-", "RefreshPreviewOnSave1 "}));
        const QStringList commands{"CheckPreviewPHP1", "CheckPHPSyntax1", "RunPHP", "BrowsePreview",
                                   "PreviewHTMLInDefaultBrowse1", "publishandprev"};
        form.editor().setModified(false);
        form.Timer1Timer();
        for (const QString &name : commands)
            QVERIFY2(!form.action(name)->isEnabled(), qPrintable(name));
        form.editor().append(" ");   // QScintilla can only clear the flag
        form.Timer1Timer();
        for (const QString &name : commands)
            QVERIFY2(form.action(name)->isEnabled(), qPrintable(name));
    }

    // The macro commands in the Tools menu, in its order.
    void macroMenuItems()
    {
        TForm1 form;
        QStringList items;
        for (QAction *a : form.menu("Tools")->actions()) {
            if (a->objectName().contains("Macro"))
                items << a->text() + " " + a->shortcut().toString();
        }
        QCOMPARE(items, (QStringList{"&Load Macro ", "&Record New Macro Ctrl+Shift+R", "&Play Macro Ctrl+Shift+P"}));
    }

    // At the macro panel's fixed height and the side area's default width, each state shows in
    // full.
    void theMacroStateTextShowsWhole()
    {
        std::unique_ptr<TRecorder> recorder = TRecorder::create(std::make_unique<FakeHooks>());
        QVERIFY(recorder);
        TForm1 form;
        MacroCommands *commands = &form.macroCommands();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.bsSkinExPanel2()->width(), 150);
        ExPanel *panel = form.macrospanel();
        QCOMPARE(panel->objectName(), QString("macrospanel"));
        QCOMPARE(panel->height(), 75);
        auto *state = panel->findChild<QLabel *>("state");
        auto *speed = panel->findChild<QComboBox *>("bsSkinComboBox1");
        auto *save = panel->findChild<QToolButton *>("macrosave");
        QVERIFY(state && speed && save);
        const QList<std::function<void()>> steps = {
            [] {}, [=] { commands->macrorecordClick(); }, [=] { commands->macropauseClick(); },
            [=] { commands->macropauseClick(); }, [=] { commands->macrostopClick(); }};
        QStringList shown;
        for (const auto &step : steps) {
            step();
            shown << state->text();
            QVERIFY2(QFontMetricsF(state->font()).horizontalAdvance(state->text()) <= state->contentsRect().width(),
                     qPrintable(state->text()));
        }
        QCOMPARE(shown, (QStringList{"Ready...", "Recording...", "Paused...", "Recording...", "Ready..."}));
        // "Playing..." shows only for a moment; the label is as wide whatever it shows.
        QVERIFY(QFontMetricsF(state->font()).horizontalAdvance(MacroCommands::Playing) <= state->contentsRect().width());
        // Nothing of the panel is cut off at its right or bottom edge.
        for (QWidget *widget : {static_cast<QWidget *>(state), static_cast<QWidget *>(speed), static_cast<QWidget *>(save)}) {
            QVERIFY2(panel->contentsRect().contains(QRect(widget->mapTo(panel, QPoint()), widget->size())),
                     qPrintable(widget->objectName()));
        }
        // Beside it the speed list still shows the speed it starts with.
        QStyleOptionComboBox option;
        option.initFrom(speed);
        const QRect field = speed->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, speed);
        QVERIFY(QFontMetricsF(speed->font()).horizontalAdvance(speed->placeholderText()) <= field.width());
    }

    void snippetMenus_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("opened");
        for (bool opened : {false, true}) {
            const char *how = opened ? "opened from the menu bar" : "looked up";
            QTest::addRow("HTML %s", how) << "HTML" << "H&TML" << opened;
            QTest::addRow("PHP %s", how) << "PHP" << "&PHP" << opened;
            QTest::addRow("MySQL %s", how) << "MySQL" << "&MySQL" << opened;
        }
    }

    // Every snippet sits in its (sub)menu of the menu bar under its caption, in catalogue order, a
    // submenu where its first entry is: looked up by a subsystem, or opened by the user as the
    // first thing after the start.
    void snippetMenus()
    {
        QFETCH(QString, menu);
        QFETCH(QString, title);
        QFETCH(bool, opened);
        QStringList expected;
        for (const SnippetEntry &entry : SnippetCatalogue::entries()) {
            QStringList path = QString::fromLatin1(entry.menuPath).split(QLatin1Char('/'));
            if (path.takeFirst() != menu)
                continue;
            QString prefix;
            for (const QString &caption : path) {
                prefix += caption + QLatin1Char('/');
                if (!expected.contains(prefix))
                    expected << prefix;
            }
            expected << prefix + QString::fromLatin1(entry.name) + QLatin1Char('=') + QString::fromLatin1(entry.caption);
        }
        TForm1 form;
        QMenu *top = nullptr;
        for (QAction *a : form.menuBar()->actions()) {
            if (a->menu() && a->text() == title)
                top = a->menu();
        }
        QVERIFY(top);
        QVERIFY(top->menuAction()->isVisible());
        if (opened) {
            form.show();
            top->popup(form.mapToGlobal(QPoint(0, 0)));
            QTRY_VERIFY(top->isVisible());
        } else {
            QCOMPARE(form.menu(menu), top);
        }
        QCOMPARE(walk(top), expected);
        top->close();
    }

    void snippetToolButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("name");
        QTest::addRow("new HTML file") << "bsSkinSpeedButton6" << 1 << "FileNewHTML";
        QTest::addRow("new PHP file") << "bsSkinSpeedButton7" << 1 << "FileNewPHP";
        QTest::addRow("print") << "bsSkinSpeedButton10" << 1 << "FilePrintCmd";
        QTest::addRow("text") << "bsSkinSpeedButton18" << 1 << "Text";
        QTest::addRow("image") << "bsSkinSpeedButton19" << 1 << "Image";
        QTest::addRow("flash") << "bsSkinSpeedButton20" << 1 << "Flash";
        QTest::addRow("hyperlink") << "bsSkinSpeedButton21" << 1 << "Hyperlink";
        QTest::addRow("bookmark") << "bsSkinSpeedButton22" << 1 << "Bookmark";
        QTest::addRow("background image") << "bsSkinSpeedButton23" << 1 << "BackgroundImage";
        QTest::addRow("frame") << "bsSkinSpeedButton24" << 1 << "Frame";
        QTest::addRow("include") << "bsSkinSpeedButton26" << 2 << "Includee";
        QTest::addRow("mail") << "bsSkinSpeedButton28" << 2 << "mail";
        QTest::addRow("require") << "bsSkinSpeedButton29" << 2 << "Require";
        QTest::addRow("echo") << "bsSkinSpeedButton30" << 2 << "echo";
        QTest::addRow("if") << "bsSkinSpeedButton31" << 2 << "If_if";
        QTest::addRow("for") << "bsSkinSpeedButton32" << 2 << "for_";
    }

    // The snippet buttons sit in the tool bar of their row.
    void snippetToolButtons()
    {
        QFETCH(QString, button);
        QFETCH(int, row);
        QFETCH(QString, name);
        TForm1 form;
        auto *b = form.findChild<QToolButton *>(button);
        QVERIFY(b);
        QVERIFY(b->defaultAction());
        QCOMPARE(b->defaultAction()->objectName(), name);
        QCOMPARE(b->parentWidget()->objectName(), QString("bsSkinToolBar%1").arg(row));
    }

    // The tool panel holds the button bar, filled from the installed snippet library at creation;
    // its "Table" item opens the table window of the HTML tools.
    void toolPanel()
    {
        TForm1 form;
        createStartupWindows(&form);
        auto *bar = form.bsSkinExPanel1()->findChild<ButtonsBar *>("bsskinButtonsbar1");
        QVERIFY(bar);
        QCOMPARE(bar->count(), 6);
        QVERIFY(bar->itemCaptions(ToolPanel::JavaScript).size() >= 2 + 8);
        QVERIFY(bar->itemCaptions(ToolPanel::JavaScript).contains("fetchjson"));
        QVERIFY(bar->itemCaptions(ToolPanel::PhpSnippets).size() >= 3 + 8);
        QVERIFY(bar->itemCaptions(ToolPanel::PhpSnippets).contains("pdo_connect"));
        auto *insjs = form.findChild<QToolButton *>("insjs");
        QVERIFY(insjs);
        QCOMPARE(insjs->parentWidget()->objectName(), QString("bsSkinToolBar2"));
        QCOMPARE(insjs->toolTip(), QString("Insert JavaScript tag when inserting JS snippets"));

        auto *table = form.findChild<QWidget *>("tableform");
        QVERIFY(table);
        QVERIFY(!table->isVisible());
        QVERIFY(bar->clickItem(ToolPanel::HtmlTools, "Table"));
        QVERIFY(table->isVisible());
        table->hide();
    }

    // The preferences: View › Preferences, tool button 25 and Tools › Auto Correct; the dialog is
    // made hidden in its place of the start-up table, and a stored value its creation cannot
    // convert is reported when the window shows instead of stopping start-up.
    void preferencesAreReachable()
    {
        ensureInstalled(RegistryStore::instance(), QStringLiteral(VELTRANO_APPDIR));
        RegistryStore::instance().writeString(Keys::General, "Font Color", "clNoSuchColour");
        TForm1 form;
        createStartupWindows(&form);
        RegistryStore::instance().writeString(Keys::General, "Font Color", "clWindowText");
        QWidget *dialog = form.findChild<QWidget *>("Prefform");
        QVERIFY(dialog);
        QVERIFY(!dialog->isVisible());
        auto *button = form.findChild<QToolButton *>("bsSkinSpeedButton25");
        QVERIFY(button);
        QCOMPARE(button->defaultAction(), form.action("showpref"));
        QCOMPARE(button->parentWidget()->objectName(), QString("bsSkinToolBar1"));
        QVERIFY(form.menu("View")->actions().contains(form.action("showpref")));
        QVERIFY(form.menu("Tools")->actions().contains(form.action("AutoCorrect1")));
        QCOMPARE(form.action("AutoCorrect1")->shortcut(), QKeySequence("Ctrl+Q"));
        QStringList shown;
        form.bsSkinMessage1().setResponder([&shown](const QString &text, SkinMessage::Kind, SkinMessage::Buttons) {
            shown << text;
            return SkinMessage::Ok;
        });
        form.show();
        QTRY_VERIFY(shown.contains("'clNoSuchColour' is not a valid color value"));
        form.action("showpref")->trigger();
        QVERIFY(dialog->isVisible());
        QVERIFY(!form.isEnabled());
        QMetaObject::invokeMethod(dialog, "reject");
        QVERIFY(!dialog->isVisible());
        QVERIFY(form.isEnabled());
    }

    // Run › Check PHP Syntax in the whole program: the error's line gets the error mark in the
    // gutter, next to a bookmark already there.
    void phpCheckMarksTheErrorLine()
    {
        TForm1 form;
        form.editor().setText("<?php\n\n$a = ;\n");
        form.editor().setCursorPosition(2, 0);
        form.action("mark1")->trigger();
        form.action("CheckPHPSyntax1")->trigger();
        QCOMPARE(form.bookmarks()->picturesOn(2), (QList<int>{0, Bookmarks::kErrorPicture}));
        QVERIFY(form.bookmarks()->picturesOn(1).isEmpty());
    }

    // Opening a document removes every bookmark; the counter goes on.
    void openingADocumentRemovesTheBookmarks()
    {
        TForm1 form;
        form.editor().setText("a\r\nb\r\nc\r\nd");
        form.editor().setCursorPosition(2, 0);
        form.action("mark1")->trigger();
        form.bookmarks()->addmark(3, 1);
        Bookmarks *marks = form.bookmarks();
        QCOMPARE(marks->picturesOn(2), QList<int>{0});
        QCOMPARE(marks->picturesOn(3), QList<int>{1});
        const int counter = marks->counter();
        form.document().PerformFileOpen(makeFile("open.php", "a\nb\nc\nd\n"));
        QVERIFY(marks->picturesOn(2).isEmpty());
        QVERIFY(marks->picturesOn(3).isEmpty());
        QCOMPARE(marks->counter(), counter);
    }
};

QTEST_MAIN(tst_TForm1)
#include "tst_TForm1.moc"
