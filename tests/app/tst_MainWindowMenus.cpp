/*
 * Checks that the window's menus hold the right actions, in the right order and with the right
 * shortcuts, and that their commands follow the state of the document. Most tests turn a menu into
 * a list of strings and compare it with the expected list, so a missing, added or moved entry
 * fails. Where a state depends on the window's tick, the test calls Timer1Timer itself instead of
 * waiting for it. Two tests go further and need a shown window: one sends right clicks to the
 * editor, the other measures the text and widgets of the macro panel.
 */
#include "TForm1Fixture.h"

// The main window's menus: their order, their shortcuts, the Run and Macro menus and the editor's
// context menu that spelling replaces.
class tst_MainWindowMenus : public TForm1Fixture
{
    Q_OBJECT

private slots:
    void menusAndShortcuts_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("menu");
        // All shortcuts of the action joined by "; ", as in "Ctrl+W; Alt+X" for Exit. An empty
        // string means that the action must have none.
        QTest::addColumn<QString>("keys");
        QTest::addRow("New") << "FileNewCmd" << "File" << "Ctrl+N";
        QTest::addRow("Open") << "FileOpenCmd" << "File" << "Ctrl+O";
        QTest::addRow("Save") << "FileSaveCmd" << "File" << "Ctrl+S";
        QTest::addRow("Save As") << "FileSaveAsCmd" << "File" << "";
        QTest::addRow("Exit") << "FileExit" << "File" << "Ctrl+W; Alt+X";
        QTest::addRow("Print Setup") << "prntset" << "File" << "Ctrl+Alt+P";
        QTest::addRow("Print") << "FilePrintCmd" << "File" << "Ctrl+P";
        QTest::addRow("Export to HTML") << "exphtml" << "File" << "";
        QTest::addRow("Export to RTF") << "expRTF" << "File" << "";
        QTest::addRow("Undo") << "EditUndoCmd" << "Edit" << "Ctrl+Z";
        QTest::addRow("Redo") << "EditRedoCmd" << "Edit" << "Ctrl+Y";
        QTest::addRow("Select All") << "EditSelectAllCmd" << "Edit" << "Ctrl+A";
        QTest::addRow("Tool Panel") << "ShowHideToolBar1" << "View" << "Ctrl+F12";
        QTest::addRow("File Explorer") << "ShowHideFileExplorer1" << "View" << "F11";
        QTest::addRow("Help") << "VeltranoHelp" << "Help" << "F1";
        QTest::addRow("About") << "about" << "Help" << "";
        QTest::addRow("Update") << "Update_" << "Help" << "";
        QTest::addRow("Check Spell") << "CheckSpell1" << "Tools" << "";
    }

    void menusAndShortcuts()
    {
        QFETCH(QString, action);
        QFETCH(QString, menu);
        QFETCH(QString, keys);
        TForm1 form;
        createStartupWindows(&form);
        QAction *a = form.action(action);
        QVERIFY(a);
        // Looks at the menu's own entries, so an action moved into a submenu would fail here.
        QVERIFY(form.menu(menu)->actions().contains(a));
        QCOMPARE(QKeySequence::listToString(a->shortcuts()), keys);
    }

    // The editor's right click on a misspelt word of the text opens the spelling popup instead of
    // the editor's own menu; the dictionary loads once the window shows.
    void spellingPopupReplacesTheEditorsMenu()
    {
        ensureInstalled(RegistryStore::instance(), QStringLiteral(VELTRANO_APPDIR));
        Settings settings = Settings::global();
        // Language and automatic checking are stored before the window is built, so they are in
        // place when it loads the dictionary.
        settings.write(Values::SpellDic, QStringLiteral("English"));
        settings.setFlag(Values::SpellAutomatic, true);
        TForm1 form;
        createStartupWindows(&form);
        QVERIFY(!form.spellCommands().checker().isLoaded());
        QStringList shown;
        // Collects each message box the window raises; the list must still be empty at the end, so
        // a dictionary that loads with a complaint fails the test.
        form.bsSkinMessage1().setResponder([&shown](const QString &text, SkinMessage::Kind, SkinMessage::Buttons) {
            shown << text;
            return SkinMessage::Ok;
        });
        form.show();
        QTRY_VERIFY_WITH_TIMEOUT(form.spellCommands().checker().isLoaded(), 20000);
        form.document().combohighChange(0);
        // Positions count from 0 and include the tag: "<p>" takes 0 to 2, "Helo" 3 to 6, the space
        // 7 and "world" 8 to 12. So 4 lies in the misspelt word, and 9 and 10 lie in the correct
        // one.
        form.editor().setText(QStringLiteral("<p>Helo world</p>"));
        // Runs the tick at once, so the underlines can be checked on the next lines.
        form.Timer1Timer();
        SpellUnderliner &underliner = form.spellCommands().underliner();
        QVERIFY(underliner.isUnderlined(4));
        QVERIFY(!underliner.isUnderlined(9));
        // Turns a text position into a point in the viewport and sends a context menu event there.
        // Scintilla takes the position as the second argument and ignores the first. The 4 pixels
        // added to y move the point from the top edge of the line into the text.
        auto rightClick = [&](long pos) {
            const QPoint point(int(form.editor().SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, pos)),
                               int(form.editor().SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, pos)) + 4);
            QContextMenuEvent event(QContextMenuEvent::Mouse, point, form.editor().viewport()->mapToGlobal(point));
            QApplication::sendEvent(form.editor().viewport(), &event);
        };
        QMenu *spellpop = form.spellCommands().spellpop();
        QMenu *popup = form.findChild<QMenu *>(QStringLiteral("popup"));
        QVERIFY(popup);
        rightClick(4);
        // The menu may open after the event has been handled, so the check is repeated until it
        // shows.
        QTRY_VERIFY(spellpop->isVisible());
        QVERIFY(!popup->isVisible());
        // Closed before the next click, so that just one of the two menus can be open when it is
        // checked.
        spellpop->close();
        rightClick(10);
        QTRY_VERIFY(popup->isVisible());
        QVERIFY(!spellpop->isVisible());
        popup->close();
        // The setting lives in the global store and not in the window, so it is switched off again
        // for the tests that follow.
        settings.setFlag(Values::SpellAutomatic, false);
        QCOMPARE(shown, QStringList());
    }

    // Separators and hidden actions are left out, so the list holds the entries a user sees, from
    // top to bottom.
    void fileMenuOrder()
    {
        TForm1 form;
        QStringList names;
        for (QAction *a : form.menu("File")->actions()) {
            if (!a->isSeparator() && a->isVisible())
                names << a->objectName();
        }
        QCOMPARE(names, (QStringList{"FileNewCmd", "FileNewHTML", "FileNewPHP", "NewFromClipboard1", "FileOpenCmd", "FileSaveCmd",
                                     "FileSaveAsCmd", "prntset", "FilePrintCmd", "exphtml", "expRTF", "FileExit"}));
    }

    // The Run menu in its order; its commands enabled only while there is something to preview.
    void runMenu()
    {
        TForm1 form;
        QStringList run;
        // An action becomes its name, a space and its shortcut, so one without a shortcut ends in
        // a space, as in "CheckPHPSyntax1 ". Separators become "-" and count in the order.
        for (QAction *a : form.menu("Run")->actions())
            run << (a->isSeparator() ? "-" : a->objectName() + " " + a->shortcut().toString());
        QCOMPARE(run, (QStringList{"CheckPreviewPHP1 F12", "CheckPHPSyntax1 ", "-", "BrowsePreview F10",
                                   "PreviewHTMLInDefaultBrowse1 ", "publishandprev F9", "-", "RefreshPreviewOnSave1 "}));
        // RunPHP is not an entry of the menu compared above but has to follow the same state.
        // RefreshPreviewOnSave1 is in the menu but is not checked here.
        const QStringList commands{"CheckPreviewPHP1", "CheckPHPSyntax1", "RunPHP", "BrowsePreview",
                                   "PreviewHTMLInDefaultBrowse1", "publishandprev"};
        form.editor().setModified(false);
        // An untitled document without changes gives nothing to preview, so the tick has to
        // disable the commands. The appended space below makes it modified, and the next tick has
        // to enable them.
        form.Timer1Timer();
        for (const QString &name : commands)
            QVERIFY2(!form.action(name)->isEnabled(), qPrintable(name));
        form.editor().append(" ");   // QScintilla can only clear the flag
        form.Timer1Timer();
        for (const QString &name : commands)
            QVERIFY2(form.action(name)->isEnabled(), qPrintable(name));
    }

    // The macro commands in the Tools menu, in its order.
    void macroMenuItems()
    {
        TForm1 form;
        QStringList items;
        for (QAction *a : form.menu("Tools")->actions()) {
            // Picks the macro entries by object name, so other Tools commands may come between
            // them without failing the test.
            if (a->objectName().contains("Macro"))
                items << a->text() + " " + a->shortcut().toString();
        }
        QCOMPARE(items, (QStringList{"&Load Macro ", "&Record New Macro Ctrl+Shift+R", "&Play Macro Ctrl+Shift+P"}));
    }

    // At the macro panel's fixed height and the side area's default width, each state shows in
    // full.
    void theMacroStateTextShowsWhole()
    {
        // Built on fake hooks and declared before the window, so it is destroyed after it.
        std::unique_ptr<TRecorder> recorder = TRecorder::create(std::make_unique<FakeHooks>());
        QVERIFY(recorder);
        TForm1 form;
        MacroCommands *commands = &form.macroCommands();
        form.show();
        // Widths and heights are compared below, so the window has to be laid out and on screen
        // first.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.bsSkinExPanel2()->width(), 150);
        ExPanel *panel = form.macrospanel();
        QCOMPARE(panel->objectName(), QString("macrospanel"));
        QCOMPARE(panel->height(), 75);
        auto *state = panel->findChild<QLabel *>("state");
        auto *speed = panel->findChild<QComboBox *>("bsSkinComboBox1");
        auto *save = panel->findChild<QToolButton *>("macrosave");
        QVERIFY(state && speed && save);
        // The first step does nothing and shows the starting text. Pause is clicked twice: the
        // first click pauses, the second goes back to recording, which is why "Recording..."
        // appears twice in the expected list.
        const QList<std::function<void()>> steps = {
            [] {}, [=] { commands->macrorecordClick(); }, [=] { commands->macropauseClick(); },
            [=] { commands->macropauseClick(); }, [=] { commands->macrostopClick(); }};
        QStringList shown;
        for (const auto &step : steps) {
            step();
            shown << state->text();
            QVERIFY2(QFontMetricsF(state->font()).horizontalAdvance(state->text()) <= state->contentsRect().width(),
                     qPrintable(state->text()));
        }
        QCOMPARE(shown, (QStringList{"Ready...", "Recording...", "Paused...", "Recording...", "Ready..."}));
        // "Playing..." shows only for a moment; the label is as wide whatever it shows.
        QVERIFY(QFontMetricsF(state->font()).horizontalAdvance(MacroCommands::Playing) <= state->contentsRect().width());
        // Nothing of the panel is cut off at its right or bottom edge.
        for (QWidget *widget : {static_cast<QWidget *>(state), static_cast<QWidget *>(speed), static_cast<QWidget *>(save)}) {
            // The widget may sit inside another child of the panel, so its top left corner is
            // mapped to panel coordinates before the rectangles are compared.
            QVERIFY2(panel->contentsRect().contains(QRect(widget->mapTo(panel, QPoint()), widget->size())),
                     qPrintable(widget->objectName()));
        }
        // Beside it the speed list still shows the speed it starts with.
        QStyleOptionComboBox option;
        option.initFrom(speed);
        // Asks the style for the part of the combo box that holds text, without the arrow and
        // frame, since that is the width the placeholder really has.
        const QRect field = speed->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, speed);
        QVERIFY(QFontMetricsF(speed->font()).horizontalAdvance(speed->placeholderText()) <= field.width());
    }
};

// Makes this file a test program of its own, with a QApplication, which the widgets need.
QTEST_MAIN(tst_MainWindowMenus)
#include "tst_MainWindowMenus.moc"
#include "moc_TForm1Fixture.cpp"
