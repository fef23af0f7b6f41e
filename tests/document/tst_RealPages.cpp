/*
 * Runs real manual pages through Document and Editor and checks both directions: the text shown
 * after opening and the bytes written by saving. For each table row one Document handles all pages
 * in turn, each written to the same page.html in a temporary folder, opened, compared, saved and
 * read back. Differences are gathered in lists and reported after the last page, so one bad page
 * does not hide the others. The tests are skipped if the manual is not there.
 */
#include "base/SkinMessage.h"
#include "document/CodePage.h"
#include "document/Document.h"
#include "document/Highlighters.h"
#include "editing/Editor.h"
#include "settings/RegistryStore.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

// The Apache manual's pages (Debian's apache2-doc, unpacked where VELTRANO_REAL_DIR or
// /tmp/veltrano-real/x says): every page that is not UTF-8 as it is, and every UTF-8 page of a
// language also written in the 8-bit sets the manual's translators used, its declaration changed
// to match (and, for Latin-1, its letter entities written as letters). Each is opened, its text compared with what another converter (Qt's) reads from the
// same bytes, and saved unedited: the bytes must stay the same (a final line break added).
class tst_RealPages : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    static QString manual()
    {
        const QString root = qEnvironmentVariable("VELTRANO_REAL_DIR", QStringLiteral("/tmp/veltrano-real/x"));
        return root + QStringLiteral("/apache2-doc/usr/share/doc/apache2-doc/manual");
    }

    // The manual writes Latin-1 letters as entities (&eacute;); its translators' pages held them
    // as letters.
    static QString withLatin1Letters(const QString &text)
    {
        // The names stand in code point order from U+00A0 to U+00FF, because the letter is worked
        // out from the position: "eacute" is entry 73, and 0xA0 + 73 = 0xE9. Moving or dropping a
        // name would shift all that follow. The markup entities such as &lt; and &amp; are not in
        // the list and stay as they are.
        static const QStringList names = QStringLiteral(
            "nbsp iexcl cent pound curren yen brvbar sect uml copy ordf laquo not shy reg macr deg plusmn sup2 sup3 "
            "acute micro para middot cedil sup1 ordm raquo frac14 frac12 frac34 iquest Agrave Aacute Acirc Atilde Auml "
            "Aring AElig Ccedil Egrave Eacute Ecirc Euml Igrave Iacute Icirc Iuml ETH Ntilde Ograve Oacute Ocirc Otilde "
            "Ouml times Oslash Ugrave Uacute Ucirc Uuml Yacute THORN szlig agrave aacute acirc atilde auml aring aelig "
            "ccedil egrave eacute ecirc euml igrave iacute icirc iuml eth ntilde ograve oacute ocirc otilde ouml divide "
            "oslash ugrave uacute ucirc uuml yacute thorn yuml").split(u' ');
        QString out = text;
        // The replacement respects case, which it must, since "Eacute" and "eacute" are different
        // letters.
        for (qsizetype i = 0; i < names.size(); ++i)
            out.replace(u'&' + names[i] + u';', QChar(char16_t(0xA0 + i)));
        return out;
    }

private slots:
    void initTestCase()
    {
        // Test mode redirects the standard paths to separate test folders, so it has to be
        // switched on before the registry file's path is asked for and that file removed.
        QStandardPaths::setTestModeEnabled(true);
        QFile::remove(RegistryStore::defaultFilePath());
        if (!QFileInfo(manual()).isDir())
            QSKIP("the Apache manual is not unpacked here");
    }

    void pagesReadAsDeclaredAndRoundTrip_data()
    {
        QTest::addColumn<QString>("language");   // the folder, or "" for every page not UTF-8
        // The label is both written into the page's declaration and used to pick Qt's converter.
        // It is empty in the first row, where each page's own declaration is used.
        QTest::addColumn<QByteArray>("label");
        QTest::addRow("pages not UTF-8, as they are") << QString() << QByteArray();
        QTest::addRow("fr in ISO-8859-1") << "fr" << QByteArray("ISO-8859-1");
        QTest::addRow("de in ISO-8859-1") << "de" << QByteArray("ISO-8859-1");
        QTest::addRow("es in ISO-8859-1") << "es" << QByteArray("iso-8859-1");
        QTest::addRow("da in ISO-8859-1") << "da" << QByteArray("ISO-8859-1");
        QTest::addRow("pt-br in ISO-8859-1") << "pt-br" << QByteArray("ISO-8859-1");
        QTest::addRow("tr in ISO-8859-9") << "tr" << QByteArray("ISO-8859-9");
        QTest::addRow("ru in KOI8-R") << "ru" << QByteArray("KOI8-R");
        QTest::addRow("ru in windows-1251") << "ru" << QByteArray("windows-1251");
        QTest::addRow("ja in EUC-JP") << "ja" << QByteArray("EUC-JP");
        QTest::addRow("ja in Shift_JIS") << "ja" << QByteArray("Shift_JIS");
        QTest::addRow("zh-cn in GB2312") << "zh-cn" << QByteArray("GB2312");
    }

    void pagesReadAsDeclaredAndRoundTrip()
    {
        QFETCH(QString, language);
        QFETCH(QByteArray, label);
        // The code page is a global setting; fixing it makes the result independent of the machine
        // and of what ran before.
        CodePage::setCurrent(CodePage::Windows1252);
        QWidget owner;
        // The owner is declared before the document and so destroyed after it, taking the editor,
        // its child, along only once the document is gone.
        SkinMessage messages(&owner);
        QStringList asked;
        // A question would otherwise wait for a user. The responder cancels and records the text,
        // and the test later demands that nothing was asked.
        messages.setResponder([&](const QString &text, SkinMessage::Kind, SkinMessage::Buttons) {
            asked << text;
            return SkinMessage::Cancel;
        });
        auto *editor = new Editor(&owner);
        Highlighters highlighters;
        Document document(editor, &highlighters, &messages, &owner);
        const QRegularExpression declaration(QStringLiteral("charset=[a-z0-9_-]+"), QRegularExpression::CaseInsensitiveOption);
        const QString folder = language.isEmpty() ? manual() : manual() + QLatin1Char('/') + language;
        int pages = 0, skipped = 0;
        QStringList misread, changed;
        QDirIterator it(folder, {QStringLiteral("*.html")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString source = it.next();
            if (it.fileInfo().isSymLink())
                continue;
            QFile in(source);
            QVERIFY(in.open(QIODevice::ReadOnly));
            const QByteArray original = in.readAll();
            QByteArray bytes = original;
            QByteArray declared = label;
            if (language.isEmpty()) {
                // Pure ASCII is valid UTF-8 too, so such pages are passed over here as well,
                // without being counted as skipped.
                if (original.isValidUtf8())
                    continue;
                declared = CodePage::declaredLabel(original);
            } else {
                QString text = QString::fromUtf8(original);
                // A page that declares no character set could not be relabelled, and its new bytes
                // would then contradict what it says about itself.
                if (!text.contains(declaration))
                    continue;
                text.replace(declaration, QStringLiteral("charset=") + QString::fromLatin1(label));
                if (label.toLower() == "iso-8859-1")
                    text = withLatin1Letters(text);
                QStringEncoder encoder(label.constData());
                QVERIFY(encoder.isValid());
                bytes = encoder.encode(text);
                // The error state is known only after encode() has run. Bytes that are still valid
                // UTF-8 would not show whether the declared set was used, so those pages prove
                // nothing.
                if (encoder.hasError() || bytes.isValidUtf8()) {   // a character the set lacks, or all ASCII
                    ++skipped;
                    continue;
                }
            }
            const QString path = m_dir.filePath(QStringLiteral("page.html"));
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(out.write(bytes), bytes.size());
            // Closing flushes the buffered bytes, so that the document opened next finds the
            // complete page on disk.
            out.close();
            ++pages;
            document.PerformFileOpen(path);
            QStringDecoder decoder(declared.constData());
            QVERIFY2(decoder.isValid(), declared.constData());
            QString expected = decoder.decode(bytes);
            // Line breaks are evened out on both sides because only the characters matter at this
            // point; the breaks themselves are checked by the byte comparison after saving.
            expected.replace(QLatin1String("\r\n"), QLatin1String("\n"));
            QString shown = editor->text();
            shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
            if (shown != expected)
                misread << source;
            document.FileSave();
            QFile saved(path);
            QVERIFY(saved.open(QIODevice::ReadOnly));
            const QByteArray back = saved.readAll();
            // A saved file ends with a line break.
            if (!bytes.endsWith('\n') && !bytes.endsWith('\r'))
                bytes += bytes.contains("\r\n") ? "\r\n" : "\n";
            if (back != bytes) {
                qsizetype at = 0;
                // Finds the first differing byte. If one side is just shorter, the loop stops at
                // its end, and that side's hex excerpt in the message is empty.
                while (at < back.size() && at < bytes.size() && back[at] == bytes[at])
                    ++at;
                changed << QStringLiteral("%1 (from byte %2: %3 / %4)")
                               .arg(source).arg(at)
                               .arg(QString::fromLatin1(bytes.mid(at, 8).toHex()), QString::fromLatin1(back.mid(at, 8).toHex()));
            }
        }
        qInfo("%s: %d pages opened and saved, %d left out (a character the set lacks, or all ASCII)",
              QTest::currentDataTag(), pages, skipped);
        // With no page opened, the lists below would be empty and the row would pass without
        // having tested anything.
        QVERIFY(pages > 0);
        QCOMPARE(asked, QStringList());
        QVERIFY2(misread.isEmpty(), qPrintable(QString::number(misread.size()) + " misread: " + misread.join(' ')));
        QVERIFY2(changed.isEmpty(), qPrintable(QString::number(changed.size()) + " changed: " + changed.join(' ')));
    }
};

QTEST_MAIN(tst_RealPages)
#include "tst_RealPages.moc"
