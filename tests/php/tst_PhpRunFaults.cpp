/*
 * Starts PHP commands whose engine run cannot end normally and checks that the user is told and
 * that nothing is left running or lying in the folder. A command returns from trigger() after its
 * run is over, so the checks simply follow it, and whatever must happen during the run is queued
 * beforehand. Runs that were stopped or cut off at the output limit end as a "Fatal error" row in
 * the output list. A missing, crashing or early-ending engine gives an error box instead.
 */
#include "PhpCommandsFixture.h"

// A PHP run that goes wrong: an endless script stopped by the user, an endless stream of warnings,
// an engine that is missing, ends at once or crashes.
class tst_PhpRunFaults : public PhpCommandsFixture
{
    Q_OBJECT

private slots:
    void endlessScriptCancelled();
    void warningsInAnEndlessLoop();
    void failedEngine_data();
    void failedEngine();
};

void tst_PhpRunFaults::endlessScriptCancelled()
{
    setText("<?php\necho 'x';\nwhile (true) {}\n");
    // A failed check inside the lambda returns from the lambda alone; this flag lets the test
    // itself notice that the dialog never came.
    bool shown = false;
    // Queued before the trigger because that call blocks; the timer fires in the event loop that
    // runs while the command waits.
    QTimer::singleShot(0, this, [&] {
        auto *dialog = m_host->window().findChild<QProgressDialog *>("phprunning");
        // The search is repeated on every poll, since the dialog may not exist yet when the timer
        // fires.
        QTRY_VERIFY_WITH_TIMEOUT((dialog = m_host->window().findChild<QProgressDialog *>("phprunning")) && dialog->isVisible(), 10000);
        shown = true;
        // The waiting command keeps the other commands out: F12 would start a second check.
        QTest::keyClick(&m_host->editor(), Qt::Key_F12);
        // The typed letter must not reach the editor, which the text compare at the end verifies.
        QTest::keyClick(&m_host->editor(), Qt::Key_A);
        if (auto *cancel = dialog->findChild<QPushButton *>())
            cancel->click();
    });
    m_host->action("RunPHP")->trigger();
    QVERIFY(shown);
    QVERIFY(!m_php->engine()->isRunning());
    QCOMPARE(m_boxes, QStringList{});
    QCOMPARE(rows(), QStringList{"Fatal error|0|Script stopped by the user "});
    QCOMPARE(leftInFolder(), QStringList{});
    QVERIFY(m_navigated.isEmpty());
    // The dialog is hidden but still exists after the run, so it can be looked up here.
    QVERIFY(!m_host->window().findChild<QProgressDialog *>("phprunning")->isVisible());
    QCOMPARE(m_host->editor().text(), QString("<?php\necho 'x';\nwhile (true) {}\n"));
}

void tst_PhpRunFaults::warningsInAnEndlessLoop()
{
    // Each pass reads the undefined $u and prints a warning, so the output grows until the size
    // limit ends the run.
    setText("<?php\nwhile (true) echo $u;\n");
    m_host->action("RunPHP")->trigger();
    QCOMPARE(m_boxes, QStringList{});
    QTreeWidget *list = m_php->output()->lview();
    QVERIFY(list->topLevelItemCount() > 10000);
    QCOMPARE(list->topLevelItem(0)->text(1), QString("2"));
    // The warnings received before the cut are kept, and the row about the limit comes after them.
    const QTreeWidgetItem *last = list->topLevelItem(list->topLevelItemCount() - 1);
    QCOMPARE(last->text(0), QString("Fatal error"));
    QVERIFY2(last->text(2).startsWith("Output limit of 16 MB exceeded"), qPrintable(last->text(2)));
    QCOMPARE(m_host->bookmarks().picturesOn(1), QList<int>{1});
}

void tst_PhpRunFaults::failedEngine_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("engine");    // "missing", "ends" (a stand-in that ends at once), "" the real one
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QString>("message");   // the error box starts with this

    const QByteArray echo("<?php echo 'x';");
    // Prints before it kills itself, so there is partial output that must not be shown as a page.
    const QByteArray crash("<?php\necho 'before';\nposix_kill(getmypid(), 11);\n");
    QTest::addRow("check, no engine") << "CheckPHPSyntax1" << "missing" << echo << "The PHP engine cannot be started (";
    // Exit code 0 alone does not count as success: the engine must also have finished the script.
    QTest::addRow("check, engine ends at once")
        << "CheckPHPSyntax1" << "ends" << echo << "The PHP engine ended without finishing the script (exit code 0).";
    QTest::addRow("check and preview, engine crashes") << "CheckPreviewPHP1" << "" << crash
                                                       << "The PHP engine stopped unexpectedly (signal 11";
    // Signal 9 cannot be caught, so the engine gets no chance to report anything itself.
    QTest::addRow("run, engine killed") << "RunPHP" << "" << QByteArray("<?php\nposix_kill(getmypid(), 9);\n")
                                        << "The PHP engine stopped unexpectedly (signal 9";
    QTest::addRow("check and preview, engine ends at once")
        << "CheckPreviewPHP1" << "ends" << echo << "The PHP engine ended without finishing the script (exit code 0).";
    QTest::addRow("run, engine crashes") << "RunPHP" << "" << crash << "The PHP engine stopped unexpectedly (signal 11";
}

// A failed engine is an error for the user, never "No PHP errors found" or an empty page.
void tst_PhpRunFaults::failedEngine()
{
    QFETCH(QString, command);
    QFETCH(QString, engine);
    QFETCH(QByteArray, script);
    QFETCH(QString, message);

    if (engine == "missing") {
        m_php->engine()->setProgram(m_dir.path() + "/no-such-engine");
    } else if (engine == "ends") {
        QFile fake(m_dir.path() + "/fake-engine");
        QVERIFY(fake.open(QIODevice::WriteOnly));
        fake.write("#!/bin/sh\nexit 0\n");
        // The file must be closed before it is started: Linux refuses to execute a file that is
        // still open for writing.
        fake.close();
        QVERIFY(fake.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        m_php->engine()->setProgram(fake.fileName());
    }
    setText(script);
    m_host->action(command)->trigger();
    QCOMPARE(m_boxes.size(), 1);
    // A recorded box is the number of its kind, a colon and the text. Only the start is compared,
    // as the rest can vary.
    const QString error = QString::number(SkinMessage::Error) + ":" + message;
    QVERIFY2(m_boxes[0].startsWith(error), qPrintable(m_boxes[0]));
    QVERIFY(!m_php->output()->isVisible());
    QVERIFY(m_navigated.isEmpty());
    QVERIFY(!m_php->engine()->isRunning());
    QCOMPARE(leftInFolder(), QStringList{});

    // The real engine takes the next check as usual.
    m_php->engine()->setProgram(QString());
    // Drops the error box, so the last compare sees the second check's answer alone.
    m_boxes.clear();
    setText("<?php echo 'fine';");
    m_host->action("CheckPHPSyntax1")->trigger();
    QCOMPARE(m_boxes, QStringList{QString::number(SkinMessage::Information) + ":No PHP errors found"});
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    tst_PhpRunFaults test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_PhpRunFaults.moc"
#include "moc_PhpCommandsFixture.cpp"
