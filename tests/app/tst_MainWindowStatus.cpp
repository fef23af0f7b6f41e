/*
 * Checks what the window's tick writes to the status bar, which commands it enables, and that it
 * sleeps when nothing changes. Most tests change the editor, call Timer1Timer directly and read
 * the result, so they do not depend on timing. The sleep test does the opposite: it waits for the
 * real tick to stop, makes one change and leaves the window to wake by itself. The last test
 * covers the modified flag, which is saved when the window is deactivated and must be right again
 * once it is active.
 */
#include "TForm1Fixture.h"

// The main window's tick: the status bar's caret and modified fields and the commands' states it
// keeps, and when it has nothing to do.
class tst_MainWindowStatus : public TForm1Fixture
{
    Q_OBJECT

private slots:
    void caretText_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        // After "Line:" and "Col:" comes one space and then the number, right-aligned in three
        // characters, so 1 is shown with three spaces before it.
        QTest::addRow("start of the document") << 1 << 1 << "Line:   1   Col:   1";
        QTest::addRow("three digits fill the field") << 12 << 345 << "Line:  12   Col: 345";
        // 12345 needs five characters, so the field grows and pushes "Col:" to the right; no digit
        // is cut off.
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
        // One line of 1234567 characters. At its end the caret stands after the last one, which
        // makes the column 1234568.
        form.editor().setText(QString(1234567, u'x'));
        form.editor().SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
        form.Timer1Timer();
        QCOMPARE(form.statusCaretText(), QString("Line:   1   Col: 1234568"));
        auto *panel = form.findChild<QLabel *>(QStringLiteral("bsSkinStatusPanel1"));
        QVERIFY(panel);
        // The label gets its new width when the layout next runs, so the check is repeated until
        // the text fits.
        QTRY_VERIFY(panel->width() >= panel->fontMetrics().horizontalAdvance(panel->text()));
    }

    // The tick sleeps while nothing happens; whatever changes what it shows wakes it, input or not.
    void tickSleepsUntilSomethingChanges_data()
    {
        QTest::addColumn<int>("change");
        // Also tells the test where to look: text starting with "Line" is the caret field,
        // "Modified" is the modified field, and anything else names an action that must become
        // enabled.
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
        // Text left on the clipboard would enable EditPasteCmd from the start, and the clipboard
        // row would then prove nothing.
        QApplication::clipboard()->clear();
        TForm1 form;
        Editor &editor = form.editor();
        editor.setText("ab\r\ncd");
        // Setting the text can mark the document as modified, so the flag is cleared to give a
        // clean starting state.
        editor.setModified(false);
        editor.setCursorPosition(0, 0);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The change must come after the tick has gone to sleep; a tick still running would pick
        // it up without being woken.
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
        // Timer1Timer is not called here. The checks wait for the window to update by itself, so
        // they fail if the change does not wake the tick.
        if (shows.startsWith("Line"))
            QTRY_COMPARE(form.statusCaretText(), shows);
        else if (shows == "Modified")
            QTRY_COMPARE(form.statusModifiedText(), shows);
        else
            QTRY_VERIFY(form.action(shows)->isEnabled());
    }

    // Follows one document through three states: untitled and unmodified, untitled and modified,
    // then saved under a name.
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
        // An untitled document has no name to save to, so FileSaveCmd asks the save dialog, and
        // this responder gives it the target.
        form.document().SaveDialog()->setResponder([&](FileDialog &) { return target; });
        form.action("FileSaveCmd")->trigger();   // saved under a name, not modified
        form.Timer1Timer();
        QCOMPARE(form.FileName(), target);
        QCOMPARE(form.windowTitle(), QString("saved.php - Dorvane Veltrano"));
        QVERIFY(!save->isEnabled());
        // Once saved, the document has nothing left to save, but the preview stays enabled
        // although the modified flag is clear.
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
        // The flag saved on deactivation is true here, but the file is saved before the window is
        // active again, so putting the old value back would be wrong.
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
};

// Each of these test files has its own main(), so they are built as separate programs.
QTEST_MAIN(tst_MainWindowStatus)
#include "tst_MainWindowStatus.moc"
#include "moc_TForm1Fixture.cpp"
