/*
 * Opens a small Latin-1 file in a real editor, changes it the way a user could, saves it and
 * compares the bytes on disk with what was shown or expected. Each test builds its own Fixture,
 * calls open() to write and load the file, then edits by key events, clipboard, drop or editor
 * calls. Questions raised by the document go to a scripted responder, so answers are queued before
 * the save that needs them, and the list of recorded questions shows whether a save asked at all.
 */
#include "base/AppError.h"
#include "base/FileDialogs.h"
#include "base/SkinMessage.h"
#include "document/Document.h"
#include "document/Highlighters.h"
#include "editing/Editor.h"
#include "settings/RegistryStore.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// Files that are not UTF-8: whatever the user brings into them is kept, a file edited within its
// own 8-bit code page is written back byte for byte, and a text that no longer fits is saved as
// UTF-8 only when the user says so.
class tst_EightBitDocuments : public QObject
{
    Q_OBJECT

    struct Fixture
    {
        // Order matters: members are destroyed in reverse, so the document goes before the editor
        // it points to, which the owner deletes as its child at the very end.
        QWidget owner;
        SkinMessage messages{&owner};
        Editor *editor = new Editor(&owner);
        Highlighters highlighters;
        Document document{editor, &highlighters, &messages, &owner};
        QStringList asked;
        QList<SkinMessage::Answer> answers;

        Fixture()
        {
            // Answers are used first in, first out. With none queued the reply is Cancel, and the
            // question is still recorded, so an unexpected one shows up in the check of asked.
            messages.setResponder([this](const QString &text, SkinMessage::Kind, SkinMessage::Buttons) {
                asked << text;
                return answers.isEmpty() ? SkinMessage::Cancel : answers.takeFirst();
            });
        }
    };

    enum Way { Typed, InputMethod, Pasted, Dropped, Template, PlainText };

    // "café" and "ÿ" in Latin-1, LF breaks.
    static inline const QByteArray kFile = QByteArrayLiteral("caf\xe9\nline two \xff\n");
    // Compared word for word with the recorded message, so a change of wording in the program has
    // to be made here too.
    static inline const QString kQuestion =
        QStringLiteral("The text holds characters that the file's character set cannot hold. Save the file as UTF-8?");

    QTemporaryDir m_dir;

    QString path(const QString &name) const { return m_dir.filePath(name); }
    QByteArray readFile(const QString &name) const
    {
        QFile f(path(name));
        // The marker tells a file that is not there from an empty one, and it matches none of the
        // contents the tests expect.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Opens the Latin-1 file with the caret after "café".
    void open(Fixture &f, const QString &name)
    {
        QFile file(path(name));
        // WriteOnly truncates, so every data row starts from the same bytes although the rows of a
        // test share one file name.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kFile);
        file.close();
        f.document.PerformFileOpen(path(name));
        // The bytes cannot be UTF-8: E9 would have to be followed by continuation bytes but a line
        // feed comes next, and FF never occurs in UTF-8.
        QCOMPARE(f.editor->fileEncoding(), DocumentText::FileEncoding::EightBit);
        // Four counts characters, not UTF-8 bytes: typing "s" here gives "cafés" ahead of the
        // first line break.
        f.editor->setSelStart(4);
    }
    // Keys as a keyboard layout that has these characters sends them.
    static void type(QWidget *widget, const QString &text)
    {
        // QTest::keyClicks() reduces each character to Latin-1 and so could not send ş. Here the
        // character travels as the event's text, with its upper-case code as the key: ü (U+00FC)
        // goes out as key 0xDC. One QChar is one key, so characters outside the basic plane do not
        // work.
        for (const QChar c : text) {
            const auto key = Qt::Key(c.toUpper().unicode());
            QTest::sendKeyEvent(QTest::Press, widget, key, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, widget, key, QString(c), Qt::NoModifier);
        }
    }
    // Plays the whole sequence of a drag, enter, move and drop, on the viewport. The text goes to
    // the point near the top left corner rather than to the caret, so a caller should not expect
    // it after "café".
    static void drop(Editor *editor, const QString &text)
    {
        QMimeData data;
        data.setText(text);
        const QPoint at(2, 2);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(editor->viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(editor->viewport(), &move);
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(editor->viewport(), &dropped);
    }

private slots:
    void initTestCase()
    {
        // Test mode redirects the standard locations away from the user's own, so it has to be on
        // before the path of the settings file is asked for.
        QStandardPaths::setTestModeEnabled(true);
        QFile::remove(RegistryStore::defaultFilePath());
        QVERIFY(m_dir.isValid());
    }

    void charactersBeyondTheCodePageAreKept_data()
    {
        QTest::addColumn<int>("way");
        QTest::addRow("typed") << int(Typed);
        QTest::addRow("committed by an input method") << int(InputMethod);
        QTest::addRow("pasted") << int(Pasted);
        QTest::addRow("dropped") << int(Dropped);
        QTest::addRow("inserted as a snippet template") << int(Template);
        QTest::addRow("inserted as plain text") << int(PlainText);
    }

    void charactersBeyondTheCodePageAreKept()
    {
        QFETCH(int, way);
        Fixture f;
        open(f, "kept.txt");
        // Latin-1 has neither character. The euro sign alone would be a weaker test, since
        // Windows-1252 holds it at 0x80.
        const QString text = QStringLiteral(" \u20ac \u015f");
        switch (Way(way)) {
        case Typed:
            type(f.editor, text);
            break;
        case InputMethod: {
            QInputMethodEvent event;
            event.setCommitString(text);
            QApplication::sendEvent(f.editor, &event);
            break;
        }
        case Pasted:
            QApplication::clipboard()->setText(text);
            QTest::keyClick(f.editor, Qt::Key_V, Qt::ControlModifier);
            break;
        case Dropped:
            drop(f.editor, text);
            break;
        case Template:
            f.editor->InsertTemplate(text);
            break;
        case PlainText:
            f.editor->InsertPlainText(text);
            break;
        }
        // Taken before the save, because the place of the new text depends on the way it came in;
        // the file is then compared with exactly this, line breaks included and without a byte
        // order mark.
        const QString shown = f.editor->text();
        QVERIFY2(shown.contains(text), qPrintable(shown));
        QVERIFY(shown.contains(QStringLiteral("caf\u00e9")));
        QVERIFY(f.editor->isModified());

        // Saved as UTF-8 when the user agrees: every character, the Latin-1 ones included, in UTF-8.
        f.answers << SkinMessage::Yes;
        f.document.FileSave();
        QCOMPARE(f.asked, QStringList{kQuestion});
        QCOMPARE(readFile("kept.txt"), shown.toUtf8());
        QVERIFY(!f.editor->isModified());
        // The file is UTF-8 now: the next save asks nothing.
        QTest::keyClicks(f.editor, "!");
        f.document.FileSave();
        // Still the one question from the first save; a second would have been added to the list.
        QCOMPARE(f.asked.size(), 1);
        QCOMPARE(readFile("kept.txt"), f.editor->text().toUtf8());
    }

    void declinedUtf8WritesNothing_data()
    {
        QTest::addColumn<bool>("saveAs");
        QTest::addRow("Save") << false;
        QTest::addRow("Save As") << true;
    }

    void declinedUtf8WritesNothing()
    {
        QFETCH(bool, saveAs);
        Fixture f;
        open(f, "declined.txt");
        // Makes sure that a file found later under this name could only come from this run.
        QFile::remove(path("other.txt"));
        type(f.editor, QStringLiteral("\u015f"));
        f.answers << SkinMessage::No;
        if (saveAs) {
            f.document.SaveDialog()->setResponder([this](FileDialog &) { return path("other.txt"); });
            // Declining leaves by SilentAbort in both rows, so the checks below hold for Save and
            // Save As alike.
            QVERIFY_THROWS_EXCEPTION(SilentAbort, f.document.FileSaveAs());
        } else {
            QVERIFY_THROWS_EXCEPTION(SilentAbort, f.document.FileSave());
        }
        QCOMPARE(f.asked, QStringList{kQuestion});
        QCOMPARE(readFile("declined.txt"), kFile);
        QVERIFY(!QFile::exists(path("other.txt")));
        // A declined Save As must not move the document to the new name either; the save further
        // down goes to the old file.
        QCOMPARE(f.document.FileName(), path("declined.txt"));
        QVERIFY(f.editor->isModified());
        QCOMPARE(f.editor->text(), QString("caf\u00e9\u015f\nline two \u00ff\n"));
        // Asked again at the next save, and still in the file's own bytes when the letter goes.
        QTest::keyClick(f.editor, Qt::Key_Z, Qt::ControlModifier);
        f.document.FileSave();
        QCOMPARE(f.asked.size(), 1);
        QCOMPARE(readFile("declined.txt"), kFile);
    }

    void editsWithinTheCodePageRoundTrip_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("undo");
        QTest::addColumn<QByteArray>("saved");
        QTest::addRow("Latin-1 letters typed") << QString("s \u00fc\u00df") << false
                                               << QByteArray("caf\xe9s \xfc\xdf\nline two \xff\n");
        // One undo takes back one typed letter, so a row that sets undo should type a single
        // character.
        QTest::addRow("a letter beyond the page typed and taken back") << QString("\u015f") << true << kFile;
    }

    void editsWithinTheCodePageRoundTrip()
    {
        QFETCH(QString, typed);
        QFETCH(bool, undo);
        QFETCH(QByteArray, saved);
        Fixture f;
        open(f, "latin1.txt");
        type(f.editor, typed);
        if (undo)
            QTest::keyClick(f.editor, Qt::Key_Z, Qt::ControlModifier);
        f.document.FileSave();
        // What counts is the text at the moment of saving: ş was in it for a while, but after the
        // undo everything fits again and no question comes.
        QCOMPARE(f.asked, QStringList());
        QCOMPARE(readFile("latin1.txt"), saved);
        QCOMPARE(f.editor->fileEncoding(), DocumentText::FileEncoding::EightBit);
        // Save As to another name keeps the code page too.
        f.document.SaveDialog()->setResponder([this](FileDialog &) { return path("copy.txt"); });
        // Removes the copy left by the previous row, so the bytes read below are from this Save
        // As.
        QFile::remove(path("copy.txt"));
        f.document.FileSaveAs();
        QCOMPARE(f.asked, QStringList());
        QCOMPARE(readFile("copy.txt"), saved);
    }

    void undoReachesBackOverTheSave()
    {
        // The text was never converted after loading, so the whole history stays: the letter typed
        // before a UTF-8 save can still be taken back.
        Fixture f;
        open(f, "undo.txt");
        type(f.editor, QStringLiteral("\u015f"));
        f.answers << SkinMessage::Yes;
        f.document.FileSave();
        QTest::keyClick(f.editor, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f.editor->text(), QString("caf\u00e9\nline two \u00ff\n"));
        // The undo steps back past the saved state, so the text differs from the file again.
        QVERIFY(f.editor->isModified());
        f.document.FileSave();
        // Undo brings back the text, not the code page: everything would fit Latin-1 again, yet é
        // is written as C3 A9 and ÿ as C3 BF, because the file became UTF-8 at the first save.
        QCOMPARE(readFile("undo.txt"), QByteArray("caf\xc3\xa9\nline two \xc3\xbf\n"));
    }
};

// Supplies the QApplication that the widgets, the clipboard and the sent events need.
QTEST_MAIN(tst_EightBitDocuments)
#include "tst_EightBitDocuments.moc"
