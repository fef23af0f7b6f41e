/*
 * Runs short editing scripts on an editor and checks what it tells about them: changes before they
 * are made, typed characters after. A row of changes_data holds a starting text, the steps and the
 * expected log; changes loads the text, connects to both signals, hands the steps to run and
 * compares the log that describe builds. The line count noted at each signal links one change to
 * the next, so a wrong delta fails even when the log matches.
 */
#include "TestSupport.h"

#include "editing/Editor.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QtTest>

// The editor's decoded change signal, heard the way the spelling, the PHP context and the screen
// reader hear it: typing, pasting, deleting, Undo and Redo, line breaks made, split and joined.
class tst_EditorChange : public QObject
{
    Q_OBJECT

    // "+pos,len@line:lines" for an insertion, "-pos,len@line:lines" for a removal.
    static QString describe(const EditorChange &c)
    {
        return QStringLiteral("%1%2,%3@%4:%5")
            .arg(c.inserted ? QLatin1Char('+') : QLatin1Char('-'))
            .arg(c.position)
            .arg(c.length)
            .arg(c.firstLine)
            .arg(c.lines);
    }

    static void run(Editor &editor, const QString &step)
    {
        // A single space parts the words, so the text of a type or replace step cannot hold one;
        // only paste joins its words again. A real CR or LF is no separator and passes through.
        const QStringList words = step.split(QLatin1Char(' '));
        const QString &verb = words[0];
        if (verb == QLatin1String("caret")) {
            editor.goToPosition(words[1].toLongLong());
        } else if (verb == QLatin1String("select")) {
            editor.selectPositions(words[1].toLongLong(), words[2].toLongLong());
        } else if (verb == QLatin1String("type")) {
            QTest::keyClicks(&editor, words[1]);
        } else if (verb == QLatin1String("key")) {
            QTest::keyClick(&editor, words[1] == QLatin1String("Return") ? Qt::Key_Return : Qt::Key_Delete);
        } else if (verb == QLatin1String("paste")) {
            // A written backslash and n become a line feed here. The paste goes in with the
            // document's own breaks, which is why the 13 characters of the three-line paste count
            // as 15 in a CR LF text.
            QGuiApplication::clipboard()->setText(words.mid(1).join(QLatin1Char(' ')).replace(QLatin1String("\\n"), QLatin1String("\n")));
            editor.paste();
        } else if (verb == QLatin1String("undo")) {
            editor.undo();
        } else if (verb == QLatin1String("redo")) {
            editor.redo();
        } else if (verb == QLatin1String("replace")) {
            // Without a third argument the new bytes are empty and the step is a plain removal:
            // "replace 2 3" takes out the one byte at 2.
            editor.replaceRange(words[1].toLongLong(), words[2].toLongLong(), words.value(3).toLatin1());
        } else {
            // QFAIL returns from this helper alone: the row is marked as failed, but the steps
            // after it still run.
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
    }

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void changes_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("changes");
        QTest::addColumn<QByteArray>("typed");

        QTest::addRow("typing a character at the end") << QByteArray("ab\r\ncd") << QStringList{"caret 6", "type x"}
                                                        << "+6,1@1:0" << QByteArray("x");
        QTest::addRow("Enter makes one CR LF") << QByteArray("ab\r\ncd") << QStringList{"caret 2", "key Return"}
                                               << "+2,2@0:1" << QByteArray("\r\n");
        QTest::addRow("typing over a selection across lines")
            << QByteArray("ab\r\ncd\r\nef") << QStringList{"select 1 9", "type y"} << "-1,8@0:2 +1,1@0:0" << QByteArray("y");
        QTest::addRow("a paste of three lines") << QByteArray("ab\r\ncd") << QStringList{"caret 4", "paste one\\ntwo\\nthree"}
                                                << "+4,15@1:2" << QByteArray();
        QTest::addRow("deleting across lines") << QByteArray("ab\r\ncd\r\nef") << QStringList{"select 1 8", "key Delete"}
                                               << "-1,7@0:2" << QByteArray();
        QTest::addRow("undoing and redoing a paste")
            << QByteArray("ab\r\ncd") << QStringList{"caret 4", "paste one\\ntwo\\nthree", "undo", "redo"}
            << "+4,15@1:2 -4,15@1:2 +4,15@1:2" << QByteArray();
        QTest::addRow("undoing and redoing a deletion across lines")
            << QByteArray("ab\r\ncd\r\nef") << QStringList{"select 1 8", "key Delete", "undo", "redo"}
            << "-1,7@0:2 +1,7@0:2 -1,7@0:2" << QByteArray();
        // A line start lies after every LF and after a CR no LF follows.
        QTest::addRow("a character between CR and LF splits them")
            << QByteArray("a\r\nb") << QStringList{"replace 2 2 x"} << "+2,1@0:1" << QByteArray();
        QTest::addRow("an LF after a lone CR joins it") << QByteArray("a\rb") << QStringList{"replace 2 2 \n"}
                                                        << "+2,1@1:0" << QByteArray();
        QTest::addRow("a CR before an LF joins it") << QByteArray("a\nb") << QStringList{"replace 1 1 \r"}
                                                    << "+1,1@0:0" << QByteArray();
        // Loading makes the line breaks one style: the LF comes in after.
        QTest::addRow("removing what parts a CR from an LF")
            << QByteArray("a\rxb") << QStringList{"replace 3 3 \n", "replace 2 3"} << "+3,1@1:1 -2,1@1:1" << QByteArray();
        QTest::addRow("removing the LF of a CR LF") << QByteArray("a\r\nb") << QStringList{"replace 2 3"}
                                                    << "-2,1@0:0" << QByteArray();
        QTest::addRow("removing the CR of a CR LF") << QByteArray("a\r\nb") << QStringList{"replace 1 2"}
                                                    << "-1,1@0:0" << QByteArray();
    }

    // Every change is heard before it is made, and its lines are exactly what the line count
    // moves by.
    void changes()
    {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, steps);
        QFETCH(QString, changes);
        QFETCH(QByteArray, typed);
        Editor editor;
        TestSupport::loadBytes(editor, text);
        QStringList heard;
        QList<qint64> linesBefore;
        QList<qint64> deltas;
        QByteArray typedHeard;
        qint64 insertedEnd = -1;
        // Connected after the load, so the load is not in the log. The old text still stands while
        // this handler runs: lines(), lineAt() and length() all answer for the state before the
        // change.
        connect(&editor, &Editor::textChanging, this, [&](const EditorChange &change) {
            heard << describe(change);
            // No caret position equals -1, so a character told right after a removal, with no
            // insertion between, fails the comparison below.
            insertedEnd = change.inserted ? change.position + change.length : -1;
            linesBefore << editor.lines();
            deltas << change.lineDelta();
            QCOMPARE(change.firstLine, editor.lineAt(change.position));
            if (change.removed())
                QVERIFY(change.position + change.length <= editor.length());
        });
        connect(&editor, &Editor::characterTyped, this, [&](int character) {
            // The character is in the text when it is told, the caret after it.
            QCOMPARE(editor.caretPosition(), insertedEnd);
            typedHeard += char(character);
        });
        for (const QString &step : steps)
            run(editor, step);
        QCOMPARE(heard.join(QLatin1Char(' ')), changes);
        QCOMPARE(typedHeard, typed);
        linesBefore << editor.lines();
        // Each count plus its delta must give the count noted at the next change, and the last one
        // the count after all steps. Typing over positions 1 to 9 of three lines notes 3, 1 and 1,
        // with deltas -2 and 0.
        for (qsizetype k = 0; k < deltas.size(); ++k)
            QCOMPARE(linesBefore[k] + deltas[k], linesBefore[k + 1]);
    }
};

QTEST_MAIN(tst_EditorChange)
#include "tst_EditorChange.moc"
