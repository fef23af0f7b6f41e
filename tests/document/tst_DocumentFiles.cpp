#include "base/AppError.h"
#include "base/FileDialogs.h"
#include "base/SkinMessage.h"
#include "document/Document.h"
#include "document/Highlighters.h"
#include "editing/Editor.h"
#include "search/EditorSearch.h"
#include "settings/RegistryStore.h"

#include <QStandardPaths>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// Files that are not plain 8-bit or UTF-8 text, and names that are not files at all, as the user
// opens, edits and saves them.
class tst_DocumentFiles : public QObject
{
    Q_OBJECT

    struct Fixture
    {
        QWidget owner;
        SkinMessage messages{&owner};
        Editor *editor = new Editor(&owner);
        Highlighters highlighters;
        Document document{editor, &highlighters, &messages, &owner};
        QStringList told;

        Fixture()
        {
            messages.setResponder([this](const QString &text, SkinMessage::Kind, SkinMessage::Buttons) {
                told << text;
                return SkinMessage::Ok;
            });
        }
        // File › Open with the dialog answering name.
        void open(const QString &name)
        {
            document.OpenDialog()->setResponder([name](FileDialog &) { return name; });
            document.FileOpen();
        }
    };

    QTemporaryDir m_dir;

    QString path(const QString &name) const { return m_dir.filePath(name); }
    void writeFile(const QString &name, const QByteArray &bytes)
    {
        QFile f(path(name));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QByteArray readFile(const QString &name) const
    {
        QFile f(QDir::isAbsolutePath(name) ? name : path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static QByteArray wide(const QString &text, QStringConverter::Encoding encoding)
    {
        QStringEncoder encoder(encoding, QStringEncoder::Flag::WriteBom);
        return encoder.encode(text);
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QFile::remove(RegistryStore::defaultFilePath());
        QVERIFY(m_dir.isValid());
    }

    // A file with a UTF-16 or UTF-32 mark is that text: a word added at the end is saved in the
    // same form, with the mark, and the rules for text apply (its LF breaks stay, a final break is
    // added where none was).
    void wideTextRoundTrips_data()
    {
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("saved");
        const QString text = QString::fromUtf8("<p>caf\u00e9 \u20ac \U0001F600</p>\r\n<p>two</p>\r\n");
        for (auto [name, e] : {std::pair{"UTF-16LE", QStringConverter::Utf16LE}, {"UTF-16BE", QStringConverter::Utf16BE},
                               {"UTF-32LE", QStringConverter::Utf32LE}, {"UTF-32BE", QStringConverter::Utf32BE}}) {
            QTest::addRow("%s CR LF", name) << int(e) << text << text + "word\r\n";
            QTest::addRow("%s LF, no final break", name) << int(e) << QString("a\nb") << QString("a\nbword\n");
        }
    }

    void wideTextRoundTrips()
    {
        QFETCH(int, encoding);
        QFETCH(QString, text);
        QFETCH(QString, saved);
        const auto e = QStringConverter::Encoding(encoding);
        writeFile("wide.htm", wide(text, e));
        Fixture f;
        f.open(path("wide.htm"));
        QVERIFY(f.told.isEmpty());
        QCOMPARE(f.editor->text().remove('\r'), QString(text).remove('\r'));
        f.editor->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
        f.editor->insert("word");
        QVERIFY(f.document.FileSave());
        QCOMPARE(readFile("wide.htm"), wide(saved, e));
    }

    // A file with NUL bytes that is not UTF-16/32 looks binary: the user is told, and saving
    // changes only what was edited (mixed breaks, a lone CR, no final break, bytes above 127 stay).
    void binaryKeepsItsBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addRow("mixed breaks, no final break") << QByteArray("\x7f" "ELF\x02\x01\x00\x00\r\n\n\rabc\x00\n\xff\xfe", 18);
        QTest::addRow("valid UTF-8 with NUL") << QByteArray("one\x00two\r\nthree\nfour", 19);
        QTest::addRow("mark of UTF-16 with a cut unit") << QByteArray("\xff\xfe" "a\x00\n\x00" "b", 7);
    }

    void binaryKeepsItsBytes()
    {
        QFETCH(QByteArray, bytes);
        writeFile("data.bin", bytes);
        Fixture f;
        f.open(path("data.bin"));
        QCOMPARE(f.told.size(), 1);
        QVERIFY2(f.told.first().contains("binary"), qPrintable(f.told.first()));
        // Unchanged: the same bytes.
        f.editor->setModified(true);
        QVERIFY(f.document.FileSave());
        QCOMPARE(readFile("data.bin"), bytes);
        // An edit at the start changes only that.
        f.editor->SendScintilla(QsciScintillaBase::SCI_DOCUMENTSTART);
        f.editor->insert("X");
        QVERIFY(f.document.FileSave());
        QCOMPARE(readFile("data.bin"), "X" + bytes);
    }

    // A minified script of one long line (no line break at all), in the editor's fonts and in a
    // proportional one on every style: it opens whole, not wrapped, not read-only; Ctrl+End puts the
    // caret at its end and in view, Shift+Home selects the whole line, a search finds a word far
    // along it and shows it; the positions along the line after typing at its end are the ones a
    // layout from nothing gives; Save writes the line's bytes with the typed text (and the break a
    // saved file ends with).
    void aMinifiedLineStaysRight_data()
    {
        QTest::addColumn<QByteArray>("family");
        QTest::addRow("editor's fonts") << QByteArray();
        QTest::addRow("fixed pitch") << QByteArray("DejaVu Sans Mono");
        QTest::addRow("proportional") << QByteArray("DejaVu Sans");
    }

    void aMinifiedLineStaysRight()
    {
        QFETCH(QByteArray, family);
        using B = QsciScintillaBase;
        QByteArray text = "/*! banner */!function(e,t){\"use strict\";";
        for (int i = 0; text.size() < 400000; ++i) {
            text += "var a" + QByteArray::number(i) + "=t.querySelectorAll(\"div.x" + QByteArray::number(i % 97)
                    + "\")||[];if(a" + QByteArray::number(i) + ".length>" + QByteArray::number(i % 13)
                    + ")e.push({k:'v',n:" + QByteArray::number(i) + "});";
            if (i % 1000 == 999)   // a run of one style far longer than a screen
                text += "t.s=\"" + QByteArray(3000, 'q') + "\";";
        }
        const qsizetype needle = text.size() - 20000;
        text.insert(needle, "var needle33=1;");
        text += "}(window);";
        writeFile("bundle.min.js", text);
        Fixture f;
        f.owner.resize(800, 300);
        f.editor->setGeometry(0, 0, 800, 300);
        f.open(path("bundle.min.js"));
        QVERIFY(f.told.isEmpty());
        Editor *ed = f.editor;
        if (!family.isEmpty()) {
            for (int style = 0; style <= B::STYLE_MAX; ++style)
                ed->SendScintilla(B::SCI_STYLESETFONT, static_cast<unsigned long>(style), family.constData());
        }
        f.owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.owner));
        QCOMPARE(ed->length(), text.size());
        QCOMPARE(ed->SendScintilla(B::SCI_GETLINECOUNT), 1L);
        QCOMPARE(ed->SendScintilla(B::SCI_GETWRAPMODE), long(B::SC_WRAP_NONE));
        QVERIFY(!ed->isReadOnly());
        ed->viewport()->grab();

        const auto x = [&](qint64 pos) {
            return ed->SendScintilla(B::SCI_POINTXFROMPOSITION, 0UL, static_cast<long>(pos));
        };
        const auto inView = [&](qint64 pos) {
            return x(pos) >= 0 && x(pos) < ed->viewport()->width();
        };
        QTest::keyClick(ed, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(ed->SendScintilla(B::SCI_GETCURRENTPOS), long(text.size()));
        QVERIFY(inView(text.size()));
        ed->viewport()->grab();

        const QByteArray typed = "e.done=needle33+1;";
        QTest::keyClicks(ed, QString::fromLatin1(typed));
        ed->viewport()->grab();
        // Taken back and typed again: the line shrinks and grows where it was laid out.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(ed, Qt::Key_Backspace);
        ed->viewport()->grab();
        QTest::keyClicks(ed, QString::fromLatin1(typed.right(3)));
        ed->viewport()->grab();
        const qint64 end = text.size() + typed.size();
        QCOMPARE(ed->SendScintilla(B::SCI_GETCURRENTPOS), long(end));
        QVERIFY(inView(end));
        // Positions taken now, after the layout followed the typing, against a layout from nothing
        // (a style change lays every line out again), here and far back along the line.
        QList<qint64> at;
        for (qint64 pos = end - typed.size() - 5; pos <= end; ++pos)
            at << pos;
        QList<long> before;
        for (qint64 pos : at)
            before << x(pos) - x(at.first());
        const long far = x(end) - x(needle);
        const long bold = ed->SendScintilla(B::SCI_STYLEGETBOLD, 0UL);
        ed->SendScintilla(B::SCI_STYLESETBOLD, 0UL, long(!bold));
        ed->SendScintilla(B::SCI_STYLESETBOLD, 0UL, bold);
        ed->viewport()->grab();
        QList<long> after;
        for (qint64 pos : at)
            after << x(pos) - x(at.first());
        QCOMPARE(after, before);
        QCOMPARE(x(end) - x(needle), far);
        for (int i = 1; i < at.size(); ++i)
            QVERIFY2(after[i] > after[i - 1], qPrintable(QStringLiteral("no width at %1").arg(at[i])));

        QTest::keyClick(ed, Qt::Key_Home, Qt::ShiftModifier);
        QCOMPARE(ed->SendScintilla(B::SCI_GETSELECTIONSTART), 0L);
        QCOMPARE(ed->SendScintilla(B::SCI_GETSELECTIONEND), long(end));
        ed->viewport()->grab();

        QTest::keyClick(ed, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(ed->SendScintilla(B::SCI_GETCURRENTPOS), 0L);
        EditorSearch search(ed);
        QCOMPARE(search.SearchReplace(QStringLiteral("needle33"), QString(), {}), 1);
        QCOMPARE(ed->SendScintilla(B::SCI_GETSELECTIONSTART), long(needle + 4));
        QCOMPARE(ed->SendScintilla(B::SCI_GETSELECTIONEND), long(needle + 12));
        QVERIFY(inView(needle + 12));
        ed->viewport()->grab();

        QVERIFY(f.document.FileSave());
        QCOMPARE(readFile("bundle.min.js"), text + typed + "\r\n");
    }

    // The colours of a minified line wherever the user shows it: at its start after opening, at its
    // end after Ctrl+End, far along it where a search shows a word, and all along it again after an
    // edit at its start that changes how the rest reads (a comment opened there): each the colours
    // a lexing of the whole line gives. In the editor's fonts and in a proportional one.
    void aMinifiedLineIsColouredWhereShown_data()
    {
        QTest::addColumn<QByteArray>("family");
        QTest::addRow("editor's fonts") << QByteArray();
        QTest::addRow("proportional") << QByteArray("DejaVu Sans");
    }

    void aMinifiedLineIsColouredWhereShown()
    {
        QFETCH(QByteArray, family);
        using B = QsciScintillaBase;
        QByteArray text = "!function(e){";
        for (int i = 0; text.size() < 300000; ++i) {
            text += "var s" + QByteArray::number(i) + "='a\\'b';if(e>" + QByteArray::number(i % 7)
                    + ")return/x+/g.test(\"q\")?0x1f:null;";
            if (i % 500 == 499)
                text += "e.t=\"" + QByteArray(2500, 'q') + "\";";
        }
        const qsizetype needle = text.size() / 2;
        text.insert(needle, "var needle33=1;");
        text += "}(window);";
        writeFile("colours.min.js", text);
        Fixture f;
        f.owner.resize(800, 300);
        f.editor->setGeometry(0, 0, 800, 300);
        f.open(path("colours.min.js"));
        QVERIFY(f.told.isEmpty());
        Editor *ed = f.editor;
        if (!family.isEmpty()) {
            for (int style = 0; style <= B::STYLE_MAX; ++style)
                ed->SendScintilla(B::SCI_STYLESETFONT, static_cast<unsigned long>(style), family.constData());
        }
        f.owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.owner));

        const auto styles = [&](qint64 from, qint64 to) {
            QByteArray out;
            for (qint64 pos = from; pos < to; ++pos)
                out += char(ed->SendScintilla(B::SCI_GETSTYLEAT, static_cast<unsigned long>(pos)));
            return out;
        };
        const auto shownFrom = [&] {
            long left = 0;
            for (long m = 0; m < ed->SendScintilla(B::SCI_GETMARGINS); ++m)
                left += ed->SendScintilla(B::SCI_GETMARGINWIDTHN, static_cast<unsigned long>(m));
            return qint64(ed->SendScintilla(B::SCI_POSITIONFROMPOINT, static_cast<unsigned long>(left + 1), 5L));
        };
        const auto shownTo = [&] {
            return qint64(ed->SendScintilla(B::SCI_POSITIONFROMPOINT, static_cast<unsigned long>(ed->viewport()->width() - 1), 5L));
        };
        struct Seen { qint64 from, to; QByteArray styles; };
        QList<Seen> seen;
        const auto look = [&] {
            ed->viewport()->grab();
            // From a little before the left edge (the view may hold a line's end at its left).
            const qint64 from = std::max<qint64>(shownFrom() - 100, 0), to = shownTo();
            QVERIFY2(to - from >= 100, qPrintable(QStringLiteral("%1..%2").arg(from).arg(to)));
            seen.append({from, to, styles(from, to)});
        };
        look();
        QTest::keyClick(ed, Qt::Key_End, Qt::ControlModifier);
        look();
        QTest::keyClick(ed, Qt::Key_Home, Qt::ControlModifier);
        EditorSearch search(ed);
        QCOMPARE(search.SearchReplace(QStringLiteral("needle33"), QString(), {}), 1);
        look();
        QTest::keyClick(ed, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClicks(ed, QStringLiteral("/*"));
        look();
        QTest::keyClick(ed, Qt::Key_End, Qt::ControlModifier);
        look();
        // Every style but the comment's ends after the edit; and the line's end was code before.
        QCOMPARE(seen[4].styles, QByteArray(seen[4].styles.size(), seen[3].styles.back()));
        QVERIFY(seen[1].styles != seen[4].styles);

        const QByteArray afterEdit = styles(0, ed->length());
        ed->SendScintilla(B::SCI_COLOURISE, 0UL, -1L);
        QCOMPARE(styles(0, ed->length()), afterEdit);
        ed->SendScintilla(B::SCI_DELETERANGE, 0UL, 2L);
        ed->SendScintilla(B::SCI_COLOURISE, 0UL, -1L);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(styles(seen[i].from, seen[i].to), seen[i].styles);
    }

    // Only regular files open: the window never waits on a FIFO nor reads a device without end;
    // the document stays as it was.
    // A full disk during Save: the message names the cause, the file keeps its old bytes and no
    // temporary file is left beside it. On a small tmpfs of the test's own where it may mount one
    // (as root), else with a file size limit (EFBIG, "File too large").
    void fullDiskDuringSave()
    {
        QTemporaryDir small;
        const QByteArray folder = QFile::encodeName(small.path());
        const bool mounted = ::geteuid() == 0
            && ::system(("mount -t tmpfs -o size=256k tmpfs '" + folder + "' 2>/dev/null").constData()) == 0;
        const QString name = small.filePath("page.htm");
        {
            QFile file(name);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(100 * 1024, 'a') + "\n");
        }
        const QByteArray before = QByteArray(100 * 1024, 'a') + "\n";
        Fixture f;
        f.document.PerformFileOpen(name);
        f.editor->append(QString(300 * 1024, QLatin1Char('b')));
        rlimit old;
        ::getrlimit(RLIMIT_FSIZE, &old);
        const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        if (!mounted) {
            const rlimit limit = {200 * 1024, old.rlim_max};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        QString message;
        try {
            f.document.FileSave();
        } catch (const AppError &e) {
            message = e.message();
        }
        ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldSignal);
        QVERIFY2(message.contains(mounted ? "No space left on device" : "File too large"), qPrintable(message));
        QVERIFY(f.editor->isModified());
        QCOMPARE(readFile(name), before);
        QCOMPARE(QDir(small.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 1);
        if (mounted) {
            QDir::setCurrent(m_dir.path());   // opening made the file's folder the current one
            QCOMPARE(::system(("umount '" + folder + "'").constData()), 0);
        }
    }

    // A kernel's pseudo file tells no size and is read without waiting: what it holds opens.
    void pseudoFileOpens()
    {
        Fixture f;
        f.document.PerformFileOpen("/proc/self/status");
        QVERIFY(f.editor->text().startsWith("Name:"));
    }

    void onlyRegularFilesOpen_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("why");
        QTest::addRow("FIFO") << "fifo" << "pipe";
        QTest::addRow("socket") << "socket" << "socket";
        QTest::addRow("/dev/zero") << "/dev/zero" << "device";
        QTest::addRow("folder") << "." << "folder";
        QTest::addRow("too large") << "huge.htm" << "too large (1024.0 MB, 1073741825 bytes)";
    }

    void onlyRegularFilesOpen()
    {
        QFETCH(QString, name);
        QFETCH(QString, why);
        ::unlink(QFile::encodeName(path("fifo")).constData());
        QCOMPARE(::mkfifo(QFile::encodeName(path("fifo")).constData(), 0600), 0);
        const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        const QByteArray socketPath = QFile::encodeName(path("socket"));
        ::unlink(socketPath.constData());
        std::strncpy(address.sun_path, socketPath.constData(), sizeof address.sun_path - 1);
        QCOMPARE(::bind(sock, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
        {
            QFile huge(path("huge.htm"));   // sparse: no disk space taken
            QVERIFY(huge.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QVERIFY(huge.resize((qint64(1) << 30) + 1));
        }
        Fixture f;
        f.editor->setText("my work");
        f.editor->setModified(false);
        const QString target = name.startsWith('/') ? name : path(name);
        try {
            f.document.PerformFileOpen(target);
            QFAIL("opened");
        } catch (const AppError &e) {
            QVERIFY2(e.message().contains(why), qPrintable(e.message()));
        }
        QCOMPARE(f.editor->text(), QString("my work"));
        QCOMPARE(f.document.FileName(), Document::untitled());
        ::close(sock);
    }
};

QTEST_MAIN(tst_DocumentFiles)
#include "tst_DocumentFiles.moc"
