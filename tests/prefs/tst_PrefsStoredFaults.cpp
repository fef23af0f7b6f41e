#include "TPrefformFixture.h"

// The preferences window over stored values that do not convert: it opens, keeps what it cannot
// read and never writes it over.
class tst_PrefsStoredFaults : public TPrefformFixture
{
    Q_OBJECT

private slots:
    // A stored value that does not convert is reported and left as stored; every other value still
    // loads, and Ok writes nothing over what was not loaded: the pairs, the highlighters' colours
    // and the bad value itself stay as the user had them until the user chooses another.
    void creationLoadsAroundAConversionError_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("chooser");
        QTest::addRow("unknown Font Color") << "Font Color" << "clNoSuchColour"
                                            << "'clNoSuchColour' is not a valid color value" << "fontcolorcombo";
        QTest::addRow("empty Color") << "Color" << "" << "'' is not a valid color value" << "colorcombo";
        QTest::addRow("Font Size not a number") << "Font Size" << "big" << "'big' is not a valid integer value" << "";
    }

    void creationLoadsAroundAConversionError()
    {
        QFETCH(QString, value);
        QFETCH(QString, text);
        QFETCH(QString, error);
        QFETCH(QString, chooser);
        RegistryStore &store = RegistryStore::instance();
        store.writeString(Keys::General, "Gutter Color", "clRed");
        store.writeString(Keys::General, "Numbers", "0");
        store.writeString(Keys::General, value, text);
        store.writeString(Keys::Publish, "Path", "/srv/www/");
        store.writeString(Keys::Auto, "Count", "1");
        store.writeString(Keys::Auto, "Original0", "teh");
        store.writeString(Keys::Auto, "Correction0", "the");
        settings().setAttribute(Keys::HighlighterPHP, "Reserved word", Colors::clNone, Colors::clBlue, 0);
        Fixture f;
        f.host.runGuarded([&] { f.prefs.createTPrefform(); });
        QCOMPARE(f.errors, QStringList{error});
        QVERIFY(f.prefs.form());
        Editor &editor = f.host.editor();
        QsciLexer *page = f.host.highlighters().lexer(Highlighters::MultiLanguage);
        QCOMPARE(page->color(QsciLexerHTML::PHPKeyword), QColor(Qt::blue));
        QCOMPARE(f.prefs.autoCorrect().list().pairs().size(), 1);
        QVERIFY(!editor.marginLineNumbers(0));
        // The gutter's red, in Scintilla's 0x00BBGGRR.
        QCOMPARE(editor.SendScintilla(QsciScintillaBase::SCI_STYLEGETBACK, QsciScintillaBase::STYLE_LINENUMBER), 0xffL);
        QCOMPARE(f.child<QComboBox>("highlighter")->count(), 6);
        QCOMPARE(f.child<ColorChooser>("fore")->count(), 51);

        f.errors.clear();
        f.prefs.showpref();
        // The size box shows the stored text as it is; a colour chooser cannot.
        QCOMPARE(f.errors, chooser.isEmpty() ? QStringList() : QStringList{error});
        QCOMPARE(f.child<QLineEdit>("www")->text(), QString("/srv/www/"));
        QCOMPARE(f.child<QListWidget>("lbxItems")->count(), 1);
        QCOMPARE(f.child<ColorChooser>("guttercombo")->currentText(), QString("Red"));
        QVERIFY(!f.child<QCheckBox>("numberscheck")->isChecked());
        if (!chooser.isEmpty())
            QCOMPARE(f.child<ColorChooser>(chooser.toLatin1().constData())->currentIndex(), -1);
        else
            QCOMPARE(f.child<QLineEdit>("sizeedit")->text(), text);

        f.errors.clear();
        f.click("bsSkinButton1");
        if (chooser.isEmpty()) {
            // The box shows the stored text: Ok refuses it until the user types a size.
            QCOMPARE(f.errors, QStringList{error});
            QVERIFY(f.form().isVisible());
            f.child<QLineEdit>("sizeedit")->setText("12");
            f.errors.clear();
            f.click("bsSkinButton1");
            QCOMPARE(f.errors, QStringList());
            QCOMPARE(settings().read(Values::FontSize), QString("12"));
        } else {
            // Still stored as it was, so still reported.
            QCOMPARE(f.errors, QStringList{error});
            QCOMPARE(store.readString(Keys::General, value), text);
        }
        QVERIFY(!f.form().isVisible());
        QCOMPARE(store.readString(Keys::Auto, "Count"), QString("1"));
        QCOMPARE(store.readString(Keys::Auto, "Original0"), QString("teh"));
        QCOMPARE(*settings().attribute(Keys::HighlighterPHP, "Reserved word").foreground, Colors::clBlue);
        QCOMPARE(settings().read(Values::GutterColor), QString("clRed"));
        QCOMPARE(settings().read(Values::Numbers), QString("0"));

        if (!chooser.isEmpty()) {
            // Choosing a colour replaces the value.
            f.prefs.showpref();
            auto *box = f.child<ColorChooser>(chooser.toLatin1().constData());
            box->setCurrentIndex(box->findText("Navy"));
            f.errors.clear();
            f.click("bsSkinButton1");
            QCOMPARE(f.errors, QStringList());
            QCOMPARE(store.readString(Keys::General, value), QString("clNavy"));
        }
    }

    // A pair count edited into something that is not a count still shows every stored pair, and
    // Ok stores them with their count.
    void pairsKeptWhenTheirCountDoesNotConvert_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addRow("a word") << "lots";
        QTest::addRow("negative") << "-2";
        QTest::addRow("empty") << "";
    }

    void pairsKeptWhenTheirCountDoesNotConvert()
    {
        QFETCH(QString, count);
        RegistryStore &store = RegistryStore::instance();
        store.writeString(Keys::Auto, "Count", count);
        store.writeString(Keys::Auto, "Original0", "teh");
        store.writeString(Keys::Auto, "Correction0", "the");
        store.writeString(Keys::Auto, "original1", "adn");
        store.writeString(Keys::Auto, "Correction1", "and");
        store.writeString(Keys::Auto, "Original12", "recieve");
        store.writeString(Keys::Auto, "Correction12", "receive");
        store.writeString(Keys::Auto, "IgnoreCase", "0");
        Fixture f;
        f.host.runGuarded([&] { f.prefs.createTPrefform(); });
        QCOMPARE(f.errors, QStringList{QString("'%1' is not a valid integer value").arg(count)});
        const QList<AutoCorrectList::Pair> stored{{"teh", "the"}, {"adn", "and"}, {"recieve", "receive"}};
        QCOMPARE(f.prefs.autoCorrect().list().pairs(), stored);
        QVERIFY(!f.prefs.autoCorrect().list().ignoreCase);
        QCOMPARE(f.child<QListWidget>("lbxItems")->count(), 3);
        f.prefs.showpref();
        f.errors.clear();
        f.click("bsSkinButton1");
        QCOMPARE(f.errors, QStringList());
        QCOMPARE(store.readString(Keys::Auto, "Count"), QString("3"));
        AutoCorrectList back;
        back.load(IniView(store, Keys::Auto));
        QCOMPARE(back.pairs(), stored);
    }

    // An attribute value that is not a number is reported and kept as stored; the attribute's
    // other values and the other attributes load, and Ok writes the attribute only once the user
    // has set it on the Highlight page.
    void attributeThatDoesNotConvertIsKept()
    {
        RegistryStore &store = RegistryStore::instance();
        const QString reserved = Keys::highlighterAttribute(Keys::HighlighterPHP, "Reserved word");
        store.writeString(reserved, "Foreground", "blue");
        store.writeInteger(reserved, "Style", HighlighterAttribute::Bold);
        settings().setAttribute(Keys::HighlighterPHP, "Comment", Colors::clNone, Colors::clRed, 0);
        Fixture f;
        f.host.runGuarded([&] { f.prefs.createTPrefform(); });
        QCOMPARE(f.errors, QStringList{"'blue' is not a valid integer value"});
        QsciLexer *page = f.host.highlighters().lexer(Highlighters::MultiLanguage);
        QVERIFY(page->font(QsciLexerHTML::PHPKeyword).bold());
        QCOMPARE(page->color(QsciLexerHTML::PHPComment), QColor(Qt::red));
        QCOMPARE(f.child<QListWidget>("lbxItems")->count(), 0);
        QCOMPARE(f.child<QComboBox>("highlighter")->count(), 6);

        f.prefs.showpref();
        f.click("bsSkinButton1");
        QCOMPARE(store.readString(reserved, "Foreground"), QString("blue"));
        QCOMPARE(*settings().attribute(Keys::HighlighterPHP, "Comment").foreground, Colors::clRed);

        f.prefs.showpref();
        auto *chooser = f.child<QComboBox>("highlighter");
        f.form().highlighterChange(chooser->findText("PHP"));
        auto *selector = f.child<QComboBox>("selector");
        selector->setCurrentIndex(selector->findText("Reserved word"));
        f.form().selectorChange(selector->currentIndex());
        f.form().foreChange(Colors::clNavy);
        f.errors.clear();
        f.click("bsSkinButton1");
        QCOMPARE(f.errors, QStringList());
        const Settings::AttributeStyle stored = settings().attribute(Keys::HighlighterPHP, "Reserved word");
        QCOMPARE(stored.foreground, std::optional<TColor>(Colors::clNavy));
        QCOMPARE(stored.style, std::optional<int>(HighlighterAttribute::Bold));
    }

    // Cancel reads back and closes even while a stored value does not convert.
    void cancelWithAValueThatDoesNotConvert()
    {
        RegistryStore::instance().writeString(Keys::General, "Gutter Color", "nonsense");
        Fixture f;
        f.host.runGuarded([&] { f.prefs.createTPrefform(); });
        f.prefs.showpref();
        f.child<QLineEdit>("www")->setText("/elsewhere/");
        f.errors.clear();
        f.click("bsSkinButton2");
        QCOMPARE(f.errors, QStringList{"'nonsense' is not a valid color value"});
        QVERIFY(!f.form().isVisible());
        QVERIFY(f.host.mainWindow()->isEnabled());
        QCOMPARE(f.child<QLineEdit>("www")->text(), settings().read(Values::PublishPath));
    }
};

QTEST_MAIN(tst_PrefsStoredFaults)
#include "tst_PrefsStoredFaults.moc"
#include "moc_TPrefformFixture.cpp"
