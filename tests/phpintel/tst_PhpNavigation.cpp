/*
 * Drives the main window over a small composer project on disk and checks moving about its PHP
 * code. initTestCase writes the project's files once and the tests share them, so a test must not
 * save its typing there. Each test builds its own window, and all but the first open a file
 * through openIndexed, which waits for the project index to be ready. They then send keys, clicks
 * or actions and compare the file on show, the caret, the rows of trees and lists, or the
 * completion popup. Expected lines count from 1, positions are UTF-8 bytes.
 */
#include "app/TForm1.h"
#include "base/ExPanel.h"
#include "base/SkinMessage.h"
#include "completion/CompletionCommands.h"
#include "document/Document.h"
#include "editing/Editor.h"
#include "phpintel/PhpNavigation.h"
#include "phpintel/PhpProjectIndex.h"
#include "phpintel/ReferencesWindow.h"
#include "phpintel/SymbolsPanel.h"
#include "settings/RegistryStore.h"
#include "settings/SettingsKeys.h"

#include "TestSupport.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QApplication>
#include <QTimer>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace {

using Sci = QsciScintillaBase;

// A small composer project: a class with members over two files of a namespace, a global
// function, and the page that uses them.
const struct
{
    const char *name;
    const char *text;
} kProject[] = {
    {"composer.json", "{\"name\": \"shop/shop\"}\n"},
    {"src/Cart.php", "<?php\n"
                     "namespace Shop;\n"
                     "\n"
                     "class Cart\n"
                     "{\n"
                     "    const LIMIT = 10;\n"
                     "    public $items = [];\n"
                     "\n"
                     "    public function add(Item $item, int $qty = 1): void\n"
                     "    {\n"
                     "        $this->items[] = $item;\n"
                     "    }\n"
                     "\n"
                     "    public function total(): int\n"
                     "    {\n"
                     "        return $this->sum();\n"
                     "    }\n"
                     "\n"
                     "    private function sum() { return 0; }\n"
                     "}\n"
                     "\n"
                     "function cart_count(Cart $cart) { return count($cart->items); }\n"},
    {"src/Item.php", "<?php\nnamespace Shop;\n\nclass Item\n{\n    public function price(): int { return 1; }\n"
                     "    public function __construct(string $sku, int $cents = 0) {}\n}\n"},
    {"lib/helpers.php", "<?php\n/** Formats cents. */\nfunction shop_money($cents, $currency = 'EUR')\n{\n"
                        "    return $cents / 100 . $currency;\n}\n\nfunction shop_tax($cents)\n{\n    return $cents / 5;\n}\n"},
    // A stand-in declared for another context, as WordPress's wp-admin/includes/noop.php does.
    {"lib/stubs.php", "<?php\nfunction shop_tax() {}\n"},
    {"page.php", "<?php\n"
                 "use Shop\\Cart;\n"
                 "use Shop\\Item;\n"
                 "\n"
                 "function checkout(Cart $cart)\n"
                 "{\n"
                 "    $item = new Item();\n"
                 "    $cart->add($item);\n"
                 "    echo shop_money($cart->total()); // shop_money in a comment\n"
                 "    echo 'shop_money';\n"
                 "}\n"
                 "echo shop_tax(100);\n"
                 "function report(Cart $cart) { return Cart::LIMIT - count($cart->items); }\n"},
    {"tpl.php", "<p>shop_money</p>\n<?php echo shop_money(1); ?>\n"},
};

// The tree's rows, each indented by two spaces a level.
QStringList treeRows(QTreeWidget *tree)
{
    QStringList rows;
    // A std::function held by reference lets the lambda call itself. A row is added before its
    // children, so the list reads from top to bottom as the tree does.
    std::function<void(QTreeWidgetItem *, int)> walk = [&](QTreeWidgetItem *item, int depth) {
        rows << QString(depth * 2, QLatin1Char(' ')) + item->text(0);
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i), depth + 1);
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        walk(tree->topLevelItem(i), 0);
    return rows;
}

// Types text into the editor, a line break as the Return key.
void type(QWidget *widget, const QString &text)
{
    // A text that starts with a break has an empty first part, so "\nCart::" becomes Return and
    // then "Cart::", with nothing typed before.
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            QTest::keyClick(widget, Qt::Key_Return);
        QTest::keyClicks(widget, lines[i]);
    }
}

} // namespace

// Moving about PHP code through the main window: the Symbols panel, Ctrl+click to the
// declaration and Back, Find References, and the project's names in completion.
class tst_PhpNavigation : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString path(const QString &name) const { return QDir(m_dir.path()).filePath(name); }

    static Editor &editor(TForm1 &form) { return form.editor(); }
    static int caretLine(TForm1 &form)
    {
        // Scintilla counts lines from 0; one is added to match the expected line numbers, which
        // count from 1.
        return int(editor(form).SendScintilla(Sci::SCI_LINEFROMPOSITION, editor(form).SendScintilla(Sci::SCI_GETCURRENTPOS))) + 1;
    }
    // Byte position of the nth (from 0) occurrence of what in the document.
    static qint64 positionOf(TForm1 &form, const QString &what, int nth = 0)
    {
        const QByteArray text = editor(form).text().toUtf8();
        qsizetype at = -1;
        // The first search starts at 0 and each later one a byte behind the last hit. In tpl.php
        // "shop_money" is found at 3; with nth 1 the search goes on from 4 and finds 29.
        for (int i = 0; i <= nth; ++i)
            at = text.indexOf(what.toUtf8(), at + 1);
        return at;
    }
    static void ctrlClick(TForm1 &form, qint64 position)
    {
        Editor &e = editor(form);
        const int x = int(e.SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0ul, static_cast<long>(position)));
        const int y = int(e.SendScintilla(Sci::SCI_POINTYFROMPOSITION, 0ul, static_cast<long>(position)));
        const int height = int(e.SendScintilla(Sci::SCI_TEXTHEIGHT, 0ul));
        // Aims a little inside the character and at half the line's height, so the click falls on
        // the text of that position. Nothing is scrolled here: the position must already be in
        // view.
        QTest::mouseClick(e.viewport(), Qt::LeftButton, Qt::ControlModifier, QPoint(x + 2, y + height / 2));
    }
    // The main window with the page open and its project indexed. The project opens a second
    // after the document; only the first test waits for that.
    static void openIndexed(TForm1 &form, const QString &file)
    {
        static bool waited = false;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.document().PerformFileOpen(file);
        PhpProjectIndex *index = form.phpNavigation().index();
        // Opening a file does not open the project at once, so the index must still be closed
        // here; a ready one would make the wait below meaningless.
        QCOMPARE(index->state(), PhpProjectIndex::State::Closed);
        // The exchange gives the old value and sets the flag: false in the first call, which
        // leaves the opening to the window's own delay, and true later, when the project is opened
        // here to save that second.
        if (std::exchange(waited, true))
            form.phpNavigation().openProject();
        QVERIFY(QTest::qWaitFor([&] { return index->state() == PhpProjectIndex::State::Ready; }, 30000));
        // shop_money is declared in lib/helpers.php, which no test opens through here, so finding
        // it shows that files beyond the open one were read.
        QVERIFY(!index->find(QStringLiteral("shop_money")).isEmpty());
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QFile::remove(RegistryStore::defaultFilePath());
        RegistryStore::instance().setCheckInterval(0);
        QVERIFY(m_dir.isValid());
        for (const auto &file : kProject) {
            // The src and lib folders do not exist yet, and a file cannot be written into a
            // missing folder.
            QDir().mkpath(QFileInfo(path(file.name)).absolutePath());
            TestSupport::writeFile(m_dir, file.name, file.text);
        }
    }

    void panelShowsTheTreeAndAClickPutsTheCaret()
    {
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.document().PerformFileOpen(path("src/Cart.php"));
        ExPanel *panel = form.panel(Host::Panel::Symbols);
        QVERIFY(!panel->isVisible());
        form.action(QStringLiteral("ShowHideSymbols1"))->trigger();
        QVERIFY(panel->isVisible());
        QTreeWidget *tree = form.phpNavigation().symbolsPanel()->tree();
        // Members stand under their class and the class under its namespace; cart_count, declared
        // after the class, is one level up. sum() has no return type in the source, so its row
        // shows none.
        const QStringList expected = {
            "namespace Shop",
            "  class Cart",
            "    const LIMIT",
            "    $items",
            "    add(Item $item, int $qty = 1): void",
            "    total(): int",
            "    sum()",
            "  cart_count(Cart $cart)",
        };
        QTRY_COMPARE(treeRows(tree), expected);

        // A click on a row puts the caret on the name it declares.
        QTreeWidgetItem *total = tree->topLevelItem(0)->child(0)->child(3);
        tree->scrollToItem(total);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(total).center());
        QCOMPARE(caretLine(form), 14);
        QCOMPARE(editor(form).SendScintilla(Sci::SCI_GETCURRENTPOS), positionOf(form, "total"));

        // The tree follows the text after a pause in typing.
        editor(form).SendScintilla(Sci::SCI_DOCUMENTEND);
        type(&editor(form), "\nfunction cart_empty() {}\n");
        // Compared until it matches, since the tree changes only after the pause. The new function
        // belongs to namespace Shop, hence the two spaces.
        QTRY_COMPARE(treeRows(tree).constLast(), QStringLiteral("  cart_empty()"));

        // Go to Symbol: the filter box over the same declarations.
        form.action(QStringLiteral("GoToSymbol1"))->trigger();
        GoToSymbolBox *box = form.phpNavigation().goToSymbolBox();
        QTRY_VERIFY(box->isVisible());
        QTest::keyClicks(box->filterBox(), "add");
        // Just one row is left, so Return can take no other.
        QCOMPARE(box->list()->count(), 1);
        QTest::keyClick(box->filterBox(), Qt::Key_Return);
        QVERIFY(!box->isVisible());
        QCOMPARE(caretLine(form), 9);

        // A file's "use" lines name what it takes from elsewhere: no rows of their own.
        editor(form).SendScintilla(Sci::SCI_SETSAVEPOINT);
        form.document().PerformFileOpen(path("page.php"));
        QTRY_COMPARE(treeRows(tree), (QStringList{"checkout(Cart $cart)", "report(Cart $cart)"}));

        form.action(QStringLiteral("ShowHideSymbols1"))->trigger();
        QVERIFY(!panel->isVisible());
        // Leaves the window with an untitled document that has no unsaved changes, so closing it
        // has nothing to write to the project's files.
        form.document().SetFileName(Document::untitled());
        editor(form).SendScintilla(Sci::SCI_SETSAVEPOINT);
    }

    void ctrlClickGoesToTheDeclarationAndBackReturns_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("nth");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("line");
        QTest::addRow("a global function") << "shop_money" << 0 << "lib/helpers.php" << 3;
        QTest::addRow("an imported class in a type") << "Cart $cart" << 0 << "src/Cart.php" << 4;
        QTest::addRow("a class after new") << "Item()" << 0 << "src/Item.php" << 4;
        QTest::addRow("a method of a typed parameter") << "add(" << 0 << "src/Cart.php" << 9;
        QTest::addRow("a method inside a call") << "total(" << 0 << "src/Cart.php" << 14;
        QTest::addRow("a class constant") << "LIMIT" << 0 << "src/Cart.php" << 6;
        QTest::addRow("a property") << "items)" << 0 << "src/Cart.php" << 7;
    }

    void ctrlClickGoesToTheDeclarationAndBackReturns()
    {
        QFETCH(QString, word);
        QFETCH(int, nth);
        QFETCH(QString, file);
        QFETCH(int, line);
        TForm1 form;
        openIndexed(form, path("page.php"));
        const qint64 at = positionOf(form, word, nth);
        QVERIFY(at >= 0);
        // The caret starts away from the word, so the position that Back returns to can only come
        // from the click.
        editor(form).SendScintilla(Sci::SCI_GOTOPOS, 0ul);
        ctrlClick(form, at + 1);
        QCOMPARE(form.document().FileName(), path(file));
        QCOMPARE(caretLine(form), line);

        // Alt+Left is Back. It must open page.php again and restore the clicked position, not just
        // the line.
        QTest::keyClick(&editor(form), Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(form.document().FileName(), path("page.php"));
        QCOMPARE(editor(form).SendScintilla(Sci::SCI_GETCURRENTPOS), at + 1);
    }

    void aNameInThePageAroundTheCodeIsNotLookedUp()
    {
        TForm1 form;
        openIndexed(form, path("tpl.php"));
        // The first "shop_money" is plain page text and must lead nowhere; the second, inside the
        // PHP block, shows that the same word does jump there.
        ctrlClick(form, positionOf(form, "shop_money") + 2);
        QCOMPARE(form.document().FileName(), path("tpl.php"));
        ctrlClick(form, positionOf(form, "shop_money", 1) + 2);
        QCOMPARE(form.document().FileName(), path("lib/helpers.php"));
    }

    void severalDeclarationsAreChosenFrom()
    {
        TForm1 form;
        openIndexed(form, path("page.php"));
        QStringList rows;
        // The chooser is a menu: its rows are read, and Enter takes the one it offers first.
        QTimer::singleShot(0, &form, [&] {
            // Queued before the click because ctrlClick returns only once the menu is closed: this
            // runs from the menu's own event loop, reads the rows and then closes it with Return.
            QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            for (QAction *a : menu->actions())
                rows << a->text();
            QTest::keyClick(menu, Qt::Key_Return);
        });
        // Both files in lib declare shop_tax, so the name alone does not settle where to go.
        ctrlClick(form, positionOf(form, "shop_tax") + 1);
        // The longer body first: the stand-in last.
        QCOMPARE(rows, QStringList({"shop_tax   lib/helpers.php:8", "shop_tax   lib/stubs.php:2"}));
        QCOMPARE(form.document().FileName(), path("lib/helpers.php"));
        QCOMPARE(caretLine(form), 8);
    }

    void goToDefinitionAsksToSaveFirst()
    {
        TForm1 form;
        openIndexed(form, path("page.php"));
        QStringList asked;
        // The responder holds this variable by reference, so the later change to No alters its
        // next answer.
        SkinMessage::Answer answer = SkinMessage::Cancel;
        form.bsSkinMessage1().setResponder([&](const QString &text, SkinMessage::Kind, SkinMessage::Buttons) {
            asked << text;
            return answer;
        });
        editor(form).SendScintilla(Sci::SCI_DOCUMENTEND);
        QTest::keyClicks(&editor(form), "// changed");
        // The typing was at the end of the text, so it has not moved the name, and the caret lands
        // inside it.
        editor(form).SendScintilla(Sci::SCI_GOTOPOS, static_cast<unsigned long>(positionOf(form, "shop_money") + 2));
        form.action(QStringLiteral("GoToDefinition1"))->trigger();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(form.document().FileName(), path("page.php"));   // cancelled: nothing opened, nothing lost
        QVERIFY(editor(form).text().endsWith("// changed"));
        // A jump that was cancelled leaves no step for Back; the one that goes through below
        // leaves one.
        QCOMPARE(form.phpNavigation().backDepth(), 0);

        // The document is still changed after Cancel; with No the jump goes ahead although nothing
        // was saved.
        answer = SkinMessage::No;
        form.action(QStringLiteral("GoToDefinition1"))->trigger();
        QCOMPARE(form.document().FileName(), path("lib/helpers.php"));
        QCOMPARE(caretLine(form), 3);
        QCOMPARE(form.phpNavigation().backDepth(), 1);
    }

    void findReferencesListsTheUses()
    {
        TForm1 form;
        openIndexed(form, path("page.php"));
        editor(form).SendScintilla(Sci::SCI_GOTOPOS, static_cast<unsigned long>(positionOf(form, "shop_money") + 3));
        QSignalSpy found(&form.phpNavigation(), &PhpNavigation::referencesFound);
        form.action(QStringLiteral("FindReferences1"))->trigger();
        // The rows are read only after this signal, which tells that the search has ended.
        QVERIFY(found.wait(10000));
        ReferencesWindow *window = form.phpNavigation().referencesWindow();
        QVERIFY(window->isVisible());
        QTreeWidget *list = window->list();
        QStringList rows;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            rows << list->topLevelItem(i)->text(0) + QLatin1Char(':') + list->topLevelItem(i)->text(1) + QLatin1Char(' ')
                        + list->topLevelItem(i)->text(2);
        // Not in the comment, not in the string, not in the page around the code.
        QCOMPARE(rows, QStringList({"lib/helpers.php:3 function shop_money($cents, $currency = 'EUR')",
                                    "page.php:9 echo shop_money($cart->total()); // shop_money in a comment",
                                    "tpl.php:2 <?php echo shop_money(1); ?>"}));

        // A double click on a row goes there.
        QTreeWidgetItem *declaration = list->topLevelItem(0);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // A double click: press and release, then the second press.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(declaration).center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(declaration).center());
        QCOMPARE(form.document().FileName(), path("lib/helpers.php"));
        QCOMPARE(caretLine(form), 3);

        // A method: its uses after "->" and its declaration, never a function of that name.
        form.document().PerformFileOpen(path("src/Cart.php"));
        editor(form).SendScintilla(Sci::SCI_GOTOPOS, static_cast<unsigned long>(positionOf(form, "items", 1) + 1));
        form.action(QStringLiteral("FindReferences1"))->trigger();
        QVERIFY(found.wait(10000));
        rows.clear();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            rows << list->topLevelItem(i)->text(0) + QLatin1Char(':') + list->topLevelItem(i)->text(1);
        QCOMPARE(rows, QStringList({"page.php:13", "src/Cart.php:7", "src/Cart.php:11", "src/Cart.php:22"}));
    }

    void memberLists_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("after");   // the text the caret goes after
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("rows");
        // The rows are sorted by name across the kinds. LIMIT is missing, as a class constant is
        // not reached with "->".
        QTest::addRow("$this inside the class, its private members too")
            << "src/Cart.php" << "return $this->sum();" << "\n$this->"
            << QStringList{"method   add(Item $item, int $qty = 1): void", "property public $items",
                           "method   sum()", "method   total(): int"};
        // Cart has no static members, so the constant is the one row; its methods and $items need
        // an object.
        QTest::addRow("a class before :: outside it: its constants and static members")
            << "page.php" << "echo 'shop_money';" << "\nCart::" << QStringList{"constant LIMIT = 10"};
        // The class comes from the assignment just above. The constructor that Item also declares
        // is not offered.
        QTest::addRow("a variable holding a new object")
            << "page.php" << "$item = new Item();" << "\n$item->" << QStringList{"method   price(): int"};
    }

    void memberLists()
    {
        QFETCH(QString, file);
        QFETCH(QString, after);
        QFETCH(QString, typed);
        QFETCH(QStringList, rows);
        TForm1 form;
        openIndexed(form, path(file));
        Editor &e = editor(form);
        auto *completion = &form.completionCommands();
        e.setFocus();
        const qint64 at = positionOf(form, after);
        QVERIFY(at >= 0);
        // Here at counts bytes and size() counts characters; they add up because the texts in the
        // rows are plain ASCII.
        e.SendScintilla(Sci::SCI_GOTOPOS, static_cast<unsigned long>(at + after.size()));
        type(&e, typed);
        // The pointer is tested first, so a popup that has not been made yet counts as not visible
        // and the wait goes on.
        QTRY_VERIFY(completion->popup() && completion->popup()->isVisible());
        QCOMPARE(completion->popup()->shownTexts(), rows);
        QTest::keyClick(&e, Qt::Key_Escape);
        form.document().SetFileName(Document::untitled());
        e.SendScintilla(Sci::SCI_SETSAVEPOINT);
    }

    void completionOffersTheProjectsNames()
    {
        TForm1 form;
        openIndexed(form, path("page.php"));
        Editor &e = editor(form);
        auto *completion = &form.completionCommands();
        QVERIFY(completion);
        e.setFocus();
        // At the end of checkout's body.
        e.SendScintilla(Sci::SCI_GOTOPOS, static_cast<unsigned long>(positionOf(form, "echo 'shop_money';") + 18));
        // The 18 is the length of the statement searched for, which puts the caret behind its
        // semicolon. The new line is thus still inside checkout, where $cart and $item have their
        // classes.
        type(&e, "\n    shop_m");
        QTest::keyClick(&e, Qt::Key_Space, Qt::ControlModifier);
        QTRY_VERIFY(completion->popup() && completion->popup()->isVisible());
        // shop_tax does not begin with "shop_m", and the same word in the string and the comment
        // adds no second row.
        QCOMPARE(completion->popup()->shownTexts(), QStringList({"function shop_money($cents, $currency = 'EUR')"}));
        QTest::keyClick(&e, Qt::Key_Return);
        // Its signature in the parameter hint.
        QTest::keyClicks(&e, "(1, ");
        QTRY_VERIFY(completion->hint()->isVisible());
        QCOMPARE(completion->hint()->functionName(), QStringLiteral("shop_money"));
        QCOMPARE(completion->hint()->parameters(), QStringList({"$cents", "$currency = 'EUR'"}));
        // Counted from 0: the comma after the 1 moves the hint on to "$currency".
        QCOMPARE(completion->hint()->boldParameter(), 1);
        type(&e, ");\n    ");

        // After "->" on a typed parameter: the members of its class, its private ones left out.
        QTest::keyClicks(&e, "$cart->");
        QTRY_VERIFY(completion->popup()->isVisible());
        // The same class as in the first row of memberLists, but seen from a function outside it,
        // so the private sum() drops out.
        QCOMPARE(completion->popup()->shownTexts(),
                 QStringList({"method   add(Item $item, int $qty = 1): void", "property public $items",
                              "method   total(): int"}));
        QTest::keyClicks(&e, "to");
        QCOMPARE(completion->popup()->shownTexts(), QStringList({"method   total(): int"}));
        // Escape closes the list, so the rest of the name goes in as plain text: "to" and "tal"
        // make total().
        QTest::keyClick(&e, Qt::Key_Escape);
        // And a method's signature in the hint.
        type(&e, "tal();\n    $item->price(");
        // $item got its class from "new Item()" in the first statement of checkout.
        QTRY_COMPARE(completion->hint()->functionName(), QStringLiteral("price"));
        // And a constructor's after new.
        type(&e, ");\n    $other = new Item(");
        QTRY_COMPARE(completion->hint()->functionName(), QStringLiteral("Item"));
        // The hint is named after the class, while the parameters are those of __construct in
        // src/Item.php.
        QCOMPARE(completion->hint()->parameters(), QStringList({"string $sku", "int $cents = 0"}));
        form.document().SetFileName(Document::untitled());
        e.SendScintilla(Sci::SCI_SETSAVEPOINT);
    }
};

QTEST_MAIN(tst_PhpNavigation)
#include "tst_PhpNavigation.moc"
