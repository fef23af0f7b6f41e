#include "TestSupport.h"

#include "app/StartupWindows.h"
#include "app/TForm1.h"
#include "base/SkinMessage.h"
#include "document/Document.h"
#include "editing/Editor.h"
#include "prefs/ColorChooser.h"
#include "prefs/TPrefform.h"
#include "settings/Installation.h"
#include "settings/RegistryStore.h"
#include "settings/SettingsKeys.h"

#include <QAction>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// The General page's colours as the user sees them on the screen of the real main window: the
// gutter and the paper under the text, at start and right after Ok, on a page and after another
// highlighter took its place.
class tst_TPrefform_x11 : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // What the screen shows at a point of the editor's text area, once the text as it is now has
    // been drawn (until then the screen may still show the empty document's background).
    static QColor shown(Editor &editor, QPoint at)
    {
        QWidget *view = editor.viewport();
        view->repaint();
        const QPoint global = view->mapToGlobal(at);
        return QGuiApplication::primaryScreen()->grabWindow(0, global.x(), global.y(), 1, 1).toImage().pixelColor(0, 0);
    }
    // The middle of the cell of the character at byte position pos.
    static QPoint cell(Editor &editor, qint64 pos)
    {
        const auto x = [&](qint64 p) {
            return int(editor.SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, static_cast<long>(p)));
        };
        const int y = int(editor.SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, static_cast<long>(pos)));
        const int height = int(editor.SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, 0UL));
        return {(x(pos) + x(pos + 1)) / 2, y + height / 2};
    }
    static QPoint gutter(Editor &editor, int line)
    {
        const int height = int(editor.SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, 0UL));
        return {3, line * height + height / 2};
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
    }

    void generalColoursShowAtStartAndAfterOk()
    {
        QFile::remove(RegistryStore::defaultFilePath());
        RegistryStore &store = RegistryStore::instance();
        // As the first start leaves it, then the user's colours.
        ensureInstalled(store, QStringLiteral(VELTRANO_APPDIR));
        store.writeString(Keys::General, "Color", "clCream");
        store.writeString(Keys::General, "Gutter Color", "clRed");
        // A space in PHP, in HTML text and in a script block, each with the page's highlighter.
        const QByteArray page = "<?php\n"
                                "echo \"hello\";\n"
                                "?>\n"
                                "<p>Some text</p>\n"
                                "<script>var a = 1;</script>\n";
        const QString file = TestSupport::writeFile(m_dir, "page.php", page);
        const QString sheet = TestSupport::writeFile(m_dir, "sheet.css", "p { color: red; }\nbody { margin: 0; }\n");
        const qint64 spaces[] = {page.indexOf("echo ") + 4, page.indexOf("Some ") + 4, page.indexOf("var ") + 3};

        TForm1 form;
        createStartupWindows(&form);
        form.bsSkinMessage1().setResponder([](const QString &text, SkinMessage::Kind, SkinMessage::Buttons) {
            qWarning("message: %s", qPrintable(text));
            return SkinMessage::No;
        });
        form.resize(1000, 700);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.document().PerformFileOpen(file);
        Editor &editor = form.editor();
        const QColor red(Qt::red);
        const QColor cream(0xff, 0xfb, 0xf0);
        QTRY_COMPARE(shown(editor, gutter(editor, 1)), red);
        for (const qint64 pos : spaces)
            QTRY_COMPARE(shown(editor, cell(editor, pos)), cream);

        form.action("showpref")->trigger();
        auto *prefs = form.findChild<TPrefform *>();
        QVERIFY(prefs && prefs->isVisible());
        auto *paper = prefs->findChild<ColorChooser *>("colorcombo");
        auto *margins = prefs->findChild<ColorChooser *>("guttercombo");
        QCOMPARE(paper->currentText(), QString("Cream"));
        QCOMPARE(margins->currentText(), QString("Red"));
        paper->setCurrentIndex(paper->findText("Money Green"));
        margins->setCurrentIndex(margins->findText("Blue"));
        QTest::mouseClick(prefs->findChild<QPushButton *>("bsSkinButton1"), Qt::LeftButton);
        QVERIFY(!prefs->isVisible());
        const QColor blue(Qt::blue);
        const QColor moneyGreen(0xc0, 0xdc, 0xc0);
        QTRY_COMPARE(shown(editor, gutter(editor, 1)), blue);
        for (const qint64 pos : spaces)
            QTRY_COMPARE(shown(editor, cell(editor, pos)), moneyGreen);

        // Another highlighter on the editor keeps both.
        form.document().PerformFileOpen(sheet);
        QTRY_COMPARE(shown(editor, gutter(editor, 1)), blue);
        QTRY_COMPARE(shown(editor, cell(editor, 1)), moneyGreen);
        QTRY_COMPARE(shown(editor, cell(editor, QByteArray("p { color: red; }\nbody ").size() - 1)), moneyGreen);
    }
};

QTEST_MAIN(tst_TPrefform_x11)
#include "tst_TPrefform_x11.moc"
