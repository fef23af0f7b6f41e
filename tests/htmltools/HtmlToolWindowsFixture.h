/*
 * Builds the HTML tools' windows afresh for each test and drops them after it. initTestCase runs
 * once and writes a keyword list into the temporary folder; init then makes a host, points it at
 * that folder and creates the windows on it, and cleanup destroys the host. The finders look a
 * window up by type below the host's main window, so they can be used only between init and
 * cleanup.
 */
#pragma once

#include "base/AppError.h"
#include "base/SkinMessage.h"
#include "document/CodePage.h"
#include "editing/EditCommands.h"
#include "document/Document.h"
#include "editing/Editor.h"
#include "editing/PlainTextBox.h"
#include "htmltools/HtmlTools.h"
#include "htmltools/TableWindows.h"
#include "htmltools/Thcform.h"
#include "htmltools/TidyReportView.h"
#include "htmltools/TidyWindows.h"
#include "settings/RegistryStore.h"

#include <Qsci/qscilexer.h>
#include "document/CodePage.h"

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "TestHost.h"
#include "TestSupport.h"

// The HTML tools' windows on a test host: a temporary application folder and every message box's
// question recorded.
class HtmlToolWindowsFixture : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Test mode redirects QStandardPaths, so it is switched on before the store's path is
        // asked for and the file there removed.
        QStandardPaths::setTestModeEnabled(true);
        QFile::remove(RegistryStore::defaultFilePath());
        RegistryStore::instance().setCheckInterval(0);
        QFile list(m_appDir.filePath("PHP.lng"));
        QVERIFY(list.open(QIODevice::WriteOnly));
        // The manual window's list starts after these 23 lines: manualList expects three entries,
        // with abs as the first.
        for (int i = 0; i < 23; ++i)
            list.write("Keyword" + QByteArray::number(i) + "\r\n");
        list.write("abs\r\nMYSQL_CONNECT\r\nstr_replace\r\n");
        list.close();
    }

    void init()
    {
        m_host = std::make_unique<TestHost>();
        host().setAppDir(m_appDir.path());
        m_asked.clear();
        host().bsSkinMessage1().setResponder([this](const QString &text, SkinMessage::Kind, SkinMessage::Buttons) {
            m_asked << text;
            return SkinMessage::Ok;
        });
        // The result window's pop-up menu is the edit commands'.
        auto *edit = new EditCommands(m_host.get(), &host().editor());
        host().provide(edit);
        m_tools = new HtmlTools(m_host.get());
        // The windows in their start-up order.
        m_tools->createTtableform();
        m_tools->createTtidyform();
        m_tools->createThcform();
        m_tools->createTtidyadv();
        m_tools->createTmanualform();
    }

    void cleanup()
    {
        m_host.reset();
        // Nothing here deletes the tools. The pointer is cleared because it must not be used once
        // the host they were built on is gone.
        m_tools = nullptr;
    }

protected:
    QTemporaryDir m_appDir;
    std::unique_ptr<TestHost> m_host;
    HtmlTools *m_tools = nullptr;
    QStringList m_asked;

    TestHost &host() { return *m_host; }
    QMainWindow &window() { return m_host->window(); }
    HtmlTools *tools() { return m_tools; }
    Ttidyadv *options() { return window().findChild<Ttidyadv *>(); }
    Ttidyform *result() { return window().findChild<Ttidyform *>(); }
    template<class T> T *child(QObject *parent, const char *name) { return parent->findChild<T *>(name); }

    void setDocument(const QString &text)
    {
        host().editor().setText(text);
    }
};
