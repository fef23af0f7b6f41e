/*
 * Checks the search for uses of a name in a single PHP text, with no project or index behind it.
 * Each row gives a text, a name, the kind of symbol and the places expected, and find() turns the
 * results into the same "line:column" form to compare them in order. Lines count from one and
 * columns from zero.
 */
#include "phpintel/PhpReferences.h"

#include <QTest>

using Kind = PhpReferences::Kind;
// Lets a test data column hold a Kind and QFETCH read it back.
Q_DECLARE_METATYPE(PhpReferences::Kind)

// The uses of a name in PHP code: words of the code only, told apart by what stands before them.
class tst_PhpReferences : public QObject
{
    Q_OBJECT

private slots:
    void find_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("name");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QStringList>("uses");   // "line:column"
        QTest::addRow("a function, any case, not a method or variable")
            << QByteArray("<?php\nfunction total() {}\nTOTAL(1); $o->total(); $total = 2; Cart::total();\n")
            << "total" << Kind::Function << QStringList{"2:9", "3:0"};
        QTest::addRow("not in comments or strings")
            << QByteArray("<?php\n// total()\n# total\n/* total */ 'total' \"total\" `total` total();\n")
            << "total" << Kind::Function << QStringList{"4:36"};
        // The second use has no parentheses and still counts: what stands before a word decides,
        // not what follows it.
        QTest::addRow("not in the page around the code")
            << QByteArray("<p>total</p><?php total(); ?><b>total</b><?= total ?>\n")
            << "total" << Kind::Function << QStringList{"1:18", "1:45"};
        QTest::addRow("not in a heredoc or nowdoc")
            << QByteArray("<?php\n$a = <<<EOT\ntotal\nEOT;\n$b = <<<'X'\n  total\n  X;\ntotal();\n")
            << "total" << Kind::Function << QStringList{"8:0"};
        // Text with no tag at all is taken as code, unlike the text around the tags in the page
        // above.
        QTest::addRow("an include file without an opening tag")
            << QByteArray("total();\n") << "total" << Kind::Function << QStringList{"1:0"};
        QTest::addRow("a whole word only")
            << QByteArray("<?php subtotal(); total_all(); total();\n")
            << "total" << Kind::Function << QStringList{"1:31"};
        // "function add" counts as a method declaration even outside a class, since only the words
        // before the name are looked at. The bare add() at the end is a function call and is left
        // out.
        QTest::addRow("a method after -> and :: and its declaration")
            << QByteArray("<?php\nfunction add() {}\n$c->add(); $c?->add(); self::add(); add();\n")
            << "add" << Kind::Method << QStringList{"2:9", "3:4", "3:16", "3:29"};
        // The column points past the dollar sign: in "public $items" the sign is at 17 and the
        // name at 18.
        QTest::addRow("a property after -> and its declaration, not a variable")
            << QByteArray("<?php\nclass C { public $items; static $count;\nfunction f() { $this->items; $items; C::$count; } }\n")
            << "items" << Kind::Property << QStringList{"2:18", "3:22"};
        QTest::addRow("a static property, a typed one, a promoted one")
            << QByteArray("<?php\nclass C { static $count; public ?int $n; function __construct(private int $id) {}\n"
                          "function f($count, $n, $id) { C::$count; self::$n; $this->id; } }\n")
            << "count" << Kind::Property << QStringList{"2:18", "3:34"};
        QTest::addRow("a class constant after :: and its declaration, in its case")
            << QByteArray("<?php\nclass C { const LIMIT = 1; }\nC::LIMIT; C::limit; LIMIT;\n")
            << "LIMIT" << Kind::ClassConstant << QStringList{"2:16", "3:3"};
        // Class names match in any case, so the type "cart" counts. For \Shop\Cart the column is
        // that of the last part, 67, not of the leading backslash at 61.
        QTest::addRow("a class in every place a class is named")
            << QByteArray("<?php\nclass Cart {}\nnew Cart; Cart::make(); function f(cart $c) {} $x instanceof \\Shop\\Cart;\n")
            << "Cart" << Kind::ClassLike << QStringList{"2:6", "3:4", "3:10", "3:35", "3:67"};
    }

    void find()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, name);
        QFETCH(Kind, kind);
        QFETCH(QStringList, uses);
        QStringList found;
        for (const PhpReferences::Use &use : PhpReferences::find(text, name, kind))
            found << QStringLiteral("%1:%2").arg(use.line).arg(use.column);
        QCOMPARE(found, uses);
    }
};

QTEST_MAIN(tst_PhpReferences)
#include "tst_PhpReferences.moc"
