#include "base/AppError.h"
#include "base/RunIndicator.h"
#include "base/SkinMessage.h"
#include "document/Document.h"
#include "editing/EditCommands.h"
#include "editing/Editor.h"
#include "htmltools/ATidyValues.h"
#include "htmltools/HtmlTools.h"
#include "htmltools/TTidy.h"
#include "htmltools/TidyProcess.h"
#include "htmltools/TidyReportView.h"
#include "htmltools/TidyWindows.h"
#include "settings/RegistryStore.h"

#include <QAction>
#include <QCheckBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "TestHost.h"

// Tidy runs in its helper process: a page that crashes libtidy or keeps it busy ends the helper,
// never the editor, and the user's document stays as it was.
class tst_TidyHelper : public QObject
{
    Q_OBJECT

    QTemporaryDir m_appDir;
    std::unique_ptr<TestHost> m_host;
    HtmlTools *m_tools = nullptr;
    QStringList m_asked;

    TestHost &host() { return *m_host; }
    Ttidyadv *options() { return m_host->window().findChild<Ttidyadv *>(); }
    Ttidyform *result() { return m_host->window().findChild<Ttidyform *>(); }
    TidyProcess *helper() { return m_tools->ATidy()->process(); }

    // Opens the page as a file, so the test can tell that it was never touched.
    QString openPage(const QByteArray &bytes)
    {
        const QString path = m_appDir.filePath("page.htm");
        QFile page(path);
        if (!page.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return {};
        page.write(bytes);
        page.close();
        host().document().PerformFileOpen(path);
        return path;
    }

    void parseAsHtml()
    {
        host().action("tidy")->trigger();
        options()->findChild<QPushButton *>("htmltidybut")->click();
    }

    static QByteArray nested(const QByteArray &tag, int depth)
    {
        return "<title>t</title>\n" + QByteArray("<" + tag + ">").repeated(depth);
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QFile::remove(RegistryStore::defaultFilePath());
        RegistryStore::instance().setCheckInterval(0);
        QVERIFY2(QFileInfo(TidyProcess::helperPath()).isExecutable(), qPrintable(TidyProcess::helperPath()));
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
        host().provide(new EditCommands(m_host.get(), &host().editor()));
        m_tools = new HtmlTools(m_host.get());
        m_tools->createTtidyform();
        m_tools->createTtidyadv();
    }

    void cleanup()
    {
        m_host.reset();
        m_tools = nullptr;
    }

    // The helper gives what the library gives here: the same text, messages and options after.
    void sameAsTheLibraryHere_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("congruent");
        QTest::addColumn<QByteArray>("page");
        // (No presentational markup: the class names Make Clean invents count on within one library
        // document, and the helper's is new for every run.)
        const QByteArray page = "<title>t</title>\n<p><b>bold text\n<table><tr><td>x</td></tr></table></table>\n"
                                "<p>caf\xc3\xa9 &amp; more<br><br>";
        QTest::addRow("html") << int(Ttidyadv::Html) << false << page;
        QTest::addRow("xhtml") << int(Ttidyadv::Xhtml) << false << page;
        QTest::addRow("xml") << int(Ttidyadv::Xml) << false << page;
        QTest::addRow("xhtml page as html") << int(Ttidyadv::Html) << false
                                            << QByteArray("<?xml version=\"1.0\"?>\n<html xmlns=\"http://www.w3.org/1999/xhtml\"><head><title>t</title></head><body><p>x</p></body></html>");
        QTest::addRow("congruent") << int(Ttidyadv::Html) << true << page;
    }

    void sameAsTheLibraryHere()
    {
        QFETCH(int, mode);
        QFETCH(bool, congruent);
        QFETCH(QByteArray, page);
        TidyProcess process;
        TTidy here, there;
        there.setProcess(&process);
        QStringList reportHere, reportThere;
        for (auto [tidy, report] : {std::pair{&here, &reportHere}, std::pair{&there, &reportThere}}) {
            applyATidyValues(tidy);
            tidy->setForceOutput(true);
            tidy->setMakeClean(true);
            tidy->setCongruent(congruent);
            tidy->setOnReport([report = report](TTidy *, TTidy::TidyReportLevel level, quint32 line, quint32 col,
                                       const QString &msg, bool &bWriteOut) {
                bWriteOut = false;
                *report << TidyReportView::reportLine(level, line, col, msg);
            });
        }
        for (int run = 0; run < 2; ++run) {   // the second run starts from the options the first left
            QString outHere, outThere;
            for (TTidy *tidy : {&here, &there}) {
                tidy->SetSource(page);
                (tidy == &here ? outHere : outThere) = mode == Ttidyadv::Html ? tidy->ExecuteHtml()
                    : mode == Ttidyadv::Xhtml ? tidy->ExecuteXhtml() : tidy->ExecuteXml();
            }
            QVERIFY(!outHere.isEmpty());
            QCOMPARE(outThere, outHere);
            QCOMPARE(there.lastOutput(), here.lastOutput());
            QCOMPARE(reportThere, reportHere);
            QCOMPARE(there.Congruent(), here.Congruent());
            QCOMPARE(there.IndentContent(), here.IndentContent());
            QCOMPARE(there.XmlTags(), here.XmlTags());
        }
    }

    // 100,000 nested <div> overflow libtidy's stack while it cleans the page up.
    void crashingPageLeavesTheDocument()
    {
        // The real helper with a smaller stack: it overflows at a tenth of the depth, in seconds
        // instead of the minute libtidy grinds through first with the usual 8 MB.
        const QString wrapper = m_appDir.filePath("small-stack-tidy");
        {
            QFile script(wrapper);
            QVERIFY(script.open(QIODevice::WriteOnly));
            script.write("#!/bin/sh\nulimit -s 1024\nexec '" + QFile::encodeName(TidyProcess::helperPath()) + "'\n");
        }
        QVERIFY(QFile::setPermissions(wrapper, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        helper()->setProgram(wrapper);
        const QByteArray page = nested("div", 100000);
        const QString path = openPage(page);
        host().editor().append(" ");   // unsaved work
        const QByteArray text = host().editor().text().toUtf8();
        parseAsHtml();
        QCOMPARE(m_asked.size(), 1);
        QVERIFY2(m_asked.first().startsWith("HTML Tidy stopped: it crashed"), qPrintable(m_asked.first()));
        QVERIFY(host().editor().isModified());
        QCOMPARE(host().editor().text().toUtf8(), text);
        // The document can still be saved, and the next run works.
        host().document().FileSave();
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), page + " \n");
        m_asked.clear();
        host().editor().setText("<title>t</title><p>fine");
        parseAsHtml();
        QVERIFY(m_asked.isEmpty());
        QVERIFY(result()->Memo1()->text().contains("<p>fine</p>"));
    }

    void timeLimitStopsTheRun()
    {
        helper()->setTimeLimitMs(1000);
        openPage(nested("div", 100000));
        m_tools->ATidy()->setMakeClean(false);
        options()->findChild<QCheckBox *>("mkclean")->setChecked(false);
        parseAsHtml();
        QCOMPARE(m_asked.size(), 1);
        QVERIFY2(m_asked.first().contains("did not finish within 1 second"), qPrintable(m_asked.first()));
        QVERIFY(!helper()->isRunning());
        QVERIFY(!host().editor().isModified());
    }

    // The result fills the window while the helper still parses it; a helper that fails after
    // that brings the earlier result back, and the user is told.
    void failureAfterTheResultKeepsTheEarlierResult()
    {
        const QString fake = m_appDir.filePath("result-then-crash");
        {
            QFile script(fake);
            QVERIFY(script.open(QIODevice::WriteOnly));
            script.write("#!/bin/sh\ncat > /dev/null\n"
                         "printf 'P\\005\\000\\000\\000\\000\\000\\000\\000<p>x\\n'\n"
                         "sleep 0.5\nkill -SEGV $$\n");
        }
        QVERIFY(QFile::setPermissions(fake, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        helper()->setProgram(fake);
        result()->Memo1()->setText("earlier result");
        host().editor().setText("<title>t</title><p>new");
        bool shown = false;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] { shown = shown || result()->Memo1()->text() == "<p>x\n"; });
        poll.start(20);
        parseAsHtml();
        poll.stop();
        QCOMPARE(m_asked.size(), 1);
        QVERIFY2(m_asked.first().startsWith("HTML Tidy stopped: it crashed"), qPrintable(m_asked.first()));
        QVERIFY(shown);
        QCOMPARE(result()->Memo1()->text(), QString("earlier result"));
    }

    // Deep nesting of inline elements brings three messages per element; the report holds them
    // all as soon as the run gives the event loop back (only the lines in view are drawn), and
    // its last line can be scrolled to.
    void manyMessagesReachTheReportAtOnce()
    {
        openPage(nested("b", 20000));
        parseAsHtml();
        QVERIFY(m_asked.isEmpty());
        TidyReportView *report = result()->errormemo();
        const int count = int(report->lines().size());
        QVERIFY(count > 60000);
        QCoreApplication::processEvents();
        QCOMPARE(report->shownLines(), count);
        const QModelIndex last = report->model()->index(count - 1, 0);
        QCOMPARE(last.data().toString(), TidyReportView::layoutLine(report->lines().last()).text);
        report->scrollToBottom();
        QVERIFY(report->viewport()->rect().intersects(report->visualRect(last)));
    }

    void cancelEndsTheRun()
    {
        helper()->setTimeLimitMs(0);
        openPage(nested("div", 100000));
        options()->findChild<QCheckBox *>("mkclean")->setChecked(false);
        result()->Memo1()->setText("earlier result");
        bool sawBox = false;
        // The box comes after a moment; its Cancel ends the helper.
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            QProgressDialog *box = helper()->indicator()->dialog();
            if (box && box->isVisible()) {
                sawBox = true;
                QVERIFY(box->labelText().contains("Running HTML Tidy"));
                box->findChild<QPushButton *>()->click();
            }
        });
        poll.start(50);
        QElapsedTimer clock;
        clock.start();
        parseAsHtml();
        poll.stop();
        QVERIFY(sawBox);
        QVERIFY(m_asked.isEmpty());   // the user stopped it: nothing to tell
        QCOMPARE(result()->Memo1()->text(), QString("earlier result"));
        QVERIFY(!host().editor().isModified());
        QVERIFY(clock.elapsed() < 60000);
    }
};

QTEST_MAIN(tst_TidyHelper)
#include "tst_TidyHelper.moc"
