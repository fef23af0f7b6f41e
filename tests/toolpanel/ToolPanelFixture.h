/*
 * Gives tests of the tool panel a new host and empty snippet folders for each test function. A
 * test class derives from the fixture; Qt Test calls init() before and cleanup() after each of its
 * functions. The test calls start() before it touches the text, then works with setText(), click()
 * and marked(), and finds reported errors in m_errors.
 */
#pragma once

#include "TestHost.h"
#include "TestSupport.h"

#include "base/FileDialogs.h"
#include "base/TableWizard.h"
#include "toolpanel/ButtonsBar.h"
#include "toolpanel/ToolPanel.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QListWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

// The tool panel on a test host with an application folder of its own, and helpers that set the
// text with its caret and read it back.
class ToolPanelFixture : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

protected:
    // The text with "|" at the caret, or "[" at the anchor and "]" at the caret of a selection; line
    // breaks as "\n".
    QString marked() const;
    // The main window's creation, then an empty document.
    void start()
    {
        m_host->create();
        setText("|");
    }
    void setText(const QString &text) { TestSupport::setMarked(m_host->editor(), text); }
    void click(int section, const QString &caption) { QVERIFY2(bar()->clickItem(section, caption), qPrintable(caption)); }
    ButtonsBar *bar() const { return m_panel->bsskinButtonsbar1(); }
    QString writeSnippet(const QString &root, const QString &name, const QByteArray &text);
    QString userRoot() const { return m_host->userDataDir(); }

    QTemporaryDir m_dir;
    std::unique_ptr<TestHost> m_host;
    ToolPanel *m_panel = nullptr;
    QStringList m_errors;
};

inline void ToolPanelFixture::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
}

inline void ToolPanelFixture::init()
{
    // Removes the temporary folder itself; mkpath() creates it again together with the subfolders.
    QDir(m_dir.path()).removeRecursively();
    QDir().mkpath(m_dir.path() + "/app/js");
    QDir().mkpath(m_dir.path() + "/app/PHP");
    QDir(UserData::dir() + "/js").removeRecursively();
    QDir(UserData::dir() + "/PHP").removeRecursively();
    m_host = std::make_unique<TestHost>();
    // Set before the panel is built, so the panel never sees another application folder.
    m_host->setAppDir(m_dir.path() + "/app");
    m_errors.clear();
    m_host->bsSkinMessage1().setResponder([this](const QString &text, SkinMessage::Kind kind, SkinMessage::Buttons) {
        // Only errors are kept, but every message is answered with Ok so that none blocks.
        if (kind == SkinMessage::Error)
            m_errors << text;
        return SkinMessage::Ok;
    });
    m_panel = new ToolPanel(m_host.get());
}

inline void ToolPanelFixture::cleanup()
{
    m_host.reset();
}

inline QString ToolPanelFixture::marked() const
{
    Editor &editor = m_host->editor();
    const QByteArray bytes = editor.text().toUtf8();
    QString text = QString::fromUtf8(bytes);
    const auto at = [&](long position) { return QString::fromUtf8(bytes.left(position)).size(); };
    const qsizetype anchor = at(editor.SendScintilla(QsciScintillaBase::SCI_GETANCHOR));
    const qsizetype caret = at(editor.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS));
    if (anchor == caret) {
        text.insert(caret, '|');
    } else {
        // The later mark goes in first, so the earlier index stays valid. With the anchor at 4 and
        // the caret at 1, "hello" becomes "hell[o" and then "h]ell[o".
        text.insert(std::max(anchor, caret), anchor > caret ? '[' : ']');
        text.insert(std::min(anchor, caret), anchor > caret ? ']' : '[');
    }
    // Comes last, because the positions above count each "\r" as well.
    return text.replace("\r\n", "\n").replace('\r', '\n');
}

// The name may contain subfolders, which are created. A failed write aborts the run, as the test
// would otherwise look for a snippet that is not there.
inline QString ToolPanelFixture::writeSnippet(const QString &root, const QString &name, const QByteArray &text)
{
    const QString path = root + '/' + name;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}
