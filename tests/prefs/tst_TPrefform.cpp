#include "TestHost.h"

#include "base/SpellControl.h"
#include "document/CodePage.h"
#include "prefs/AutoCorrect.h"
#include "prefs/ColorChooser.h"
#include "prefs/Preferences.h"
#include "prefs/TPrefform.h"
#include "settings/IniView.h"
#include "settings/Installation.h"
#include "settings/RegistryStore.h"
#include "settings/SettingsKeys.h"

#include <Qsci/qscilexerhtml.h>

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

// The preferences dialog as a user drives it: its creation applies the stored preferences, Ok
// saves and applies, Cancel reads everything back, the Highlight page recolours the document at
// once, and values that do not convert are refused before anything is saved.
class tst_TPrefform : public QObject
{
    Q_OBJECT

    struct FakeSpell : SpellControl
    {
        QStringList names{QStringLiteral("English (United States)"), QStringLiteral("French")};
        QStringList loads;
        bool typing = false;
        QStringList dictionaryNames() const override { return names; }
        void loadDictionary(const QString &name) override { loads << name; }
        QString loadedDictionary() const override { return loads.isEmpty() ? QString() : loads.constLast(); }
        void setCheckWhileTyping(bool on) override { typing = on; }
    };

    struct Fixture
    {
        TestHost host;
        Preferences prefs{&host, host.highlighters()};
        QStringList errors;
        FakeSpell spell;

        explicit Fixture(bool withSpell = false)
        {
            if (withSpell)
                host.provide<SpellControl>(&spell);
            host.bsSkinMessage1().setResponder([this](const QString &text, SkinMessage::Kind, SkinMessage::Buttons) {
                errors << text;
                return SkinMessage::Ok;
            });
        }
        TPrefform &form() { return *prefs.form(); }
        template <class W> W *child(const char *name) { return form().findChild<W *>(QLatin1String(name)); }
        void click(const char *name) { child<QPushButton>(name)->click(); }
    };

    QTemporaryDir m_xdg;
    Settings settings() { return Settings::global(); }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        // Each test starts from a removed settings file: the store must see that at once.
        RegistryStore::instance().setCheckInterval(0);
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_xdg.filePath("config")));
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_xdg.filePath("data")));
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(m_xdg.filePath("etc")));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(m_xdg.filePath("share")));
    }

    void init()
    {
        QFile::remove(RegistryStore::defaultFilePath());
        QDir(m_xdg.path()).removeRecursively();
        QDir().mkpath(m_xdg.path());
        ensureInstalled(RegistryStore::instance(), QStringLiteral(VELTRANO_APPDIR));
        CodePage::setCurrent(CodePage::Latin1);
    }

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
        QSignalSpy applied(&f.prefs, &Preferences::generalApplied);
        f.prefs.showpref();
        QVERIFY(!f.host.mainWindow()->isEnabled());
        f.child<QLineEdit>("sizeedit")->setText("14");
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
        QCOMPARE(f.host.editor().lexer()->defaultPaper(), resolveColor(Colors::clCream, f.host.editor().palette()));
        // The text's own styles too, not only the area past the text.
        QCOMPARE(f.host.editor().lexer()->paper(0), resolveColor(Colors::clCream, f.host.editor().palette()));
        QVERIFY(!f.host.editor().marginLineNumbers(0));
        QCOMPARE(CodePage::current().id(), CodePage::Windows1254);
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
        f.click("bsSkinButton1");
        QCOMPARE(settings().read(Values::PublishPath), QString("/srv/www/"));
    }

    void refusedValues_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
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
        const QByteArray before = [] {
            QFile file(RegistryStore::defaultFilePath());
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        f.child<QCheckBox>("bak")->setChecked(true);
        auto *box = f.child<QLineEdit>(field.toLatin1().constData());
        box->setText(text);
        auto *pages = f.child<QTabWidget>("bsSkinPageControl1");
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
        RegistryStore::instance().writeString(Keys::Publish, "Path", "/srv/www/");
        Fixture f;
        f.prefs.createTPrefform();
        f.prefs.showpref();
        f.child<QLineEdit>("sizeedit")->setText("20");
        f.child<QLineEdit>("www")->setText("/elsewhere/");
        f.host.bsSkinInputDialog1().setResponder([answers = QStringList{"teh", "the"}](const QString &, const QString &,
                                                                                       QString &value) mutable {
            value = answers.takeFirst();
            return true;
        });
        f.click("btnAdd");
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
        editor.setLexer(page);
        const QColor before = page->color(QsciLexerHTML::PHPKeyword);
        f.prefs.showpref();
        auto *chooser = f.child<QComboBox>("highlighter");
        const int phpEntry = chooser->findText("PHP");
        chooser->setCurrentIndex(phpEntry);
        f.form().highlighterChange(phpEntry);
        QCOMPARE(editor.lexer(), php);
        auto *selector = f.child<QComboBox>("selector");
        QVERIFY(selector->isEnabled());
        selector->setCurrentIndex(selector->findText("Reserved word"));
        f.form().selectorChange(selector->currentIndex());
        f.form().foreChange(Colors::clRed);
        QCOMPARE(php->color(QsciLexerHTML::PHPKeyword), QColor(Qt::red));
        QCOMPARE(page->color(QsciLexerHTML::PHPKeyword), QColor(Qt::red));
        f.click(ok ? "bsSkinButton1" : "bsSkinButton2");
        QCOMPARE(editor.lexer(), page);
        QCOMPARE(page->color(QsciLexerHTML::PHPKeyword), ok ? QColor(Qt::red) : before);
        const Settings::AttributeStyle stored = settings().attribute(Keys::HighlighterPHP, "Reserved word");
        QCOMPARE(stored.foreground.has_value(), ok);
        if (ok)
            QCOMPARE(*stored.foreground, Colors::clRed);
    }

    void storedAttributesApplyAtStart()
    {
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
        f.form().foreChange(Colors::clHotLight);
        f.form().selectorChange(0);
        f.form().selectorChange(selector->findText("Reserved word"));
        QCOMPARE(f.child<ColorChooser>("fore")->currentText(), QString("Hot Light"));
    }

    void pairsAreNeverEmpty_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<bool>("errorShown");
        QTest::addRow("Add, empty original") << "btnAdd" << QStringList{"", "the"} << true;
        QTest::addRow("Add, empty correction") << "btnAdd" << QStringList{"teh", ""} << false;
        QTest::addRow("Edit, empty original") << "btnEdit" << QStringList{"", "x"} << true;
        QTest::addRow("Edit, empty correction") << "btnEdit" << QStringList{"abc", ""} << true;
    }
    void pairsAreNeverEmpty()
    {
        QFETCH(QString, button);
        QFETCH(QStringList, answers);
        QFETCH(bool, errorShown);
        RegistryStore &store = RegistryStore::instance();
        store.writeString(Keys::Auto, "Count", "1");
        store.writeString(Keys::Auto, "Original0", "recieve");
        store.writeString(Keys::Auto, "Correction0", "receive");
        Fixture f;
        f.prefs.createTPrefform();
        f.prefs.showpref();
        f.child<QListWidget>("lbxItems")->setCurrentRow(0);
        f.host.bsSkinInputDialog1().setResponder([&answers](const QString &, const QString &, QString &value) {
            value = answers.takeFirst();
            return true;
        });
        f.click(button.toLatin1().constData());
        const QList<AutoCorrectList::Pair> unchanged{{"recieve", "receive"}};
        QCOMPARE(f.prefs.autoCorrect().list().pairs(), unchanged);
        QCOMPARE(!f.errors.isEmpty(), errorShown);
    }

    // A screen reader reads each row as its text: the two texts with an arrow between them, also
    // for texts beyond Latin-1.
    void pairRowsReadOverAccessibility()
    {
        RegistryStore &store = RegistryStore::instance();
        store.writeString(Keys::Auto, "Count", "1");
        store.writeString(Keys::Auto, "Original0", "teh");
        store.writeString(Keys::Auto, "Correction0", "the");
        Fixture f;
        f.prefs.createTPrefform();
        f.prefs.showpref();
        f.host.bsSkinInputDialog1().setResponder([answers = QStringList{"\u0436\u0443\u043a", "\u5927"}](
                                                     const QString &, const QString &, QString &value) mutable {
            value = answers.takeFirst();
            return true;
        });
        f.click("btnAdd");
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(f.child<QListWidget>("lbxItems"));
        QVERIFY(list);
        QStringList rows;
        for (int i = 0; i < list->childCount(); ++i) {
            if (list->child(i)->role() == QAccessible::ListItem)
                rows << list->child(i)->text(QAccessible::Name);
        }
        QCOMPARE(rows, QStringList({"teh \u2192 the", "\u0436\u0443\u043a \u2192 \u5927"}));
    }

    void editAndDeleteNeedASelection_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addRow("Edit") << "btnEdit";
        QTest::addRow("Delete") << "btnDelete";
    }
    void editAndDeleteNeedASelection()
    {
        QFETCH(QString, button);
        Fixture f;
        f.prefs.createTPrefform();
        f.prefs.showpref();
        f.form().btnEditClick();
        if (button == "btnDelete") {
            f.errors.clear();
            f.form().btnDeleteClick();
        }
        QCOMPARE(f.errors, QStringList{"Please select an item before executing this command!"});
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
        QCOMPARE(f.spell.loads, QStringList{"French"});
        QVERIFY(f.spell.typing);
        f.prefs.showpref();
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
        QCOMPARE(f.spell.loads.size(), 2);
    }

    void spellPageWithoutTheChecker()
    {
        const QByteArray saved[] = {qgetenv("LANG"), qgetenv("LC_ALL"), qgetenv("LC_MESSAGES")};
        qputenv("LANG", "fr_FR.UTF-8");
        qunsetenv("LC_ALL");
        qunsetenv("LC_MESSAGES");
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
