/*
 * Drives the auto-correction list through Add, Edit and Delete and checks the pairs it holds, the
 * text of its rows and the errors it reports. Stored pairs go into the registry store before the
 * window is created, because creation loads them. A responder set on the input dialog then answers
 * its prompts in turn, the original first and the correction second, so no test waits for a user.
 */
#include "TPrefformFixture.h"

// The preferences window's lists of pairs: never empty, their rows read by assistive tools, Edit
// and Delete only with a selection.
class tst_PrefsPairs : public TPrefformFixture
{
    Q_OBJECT

private slots:
    void pairsAreNeverEmpty_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<bool>("errorShown");
        QTest::addRow("Add, empty original") << "btnAdd" << QStringList{"", "the"} << true;
        // The one row where an empty answer is dropped without a message: after "teh" and "" the
        // list still holds just the stored pair and no error is reported.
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
        // Edit without a selected row reports an error of its own, and the rows that expect an
        // error would then pass for the wrong reason.
        f.child<QListWidget>("lbxItems")->setCurrentRow(0);
        // Each prompt consumes one answer and takeFirst needs a non-empty list, so a data row can
        // serve two prompts at most.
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
        // Children with a role other than ListItem are skipped, so only the rows are compared, the
        // loaded pair before the added one.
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
            // Edit has already reported this same message; clearing it leaves Delete's message as
            // the single entry compared below.
            f.errors.clear();
            f.form().btnDeleteClick();
        }
        QCOMPARE(f.errors, QStringList{"Please select an item before executing this command!"});
    }
};

QTEST_MAIN(tst_PrefsPairs)
#include "tst_PrefsPairs.moc"
#include "moc_TPrefformFixture.cpp"
