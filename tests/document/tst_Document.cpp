#include "base/AppError.h"
#include "base/FileDialogs.h"
#include "base/SkinMessage.h"
#include "document/Document.h"
#include "document/Highlighters.h"
#include "editing/Editor.h"
#include "settings/RegistryStore.h"

#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

// The document's life: reading and writing files with their line breaks, the save prompt, Save As
// and the highlighter choice, driven through the public operations with scripted answers.
class tst_Document : public QObject
{
    Q_OBJECT

private:
    // The order of the members matters: document takes pointers to the ones above it, so they must
    // be built before it and destroyed after it. The editor is deleted by owner, which goes last.
    struct Fixture
    {
        QWidget owner;
        SkinMessage messages{&owner};
        Editor *editor = new Editor(&owner);
        Highlighters highlighters;
        Document document{editor, &highlighters, &messages, &owner};
        QStringList asked;
        // Answers are used up from the front, one for each question.
        QList<SkinMessage::Answer> answers;

        Fixture()
        {
            messages.setResponder([this](const QString &text, SkinMessage::Kind, SkinMessage::Buttons) {
                asked << text;
                // With no answer queued a question gets Cancel, so an unexpected prompt cannot
                // overwrite or discard anything, and its text remains in asked.
                return answers.isEmpty() ? SkinMessage::Cancel : answers.takeFirst();
            });
        }
        // The Save dialog answers with name and filter index.
        void saveAnswer(const QString &name, int filterIndex)
        {
            // Both values are captured by copy because the responder runs later, when the dialog
            // is opened and these parameters are gone.
            document.SaveDialog()->setResponder([name, filterIndex](FileDialog &dialog) {
                dialog.filterIndex = filterIndex;
                return name;
            });
        }
        // Inserts at the caret. After a file is opened the caret is at the start, so typing x into
        // "old\n" gives "xold\n".
        void type(const QString &text) { editor->insert(text); }
    };

    QTemporaryDir m_dir;

    QString path(const QString &name) const { return m_dir.filePath(name); }
    void writeFile(const QString &name, const QByteArray &bytes)
    {
        QFile f(path(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray readFile(const QString &name) const
    {
        QFile f(path(name));
        // The marker makes a file that cannot be read differ from an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

private slots:
    void initTestCase()
    {
        // Test mode comes first, so that standard paths lead away from the user's own folders
        // before the settings file is removed. Removing it lets the tests begin with default
        // settings.
        QStandardPaths::setTestModeEnabled(true);
        QFile::remove(RegistryStore::defaultFilePath());
        QVERIFY(m_dir.isValid());
    }

    void roundTrip_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("saved");
        QTest::addColumn<int>("style");
        QTest::addRow("CR LF") << QByteArray("a\r\nb\r\n") << QByteArray("a\r\nb\r\n") << int(LineBreakStyle::CRLF);
        QTest::addRow("LF") << QByteArray("a\nb\n") << QByteArray("a\nb\n") << int(LineBreakStyle::LF);
        QTest::addRow("CR") << QByteArray("a\rb\r") << QByteArray("a\rb\r") << int(LineBreakStyle::CR);
        // LF occurs twice and CR LF once, yet CR LF wins: the style of a mixed file does not go by
        // the count.
        QTest::addRow("mixed CR LF and LF") << QByteArray("a\r\nb\nc\n") << QByteArray("a\r\nb\r\nc\r\n")
                                            << int(LineBreakStyle::CRLF);
        // A mixture becomes CR LF even when the file holds no CR LF at all.
        QTest::addRow("mixed LF and lone CR") << QByteArray("a\nb\rc") << QByteArray("a\r\nb\r\nc\r\n")
                                              << int(LineBreakStyle::CRLF);
        QTest::addRow("no final break gains one") << QByteArray("a\nb") << QByteArray("a\nb\n") << int(LineBreakStyle::LF);
        // Without a break to go by, the style is CR LF, and the added final break uses it.
        QTest::addRow("single line without break") << QByteArray("abc") << QByteArray("abc\r\n")
                                                   << int(LineBreakStyle::CRLF);
        // An empty file is the exception to the final break: it stays empty.
        QTest::addRow("empty file") << QByteArray() << QByteArray() << int(LineBreakStyle::CRLF);
        QTest::addRow("empty lines kept") << QByteArray("\n\n\n") << QByteArray("\n\n\n") << int(LineBreakStyle::LF);
        // The length 6 has to be given, since the literal would otherwise end at the NUL.
        QTest::addRow("NUL byte kept") << QByteArray("a\0b\nc\n", 6) << QByteArray("a\0b\nc\n", 6)
                                       << int(LineBreakStyle::LF);
        QTest::addRow("8-bit bytes kept") << QByteArray("caf\xe9\n\x80\xff\n") << QByteArray("caf\xe9\n\x80\xff\n")
                                          << int(LineBreakStyle::LF);
        QTest::addRow("UTF-8 kept") << QByteArray("h\xc3\xa9llo \xe2\x82\xac\r\n")
                                    << QByteArray("h\xc3\xa9llo \xe2\x82\xac\r\n") << int(LineBreakStyle::CRLF);
    }

    void roundTrip()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, saved);
        QFETCH(int, style);
        Fixture f;
        writeFile("in.txt", input);
        f.document.PerformFileOpen(path("in.txt"));
        QCOMPARE(int(f.editor->lineBreakStyle()), style);
        QVERIFY(!f.editor->isModified());
        QVERIFY(!f.editor->isUndoAvailable());   // loading is not an undoable edit
        // The document is unmodified here, and FileSave() still writes it: "a\nb" is on disk as
        // "a\nb\n" afterwards.
        f.document.FileSave();
        QCOMPARE(readFile("in.txt"), saved);
    }

    void typedLineBreaksFollowTheFileStyle()
    {
        Fixture f;
        writeFile("lf.php", "one\n");
        f.document.PerformFileOpen(path("lf.php"));
        f.editor->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
        // The editor inserts the break of its current style, which the opened file has set to LF.
        // The text goes from "one\n" to "one\n\n", then to "one\n\ntwo", and saving adds the last
        // LF.
        f.editor->SendScintilla(QsciScintillaBase::SCI_NEWLINE);
        f.type("two");
        QVERIFY(f.editor->isModified());
        f.document.FileSave();
        QCOMPARE(readFile("lf.php"), QByteArray("one\n\ntwo\n"));
        QVERIFY(!f.editor->isModified());
    }

    void saveAsNames_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("filterIndex");
        QTest::addColumn<QString>("written");
        // The extension is added only for the first filter and only to a name that has none, as
        // the next rows show.
        QTest::addRow("first filter adds .php") << "index" << 1 << "index.php";
        QTest::addRow("first filter keeps an extension") << "page.html" << 1 << "page.html";
        QTest::addRow("HTML filter keeps the name") << "index2" << 2 << "index2";
        QTest::addRow("All Files keeps the name") << "README" << 7 << "README";
    }

    void saveAsNames()
    {
        QFETCH(QString, typed);
        QFETCH(int, filterIndex);
        QFETCH(QString, written);
        Fixture f;
        f.type("x");
        f.saveAnswer(path(typed), filterIndex);
        f.document.FileSave();   // "Untitled" saves through Save As
        QCOMPARE(f.document.FileName(), path(written));
        QVERIFY(QFile::exists(path(written)));
        // The caption shows the file name without its folder.
        QCOMPARE(f.document.caption(), written + " - Dorvane Veltrano");
        QVERIFY(!f.editor->isModified());
    }

    void overwriteQuestion_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("written");
        QTest::addRow("Yes overwrites") << int(SkinMessage::Yes) << true;
        QTest::addRow("No keeps the file") << int(SkinMessage::No) << false;
        QTest::addRow("Cancel keeps the file") << int(SkinMessage::Cancel) << false;
    }

    void overwriteQuestion()
    {
        QFETCH(int, answer);
        QFETCH(bool, written);
        Fixture f;
        writeFile("exists.php", "old\n");
        f.type("new");
        f.saveAnswer(path("exists.php"), 1);
        f.answers << SkinMessage::Answer(answer);
        f.document.FileSaveAs();
        // Exactly one question is asked, and it names the full path.
        QCOMPARE(f.asked, QStringList{"OK to overwrite " + path("exists.php")});
        // "new" was typed into an untitled document, so it is written with CR LF; the LF style of
        // the overwritten file plays no part.
        QCOMPARE(readFile("exists.php"), written ? QByteArray("new\r\n") : QByteArray("old\n"));
        // After a refusal the document keeps its old name and stays modified, as if Save As had
        // not been chosen.
        QCOMPARE(f.document.FileName(), written ? path("exists.php") : Document::untitled());
        QCOMPARE(f.editor->isModified(), !written);
    }

    void savePrompt_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("continues");
        QTest::addColumn<QByteArray>("onDisk");
        QTest::addRow("Yes saves, then continues") << int(SkinMessage::Yes) << true << QByteArray("xold\n");
        QTest::addRow("No continues without saving") << int(SkinMessage::No) << true << QByteArray("old\n");
        QTest::addRow("Cancel aborts") << int(SkinMessage::Cancel) << false << QByteArray("old\n");
    }

    void savePrompt()
    {
        QFETCH(int, answer);
        QFETCH(bool, continues);
        QFETCH(QByteArray, onDisk);
        Fixture f;
        writeFile("prompt.php", "old\n");
        f.document.PerformFileOpen(path("prompt.php"));
        f.type("x");
        f.answers << SkinMessage::Answer(answer);
        bool aborted = false;
        try {
            f.document.FileNew();
        } catch (const SilentAbort &) {
            aborted = true;
        }
        QCOMPARE(f.asked, QStringList{"Save changes to " + path("prompt.php") + "?"});
        QCOMPARE(aborted, !continues);
        QCOMPARE(readFile("prompt.php"), onDisk);
        if (continues) {
            QCOMPARE(f.document.FileName(), Document::untitled());
            QCOMPARE(f.editor->text(), QString());
            QVERIFY(!f.editor->isModified());
        } else {
            QCOMPARE(f.document.FileName(), path("prompt.php"));
            QVERIFY(f.editor->isModified());
        }
    }

    void noPromptWhenUnmodified()
    {
        Fixture f;
        f.document.FileNew();
        QVERIFY(f.asked.isEmpty());
        QCOMPARE(f.editor->text(), QString());
        int line = 0, column = 0;
        f.editor->caretLineColumn(&line, &column);
        QCOMPARE(line, 1);
        QCOMPARE(column, 1);
    }

    void failedSaveKeepsEverything()
    {
        // A full disk, simulated with a file size limit (it binds root too): the save fails part
        // way, the user's file keeps its old bytes and the document stays modified.
        Fixture f;
        writeFile("keep.php", "precious\n");
        f.document.PerformFileOpen(path("keep.php"));
        // 65536 characters are far more than the 4096 bytes allowed below, so the write is sure to
        // hit the limit.
        f.type(QString(64 * 1024, QLatin1Char('x')));
        // By default this signal ends the process. When it is ignored, the write returns an error
        // instead, which the save can report.
        signal(SIGXFSZ, SIG_IGN);
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit limit = old;
        // Only the soft limit is lowered. The hard limit stays, so the old value can be restored
        // without special rights.
        limit.rlim_cur = 4096;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limit), 0);
        bool failed = false;
        try {
            f.document.FileSave();
        } catch (const AppError &) {
            failed = true;
        }
        // The limit holds for the whole process, so it is lifted before the checks: a failing
        // QVERIFY returns at once and would leave it in force for later tests.
        setrlimit(RLIMIT_FSIZE, &old);
        QVERIFY(failed);
        QVERIFY(f.editor->isModified());
        QCOMPARE(f.document.FileName(), path("keep.php"));
        QCOMPARE(readFile("keep.php"), QByteArray("precious\n"));
        // Hidden files are listed too, so a temporary file left behind with "keep" in its name
        // would show up here.
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).filter("keep"), QStringList{"keep.php"});
    }

    void failedWriteLeavesTargetAndStateAlone()
    {
        // A target that cannot be created (its folder does not exist), reached through Save As.
        Fixture f;
        f.type("text");
        f.saveAnswer(path("no/such/folder/a.php"), 1);
        QVERIFY_THROWS_EXCEPTION(AppError, f.document.FileSave());
        // The new name is taken over only after a successful write, so the document is still
        // untitled.
        QCOMPARE(f.document.FileName(), Document::untitled());
        QVERIFY(f.editor->isModified());
    }

    void failedOpenLeavesDocument()
    {
        Fixture f;
        writeFile("a.php", "kept\n");
        f.document.PerformFileOpen(path("a.php"));
        f.type("x");
        QVERIFY_THROWS_EXCEPTION(AppError, f.document.PerformFileOpen(path("missing.php")));
        // A folder exists but is not a file, and has to fail in the same way as a missing name.
        QVERIFY_THROWS_EXCEPTION(AppError, f.document.PerformFileOpen(m_dir.path()));
        QCOMPARE(f.document.FileName(), path("a.php"));
        QCOMPARE(f.editor->text(), QString("xkept\n"));
        QVERIFY(f.editor->isModified());
    }

    void savePreservesPermissions()
    {
        Fixture f;
        writeFile("script.php", "x\n");
        QFile::setPermissions(path("script.php"), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ExeOwner | QFileDevice::ReadGroup);
        f.document.PerformFileOpen(path("script.php"));
        f.type("y");
        f.document.FileSave();
        // The mask leaves out the 0x0700 bits, which Qt reports for the current user in addition
        // to the owner. What remains to compare is 0x7040: read, write and execute for the owner,
        // read for the group.
        QCOMPARE(QFile::permissions(path("script.php")) & 0x7077,
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup);
    }

    void highlighterFollowsExtension()
    {
        Fixture f;
        // The capitals show that the extension is matched without regard to case.
        writeFile("style.CSS", "a{}\n");
        writeFile("page.php", "<?php ?>\n");
        writeFile("notes.txt", "n\n");
        f.document.PerformFileOpen(path("style.CSS"));
        // The list index and the lexer index are the same number, so both must move together.
        QCOMPARE(f.document.combohigh()->currentIndex(), 5);
        QCOMPARE(f.editor->lexer(), f.highlighters.lexer(5));
        f.document.PerformFileOpen(path("page.php"));
        QCOMPARE(f.document.combohigh()->currentIndex(), 0);
        QCOMPARE(f.editor->lexer(), f.highlighters.lexer(0));
        // A choice by hand applies to the open document only. Opening notes.txt below goes back to
        // 0, so that result cannot be a leftover of the 3 set here.
        f.document.combohighChange(3);
        QCOMPARE(f.editor->lexer(), f.highlighters.lexer(3));
        f.document.PerformFileOpen(path("notes.txt"));
        QCOMPARE(f.editor->lexer(), f.highlighters.lexer(0));
    }

    void newFromClipboard()
    {
        Fixture f;
        QGuiApplication::clipboard()->setText("pasted");
        f.document.NewFromClipboard1Click();
        QCOMPARE(f.editor->text(), QString("pasted"));
        QVERIFY(f.editor->isModified());
        QCOMPARE(f.document.FileName(), Document::untitled());
    }
};

QTEST_MAIN(tst_Document)
#include "tst_Document.moc"
