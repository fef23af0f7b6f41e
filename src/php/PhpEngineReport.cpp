/*
 * Judges a finished engine run from two sources: the end of its standard error and the way the
 * process ended. addError gathers the text as it arrives; failure, exitStatus and details then
 * look for the engine's closing line in it. Ask them only after all of standard error has been
 * added, since until then some other line may be the last.
 */
#include "php/PhpEngineReport.h"

#include <QList>

#include <cstring>

namespace {

constexpr qsizetype kTailLimit = 4096;
// The last lines of standard error that a failure message quotes.
constexpr int kDetailLines = 4;

const QByteArray kCompleted = "ok ";
const QByteArray kFailed = "failed: ";

// Trimming means a bare "ok" without a number loses its trailing space and no longer matches
// kCompleted.
QList<QByteArray> lines(const QByteArray &text)
{
    QList<QByteArray> out;
    for (const QByteArray &line : text.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (!trimmed.isEmpty())
            out << trimmed;
    }
    return out;
}

} // namespace

void PhpEngineReport::addError(const QByteArray &bytes)
{
    m_tail += bytes;
    // The cut may split the oldest line: with 4000 bytes held, 200 more push out the first 104.
    if (m_tail.size() > kTailLimit)
        m_tail.remove(0, m_tail.size() - kTailLimit);
}

QByteArray PhpEngineReport::lastLine() const
{
    const QList<QByteArray> all = lines(m_tail);
    return all.isEmpty() ? QByteArray() : all.last();
}

QString PhpEngineReport::details() const
{
    QList<QByteArray> all = lines(m_tail);
    if (!all.isEmpty() && (all.last().startsWith(kCompleted) || all.last().startsWith(kFailed)))
        all.removeLast();
    QStringList quoted;
    // Six remaining lines start at index 2; with fewer than four, qMax keeps the index from going
    // negative.
    for (qsizetype i = qMax<qsizetype>(0, all.size() - kDetailLines); i < all.size(); ++i)
        quoted << QString::fromLocal8Bit(all[i]);
    return quoted.join(QLatin1Char('\n'));
}

int PhpEngineReport::exitStatus() const
{
    const QByteArray line = lastLine();
    bool ok = false;
    // "ok 3" gives 3; "ok x" has the right start but does not parse, so it gives -1 too.
    const int status = line.startsWith(kCompleted) ? line.mid(kCompleted.size()).toInt(&ok) : -1;
    return ok ? status : -1;
}

QString PhpEngineReport::failure(QProcess::ExitStatus status, int exitCode) const
{
    const QByteArray line = lastLine();
    // The exit code tested here is the engine's own; a script that ended with "ok 3" still counts
    // as completed.
    if (status == QProcess::NormalExit && exitCode == 0 && line.startsWith(kCompleted))
        return QString();

    QString message;
    if (line.startsWith(kFailed)) {
        message = tr("The PHP engine failed: %1.").arg(QString::fromLocal8Bit(line.mid(kFailed.size())));
    } else if (status == QProcess::CrashExit) {
        // QProcess gives the signal's number as the exit code of a process a signal ended.
        const char *name = exitCode > 0 ? strsignal(exitCode) : nullptr;
        message = tr("The PHP engine stopped unexpectedly (signal %1%2) before the script finished.")
                      .arg(exitCode)
                      .arg(name ? QStringLiteral(", ") + QString::fromLocal8Bit(name) : QString());
    } else {
        message = tr("The PHP engine ended without finishing the script (exit code %1).").arg(exitCode);
    }
    const QString said = details();
    if (!said.isEmpty())
        message += QLatin1Char('\n') + said;
    return message;
}
