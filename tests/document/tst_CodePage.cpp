#include "document/CodePage.h"
#include "document/Document.h"
#include "document/Highlighters.h"
#include "base/SkinMessage.h"
#include "editing/Editor.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// The six character sets of the preferences: 8-bit documents show their characters through the
// chosen code page, and opening and saving without edits gives back every byte, whatever page is
// chosen and whatever the bytes are.
class tst_CodePage : public QObject
{
    Q_OBJECT

    static void addPages()
    {
        // The page travels as an int and is cast back to CodePage::Id in each test that fetches
        // it.
        QTest::addColumn<int>("page");
        QTest::addRow("Arabic windows-1256") << int(CodePage::Windows1256);
        QTest::addRow("Russian windows-1251") << int(CodePage::Windows1251);
        QTest::addRow("Chinese Big5") << int(CodePage::Big5);
        QTest::addRow("ANSI windows-1252") << int(CodePage::Windows1252);
        QTest::addRow("Greek windows-1253") << int(CodePage::Windows1253);
        QTest::addRow("Turkish windows-1254") << int(CodePage::Windows1254);
        QTest::addRow("Latin-1") << int(CodePage::Latin1);
    }

    static QByteArray everyByte()
    {
        // The result has 64768 bytes: 256 single ones, then 126 lead bytes (0x81 to 0xFE) with 256
        // trails each, two bytes a pair.
        QByteArray bytes;
        for (int b = 0; b < 256; ++b)
            bytes.append(char(b));
        // Each byte also after every lead byte, so Big5 sees every pair it could form.
        for (int lead = 0x81; lead < 0xFF; ++lead) {
            for (int trail = 0; trail < 256; ++trail) {
                bytes.append(char(lead));
                bytes.append(char(trail));
            }
        }
        return bytes;
    }

    QTemporaryDir m_dir;

    // Writes bytes to a file, opens it under the given page, saves it unedited and returns what is
    // then on disk. The text seen in the editor goes to shown if that is not null. A failure to
    // write or read the file comes back as a marker text, which then differs from the bytes the
    // caller expects.
    QByteArray openAndSave(const QByteArray &bytes, CodePage::Id page, QString *shown = nullptr)
    {
        const QString path = m_dir.filePath(QStringLiteral("doc.txt"));
        {
            // The inner scope closes the file, so all bytes are written out before the document
            // opens it.
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
                return "<unwritable>";
        }
        // The page has to be chosen before the file is opened, because the opening decides how the
        // bytes are shown.
        CodePage::setCurrent(page);
        QWidget owner;
        SkinMessage messages(&owner);
        // The scripted answer keeps a message from waiting for a user during the test.
        messages.setResponder([](const QString &, SkinMessage::Kind, SkinMessage::Buttons) { return SkinMessage::Cancel; });
        // The editor belongs to owner, which is declared first and so destroyed last; the
        // document, which holds a pointer to the editor, goes before it.
        auto *editor = new Editor(&owner);
        Highlighters highlighters;
        Document document(editor, &highlighters, &messages, &owner);
        document.PerformFileOpen(path);
        CodePage::setCurrent(CodePage::Latin1);   // a later change of choice must not matter
        if (shown)
            *shown = editor->text();
        document.FileSave();
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

private slots:
    void everyByteRoundTrips_data() { addPages(); }
    void everyByteRoundTrips()
    {
        QFETCH(int, page);
        const CodePage &cp = CodePage::get(CodePage::Id(page));
        const QByteArray bytes = everyByte();
        QCOMPARE(cp.encode(cp.decode(bytes)), bytes);
        // Chunk boundaries fall between a lead byte and its trail.
        QByteArray utf8;
        CodePage::Decoder decoder(cp);
        // Seven is odd, so the cuts fall at even and odd offsets alike. The last chunk holds the 4
        // bytes left over from 64768.
        for (qsizetype i = 0; i < bytes.size(); i += 7)
            decoder.feed(bytes.constData() + i, std::min<qsizetype>(7, bytes.size() - i), utf8);
        // This tells the decoder that no more bytes follow, so the comparison below sees the
        // complete text.
        decoder.finish(utf8);
        QCOMPARE(QString::fromUtf8(utf8), cp.decode(bytes));
        QVERIFY(cp.holdsUtf8(utf8.constData(), utf8.size()));
    }

    void documentsRoundTripByteForByte_data() { addPages(); }
    void documentsRoundTripByteForByte()
    {
        QFETCH(int, page);
        // Line breaks of one style only: the document keeps its style, not a mixture.
        QByteArray bytes = everyByte();
        // With the CR and LF bytes gone, the only breaks left are the two CR LF appended below.
        // They also give the file a final break, so saving has none to add.
        bytes.replace('\r', "").replace('\n', "");
        bytes.append("\r\nend\r\n");
        QCOMPARE(openAndSave(bytes, CodePage::Id(page)), bytes);
    }

    void charactersShowThroughThePage_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addRow("Turkish s-cedilla") << int(CodePage::Windows1254) << QByteArray("\xfe") << QStringLiteral("\u015f");
        QTest::addRow("Russian ya") << int(CodePage::Windows1251) << QByteArray("\xff") << QStringLiteral("\u044f");
        QTest::addRow("Greek alpha") << int(CodePage::Windows1253) << QByteArray("\xe1") << QStringLiteral("\u03b1");
        QTest::addRow("Arabic alef") << int(CodePage::Windows1256) << QByteArray("\xc7") << QStringLiteral("\u0627");
        QTest::addRow("ANSI euro") << int(CodePage::Windows1252) << QByteArray("\x80") << QStringLiteral("\u20ac");
        QTest::addRow("Big5 zhong") << int(CodePage::Big5) << QByteArray("\xa4\xa4") << QStringLiteral("\u4e2d");
        QTest::addRow("undefined byte stands for itself") << int(CodePage::Windows1252) << QByteArray("\x81")
                                                          << QStringLiteral("\uf781");
        QTest::addRow("Big5 lead without trail at the end") << int(CodePage::Big5) << QByteArray("a\xa4")
                                                            << QStringLiteral("a\uf7a4");
        QTest::addRow("Big5 lead before an invalid trail") << int(CodePage::Big5) << QByteArray("\xa4\x20x")
                                                           << QStringLiteral("\uf7a4 x");
        QTest::addRow("Big5 byte 0x80 and 0xFF") << int(CodePage::Big5) << QByteArray("\x80\xff")
                                                 << QStringLiteral("\u0080\uf7ff");
    }
    void charactersShowThroughThePage()
    {
        QFETCH(int, page);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        const CodePage &cp = CodePage::get(CodePage::Id(page));
        QCOMPARE(cp.decode(bytes), text);
        QCOMPARE(cp.encode(text), bytes);
    }

    // A private-use character the page does not give to a byte of its own is not held, so typing
    // one never turns into a byte of the file.
    void typedStandInsAreNotHeld()
    {
        const CodePage &turkish = CodePage::get(CodePage::Windows1254);
        const QByteArray letterA = QStringLiteral("\uf741").toUtf8();
        QVERIFY(!turkish.holdsUtf8(letterA.constData(), letterA.size()));
        const QByteArray han = QStringLiteral("\u4e2d").toUtf8();
        QVERIFY(!turkish.holdsUtf8(han.constData(), han.size()));
    }

    void turkishFileShowsItsLetters()
    {
        QString shown;
        const QByteArray file("di\xfe ve i\xfe\r\n");
        QCOMPARE(openAndSave(file, CodePage::Windows1254, &shown), file);
        QCOMPARE(shown, QStringLiteral("di\u015f ve i\u015f\r\n"));
    }

    void utf8DocumentsAreNeverAffected()
    {
        // These bytes are valid UTF-8, and the document has to recognise that itself although Big5
        // is the chosen page.
        const QByteArray file = QStringLiteral("\u015f\u4e2d\r\n").toUtf8();
        QString shown;
        QCOMPARE(openAndSave(file, CodePage::Big5, &shown), file);
        QCOMPARE(shown, QStringLiteral("\u015f\u4e2d\r\n"));
    }

    void charSetNumbers_data()
    {
        QTest::addColumn<int>("charSet");
        QTest::addColumn<int>("page");
        QTest::addRow("178") << 178 << int(CodePage::Windows1256);
        QTest::addRow("204") << 204 << int(CodePage::Windows1251);
        QTest::addRow("136") << 136 << int(CodePage::Big5);
        QTest::addRow("0") << 0 << int(CodePage::Windows1252);
        QTest::addRow("161") << 161 << int(CodePage::Windows1253);
        QTest::addRow("162") << 162 << int(CodePage::Windows1254);
        // A number that stands for none of the pages falls back to Latin-1.
        QTest::addRow("unknown") << 77 << int(CodePage::Latin1);
    }
    void charSetNumbers()
    {
        QFETCH(int, charSet);
        QFETCH(int, page);
        QCOMPARE(int(CodePage::forCharSet(charSet)), page);
    }
};

QTEST_MAIN(tst_CodePage)
#include "tst_CodePage.moc"
