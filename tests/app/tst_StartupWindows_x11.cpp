#include "app/StartupWindows.h"
#include "app/TForm1.h"
#include "base/SkinMessage.h"
#include "editing/Editor.h"
#include "settings/Installation.h"
#include "settings/RegistryStore.h"

#include <QAction>
#include <QStandardPaths>
#include <QtTest>

// The program's start: the preferences' window before the main window shows (it gives the editor
// its look), every other start-up window after the first frame, in the table's order, and all of
// them before the first input is handled.
class tst_StartupWindows_x11 : public QObject
{
    Q_OBJECT

    static const QStringList &tableOrder()
    {
        static const QStringList order = {"Tadviceform", "Tprintform", "TToolForm", "Tupdateit", "Thelpform",
                                          "TAboutForm", "TPrefform", "Twtdform", "TRunfirstform", "Ttableform",
                                          "Tmacrosform", "Ttidyform", "Tspellform", "Thcform", "Ttidyadv",
                                          "TFifform", "Tmanualform", "Toutput", "Tclipform"};
        return order;
    }

    // The start-up windows among the main window's children, in the order they were made.
    static QStringList madeWindows(const TForm1 &form)
    {
        QStringList made;
        for (QObject *child : form.children()) {
            const QString name = QString::fromLatin1(child->metaObject()->className());
            if (child->isWidgetType() && static_cast<QWidget *>(child)->isWindow() && tableOrder().contains(name))
                made << name;
        }
        return made;
    }

    static void answerNo(TForm1 &form)
    {
        form.bsSkinMessage1().setResponder([](const QString &, SkinMessage::Kind, SkinMessage::Buttons) {
            return SkinMessage::No;
        });
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QFile::remove(RegistryStore::defaultFilePath());
        ensureInstalled(RegistryStore::instance(), QStringLiteral(VELTRANO_APPDIR));
    }

    void preferencesFirstTheOthersAfterTheFirstFrame()
    {
        TForm1 form;
        answerNo(form);
        createFirstFrameWindows(&form);
        createRemainingWindowsAfterFirstFrame(&form);
        QCOMPARE(madeWindows(form), QStringList{"TPrefform"});
        // The stored look is on the editor before it shows: line numbers, as a first start writes.
        QVERIFY(form.editor().marginWidth(0) > 0);
        form.show();
        QCOMPARE(madeWindows(form), QStringList{"TPrefform"});
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QStringList expected = tableOrder();
        expected.removeAll("TPrefform");
        expected.prepend("TPrefform");
        QTRY_COMPARE_WITH_TIMEOUT(madeWindows(form), expected, 10000);
    }

    // A key pressed before the first frame reaches the program with every window made, so the
    // command it starts finds its window.
    void firstKeyFindsTheWindows()
    {
        TForm1 form;
        answerNo(form);
        createFirstFrameWindows(&form);
        createRemainingWindowsAfterFirstFrame(&form);
        form.show();
        QVERIFY(!form.findChild<QWidget *>("ToolForm"));
        QTest::keyClick(form.windowHandle(), Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(madeWindows(form).size(), tableOrder().size());
        form.action("Find1")->trigger();
        auto *find = form.findChild<QWidget *>("ToolForm");
        QVERIFY(find);
        QTRY_VERIFY(find->isVisible());
    }
};

QTEST_MAIN(tst_StartupWindows_x11)
#include "tst_StartupWindows_x11.moc"
