#include "base/HelperLauncher.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

// The helper processes (the PHP engine, HTML Tidy) start waiting in a group of their own with a
// bounded address space, and end with everything they started.
class tst_HelperLauncher : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString script(const char *name, const QByteArray &body)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write("#!/bin/sh\n" + body);
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }

    static bool gone(qint64 pid)
    {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        // Gone, or a zombie waiting for whoever adopted it.
        return !stat.open(QIODevice::ReadOnly) || stat.readAll().contains(") Z ");
    }

private slots:
    // The helper waits for its request: a group of its own (its id is the helper's), the
    // address space asked for.
    void waitingHelperHasItsGroupAndLimit()
    {
        const QString program = script("report", "read request\n"
                                                 "cut -d' ' -f5 /proc/$$/stat\n"
                                                 "grep 'Max address space' /proc/$$/limits\n");
        QObject owner;
        HelperLauncher launcher(program, quint64(3) << 30, QProcess::SeparateChannels, &owner);
        launcher.prepare();
        QString why;
        QProcess *helper = launcher.take(&why);
        QVERIFY2(helper, qPrintable(why));
        const qint64 pid = helper->processId();
        helper->write("go\n");
        helper->closeWriteChannel();
        QVERIFY(helper->waitForFinished(10000));
        const QList<QByteArray> lines = helper->readAllStandardOutput().split('\n');
        QVERIFY(lines.size() >= 2);
        QCOMPARE(lines[0].toLongLong(), pid);
        QVERIFY2(lines[1].simplified().startsWith("Max address space 3221225472 3221225472"), lines[1].constData());
    }

    // Ending a helper ends what it started in the background.
    void endGroupEndsTheChildren()
    {
        const QString program = script("children", "sleep 300 > /dev/null 2>&1 &\necho $!\nwait\n");
        QObject owner;
        HelperLauncher launcher(program, 0, QProcess::SeparateChannels, &owner);
        QString why;
        QProcess *helper = launcher.take(&why);
        QVERIFY2(helper, qPrintable(why));
        QVERIFY(helper->waitForReadyRead(10000));
        const qint64 child = helper->readLine().trimmed().toLongLong();
        QVERIFY(child > 1);
        QVERIFY(!gone(child));
        HelperLauncher::endGroup(helper);
        QVERIFY(helper->waitForFinished(10000));
        QTRY_VERIFY_WITH_TIMEOUT(gone(child), 5000);
    }

    void missingProgramSaysWhy()
    {
        QObject owner;
        HelperLauncher launcher(m_dir.filePath("no-such-helper"), 0, QProcess::SeparateChannels, &owner);
        QString why;
        QCOMPARE(launcher.take(&why), nullptr);
        QVERIFY(!why.isEmpty());
    }
};

QTEST_MAIN(tst_HelperLauncher)
#include "tst_HelperLauncher.moc"
