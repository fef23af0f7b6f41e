/*
 * Runs the preferences window against a real editor and settings store and checks what reaches
 * each of them. A test first writes the stored values it needs, then builds the fixture and calls
 * createTPrefform, which loads and applies those values. Most tests go on to open the window with
 * showpref, change its controls and press bsSkinButton1 for Ok or bsSkinButton2 for Cancel. The
 * outcome is then read from the settings, the editor's highlighter, the current code page and the
 * controls themselves. Values stored after creation would come too late for the loading that these
 * tests check.
 */
#include "TPrefformFixture.h"

// The preferences window: its pages filled at creation, OK saving and applying, values it refuses,
// Cancel reading everything back, the pages that act at once.
class tst_TPrefform : public TPrefformFixture
{
    Q_OBJECT

private slots:
    void creationFillsThePages()
    {
        RegistryStore &store = RegistryStore::instance();
        store.writeString(Keys::Auto, "Count", "2");
        store.writeString(Keys::Auto, "Original0", "teh");
        store.writeString(Keys::Auto, "Correction0", "the");
        Fixture f;
        f.prefs.createTPrefform();
        QStringList entries;
        for (int i = 0; i < f.child<QComboBox>("highlighter")->count(); ++i)
            entries << f.child<QComboBox>("highlighter")->itemText(i);
        QCOMPARE(entries, QStringList({"Cascading Style Sheet", "HTML", "JavaScript", "PHP", "SQL", "XML"}));
        // The highlighter's colour choosers have one entry more than the font colour's, 51 against
        // 50: "ClNone" at index 0, for an attribute that sets no colour.
        for (const char *name : {"fore", "back"}) {
            QCOMPARE(f.child<ColorChooser>(name)->count(), 51);
            QCOMPARE(f.child<ColorChooser>(name)->itemText(0), QString("ClNone"));
        }
        QCOMPARE(f.child<ColorChooser>("fontcolorcombo")->count(), 50);
        // The second pair of the key is empty on both sides: it is not loaded.
        QCOMPARE(f.child<QListWidget>("lbxItems")->count(), 1);
        // "Unicode" is missing: ANSI, and 8-bit documents that declare nothing open in windows-1252.
        QCOMPARE(f.child<QComboBox>("unilancombo")->currentText(), QString("ANSI"));
        QCOMPARE(CodePage::current().id(), CodePage::Windows1252);
        // The first start wrote "Numbers" = "1": line numbers show.
        QVERIFY(f.host.editor().marginLineNumbers(0));
    }

    void okSavesAndApplies()
    {
        Fixture f;
        f.prefs.createTPrefform();
        // The spy has to be connected before Ok is pressed, or the emission counted at the end
        // would be missed.
        QSignalSpy applied(&f.prefs, &Preferences::generalApplied);
        f.prefs.showpref();
        // The main window is disabled as long as the preferences are open, and Ok has to enable it
        // again.
        QVERIFY(!f.host.mainWindow()->isEnabled());
        f.child<QLineEdit>("sizeedit")->setText("14");
        // Entry 5 is stored by its name, "Turkish", and not by its number; applying it makes
        // windows-1254 the current code page.
        f.child<QComboBox>("unilancombo")->setCurrentIndex(5);
        f.child<QCheckBox>("numberscheck")->setChecked(false);
        f.child<QCheckBox>("bak")->setChecked(true);
        f.child<ColorChooser>("colorcombo")->setColor(Colors::clCream);
        f.child<QLineEdit>("www")->setText("/srv/www");
        f.child<QLineEdit>("local")->setText("http://localhost");
        f.child<QLineEdit>("timelimit")->setText("5");
        // The check while typing is on until the user turns it off.
        QVERIFY(f.child<QCheckBox>("livephpcheck")->isChecked());
        f.child<QCheckBox>("livephpcheck")->setChecked(false);
        f.click("bsSkinButton1");
        QCOMPARE(f.host.lastError(), QString());
        QVERIFY(!f.form().isVisible());
        QVERIFY(f.host.mainWindow()->isEnabled());
        QCOMPARE(settings().read(Values::FontSize), QString("14"));
        QCOMPARE(settings().read(Values::Unicode), QString("Turkish"));
        QCOMPARE(settings().read(Values::Color), QString("clCream"));
        QCOMPARE(settings().read(Values::PublishPath), QString("/srv/www/"));
        QCOMPARE(settings().read(Values::PublishUrl), QString("http://localhost/"));
        QCOMPARE(RegistryStore::instance().readString("Software\\Veltrano\\PHP\\", "Time Limit"), QString("5"));
        QCOMPARE(RegistryStore::instance().readString("Software\\Veltrano\\PHP\\", "Check While Typing"), QString("0"));
        QCOMPARE(settings().read(Values::Numbers), QString("0"));
        QCOMPARE(f.host.editor().lexer()->font(0).pointSize(), 14);
        // The expected colour is resolved against the editor's own palette, because a TColor may
        // name a system colour that has no fixed RGB value.
        QCOMPARE(f.host.editor().lexer()->defaultPaper(), resolveColor(Colors::clCream, f.host.editor().palette()));
        // The text's own styles too, not only the area past the text.
        QCOMPARE(f.host.editor().lexer()->paper(0), resolveColor(Colors::clCream, f.host.editor().palette()));
        QVERIFY(!f.host.editor().marginLineNumbers(0));
        QCOMPARE(CodePage::current().id(), CodePage::Windows1254);
        // One Ok announces the change exactly once, however many settings it changed.
        QCOMPARE(applied.size(), 1);
        QCOMPARE(applied.at(0).at(0).toBool(), true);
        // The highlighters' attributes are stored, and the auto-correction key.
        QVERIFY(RegistryStore::instance().keyExists("Software\\Veltrano\\Highlighterss\\PHP\\Reserved word\\"));
        QVERIFY(RegistryStore::instance().valueExists(Keys::Auto, "Count"));
    }

    void okWithTrailingSlashAddsNothing()
    {
        Fixture f;
        f.prefs.createTPrefform();
        f.prefs.showpref();
        f.child<QLineEdit>("www")->setText("/srv/www/");
        // Ok adds the slash only where it is missing, so this path must not come back as
        // "/srv/www//".
        f.click("bsSkinButton1");
        QCOMPARE(settings().read(Values::PublishPath), QString("/srv/www/"));
    }

    void refusedValues_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        // Two kinds of refusal: "1x" and an empty size do not convert at all, while "0" converts
        // and then falls below the minimum of 1. A negative time limit gets the conversion message
        // although -1 is a number.
        QTest::addRow("font size not a number") << "sizeedit" << "1x" << "'1x' is not a valid integer value";
        QTest::addRow("empty font size") << "sizeedit" << "" << "'' is not a valid integer value";
        QTest::addRow("font size zero") << "sizeedit" << "0" << "The font size must be at least 1.";
        QTest::addRow("empty publish folder") << "www" << ""
                                              << "Please give the path to your PHP server's folder; it cannot be empty.";
        QTest::addRow("empty publish address") << "local" << ""
                                               << "Please give the URL of your PHP server; it cannot be empty.";
        QTest::addRow("negative time limit") << "timelimit" << "-1" << "'-1' is not a valid integer value";
    }

    void refusedValues()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, error);
        Fixture f;
        f.prefs.createTPrefform();
        f.prefs.showpref();
        // The settings file byte for byte, taken once the window is open so that anything written
        // while opening it is already included. A file that cannot be opened counts as empty.
        const QByteArray before = [] {
            QFile file(RegistryStore::defaultFilePath());
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        // A valid change made next to the bad one. Ok must check every box before it writes
        // anything; if it saved as it went, this setting could reach the file and the comparison
        // at the end would fail.
        f.child<QCheckBox>("bak")->setChecked(true);
        auto *box = f.child<QLineEdit>(field.toLatin1().constData());
        box->setText(text);
        auto *pages = f.child<QTabWidget>("bsSkinPageControl1");
        // Starting from the last page means that Ok has to switch pages itself to show a refused
        // box that lies on another one.
        pages->setCurrentIndex(pages->count() - 1);
        f.click("bsSkinButton1");
        QCOMPARE(f.host.lastError(), error);
        QVERIFY(f.form().isVisible());
        // The box is shown, whichever page was open.
        QVERIFY(pages->currentWidget()->isAncestorOf(box));
        QFile file(RegistryStore::defaultFilePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
    }

    void cancelReadsEverythingBack()
    {
        // A stored path that differs from the one typed below, so that the box can only show it
        // again if Cancel really reads the settings back.
        RegistryStore::instance().writeString(Keys::Publish, "Path", "/srv/www/");
        Fixture f;
        f.prefs.createTPrefform();
        f.prefs.showpref();
        f.child<QLineEdit>("sizeedit")->setText("20");
        f.child<QLineEdit>("www")->setText("/elsewhere/");
        // The lambda keeps its own copy of the answers and uses them up one by one, hence mutable:
        // "teh" for the original, then "the" for the correction.
        f.host.bsSkinInputDialog1().setResponder([answers = QStringList{"teh", "the"}](const QString &, const QString &,
                                                                                       QString &value) mutable {
            value = answers.takeFirst();
            return true;
        });
        f.click("btnAdd");
        // Add changes the list in use at once, before any Ok. Cancel therefore has to undo it both
        // in the list and in the widget that shows it.
        QCOMPARE(f.prefs.autoCorrect().list().pairs().size(), 1);
        f.click("bsSkinButton2");
        QVERIFY(!f.form().isVisible());
        QVERIFY(f.host.mainWindow()->isEnabled());
        QCOMPARE(f.child<QLineEdit>("sizeedit")->text(), QString("10"));
        QCOMPARE(f.child<QLineEdit>("www")->text(), QString("/srv/www/"));
        QCOMPARE(f.prefs.autoCorrect().list().pairs().size(), 0);
        QCOMPARE(f.child<QListWidget>("lbxItems")->count(), 0);
        QCOMPARE(settings().read(Values::FontSize), QString("10"));
    }

    // View › Preferences, Highlight, PHP, "Reserved word" red: the document's PHP keywords turn
    // red at once; Cancel takes it back and the editor keeps the highlighter it had.
    void highlightPageActsAtOnce_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::addRow("Cancel") << false;
        QTest::addRow("Ok") << true;
    }

    void highlightPageActsAtOnce()
    {
        QFETCH(bool, ok);
        Fixture f;
        f.prefs.createTPrefform();
        Editor &editor = f.host.editor();
        editor.setText("<?php echo 1; ?>");
        QsciLexer *page = f.host.highlighters().lexer(Highlighters::MultiLanguage);
        QsciLexer *php = f.host.highlighters().lexer(Highlighters::Php);
        // The editor starts with the whole page's highlighter, not the PHP one. This is what both
        // Ok and Cancel must put back when the window closes.
        editor.setLexer(page);
        const QColor before = page->color(QsciLexerHTML::PHPKeyword);
        f.prefs.showpref();
        auto *chooser = f.child<QComboBox>("highlighter");
        const int phpEntry = chooser->findText("PHP");
        chooser->setCurrentIndex(phpEntry);
        // Qt does not emit activated() when a program changes the index, so the test calls the
        // window's slot itself, as a user's choice would.
        f.form().highlighterChange(phpEntry);
        // Choosing an entry puts that highlighter on the editor as a preview, for as long as the
        // window is open.
        QCOMPARE(editor.lexer(), php);
        auto *selector = f.child<QComboBox>("selector");
        QVERIFY(selector->isEnabled());
        selector->setCurrentIndex(selector->findText("Reserved word"));
        f.form().selectorChange(selector->currentIndex());
        f.form().foreChange(Colors::clRed);
        // One change must reach both highlighters: the PHP one shown as preview, and the page's
        // one, which colours PHP blocks after the window closes.
        QCOMPARE(php->color(QsciLexerHTML::PHPKeyword), QColor(Qt::red));
        QCOMPARE(page->color(QsciLexerHTML::PHPKeyword), QColor(Qt::red));
        f.click(ok ? "bsSkinButton1" : "bsSkinButton2");
        QCOMPARE(editor.lexer(), page);
        QCOMPARE(page->color(QsciLexerHTML::PHPKeyword), ok ? QColor(Qt::red) : before);
        const Settings::AttributeStyle stored = settings().attribute(Keys::HighlighterPHP, "Reserved word");
        // Cancel must leave nothing stored, so the optional is empty in that row and may be
        // dereferenced only after Ok.
        QCOMPARE(stored.foreground.has_value(), ok);
        if (ok)
            QCOMPARE(*stored.foreground, Colors::clRed);
    }

    void storedAttributesApplyAtStart()
    {
        // The first colour is the background and the second the foreground, as the choosers show
        // further down: "ClNone" in back and "Blue" in fore.
        settings().setAttribute(Keys::HighlighterPHP, "Reserved word", Colors::clNone, Colors::clBlue,
                                HighlighterAttribute::Bold);
        Fixture f;
        f.prefs.createTPrefform();
        QsciLexer *page = f.host.highlighters().lexer(Highlighters::MultiLanguage);
        QCOMPARE(page->color(QsciLexerHTML::PHPKeyword), QColor(Qt::blue));
        QVERIFY(page->font(QsciLexerHTML::PHPKeyword).bold());
        // Shown as chosen when the attribute is opened.
        f.prefs.showpref();
        auto *chooser = f.child<QComboBox>("highlighter");
        f.form().highlighterChange(chooser->findText("PHP"));
        auto *selector = f.child<QComboBox>("selector");
        selector->setCurrentIndex(selector->findText("Reserved word"));
        f.form().selectorChange(selector->currentIndex());
        QCOMPARE(f.child<ColorChooser>("fore")->currentText(), QString("Blue"));
        QCOMPARE(f.child<ColorChooser>("back")->currentText(), QString("ClNone"));
        QVERIFY(f.child<QCheckBox>("bold")->isChecked());
        // An unsaved choice has to survive a visit to another attribute: after going to entry 0
        // and back, the chooser shows "Hot Light" and no longer the stored blue.
        f.form().foreChange(Colors::clHotLight);
        f.form().selectorChange(0);
        f.form().selectorChange(selector->findText("Reserved word"));
        QCOMPARE(f.child<ColorChooser>("fore")->currentText(), QString("Hot Light"));
    }

    void spellPageListsAndApplies()
    {
        RegistryStore::instance().writeString(Keys::Spell, "Dic", "French");
        RegistryStore::instance().writeString(Keys::Spell, "Automatic Spell Check", "1");
        Fixture f(true);
        f.prefs.createTPrefform();
        auto *dic = f.child<QComboBox>("diccombo");
        QCOMPARE(dic->count(), 2);
        QCOMPARE(dic->currentText(), QString("French"));
        // Creation alone loads the stored dictionary, once, and turns on checking while typing.
        QCOMPARE(f.spell.loads, QStringList{"French"});
        QVERIFY(f.spell.typing);
        f.prefs.showpref();
        // Entry 0 is "English (United States)". Ok must store that name and load the dictionary,
        // which makes it the second load after "French".
        dic->setCurrentIndex(0);
        f.child<QCheckBox>("autdic")->setChecked(false);
        f.click("bsSkinButton1");
        QCOMPARE(settings().read(Values::SpellDic), QString("English (United States)"));
        QCOMPARE(settings().read(Values::SpellAutomatic), QString("0"));
        QCOMPARE(f.spell.loads, QStringList({"French", "English (United States)"}));
        QVERIFY(!f.spell.typing);
        // Ok again with the same choice loads nothing again.
        f.prefs.showpref();
        f.click("bsSkinButton1");
        // The count stays at two, French at creation and English at the first Ok, because the
        // dictionary chosen is the one already loaded.
        QCOMPARE(f.spell.loads.size(), 2);
    }

    void spellPageWithoutTheChecker()
    {
        const QByteArray saved[] = {qgetenv("LANG"), qgetenv("LC_ALL"), qgetenv("LC_MESSAGES")};
        qputenv("LANG", "fr_FR.UTF-8");
        // LC_ALL and LC_MESSAGES take precedence over LANG, so a value in either would hide the
        // French locale set above.
        qunsetenv("LC_ALL");
        qunsetenv("LC_MESSAGES");
        // QCOMPARE returns from the method when it fails; the guard writes the saved values back
        // on that path too, so that the French locale does not leak into later tests.
        const auto restore = qScopeGuard([&] {
            qputenv("LANG", saved[0]);
            qputenv("LC_ALL", saved[1]);
            qputenv("LC_MESSAGES", saved[2]);
        });
        RegistryStore::instance().writeString(Keys::Spell, "Dic", "Nothing Like It");
        Fixture f;
        f.prefs.createTPrefform();
        auto *dic = f.child<QComboBox>("diccombo");
        // An unknown "Dic" selects the dictionary of the user's locale (hunspell-fr holds fr_FR).
        QCOMPARE(dic->currentText(), QStringLiteral("French (France)"));
    }
};

QTEST_MAIN(tst_TPrefform)
#include "tst_TPrefform.moc"
#include "moc_TPrefformFixture.cpp"
