#pragma once

#include "TestHost.h"
#include "TestSupport.h"

#include "base/FileDialogs.h"
#include "document/Backup.h"
#include "document/UnsavedJournal.h"
#include "doccommands/DocumentCommands.h"
#include "doccommands/FileExplorer.h"
#include "editing/RtfReader.h"
#include "doccommands/Tprintform.h"
#include "settings/RegistryStore.h"

#include <Qsci/qsciprinter.h>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QListWidget>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

#include <memory>
#include <unistd.h>

// The main window's pieces this subsystem needs, with every question answered by a script.
struct Fixture
{
    TestHost host;
    bool backupOn = true;
    DocumentCommands commands{&host, [this] { return backupOn; }};
    QStringList asked;
    QList<SkinMessage::Answer> answers;

    Fixture()
    {
        host.bsSkinMessage1().setResponder([this](const QString &text, SkinMessage::Kind, SkinMessage::Buttons) {
            asked << text;
            return answers.isEmpty() ? SkinMessage::No : answers.takeFirst();
        });
        commands.createTprintform();
        // As the main window's creation leaves it: the multi-language highlighter on the editor.
        host.editor().setLexer(host.highlighters().lexer(0));
    }
    Editor &editor() { return host.editor(); }
    Document &document() { return host.document(); }
    void open(const QString &path) { host.runGuarded([&] { document().PerformFileOpen(path); }); }
    void exportAs(const QString &action, const QString &name)
    {
        commands.expfile()->setResponder([name](FileDialog &) { return name; });
        host.action(action)->trigger();
    }
};

inline QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

inline void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

inline void clearRecent()
{
    for (int k = 1; k <= 4; ++k)
        RegistryStore::instance().deleteValue(QStringLiteral("Software\\Veltrano\\Recent\\"), QStringLiteral("file%1").arg(k));
}

inline bool waitForJournal(UnsavedJournal *journal)
{
    journal->writeNow();
    return QTest::qWaitFor([journal] { return !journal->busy(); }, 20000);
}

// A page with HTML, PHP, characters HTML and RTF must escape, and text beyond ASCII.
const QString kPage = QStringLiteral("<html>\n<body class=\"a\">Fish & chips <b>\u00e9t\u00e9</b> \u4e2d</body>\n"
                                     "<?php $total = 3 < 4 && 5 > 2; echo \"{x}\\\\\"; ?>\n</html>\n");

// The document commands' tests share a temporary folder of real files.
class DocumentCommandsFixture : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QFile::remove(RegistryStore::defaultFilePath());
        QDir(UnsavedJournal::folder()).removeRecursively();
        QVERIFY(m_dir.isValid());
    }

protected:
    QTemporaryDir m_dir;
    QString path(const QString &name) const { return m_dir.filePath(name); }
};

// The main of a program that needs no second run of itself: a widget application in QStandardPaths'
// test mode.
#define DOCUMENT_COMMANDS_TEST_MAIN(TestClass) \
    int main(int argc, char **argv) \
    { \
        QApplication app(argc, argv); \
        QStandardPaths::setTestModeEnabled(true); \
        TestClass test; \
        QTEST_SET_MAIN_SOURCE_PATH \
        return QTest::qExec(&test, argc, argv); \
    }
