/*
 * Builds small PHP projects in a temporary folder and checks what an index of them answers, from
 * finding the project root to symbol lookup, name resolution, class members and references.
 * Indexing runs in the background, so a test opens a root, lets the event loop run until the state
 * is Ready, and then compares results as short text. The tests run in the order they are declared
 * and share the shop project and the cache on disk. changesReindexed() rewrites that project, so
 * the tests that count on its first contents have to stand before it.
 */
#include "phpintel/PhpProjectIndex.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A small composer project: a class hierarchy over three files with a trait and an interface,
// and a namespaced function beside a global one of the same name.
const struct
{
    // Path relative to the project root. Folders in it are made by write().
    const char *name;
    const char *text;
} kProject[] = {
    {"composer.json", "{\"name\": \"shop/shop\"}\n"},
    {"src/Base/Entity.php", "<?php\nnamespace Shop\\Base;\n\nabstract class Entity\n{\n    protected int $id = 0;\n"
                            "    public function id(): int { return $this->id; }\n    public function describe() {}\n}\n"},
    {"src/Model/Product.php", "<?php\nnamespace Shop\\Model;\n\nuse Shop\\Base\\Entity;\nuse Shop\\Traits\\Stamps; use function Shop\\Util\\money;\n\n"
                              "/** A thing sold. */\nclass Product extends Entity implements Priced\n{\n    use Stamps;\n"
                              "    const TAX = 0.2;\n    public function describe(): string { return ''; }\n"
                              "    public function price(): int { return 1; }\n}\n\ninterface Priced { function price(): int; }\n"},
    {"src/Traits/Stamps.php", "<?php\nnamespace Shop\\Traits;\n\ntrait Stamps { public function touch(): void {} }\n"},
    {"src/functions.php", "<?php\nnamespace Shop\\Util;\n\nfunction money(int $cents): string { return ''; }\n"},
    {"lib/legacy.inc", "<?php\nfunction money($amount) {}\ndefine('SHOP_ROOT', __DIR__);\n"},
    {"src/use.php", "<?php\nuse function Shop\\Util\\money;\necho money(5), \\Shop\\Util\\money(1);\n"
                    "add_filter('x', 'money');\n$money = 'money()';\n"},
    {"templates/page.phtml", "<h1><?= 'x' ?></h1>\n<?php function render_page() {} ?>\n"},
    {"notes.txt", "<?php function not_code() {}\n"},
};

// Creates missing parent folders and replaces what the file held, so the same call makes a new
// file or rewrites an old one. The data is flushed when the local QFile closes on return. A file
// that cannot be opened ends the whole run, as nothing after it would mean anything.
QString write(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write(text);
    return path;
}

// Turns symbols into text such as "Shop\Util\money@src/functions.php:4", so that one comparison
// covers name, file, line and order, and the temporary folder's path stays out of the expected
// values.
QStringList places(const PhpSymbolList &symbols, const QString &root)
{
    QStringList list;
    for (const PhpSymbol &s : symbols)
        list << s.qualifiedName() + u'@' + QDir(root).relativeFilePath(s.file) + u':' + QString::number(s.line);
    return list;
}

// Runs the event loop for up to 30 seconds and returns false if Ready never comes. An index that
// is Ready already returns at once, so after a file is changed the tests poll for the new result
// instead of calling this.
bool waitReady(PhpProjectIndex &index)
{
    return QTest::qWaitFor([&] { return index.state() == PhpProjectIndex::State::Ready; }, 30000);
}

} // namespace

class tst_PhpProjectIndex : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_root;

private slots:
    void initTestCase()
    {
        // Test mode has to be on before cacheFolder() is asked for. Otherwise the removal below
        // could hit the user's own cache. Starting without a cache makes the first index read
        // every file.
        QStandardPaths::setTestModeEnabled(true);
        QDir(PhpIndexStore::cacheFolder()).removeRecursively();
        m_root = m_dir.filePath("shop");
        for (const auto &file : kProject)
            write(m_root + u'/' + QLatin1String(file.name), file.text);
    }

    void projectRoot_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("root");
        QTest::addRow("composer.json two folders up") << "shop/src/Model/Product.php" << "shop";
        // new.php is never written: the root is found from the path and the markers around it, so
        // an unsaved document works too.
        QTest::addRow("composer.json beside it") << "shop/new.php" << "shop";
        QTest::addRow(".git") << "repo/a/b.php" << "repo";
        QTest::addRow("wp-config.php") << "blog/wp-includes/x.php" << "blog";
        QTest::addRow("no marker: the document's folder") << "loose/deep/x.php" << "loose/deep";
    }
    void projectRoot()
    {
        QFETCH(QString, document);
        QFETCH(QString, root);
        // The markers and folders are made before rootOf() looks for them. This body runs once for
        // each row, and making them again does no harm.
        QDir().mkpath(m_dir.filePath("repo/.git"));
        QDir().mkpath(m_dir.filePath("repo/a"));
        write(m_dir.filePath("blog/wp-config.php"), "<?php\n");
        QDir().mkpath(m_dir.filePath("blog/wp-includes"));
        QDir().mkpath(m_dir.filePath("loose/deep"));
        QCOMPARE(PhpProject::rootOf(m_dir.filePath(document)), m_dir.filePath(root));
    }

    // A document in the home folder with no project around it: its neighbours, not the tree.
    void homeFolderNotWalked()
    {
        write(QDir::homePath() + "/loose.php", "<?php\n");
        write(QDir::homePath() + "/sub/deep.php", "<?php\n");
        const PhpProject::Listing listing = PhpProject::list(QDir::homePath());
        // deep.php lies below the home folder and must be missing from this listing, while listing
        // its own folder returns it. The keys are full, cleaned paths.
        QCOMPARE(listing.files.keys(), QStringList{QDir::cleanPath(QDir::homePath()) + "/loose.php"});
        QCOMPARE(PhpProject::list(QDir::homePath() + "/sub").files.size(), 1);
    }

    // The whole project read, then asked as go to definition and completion ask.
    void indexAndQueries()
    {
        PhpProjectIndex index;
        QSignalSpy readySpy(&index, &PhpProjectIndex::ready);
        // Only a document is given. The index has to climb from src/Model to the folder with
        // composer.json by itself.
        index.openFor(m_root + "/src/Model/Product.php");
        QCOMPARE(index.root(), m_root);
        QVERIFY(waitReady(index));
        QCOMPARE(readySpy.size(), 1);
        // Nine files were written. composer.json and notes.txt do not count, which leaves the
        // .php, .inc and .phtml files.
        QCOMPARE(index.fileCount(), 7);   // notes.txt is not PHP

        // A bare name finds declarations in any namespace. A qualified one, with or without regard
        // to case for functions, finds just its own, as the next check shows.
        QCOMPARE(places(index.find("money"), m_root), (QStringList{"money@lib/legacy.inc:2", "Shop\\Util\\money@src/functions.php:4"}));
        QCOMPARE(places(index.find("\\Shop\\Util\\MONEY"), m_root), QStringList{"Shop\\Util\\money@src/functions.php:4"});
        // resolve() tries the given namespace first and then the global one, as PHP does for
        // functions. Shop\Util has its own money(), while Shop\Model has none and gets the one in
        // legacy.inc.
        QCOMPARE(places(index.resolve("money", "Shop\\Util"), m_root), QStringList{"Shop\\Util\\money@src/functions.php:4"});
        QCOMPARE(places(index.resolve("money", "Shop\\Model"), m_root), QStringList{"money@lib/legacy.inc:2"});
        QCOMPARE(places(index.find("SHOP_ROOT"), m_root), QStringList{"SHOP_ROOT@lib/legacy.inc:3"});
        // Constants keep their case, unlike the function and class names looked up here.
        QVERIFY(index.find("shop_root").isEmpty());
        // The first line of the template is HTML, and it still counts towards the line number.
        QCOMPARE(places(index.find("render_page"), m_root), QStringList{"render_page@templates/page.phtml:2"});
        QCOMPARE(index.find("product").value(0).doc, QStringLiteral("/** A thing sold. */"));

        // Names as written in Product.php: its namespace and imports applied.
        const PhpSymbolList product = index.fileSymbols(m_root + "/src/Model/Product.php");
        QCOMPARE(PhpProjectIndex::namespaceAt(product, 8), QStringLiteral("Shop\\Model"));
        QCOMPARE(places(index.resolveIn(product, 8, "Entity"), m_root), QStringList{"Shop\\Base\\Entity@src/Base/Entity.php:4"});
        QCOMPARE(places(index.resolveIn(product, 8, "Priced"), m_root), QStringList{"Shop\\Model\\Priced@src/Model/Product.php:16"});
        QCOMPARE(places(index.resolveIn(product, 12, "money"), m_root), QStringList{"Shop\\Util\\money@src/functions.php:4"});
        // The "namespace\" prefix stands for the current namespace, so this becomes
        // Shop\Model\Product.
        QCOMPARE(places(index.resolveIn(product, 12, "namespace\\Product"), m_root), QStringList{"Shop\\Model\\Product@src/Model/Product.php:8"});
        QVERIFY(index.find("Stamps").size() == 1);   // an import is not a declaration

        // Own members, then the trait's, the parent's (describe() overridden) and the interface's.
        QCOMPARE(places(index.members("Product"), m_root),
                 (QStringList{"Shop\\Model\\Product::TAX@src/Model/Product.php:11",
                              "Shop\\Model\\Product::describe@src/Model/Product.php:12",
                              "Shop\\Model\\Product::price@src/Model/Product.php:13",
                              "Shop\\Traits\\Stamps::touch@src/Traits/Stamps.php:4",
                              "Shop\\Base\\Entity::id@src/Base/Entity.php:6",
                              "Shop\\Base\\Entity::id@src/Base/Entity.php:7"}));
        // With false, inherited members stay out: describe() and price() remain, without touch()
        // from the trait or id() from the parent.
        QCOMPARE(index.members("Shop\\Model\\Product", PhpSymbol::Method, false).size(), 2);
        // Short names, sorted, each once: money is declared in two namespaces but appears a single
        // time below.
        QCOMPARE(index.names(PhpSymbol::ClassLikes), (QStringList{"Entity", "Priced", "Product", "Stamps"}));
        QCOMPARE(index.names(PhpSymbol::Function), (QStringList{"money", "render_page"}));

        // Every use of the name by its tokens: declarations, an import, calls plain and qualified,
        // a callback's string; not the variable nor a string that only holds it.
        QList<PhpReference> references;
        bool answered = false;
        // The answer comes later through the event loop, so the locals captured by reference must
        // live until the wait below ends. A failed check inside the lambda leaves only the lambda.
        // answered then stays false and the wait fails the test.
        index.findReferences("money", [&](const QList<PhpReference> &found, const QString &error) {
            QVERIFY2(error.isEmpty(), qPrintable(error));
            references = found;
            answered = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(answered, 20000);
        QStringList where;
        for (const PhpReference &r : std::as_const(references)) {
            where << QDir(m_root).relativeFilePath(r.file) + u':' + QString::number(r.line) + (r.inString ? " string" : "");
            // column is a zero-based offset into lineText and points at the name itself, past any
            // namespace before it.
            QCOMPARE(r.lineText.mid(r.column, 5), QStringLiteral("money"));
        }
        QCOMPARE(where, (QStringList{"lib/legacy.inc:2", "src/Model/Product.php:5", "src/functions.php:4", "src/use.php:2",
                                     "src/use.php:3", "src/use.php:3", "src/use.php:4 string"}));
    }

    // The next start reads the cache: with no engine at all, every declaration is there.
    void cacheReadBack()
    {
        QString cache;
        {
            PhpProjectIndex index;
            index.open(m_root);
            QVERIFY(waitReady(index));
            cache = index.cachePath();
        }
        QVERIFY(cache.startsWith(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + "/Veltrano/"));
        QVERIFY(QFileInfo(cache).size() > 0);

        PhpProjectIndex index;
        QSignalSpy progress(&index, &PhpProjectIndex::progress);
        QSignalSpy loaded(&index, &PhpProjectIndex::loaded);
        index.open(m_root);
        // wait() counts only signals sent after it starts, so loaded has to arrive from the event
        // loop and not from inside open(). The file count is then checked before Ready, on what
        // the cache alone supplied.
        QVERIFY(loaded.wait(20000));
        QCOMPARE(index.fileCount(), 7);
        QVERIFY(waitReady(index));
        QCOMPARE(progress.size(), 0);   // no file was read again
        QCOMPARE(places(index.find("touch", PhpSymbol::Method), m_root), QStringList{});   // members are not top-level
        QCOMPARE(places(index.members("Stamps"), m_root), QStringList{"Shop\\Traits\\Stamps::touch@src/Traits/Stamps.php:4"});
        // The signature comes back from the cache as well. It leaves out "abstract", which belongs
        // to the modifiers.
        QCOMPARE(index.find("Entity").value(0).signature, QStringLiteral("class Entity"));

        // A damaged cache reads as none: the files are read again.
        QFile damaged(cache);
        QVERIFY(damaged.open(QIODevice::ReadWrite));
        // Half a file keeps a plausible beginning but loses its end, so the damage must be noticed
        // while reading. Two money declarations afterwards show the index was rebuilt in full.
        damaged.resize(damaged.size() / 2);
        damaged.close();
        PhpProjectIndex again;
        again.open(m_root);
        QVERIFY(waitReady(again));
        QCOMPARE(again.fileCount(), 7);
        QCOMPARE(again.find("money").size(), 2);
    }

    // Files written in place, made, deleted, in a new folder: the watch reads them again. And
    // what changed while the program was not running is found by its stamp at the next start.
    void changesReindexed()
    {
        PhpProjectIndex index;
        index.open(m_root);
        QVERIFY(waitReady(index));

        write(m_root + "/src/functions.php", "<?php\nnamespace Shop\\Util;\n\n\nfunction cents(int $money): int { return 0; }\n");
        QTRY_COMPARE_WITH_TIMEOUT(places(index.find("cents"), m_root), QStringList{"Shop\\Util\\cents@src/functions.php:5"}, 10000);
        QCOMPARE(index.find("money").size(), 1);

        // Saved as the editor saves: a new file renamed over the old one.
        QSaveFile saved(m_root + "/src/Base/Entity.php");
        QVERIFY(saved.open(QIODevice::WriteOnly));
        saved.write("<?php\nnamespace Shop\\Base;\n\nabstract class Entity { public function key() {} }\n");
        QVERIFY(saved.commit());
        QTRY_COMPARE_WITH_TIMEOUT(places(index.members("Entity"), m_root), QStringList{"Shop\\Base\\Entity::key@src/Base/Entity.php:4"}, 10000);

        write(m_root + "/src/New/Order.php", "<?php\nclass Order extends Shop\\Model\\Product {}\n");
        QTRY_COMPARE_WITH_TIMEOUT(index.find("Order").size(), 1, 10000);
        // Order declares nothing itself. Through Product it gets TAX, describe and price, then
        // touch from the trait and key from the rewritten Entity.
        QVERIFY(index.members("Order").size() >= 4);
        QVERIFY(QFile::remove(m_root + "/lib/legacy.inc"));
        QTRY_VERIFY_WITH_TIMEOUT(index.find("SHOP_ROOT").isEmpty(), 10000);
        // Let the pending changes settle, then point this index at no project, so that the next
        // write stands for one made while the program was off.
        QVERIFY(waitReady(index));
        index.open(QString());

        write(m_root + "/src/Traits/Stamps.php", "<?php\nnamespace Shop\\Traits;\n\ntrait Stamps { public function stamp(): void {} }\n");
        PhpProjectIndex next;
        next.open(m_root);
        QVERIFY(waitReady(next));
        QCOMPARE(places(next.members("Stamps"), m_root), QStringList{"Shop\\Traits\\Stamps::stamp@src/Traits/Stamps.php:4"});
        QCOMPARE(next.find("cents").size(), 1);
        QCOMPARE(next.find("Order").size(), 1);
        // Still seven: legacy.inc went and Order.php came.
        QCOMPARE(next.fileCount(), 7);
    }

    // A file of megabytes (a dump, a library bundled in one file) is listed but not read; it is
    // read once it is small again.
    void aHugeFileIsNotRead()
    {
        const QString root = m_dir.filePath("dump");
        write(root + "/small.php", "<?php\nfunction small() {}\n");
        const QByteArray padding(5 * 1024 * 1024, 'x');
        // The padding is 5,242,880 bytes inside a comment, so the file is valid PHP and huge()
        // would be found if it were read. Its absence therefore shows the file was skipped, while
        // the count of two shows it is still listed.
        write(root + "/big.php", "<?php\nfunction huge() {}\n/*" + padding + "*/\n");
        PhpProjectIndex index;
        index.open(root);
        QVERIFY(waitReady(index));
        QCOMPARE(index.find("small").size(), 1);
        QVERIFY(index.find("huge").isEmpty());
        QCOMPARE(index.fileCount(), 2);
        write(root + "/big.php", "<?php\nfunction huge() {}\n");
        QTRY_COMPARE_WITH_TIMEOUT(index.find("huge").size(), 1, 10000);
    }
};

QTEST_GUILESS_MAIN(tst_PhpProjectIndex)
#include "tst_PhpProjectIndex.moc"
