/*
 * Switches the language on live forms through languagemenuClick and reads the texts back from
 * menus, actions, tabs, tooltips and the separate windows. Each slot builds its own TForm1, and
 * the startup windows are created before or after the switch to cover both orders. Texts written
 * at run time are refreshed by calling Timer1Timer directly, so they are read after that call.
 * Slots that change the language return to English before their form is destroyed.
 */
#include "accessories/Accessories.h"
#include "accessories/SmallWindows.h"
#include "accessories/Tclipform.h"
#include "app/InterfaceLanguage.h"
#include "app/StartupWindows.h"
#include "app/TForm1.h"
#include "editing/Editor.h"
#include "settings/RegistryStore.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QHelpEvent>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>

// The interface language, switched as languagemenuClick does: the windows with a translation
// controller exchange their texts, the others keep theirs, and English comes back whole.
class tst_InterfaceLanguage : public QObject
{
    Q_OBJECT

    static QString menuTitle(TForm1 &form, const char *name) { return form.menu(QString::fromLatin1(name))->title(); }
    // Returns the first top-level widget of that class in the whole application, or null. It is
    // unambiguous only while a single form with its startup windows is alive.
    static QWidget *window(const char *className)
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (QLatin1String(w->metaObject()->className()) == QLatin1String(className))
                return w;
        }
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QFile::remove(RegistryStore::defaultFilePath());
        RegistryStore::instance().setCheckInterval(0);
    }

    void languagesFound()
    {
        TForm1 form;
        // The order counts: English comes first, and French is listed under its own name.
        QCOMPARE(form.language().languages(), (QStringList{"English", QString::fromUtf8("Français")}));
        QCOMPARE(form.language().current(), QString("English"));
    }

    void switchToFrenchAndBack()
    {
        TForm1 form;
        createStartupWindows(&form);
        QWidget *find = window("TToolForm");
        QWidget *todo = window("Twtdform");
        QWidget *runFirst = window("TRunfirstform");
        auto *clip = form.accessories().clipform();
        auto *tip = form.accessories().adviceform();
        QVERIFY(find && todo && runFirst && clip && tip);
        // Kept from before the switch, so the return to English is measured against the original
        // title rather than a literal.
        const QString findTitle = find->windowTitle();
        // Without an object name findChild gives a matching label of the window, so a further
        // QLabel there could change which one is tested.
        auto *runFirstLabel = runFirst->findChild<QLabel *>();
        // Runs the periodic update by hand, so the test need not wait for the timer.
        form.Timer1Timer();

        QVERIFY(form.languagemenuClick(QString::fromUtf8("Français")));
        QCOMPARE(form.language().current(), QString::fromUtf8("Français"));
        // Menus and commands of the main window.
        QCOMPARE(menuTitle(form, "File"), QString("&Fichier"));
        QCOMPARE(menuTitle(form, "Edit"), QString::fromUtf8("&Édition"));
        QCOMPARE(menuTitle(form, "Tools"), QString("&Outils"));
        // The ampersand marks the keyboard mnemonic and belongs to the translated text, so it may
        // sit on another letter than in English.
        QCOMPARE(form.action("FileNewCmd")->text(), QString("&Nouveau"));
        QCOMPARE(form.action("ToDoList1")->text(), QString::fromUtf8("&Liste des tâches"));
        QCOMPARE(form.action("LoadSkin1")->text(), QString("Charger un habillage"));
        QCOMPARE(form.action("Loadstoredskin1")->text(), QString::fromUtf8("Charger l'habillage intégré"));
        QCOMPARE(form.pages()->tabText(0), QString::fromUtf8("Éditeur"));
        // The snippet menus hold names of functions and tags, never words to translate.
        QCOMPARE(menuTitle(form, "MySQL"), QString("&MySQL"));
        QStringList snippets;
        for (QAction *a : form.menu("MySQL")->actions())
            snippets << a->text();
        // "Close" is a name within the snippets and must come through the switch unchanged. On
        // failure the joined list shows what the menu held.
        QVERIFY2(snippets.contains("Close"), qPrintable(snippets.join(',')));
        // Commands that other windows register on the main window.
        QCOMPARE(form.action("VeltranoHelp")->text(), QString("Aide de Veltrano"));
        QCOMPARE(form.action("FindInFiles1")->text(), QString("Rechercher/remplacer dans les &fichiers"));
        QCOMPARE(form.action("publishandprev")->text(), QString::fromUtf8("Publier et prévisualiser"));
        // A tool button's hint, also after its command changed state (which puts the English back).
        auto *newButton = form.findChild<QToolButton *>("bsSkinSpeedButton4");
        // Turning the command off and on makes the button take its texts from the action again.
        form.action("FileNewCmd")->setEnabled(false);
        form.action("FileNewCmd")->setEnabled(true);
        // The stored tooltip may be English at this point, so it is passed through translated()
        // before comparing.
        QCOMPARE(form.language().translated(newButton->toolTip()), QString::fromUtf8("Créer un nouveau fichier"));
        // Stands in for a resting mouse. The popup itself must be French, whatever toolTip()
        // holds, so the translation has to happen when the hint is shown.
        QHelpEvent hint(QEvent::ToolTip, QPoint(2, 2), newButton->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(newButton, &hint);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QString::fromUtf8("Créer un nouveau fichier"));
        // Hides the popup so that it does not outlast this check.
        QToolTip::hideText();
        // The dialogs with a translation controller.
        QCOMPARE(find->windowTitle(), QString("Rechercher / remplacer"));
        QCOMPARE(todo->windowTitle(), QString::fromUtf8("À faire"));
        QCOMPARE(runFirst->windowTitle(), QString::fromUtf8("Exécuter d'abord"));
        QCOMPARE(runFirstLabel->text(), QString::fromUtf8("Fichier à exécuter d'abord :"));
        // The windows without one keep their texts.
        QCOMPARE(clip->windowTitle(), QString("Advanced Clipboard"));
        QCOMPARE(clip->thebut()->text(), QString("Paste"));
        QCOMPARE(tip->windowTitle(), QString("Tip Of The Day"));
        QCOMPARE(tip->bs()->text(), QString("Next"));
        // Texts the program writes as it runs follow the language too.
        form.editor().append("x");
        // The edit alone is not enough: the status text is read after the update has run, and
        // again after the switch back to English.
        form.Timer1Timer();
        QCOMPARE(form.statusModifiedText(), QString::fromUtf8("Modifié"));

        QVERIFY(form.languagemenuClick("English"));
        QCOMPARE(menuTitle(form, "File"), QString("&File"));
        QCOMPARE(form.action("FileNewCmd")->text(), QString("&New"));
        QCOMPARE(form.pages()->tabText(0), QString("Editor"));
        QCOMPARE(find->windowTitle(), findTitle);
        QCOMPARE(runFirstLabel->text(), QString("File to run first :"));
        form.Timer1Timer();
        QCOMPARE(form.statusModifiedText(), QString("Modified"));
        // Undoes the modified state left by append(), so the form is destroyed with an unmodified
        // editor.
        form.editor().setModified(false);
    }

    void nameCodeOrEnglishName_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("switched");
        QTest::addRow("own name") << QString::fromUtf8("Français") << true;
        QTest::addRow("English name") << "French" << true;
        QTest::addRow("code") << "fr" << true;
        QTest::addRow("unknown") << "Klingon" << false;
        // Like an unknown name, an empty caption is refused and leaves the language alone.
        QTest::addRow("empty") << "" << false;
    }

    void nameCodeOrEnglishName()
    {
        QFETCH(QString, caption);
        QFETCH(bool, switched);
        TForm1 form;
        QCOMPARE(form.languagemenuClick(caption), switched);
        // Checks the effect as well as the return value: "fr" must give "&Aide", while "Klingon"
        // returns false and must leave "&Help".
        QCOMPARE(menuTitle(form, "Help"), switched ? QString("&Aide") : QString("&Help"));
        form.languagemenuClick("English");
    }

    void windowMadeAfterTheSwitchIsTranslated()
    {
        TForm1 form;
        form.languagemenuClick("fr");
        // The reverse of the usual order: these windows are built when French is already current,
        // so they must pick it up on creation.
        createStartupWindows(&form);
        QCOMPARE(window("Twtdform")->windowTitle(), QString::fromUtf8("À faire"));
        form.languagemenuClick("English");
        // The English title must come back although this window was never seen in English, so its
        // original text has to survive the early translation.
        QCOMPARE(window("Twtdform")->windowTitle(), QString("What To Do"));
    }
};

QTEST_MAIN(tst_InterfaceLanguage)
#include "tst_InterfaceLanguage.moc"
