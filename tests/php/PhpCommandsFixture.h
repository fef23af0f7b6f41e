#pragma once

#include "base/RunFirstSource.h"
#include "base/SkinMessage.h"
#include "base/UserData.h"
#include "document/Document.h"
#include "editing/Bookmarks.h"
#include "editing/Editor.h"
#include "php/BrowserPage.h"
#include "php/PhpCommands.h"
#include "php/PhpEngine.h"
#include "php/Toutput.h"
#include "settings/RegistryStore.h"
#include "settings/SettingsKeys.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

#include <sys/stat.h>
#include <unistd.h>

#include "TestHost.h"

// The accessories' run-first file, as Publish asks for it.
class FixedRunFirst : public RunFirstSource
{
public:
    QString file;
    QString runFirstFile() const override { return file; }
};

// The Run menu's check, preview and publish commands with the output window and the browser page,
// the browser control replaced by a recorder (the web engine needs a display; the _x11 test drives
// it). Where the main window places and enables the commands is its own test's.
class PhpCommandsFixture : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

protected:
    void setText(const QByteArray &text);
    // The document as Save writes it (its line breaks, a final one added).
    QString savedText() const;
    QStringList rows() const;
    // Every entry of the current folder, hidden ones included.
    static QStringList leftInFolder();
    // A site in folder: the run-first file start.php (its bytes given) and the document p.php.
    void makeSite(const QString &folder, const QByteArray &start);

    QTemporaryDir m_dir;
    std::unique_ptr<TestHost> m_host;
    PhpCommands *m_php = nullptr;
    QStringList m_navigated;
    QStringList m_opened;
    QStringList m_boxes;   // "kind:text" of every message box
    SkinMessage::Answer m_answer = SkinMessage::Yes;
    FixedRunFirst m_runFirst;
};

inline void PhpCommandsFixture::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
}

inline void PhpCommandsFixture::init()
{
    QFile::remove(RegistryStore::defaultFilePath());
    QDir(m_dir.path()).removeRecursively();
    QDir().mkpath(m_dir.path() + "/work");
    QDir::setCurrent(m_dir.path() + "/work");
    m_host = std::make_unique<TestHost>();
    // Previews are written into the application folder: one of the test's own.
    QDir().mkpath(m_dir.path() + "/app");
    m_host->setAppDir(m_dir.path() + "/app");
    m_host->bookmarks().registerOn(m_host.get());   // the output window's rows show a mark's picture
    m_php = new PhpCommands(m_host.get());
    m_php->createToutput();
    m_navigated.clear();
    m_opened.clear();
    m_boxes.clear();
    m_answer = SkinMessage::Yes;
    m_php->browser()->setNavigator([this](const QString &address) { m_navigated << address; });
    m_php->setExternalOpener([this](const QString &address) { m_opened << address; });
    m_host->bsSkinMessage1().setResponder([this](const QString &text, SkinMessage::Kind kind, SkinMessage::Buttons) {
        m_boxes << QString::number(kind) + ":" + text;
        return kind == SkinMessage::Confirmation ? m_answer : SkinMessage::Ok;
    });
}

inline void PhpCommandsFixture::cleanup()
{
    m_host.reset();
}

inline void PhpCommandsFixture::setText(const QByteArray &text)
{
    m_host->editor().setText(QString::fromUtf8(text));
}

inline QString PhpCommandsFixture::savedText() const
{
    const QString path = m_dir.path() + "/reference";
    m_host->document().writeFile(path);
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

inline QStringList PhpCommandsFixture::rows() const
{
    QStringList out;
    QTreeWidget *list = m_php->output()->lview();
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = list->topLevelItem(i);
        out << item->text(0) + "|" + item->text(1) + "|" + item->text(2).left(28);
    }
    return out;
}

inline QStringList PhpCommandsFixture::leftInFolder()
{
    return QDir::current().entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

inline QString readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("<missing>");
}

inline void PhpCommandsFixture::makeSite(const QString &folder, const QByteArray &start)
{
    QDir().mkpath(folder);
    QFile file(folder + "/start.php");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(start);
    file.close();
    m_runFirst.file = folder + "/start.php";
    m_host->provide<RunFirstSource>(&m_runFirst);
    m_host->setPreviewInPlace(false);
    setText("<?php echo 'page';");
    m_host->document().writeFile(folder + "/p.php");
    m_host->document().SetFileName(folder + "/p.php");
    m_host->editor().setModified(false);
}
