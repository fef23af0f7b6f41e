#include "base/SkinMessage.h"
#include "document/CodePage.h"
#include "document/Document.h"
#include "document/Highlighters.h"
#include "editing/Editor.h"
#include "settings/RegistryStore.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// Files that are not UTF-8 are read in the character set they declare, else in the one chosen in
// the preferences (windows-1252 until one is chosen), and written back in that same set: byte for
// byte when unedited, and with what is typed in the set's own bytes.
class tst_DeclaredCharsets : public QObject
{
    Q_OBJECT

    struct Fixture
    {
        QWidget owner;
        SkinMessage messages{&owner};
        Editor *editor = new Editor(&owner);
        Highlighters highlighters;
        Document document{editor, &highlighters, &messages, &owner};
        QStringList asked;

        Fixture()
        {
            messages.setResponder([this](const QString &text, SkinMessage::Kind, SkinMessage::Buttons) {
                asked << text;
                return SkinMessage::Cancel;
            });
        }
    };

    QTemporaryDir m_dir;

    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }
    static QByteArray read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // Keys as a keyboard layout that has these characters sends them.
    static void type(QWidget *widget, const QString &text)
    {
        for (const QChar c : text) {
            const auto key = Qt::Key(c.toUpper().unicode());
            QTest::sendKeyEvent(QTest::Press, widget, key, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, widget, key, QString(c), Qt::NoModifier);
        }
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QFile::remove(RegistryStore::defaultFilePath());
        QVERIFY(m_dir.isValid());
    }
    void init() { CodePage::setCurrent(CodePage::Windows1252); }

    // Open, check the text shown, type one character after the marker "@", save: the file holds
    // the typed character in the set the file is read in, without a question; the rest of its
    // bytes are as they were.
    void readAndTypedInTheirSet_data()
    {
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("typedBytes");
        const int ansi = CodePage::Windows1252;
        QTest::addRow("Italian Latin-1 declaring nothing, nothing chosen")
            << ansi << QByteArray("<p>Ci\xf2 @</p>\n") << QString("<p>Ci\u00f2 @</p>\n") << "\u00f2" << QByteArray("\xf2");
        QTest::addRow("declaring nothing, Arabic chosen")
            << int(CodePage::Windows1256) << QByteArray("<p>\xc7@</p>\n") << QString("<p>\u0627@</p>\n") << "\u0628"
            << QByteArray("\xc8");
        QTest::addRow("Latin-1 declared, Arabic chosen")
            << int(CodePage::Windows1256)
            << QByteArray("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-1\">\n<p>Ci\xf2 @\n")
            << QString("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-1\">\n<p>Ci\u00f2 @\n")
            << "\u00f2" << QByteArray("\xf2");
        QTest::addRow("meta charset, KOI8-R")
            << ansi << QByteArray("<META CHARSET='koi8-r'>\n<p>\xf0\xd2\xc9\xd7\xc5\xd4 @\n")
            << QString("<META CHARSET='koi8-r'>\n<p>\u041f\u0440\u0438\u0432\u0435\u0442 @\n") << "\u0416"
            << QByteArray("\xf6");
        QTest::addRow("XML declaration, ISO-8859-2")
            << ansi << QByteArray("<?xml version=\"1.0\" encoding=\"iso-8859-2\"?>\n<a>\xb1 @</a>\n")
            << QString("<?xml version=\"1.0\" encoding=\"iso-8859-2\"?>\n<a>\u0105 @</a>\n") << "\u0142"
            << QByteArray("\xb3");
        QTest::addRow("EUC-KR, two bytes a letter")
            << ansi << QByteArray("<meta charset=euc-kr>\n<p>\xc7\xd1\xb1\xdb @\n")
            << QString("<meta charset=euc-kr>\n<p>\ud55c\uae00 @\n") << "\uae00" << QByteArray("\xb1\xdb");
        QTest::addRow("Shift_JIS")
            << ansi << QByteArray("<meta charset=\"Shift_JIS\">\n<p>\x93\xfa\x96\x7b @\n")
            << QString("<meta charset=\"Shift_JIS\">\n<p>\u65e5\u672c @\n") << "\u65e5" << QByteArray("\x93\xfa");
        QTest::addRow("ASCII page declaring Latin-1 stays Latin-1")
            << ansi << QByteArray("<meta charset=iso-8859-1>\n<p>Cio @\n")
            << QString("<meta charset=iso-8859-1>\n<p>Cio @\n") << "\u00f2" << QByteArray("\xf2");
        QTest::addRow("UTF-8 declared but not UTF-8: the chosen set")
            << ansi << QByteArray("<meta charset=utf-8>\n<p>Ci\xf2 @\n") << QString("<meta charset=utf-8>\n<p>Ci\u00f2 @\n")
            << "\u00e8" << QByteArray("\xe8");
        QTest::addRow("a set the system lacks: the chosen set")
            << ansi << QByteArray("<meta charset=x-no-such-set>\n<p>Ci\xf2 @\n")
            << QString("<meta charset=x-no-such-set>\n<p>Ci\u00f2 @\n") << "\u00e8" << QByteArray("\xe8");
        QTest::addRow("valid UTF-8 beats its declaration")
            << ansi << QByteArray("<meta charset=iso-8859-1>\n<p>Ci\xc3\xb2 @\n")
            << QString("<meta charset=iso-8859-1>\n<p>Ci\u00f2 @\n") << "\u00e8" << QByteArray("\xc3\xa8");
    }

    void readAndTypedInTheirSet()
    {
        QFETCH(int, chosen);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        QFETCH(QString, typed);
        QFETCH(QByteArray, typedBytes);
        CodePage::setCurrent(CodePage::Id(chosen));
        const QString path = write(QStringLiteral("page.html"), bytes);
        Fixture f;
        f.document.PerformFileOpen(path);
        QCOMPARE(f.editor->text(), shown);
        f.document.FileSave();
        QCOMPARE(read(path), bytes);
        // What is typed goes into the file in the same set.
        const qsizetype at = shown.indexOf(u'@');
        f.editor->setSelStart(at + shown.left(at).count(u'\n'));   // a line break counts two
        type(f.editor, typed);
        QCOMPARE(f.editor->text(), QString(shown).insert(shown.indexOf(u'@'), typed));
        f.document.FileSave();
        QCOMPARE(f.asked, QStringList());
        QByteArray expected = bytes;
        QCOMPARE(read(path), expected.insert(bytes.indexOf('@'), typedBytes));
    }

    // The declaration is found in either form, in any case, after other tags; not in the text
    // beyond the first few KB.
    void declarations_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QByteArray>("label");
        QTest::addRow("meta charset quoted") << QByteArray("<html><head><meta charset=\"KOI8-R\">") << QByteArray("koi8-r");
        QTest::addRow("http-equiv") << QByteArray("<meta http-equiv=Content-Type content='text/html;charset = euc-kr'>")
                                    << QByteArray("euc-kr");
        QTest::addRow("meta without charset, then one")
            << QByteArray("<meta name=x content=y>\n<meta\n  charset=iso-8859-2 >") << QByteArray("iso-8859-2");
        QTest::addRow("xml declaration") << QByteArray("<?xml version='1.0' encoding='Windows-1251'?><r/>")
                                         << QByteArray("windows-1251");
        QTest::addRow("style sheet") << QByteArray("@charset \"ISO-8859-2\";\nb { }") << QByteArray("iso-8859-2");
        QTest::addRow("charset outside a meta tag") << QByteArray("<p>charset=koi8-r</p>") << QByteArray();
        QTest::addRow("too far down") << QByteArray(9000, ' ') + "<meta charset=koi8-r>" << QByteArray();
    }
    void declarations()
    {
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, label);
        QCOMPARE(CodePage::declaredLabel(head), label);
    }
};

QTEST_MAIN(tst_DeclaredCharsets)
#include "tst_DeclaredCharsets.moc"
