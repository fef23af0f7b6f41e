/*
 * Holds the answers of PhpContext against a plain search with between and against fixed
 * expectations. One test runs both on short marked texts; another keeps a single context alive
 * through insertions, an undo and a reload, comparing the two at many caret positions. The tag
 * lookup is likewise asked before and after an edit, so a stale remembered position would show.
 * Both sides take the caret from the editor, so it has to be placed before asking.
 */
#include "TestSupport.h"
#include "editing/Editor.h"
#include "editing/PhpContext.h"
#include "editing/TextRoutines.h"

#include <QTest>

// The same answer as `between` over the five mark pairs, from the checkpoints.
static bool betweenAnyPair(const Editor &editor)
{
    using TextRoutines::between;
    // Pairs are judged on their own, and one open pair is enough. The opening script marks stop
    // before the closing bracket, so they match as prefixes of longer tags.
    return between(editor, "<?", "?>") || between(editor, "<%", "%>")
        || between(editor, "<script language=\"PHP\"", "</script>")
        || between(editor, "<script language='PHP'", "</script>") || between(editor, "<script language=PHP", "</script>");
}

class tst_PhpContext : public QObject
{
    Q_OBJECT

private slots:
    void inPHP_data()
    {
        QTest::addColumn<QString>("marked");
        QTest::addColumn<bool>("php");
        QTest::addRow("after <?php") << "<p>x</p><?php echo |" << true;
        QTest::addRow("after ?>") << "<?php echo 1; ?> <b>|" << false;
        QTest::addRow("no marks") << "<html><body>|" << false;
        QTest::addRow("asp marks") << "<% x |" << true;
        QTest::addRow("asp closed") << "<% x %>|" << false;
        QTest::addRow("script tag, double quotes, any case") << "<SCRIPT LANGUAGE=\"php\">$a|" << true;
        QTest::addRow("script tag, single quotes") << "<script language='PHP'>|" << true;
        QTest::addRow("script tag, no quotes") << "<script language=PHP>|" << true;
        QTest::addRow("script tag closed") << "<script language=PHP>x</script>|" << false;
        QTest::addRow("a JavaScript tag") << "<script language=\"JavaScript\">|" << false;
        QTest::addRow("reopened") << "<?php ?> html <? |" << true;
        QTest::addRow("caret right after <?") << "<?|" << true;
        QTest::addRow("caret inside <?") << "<|?php" << false;
        // The closing mark lies inside the selection, behind its start, and so does not count.
        QTest::addRow("selection start counts") << "<?php [x ?> y]" << true;
        QTest::addRow("one mark pair closed, another open") << "<% a <? b %> |" << true;
        // The two marks share the question mark; the closing one ends later, at 3 against 2, and
        // decides.
        QTest::addRow("<?> opens and closes") << "<?>|" << false;
        QTest::addRow("<%> opens and closes") << "x <%>|" << false;
        QTest::addRow("script tag as a prefix") << "<script language=PHPX>|" << true;
        QTest::addRow("a mark cut by the caret") << "<script language=\"PH|P\">" << false;
        QTest::addRow("closing tag") << "<script language=PHP> a </SCRIPT> |" << false;
    }
    void inPHP()
    {
        QFETCH(QString, marked);
        QFETCH(bool, php);
        Editor editor;
        TestSupport::setMarked(editor, marked);
        // Declared after the editor it points to, so it is destroyed first.
        PhpContext context(&editor);
        QCOMPARE(context.inPHP(), php);
        QCOMPARE(betweenAnyPair(editor), php);
    }

    // A big document: a change drops only the checkpoints after it, and the answers stay those of
    // the full scan wherever the caret goes.
    void checkpointsFollowChanges()
    {
        Editor editor;
        QByteArray text;
        // A quarter of a gap per block makes 20 blocks span about five gaps. PHP opens after
        // blocks 1, 6, 11 and 16 and closes two blocks later, so stretches inside and outside it
        // alternate.
        const QByteArray filler(PhpContext::kCheckpointGap / 4, 'x');
        for (int i = 0; i < 20; ++i)
            text += filler + (i % 5 == 1 ? "<?php " : i % 5 == 3 ? " ?>" : "");
        TestSupport::loadBytes(editor, text);
        PhpContext context(&editor);
        // A failing QCOMPARE returns from this lambda alone, so the checks after it still run.
        const auto check = [&](qint64 position) {
            editor.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(position));
            QCOMPARE(context.inPHP(), betweenAnyPair(editor));
        };
        // The order jumps to the end and then back, so positions are asked both beyond and within
        // the part already scanned.
        for (qint64 p : {qint64(0), editor.length(), editor.length() / 2, editor.length() / 3, qint64(17)})
            check(p);
        // Opening PHP near the start changes the answer far after it.
        editor.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 5ul);
        editor.SendScintilla(QsciScintillaBase::SCI_ADDTEXT, 2ul, "<?");
        // The last position lies before the first mark of the original text, so the inserted mark
        // alone decides there.
        for (qint64 p : {editor.length(), editor.length() / 2, qint64(PhpContext::kCheckpointGap / 4 + 3)})
            check(p);
        // A mark split by a change at a checkpoint's boundary.
        const qint64 boundary = PhpContext::kCheckpointGap * 2;
        editor.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(boundary));
        editor.SendScintilla(QsciScintillaBase::SCI_ADDTEXT, 2ul, "?>");
        // Right behind the inserted closing mark, the nearest place where a checkpoint kept from
        // before the change could give the old answer.
        check(boundary + 2);
        check(editor.length());
        editor.undo();
        check(editor.length());
        // A new document replaces the old one.
        TestSupport::loadBytes(editor, "plain text");
        // The context has outlived the long document; a checkpoint kept from it would lie far
        // beyond these 10 bytes.
        check(5);
    }

    void tagAtCaretInEditor_data()
    {
        QTest::addColumn<QString>("marked");
        QTest::addColumn<QString>("tag");
        QTest::addRow("in a tag") << "<p><img src=x|" << "img";
        // NO is the answer when the caret is in no tag, as opposed to an empty string.
        QTest::addRow("after the tag") << "<p>a|" << "NO";
        QTest::addRow("nothing before") << "text text|" << "NO";
    }
    void tagAtCaretInEditor()
    {
        QFETCH(QString, marked);
        QFETCH(QString, tag);
        Editor editor;
        TestSupport::setMarked(editor, marked);
        PhpContext context(&editor);
        QCOMPARE(context.TagAtCaret(), tag);
        // Asked again after an edit before the part known to hold no "<" or ">".
        editor.SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, 0ul, "<b ");
        // Only in the row without any bracket does the new tag reach the caret, so there the
        // answer turns from NO to b. In the others the nearer img tag, or the bracket that closes
        // p, still decides.
        QCOMPARE(context.TagAtCaret(), tag == QLatin1String("NO") && !marked.contains('>') ? QStringLiteral("b") : tag);
    }
};

QTEST_MAIN(tst_PhpContext)
#include "tst_PhpContext.moc"
