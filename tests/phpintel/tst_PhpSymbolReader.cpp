/*
 * Checks how PHP text and files are turned into symbol lists by an outside PHP program. Reads
 * return at once and answer through a callback from the event loop, so the readText() helper waits
 * for that answer and hands it back as a plain result. The tests cover one rich document in
 * detail, reads that overlap, and an engine that cannot be started.
 */
#include "phpintel/PhpSymbolReader.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A document as one is typed: namespaced, a class hierarchy with members of every kind, a
// closure and an anonymous class whose functions declare nothing, and a syntax error at the end.
const char kDocument[] = R"(<?php
namespace Shop\Model;

use Shop\Base\Entity as BaseEntity;
use Shop\Contracts\{Priced, Named};

/** A thing sold. */
abstract class Product extends BaseEntity implements Priced, Named
{
    use Timestamps;
    const TAX = 0.2;
    public static ?int $price = 10, $old;

    public function __construct(private readonly string $sku) {}

    /**
     * Price with tax.
     *
     * @param int $qty
     */
    final public function total(int $qty = 1): float
    {
        $f = function ($x) use ($qty) { return $x; };
        $o = new class { public function inner() {} };
        return $this->price * $qty;
    }
}

enum Suit: string
{
    case Hearts = 'H';
}

function helper(array &$a, ...$rest): ?Product { return null; }
define('SHOP_VERSION', '1.0');
if ($broken {
)";

// One symbol as the reader should report it. Lines are counted in kDocument, whose first line is
// the opening tag because the raw string begins right at it.
struct Expected
{
    PhpSymbol::Kind kind;
    const char *qualified;
    int line;
    const char *signature;
};

} // namespace

class tst_PhpSymbolReader : public QObject
{
    Q_OBJECT

private:
    // Makes the callback read look like a direct call by running the event loop for up to 20
    // seconds. With no answer in time it warns and returns an empty list, which the callers'
    // checks then reject. error may be null when the caller does not need the reason.
    PhpSymbolList readText(PhpSymbolReader &reader, const QByteArray &text, QString *error = nullptr)
    {
        bool done = false;
        PhpSymbolList result;
        reader.readText(text, QStringLiteral("/doc/a.php"), [&](const PhpSymbolList &symbols, const QString &why) {
            result = symbols;
            if (error)
                *error = why;
            done = true;
        });
        if (!QTest::qWaitFor([&] { return done; }, 20000))
            qWarning("no answer from the engine");
        return result;
    }

private slots:
    void documentDeclarations()
    {
        PhpSymbolReader reader;
        QString error;
        const PhpSymbolList symbols = readText(reader, kDocument, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const Expected expected[] = {
            {PhpSymbol::Namespace, "Shop\\Model", 2, ""},
            {PhpSymbol::Import, "Shop\\Model\\BaseEntity", 4, "Shop\\Base\\Entity"},
            {PhpSymbol::Import, "Shop\\Model\\Priced", 5, "Shop\\Contracts\\Priced"},
            {PhpSymbol::Import, "Shop\\Model\\Named", 5, "Shop\\Contracts\\Named"},
            {PhpSymbol::Class, "Shop\\Model\\Product", 8, "class Product extends BaseEntity implements Priced, Named"},
            {PhpSymbol::ClassConstant, "Shop\\Model\\Product::TAX", 11, "TAX = 0.2"},
            {PhpSymbol::Property, "Shop\\Model\\Product::price", 12, "public static ?int $price"},
            {PhpSymbol::Property, "Shop\\Model\\Product::old", 12, "public static ?int $old"},
            {PhpSymbol::Method, "Shop\\Model\\Product::__construct", 14, "__construct(private readonly string $sku)"},
            {PhpSymbol::Property, "Shop\\Model\\Product::sku", 14, "private readonly string $sku"},
            {PhpSymbol::Method, "Shop\\Model\\Product::total", 21, "total(int $qty = 1): float"},
            {PhpSymbol::Enum, "Shop\\Model\\Suit", 29, "enum Suit: string"},
            {PhpSymbol::EnumCase, "Shop\\Model\\Suit::Hearts", 31, "case Hearts = 'H'"},
            {PhpSymbol::Function, "Shop\\Model\\helper", 34, "helper(array &$a, ...$rest): ?Product"},
            {PhpSymbol::Constant, "SHOP_VERSION", 35, "SHOP_VERSION = '1.0'"},
        };
        // Both sides become lists of text, so a mismatch prints the first entry that differs in
        // readable form.
        QStringList got;
        for (const PhpSymbol &s : symbols)
            got << PhpSymbol::kindName(s.kind) + ' ' + s.qualifiedName() + ':' + QString::number(s.line) + ' ' + s.signature;
        QStringList want;
        for (const Expected &e : expected)
            want << PhpSymbol::kindName(e.kind) + ' ' + QString::fromUtf8(e.qualified) + ':' + QString::number(e.line) + ' '
                        + QString::fromUtf8(e.signature);
        QCOMPARE(got, want);

        // The indexes below follow the table above, 4 for Product, 6 for $price and 10 for
        // total(). They can be relied on because a failed comparison has already left the test.
        const PhpSymbol &product = symbols.at(4);
        // The signature keeps BaseEntity as written, but the relations hold full names: the alias
        // becomes Shop\Base\Entity, and Timestamps, which has no import, falls into the document's
        // own namespace.
        QCOMPARE(product.extends, QStringList{"Shop\\Base\\Entity"});
        QCOMPARE(product.implements, (QStringList{"Shop\\Contracts\\Priced", "Shop\\Contracts\\Named"}));
        QCOMPARE(product.traits, QStringList{"Shop\\Model\\Timestamps"});
        QCOMPARE(product.doc, QStringLiteral("/** A thing sold. */"));
        QCOMPARE(product.modifiers, QStringLiteral("abstract"));
        QCOMPARE(product.endLine, 27);
        // Zero-based and pointing at the name: "abstract " takes 9 characters and "class " takes
        // 6.
        QCOMPARE(product.column, 15);
        QCOMPARE(product.file, QStringLiteral("/doc/a.php"));
        const PhpSymbol &total = symbols.at(10);
        // docText() drops the comment signs and the outer blank lines but keeps the empty line in
        // the middle.
        QCOMPARE(total.docText(), QStringLiteral("Price with tax.\n\n@param int $qty"));
        QCOMPARE(product.docText(), QStringLiteral("A thing sold."));
        QCOMPARE(total.modifiers, QStringLiteral("final public"));
        QCOMPARE(total.endLine, 26);
        QVERIFY(symbols.at(6).isStatic());
    }

    // Files from the disk, each answered with its own declarations, and one that cannot be read
    // with its reason; a newer document read replaces the older one, whose callback never runs.
    void filesAndReplacedReads()
    {
        QTemporaryDir dir;
        QFile f(dir.filePath("lib.php"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<?php\nfunction first() {}\n\nclass Second { function third() {} }\n");
        f.close();
        PhpSymbolReader reader;
        QList<PhpFileSymbols> files;
        // Starts as something other than empty, so an empty value later proves the callback ran
        // and reported no general error.
        QString error = "none";
        reader.readFiles({f.fileName(), dir.filePath("missing.php")}, [&](const QList<PhpFileSymbols> &got, const QString &why) {
            files = got;
            error = why;
        });
        bool olderAnswered = false;
        // Both document reads are started without letting the event loop run in between, so the
        // second replaces the first before it can answer. The file read begun earlier is not
        // replaced and still has to finish.
        reader.readText("<?php function older() {}", "a.php", [&](const PhpSymbolList &, const QString &) { olderAnswered = true; });
        const PhpSymbolList newer = readText(reader, "<?php function newer() {}");
        QTRY_COMPARE_WITH_TIMEOUT(files.size(), 2, 20000);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(files.at(0).file, f.fileName());
        // first(), Second and its method third() make three.
        QCOMPARE(files.at(0).symbols.size(), 3);
        QCOMPARE(files.at(0).symbols.at(2).qualifiedName(), QStringLiteral("Second::third"));
        QCOMPARE(files.at(0).symbols.at(2).file, f.fileName());
        // An unreadable file keeps its place in the answer, with no symbols and its own reason,
        // and does not spoil the result of the file before it.
        QVERIFY(files.at(1).symbols.isEmpty());
        QVERIFY(files.at(1).error.contains("No such file"));
        QCOMPARE(newer.size(), 1);
        QCOMPARE(newer.at(0).name, QStringLiteral("newer"));
        QVERIFY(!olderAnswered);
    }

    void engineMissing()
    {
        PhpSymbolReader reader;
        // Set before the first read, so that no engine has been started yet. The callback must
        // still run, with an empty list and a reason, or a caller would wait for ever.
        reader.setProgram(QStringLiteral("/nonexistent/veltrano-php"));
        QString error;
        const PhpSymbolList symbols = readText(reader, "<?php function f() {}", &error);
        QVERIFY(symbols.isEmpty());
        QVERIFY2(error.contains("cannot be started"), qPrintable(error));
    }
};

QTEST_GUILESS_MAIN(tst_PhpSymbolReader)
#include "tst_PhpSymbolReader.moc"
