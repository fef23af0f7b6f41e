#include "app/StartupWindows.h"
#include "app/TForm1.h"
#include "base/SkinMessage.h"
#include "completion/CompletionCommands.h"
#include "editing/Editor.h"
#include "editing/PlainTextBox.h"
#include "prefs/AutoCorrect.h"
#include "prefs/Preferences.h"
#include "settings/Installation.h"
#include "settings/RegistryStore.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include "TestSupport.h"
#include "app/XKeyboard.h"

namespace {

// One key as a hand strikes it: the keysym, with Shift or as the key types it, under a Num Lock
// state, and the text it should put in.
struct Stroke
{
    enum How { AsItTypes, Plain, Shifted };
    uint32_t keysym;
    How how;
    bool numLock;
    QString text;
};

// Every printable ASCII character on the main keys (Shift where its key holds it shifted), the
// keypad with Num Lock on and, with Num Lock off, with Shift (which gives the digits back), and
// two characters the server's keyboard has no key for, which get one for the run.
QList<Stroke> everyKey()
{
    QList<Stroke> strokes;
    for (char32_t c = 0x20; c <= 0x7e; ++c)
        strokes.append({XKeyboard::keysymOf(c), Stroke::AsItTypes, false, QString(QChar(char16_t(c)))});
    const struct
    {
        const char *name;
        const char *text;
    } keypad[] = {
        {"KP_0", "0"}, {"KP_1", "1"}, {"KP_2", "2"}, {"KP_3", "3"}, {"KP_4", "4"}, {"KP_5", "5"},
        {"KP_6", "6"}, {"KP_7", "7"}, {"KP_8", "8"}, {"KP_9", "9"}, {"KP_Decimal", "."},
        {"KP_Add", "+"}, {"KP_Subtract", "-"}, {"KP_Multiply", "*"}, {"KP_Divide", "/"},
    };
    for (const auto &key : keypad)
        strokes.append({XKeyboard::keysym(key.name), Stroke::Plain, true, QString::fromLatin1(key.text)});
    for (const auto &key : keypad)
        strokes.append({XKeyboard::keysym(key.name), Stroke::Shifted, false, QString::fromLatin1(key.text)});
    for (const QString &lacking : {QStringLiteral("é"), QStringLiteral("€")})
        strokes.append({XKeyboard::keysymOf(lacking.toUcs4().at(0)), Stroke::AsItTypes, false, lacking});
    return strokes;
}

QString textOf(QWidget *box)
{
    if (auto *line = qobject_cast<QLineEdit *>(box))
        return line->text();
    if (auto *combo = qobject_cast<QComboBox *>(box))
        return combo->currentText();
    if (auto *memo = qobject_cast<QPlainTextEdit *>(box))
        return memo->toPlainText();
    if (auto *plain = qobject_cast<PlainTextBox *>(box))
        return plain->toPlainText();
    if (auto *sci = qobject_cast<QsciScintilla *>(box))
        return sci->text();
    return QStringLiteral("<not a text box>");
}

void clearBox(QWidget *box)
{
    if (auto *line = qobject_cast<QLineEdit *>(box))
        line->clear();
    else if (auto *combo = qobject_cast<QComboBox *>(box))
        combo->clearEditText();
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(box))
        memo->clear();
    else if (auto *sci = qobject_cast<QsciScintilla *>(box))
        sci->clear();
}

// The editor's text with "|" at the caret (ASCII texts only).
QString marked(Editor &editor)
{
    QString text = editor.text();
    text.insert(int(editor.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS)), QLatin1Char('|'));
    return text;
}

} // namespace

// Keys through the X server, the way hands type them, into the editor and every box of the
// program that takes text; and the keys that feed or end the completion lists.
class tst_Typing_x11 : public QObject
{
    Q_OBJECT

    std::unique_ptr<XKeyboard> m_keys;
    std::unique_ptr<TForm1> m_form;
    QStringList m_messages;   // what the message box was asked to show

    CompletionListState &completion() { return *m_form->service<CompletionListState>(); }

    static QWidget *topLevel(const QString &name)
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() == name)
                return w;
        }
        return nullptr;
    }

    // The visible windows, the active one marked, for a failure's message.
    static QString windows()
    {
        QStringList shown;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->isVisible())
                shown << QStringLiteral("%1 %2%3%4").arg(w->metaObject()->className(), w->objectName(),
                                                       w->isActiveWindow() ? QStringLiteral(" (active)") : QString(),
                                                       w->isEnabled() ? QString() : QStringLiteral(" (disabled)"));
        }
        return QStringLiteral("windows: ") + shown.join(QStringLiteral(", "));
    }

    bool send(const Stroke &stroke)
    {
        if (!m_keys->setNumLock(stroke.numLock))
            return false;
        if (stroke.how == Stroke::AsItTypes)
            return m_keys->type(stroke.text.toUcs4().at(0));
        return m_keys->tap(stroke.keysym, stroke.how == Stroke::Shifted);
    }

    // Shows the box's window, brings its page to the front and gives it the keyboard.
    static bool focus(QWidget *box)
    {
        QWidget *window = box->window();
        window->show();
        window->raise();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window))
            return false;
        for (QWidget *page = box; page && page != window; page = page->parentWidget()) {
            auto *stack = qobject_cast<QStackedWidget *>(page->parentWidget());
            if (!stack)
                continue;
            if (auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget()))
                tabs->setCurrentWidget(page);
            else
                stack->setCurrentWidget(page);
        }
        box->setFocus(Qt::OtherFocusReason);
        return QTest::qWaitFor([box] { return box->hasFocus(); });
    }

    // Types every key into box, in pieces the box can hold, and answers what arrived against what
    // was sent, piece by piece; empty when all arrived.
    QString typeEveryKey(QWidget *box)
    {
        const auto *line = qobject_cast<QLineEdit *>(box);
        const qsizetype piece = line ? line->maxLength() : std::numeric_limits<qsizetype>::max();
        const QList<Stroke> strokes = everyKey();
        QString sent;
        for (qsizetype i = 0; i < strokes.size(); ++i) {
            if (!send(strokes[i]))
                return QStringLiteral("the X server cannot type keysym 0x%1").arg(strokes[i].keysym, 0, 16);
            sent += strokes[i].text;
            if (sent.size() < piece && i + 1 < strokes.size())
                continue;
            m_keys->sync();
            if (!QTest::qWaitFor([&] { return textOf(box) == sent; }, 5000))
                return QStringLiteral("sent \"%1\", arrived \"%2\"").arg(sent, textOf(box));
            clearBox(box);
            sent.clear();
        }
        return {};
    }

    // Types a step of a key script: "[Name]" taps the key of an X keysym name alone,
    // "[Ctrl+Name]" with Control held, "[list]" waits until a completion list is open; any other
    // text is typed as it types.
    bool step(const QString &step)
    {
        if (step == QLatin1String("[list]")) {
            m_keys->sync();
            return QTest::qWaitFor([this] { return completion().openList() != CompletionCommands::List::None; }, 5000);
        }
        if (step.startsWith(QLatin1Char('[')) && step.endsWith(QLatin1Char(']'))) {
            QString name = step.mid(1, step.size() - 2);
            const bool control = name.startsWith(QLatin1String("Ctrl+"));
            if (control)
                name = name.mid(5);
            const uint32_t keysym = XKeyboard::keysym(name.toLatin1().constData());
            if (!keysym || (control && !m_keys->press(XKeyboard::keysym("Control_L"))))
                return false;
            const bool tapped = m_keys->press(keysym) && m_keys->release(keysym);
            if (control)
                m_keys->release(XKeyboard::keysym("Control_L"));
            return tapped;
        }
        for (char32_t c : step.toUcs4()) {
            if (!m_keys->type(c))
                return false;
        }
        return true;
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QFile::remove(RegistryStore::defaultFilePath());
        RegistryStore::instance().setCheckInterval(0);
        ensureInstalled(RegistryStore::instance(), QStringLiteral(VELTRANO_APPDIR));
        m_keys = std::make_unique<XKeyboard>();
        QVERIFY2(m_keys->error().empty(), m_keys->error().c_str());
        m_form = std::make_unique<TForm1>();
        // Windows may report at their creation already.
        m_form->bsSkinMessage1().setResponder([this](const QString &text, SkinMessage::Kind, SkinMessage::Buttons) {
            m_messages << text;
            return SkinMessage::No;
        });
        createStartupWindows(m_form.get());
        QVERIFY(focus(&m_form->editor()));
    }

    void cleanupTestCase()
    {
        m_keys->setNumLock(false);
        m_keys.reset();
        m_form.reset();
    }

    void init()
    {
        QVERIFY(m_keys->setNumLock(false));
    }

    void cleanup()
    {
        // The next case starts at the main window, with no list open.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w != m_form.get() && w->isVisible() && !w->inherits("CompletionPopup") && !w->inherits("ParameterHint"))
                w->close();
        }
        QVERIFY2(focus(&m_form->editor()), qPrintable(windows() + QStringLiteral("; messages: ") + m_messages.join(" / ")));
        if (completion().openList() != CompletionCommands::List::None)
            QVERIFY(step("[Escape]"));
        QTRY_COMPARE(completion().openList(), CompletionCommands::List::None);
        m_form->editor().clear();
    }

    void everyKeyArrives_data()
    {
        QTest::addColumn<QString>("window");   // the top-level window, empty for the main window
        QTest::addColumn<QString>("command");  // the command that opens it, if any
        QTest::addColumn<QString>("box");
        QTest::addColumn<QStringList>("clicks"); // what enables the box first
        QTest::addRow("the editor") << "" << "" << "Editor" << QStringList();
        QTest::addRow("the HTML TIDY Result text") << "tidyform" << "" << "Memo1" << QStringList();
        QTest::addRow("the find box") << "ToolForm" << "Find1" << "ftext" << QStringList();
        QTest::addRow("the replace box") << "ToolForm" << "Find1" << "rtext" << QStringList();
        QTest::addRow("the find box of Find in Files") << "Fifform" << "FindInFiles1" << "fmemo" << QStringList();
        QTest::addRow("the replace box of Find in Files") << "Fifform" << "FindInFiles1" << "rmemo" << QStringList();
        QTest::addRow("the HTML compressor's text") << "hcform" << "" << "hcedit" << QStringList();
        QTest::addRow("the font size") << "Prefform" << "showpref" << "sizeedit" << QStringList();
        QTest::addRow("the web server folder") << "Prefform" << "showpref" << "www" << QStringList();
        QTest::addRow("the web server address") << "Prefform" << "showpref" << "local" << QStringList();
        QTest::addRow("the time limit") << "Prefform" << "showpref" << "timelimit" << QStringList();
        QTest::addRow("the correction sound's file") << "Prefform" << "showpref" << "edtFile"
                                                     << QStringList{"chkPlaySound", "rboFile"};
        QTest::addRow("the to-do list") << "wtdform" << "" << "wtdmemo" << QStringList();
        QTest::addRow("the run-first file") << "Runfirstform" << "" << "rf" << QStringList();
        QTest::addRow("the PHP manual's word") << "manualform" << "" << "mycombo" << QStringList();
        QTest::addRow("the browser's address") << "" << "" << "Weburl" << QStringList();
    }

    void everyKeyArrives()
    {
        QFETCH(QString, window);
        QFETCH(QString, command);
        QFETCH(QString, box);
        QFETCH(QStringList, clicks);
        if (!command.isEmpty())
            m_form->action(command)->trigger();
        QWidget *top = window.isEmpty() ? m_form.get() : topLevel(window);
        QVERIFY(top);
        auto *target = top->findChild<QWidget *>(box);
        QVERIFY(target);
        for (const QString &name : clicks) {
            auto *button = top->findChild<QAbstractButton *>(name);
            QVERIFY(button);
            if (!button->isChecked())
                button->click();
        }
        QVERIFY(target->isEnabled());
        QVERIFY(focus(target));
        clearBox(target);
        const QString fault = typeEveryKey(target);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    // The input dialog runs its own loop: the keys go in from inside it.
    void everyKeyArrivesInTheInputDialog()
    {
        QString fault = QStringLiteral("no input dialog came up");
        QTimer::singleShot(0, this, [this, &fault] {
            QInputDialog *dialog = nullptr;
            if (!QTest::qWaitFor([&] { return (dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget())); }, 5000))
                return;
            QLineEdit *box = dialog->findChild<QLineEdit *>();
            if (!box || !focus(box))
                fault = QStringLiteral("the dialog's box takes no keys");
            else
                fault = typeEveryKey(box);
            dialog->reject();
        });
        m_form->action("GoToLine1")->trigger();
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }

    void f1OpensTheHelp()
    {
        QWidget *help = topLevel("helpform");
        QVERIFY(help);
        QVERIFY(!help->isVisible());
        QVERIFY(step("[F1]"));
        QTRY_VERIFY(help->isVisible());
    }

    void completionKeys_data()
    {
        QTest::addColumn<QString>("before");       // the editor's text, "|" the caret
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("after");
        QTest::addRow("\">\" typed with Shift closes the tag") << "|" << QStringList{"<tab", "[list]", ">"} << "<table>|</table>";
        QTest::addRow("\"<?\" typed with Shift and chosen") << "|" << QStringList{"<", "[list]", "?", "[list]", "[Return]"} << "<?|";
        QTest::addRow("\"$_SE\" after Ctrl+Space") << "<?php |"
                                                   << QStringList{"$_", "[Ctrl+space]", "[list]", "SE", "[list]", "[Return]"}
                                                   << "<?php $_SERVER|";
        // Alt alone is left out: released, it gives the keyboard to the menu bar, as everywhere.
        for (const char *modifier : {"Shift_L", "Shift_R", "Control_L", "Control_R", "ISO_Level3_Shift", "Super_L"}) {
            QTest::addRow("%s alone", modifier) << "|" << QStringList{"<tab", "[list]", QStringLiteral("[%1]").arg(modifier), "l", "[list]", "[Return]"}
                                                << "<table|";
        }
        QTest::addRow("Caps Lock on and off") << "|" << QStringList{"<tab", "[list]", "[Caps_Lock]", "[Caps_Lock]", "l", "[list]", "[Return]"}
                                              << "<table|";
        QTest::addRow("Tab completes the tag list") << "|" << QStringList{"<tab", "[list]", "[Tab]"} << "<table|";
        QTest::addRow("Tab completes the attribute list") << "<table|" << QStringList{" ", "[list]", "bo", "[list]", "[Tab]"}
                                                          << "<table border|";
        QTest::addRow("Tab without a list is typed") << "x|" << QStringList{"[Tab]"} << "x\t|";
    }

    void completionKeys()
    {
        QFETCH(QString, before);
        QFETCH(QStringList, steps);
        QFETCH(QString, after);
        // The auto-correction's key filter comes before completion's: it is on, as by default.
        QVERIFY(m_form->preferences().autoCorrect().list().enabled);
        Editor &editor = m_form->editor();
        QVERIFY(focus(&editor));
        TestSupport::setMarked(editor, before);
        for (const QString &s : steps)
            QVERIFY2(step(s), qPrintable(QStringLiteral("step %1 of %2, the text \"%3\"").arg(s, steps.join(' '), marked(editor))));
        m_keys->sync();
        QTRY_COMPARE(marked(editor), after);
    }
};

QTEST_MAIN(tst_Typing_x11)
#include "tst_Typing_x11.moc"
