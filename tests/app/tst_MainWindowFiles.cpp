/*
 * Runs a TForm1 through opening, saving, dropping and closing files, and checks both what the
 * window shows and what lands on disk. Each test builds its own window, puts responders in place
 * of message boxes and file dialogs where it needs answers, and then triggers commands or sends
 * events. Results are read back from the document name, the editor text, the modified flag, the
 * settings and the saved files. A slot ending in _data supplies the rows for the test of the same
 * name. The clipboard and the global settings are not part of a window, so a test that depends on
 * them sets them first.
 */
#include "TForm1Fixture.h"

// The files the main window is handed (command line, drops, the blank document) and its close, with
// the save questions on the way.
class tst_MainWindowFiles : public TForm1Fixture
{
    Q_OBJECT

private slots:
    void commandLineFile_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addRow("existing file is opened") << true;
        QTest::addRow("missing file leaves Untitled") << false;
    }

    // Passes two names as the command line; the first one counts and "ignored.php" must leave no
    // trace in the window, whether or not the first file exists.
    void commandLineFile()
    {
        QFETCH(bool, exists);
        const QString name = exists ? makeFile("cmd.php", "<?php echo 1; ?>\n") : m_dir.filePath("nothere.php");
        // Emptied first, so that a folder read back below can only have been written by this run.
        // For the missing file the value has to stay empty.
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
            // Removes the five characters of "open+", so "open+FileNewCmd" becomes "FileNewCmd",
            // the name of the action triggered below.
            start = start.mid(5);
        }
        QGuiApplication::clipboard()->setText(QString::fromLatin1(page));
        if (!start.isEmpty())
            form.action(start)->trigger();
        // NewFromClipboard1 brings the page in by itself. The other starts must first give an
        // empty, unmodified editor with the caret at 0, and the page is then pasted in, so that
        // all four rows end with the same text.
        if (start != "NewFromClipboard1") {
            QCOMPARE(form.editor().text(), QString());
            QCOMPARE(form.editor().SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS), 0L);
            QVERIFY(!form.editor().isModified());
            form.action("EditPasteCmd")->trigger();
        }
        const QString target = m_dir.filePath("new.php");
        // A file left by an earlier row would otherwise be there already, and the save could raise
        // an overwrite question, which the responder answers with No.
        QFile::remove(target);
        form.document().SaveDialog()->setResponder([&](FileDialog &) { return target; });
        form.action("FileSaveAsCmd")->trigger();
        QFile saved(target);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // Opened without text translation, so the bytes are compared as they are on disk. Nothing
        // may precede "<?php"; the one addition allowed is the line end after "?>".
        QCOMPARE(saved.readAll(), page + "\r\n");
    }

    // Closes the same unsaved document twice: Cancel must keep the window and its text, and No
    // must let it go.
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
        // Written after the file is opened, so the document's folder can only come back through
        // the close query.
        Settings::global().write(Values::OpenDir, "/elsewhere/");
        QVERIFY(form.FormCloseQuery());
        QCOMPARE(Settings::global().read(Values::OpenDir), m_dir.path() + "/");
    }

    void dropOpensOnlyTheFirstFile()
    {
        TForm1 form;
        const QString a = makeFile("a.css", "a{}\n");
        const QString b = makeFile("b.php", "b\n");
        // Three files in one drop: a.css becomes the document, and the other two are not opened in
        // its place.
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
        // A scroll area gets its mouse and drop events through its viewport, so the drop on the
        // editor is sent there and not to the editor widget itself.
        QWidget *target = onEditor ? form.editor().viewport() : static_cast<QWidget *>(&form);
        // Plays a whole drop: the enter event has to be accepted before the drop event follows.
        // Both are delivered by sendEvent before it returns, so event objects on the stack are
        // enough.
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
        // An unmodified editor shows that the file was opened as a document and not inserted as
        // text.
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
        // Three commands with two ways of calling off the save give six rows.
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
        // Says Yes to the save prompt and No to whatever else is asked, which is how the overwrite
        // question gets declined.
        form.bsSkinMessage1().setResponder([&](const QString &text, SkinMessage::Kind, SkinMessage::Buttons) {
            asked << text;
            return text.startsWith("Save changes") ? SkinMessage::Yes : SkinMessage::No;
        });
        // An empty name stands for a cancelled dialog; the name of an existing file leads on to
        // the overwrite question.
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
        // For FileOpenCmd the command must stop before its own dialog comes up.
        QVERIFY(!opened);
        QCOMPARE(form.FileName(), Document::untitled());
        QVERIFY(form.editor().text().startsWith("my edits"));
        QVERIFY(form.editor().isModified());
        // Declining the overwrite takes two questions, the save prompt and then the overwrite.
        // Cancelling the dialog leaves it at the save prompt alone.
        QCOMPARE(asked.size(), overwrite ? 2 : 1);
        QFile file(existing);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("keep\n"));
        // The list that the earlier responder appends to is destroyed before form, so a responder
        // that captures nothing takes its place for the rest of the window's life.
        form.bsSkinMessage1().setResponder([](const QString &, SkinMessage::Kind, SkinMessage::Buttons) { return SkinMessage::No; });
    }
};

// Supplies main() with a QApplication, so this file builds into a test program of its own. The
// .moc include below is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(tst_MainWindowFiles)
#include "tst_MainWindowFiles.moc"
#include "moc_TForm1Fixture.cpp"
