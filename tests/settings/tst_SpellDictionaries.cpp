/*
 * Checks how folders of dictionary files become the named list that the user chooses from. Two
 * temporary folders are filled with empty files, so the result can rest on file names and folder
 * order alone.
 */
#include "settings/SpellDictionaries.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
void touch(const QString &path)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
}
} // namespace

class tst_SpellDictionaries : public QObject
{
    Q_OBJECT
private slots:
    void namesAndOrder()
    {
        QTemporaryDir app, system;
        // "English.user" has both of its files and still must not be listed.
        for (const char *base : {"en_US", "en_GB", "fr", "tlh_custom", "English.user"}) {
            touch(app.filePath(QString(base) + ".dic"));
            touch(app.filePath(QString(base) + ".aff"));
        }
        touch(app.filePath("lonely.dic")); // no .aff: not a dictionary
        for (const char *base : {"fr", "de_DE"}) {
            touch(system.filePath(QString(base) + ".dic"));
            touch(system.filePath(QString(base) + ".aff"));
        }
        const auto list = SpellDictionaries::find({app.path(), system.path()});
        QStringList names;
        for (const auto &d : list)
            names << d.name;
        // Sorted by shown name, with "fr" listed once although both folders have it. An unknown
        // code keeps its file name with a capital first letter.
        QCOMPARE(names, (QStringList{"English (United Kingdom)", "English (United States)", "French",
                                     "German", "Tlh_custom"}));
        const SpellDictionary *french = SpellDictionaries::byName(list, "French");
        QVERIFY(french);
        QCOMPARE(french->dicPath, app.filePath("fr.dic")); // the first folder wins
        QCOMPARE(french->language, QStringLiteral("French"));
        // The language is the name without the country in brackets.
        QCOMPARE(SpellDictionaries::byName(list, "English (United Kingdom)")->language, QStringLiteral("English"));
        QCOMPARE(SpellDictionaries::byName(list, "Tlh_custom")->language, QStringLiteral("Tlh_custom"));
        // The lookup compares listed names, so a path finds nothing and gives null.
        QCOMPARE(SpellDictionaries::byName(list, "../../etc/passwd"), nullptr);
    }
};

QTEST_GUILESS_MAIN(tst_SpellDictionaries)
#include "tst_SpellDictionaries.moc"
