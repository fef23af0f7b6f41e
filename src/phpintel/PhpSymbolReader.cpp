/*
 * Reads declarations and references by running a helper process and parsing the JSON lines it
 * answers with. Each request becomes a Job that start lists in m_jobs and sends to the process's
 * standard input; the process's signals gather its output, and finish parses it, calls the
 * request's callback and deletes the job. Membership in m_jobs is what keeps a job alive: finish
 * ignores one that is no longer listed. A new document text replaces the one still being read,
 * while reads of file lists run side by side. Replaced and cancelled requests never call back.
 */
#include "phpintel/PhpSymbolReader.h"

#include "base/ProgramPaths.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace {

// The tokens of a big file take many times its size; the engine is bounded anyway, so that a
// runaway read ends it and not the desktop.
constexpr quint64 kAddressSpaceLimit = quint64(4) << 30;

} // namespace

// Allocated for each request and deleted in one of three places: finish, cancel, or readText when
// a newer text replaces it.
struct PhpSymbolReader::Job
{
    // Stays null when no engine could be had; errors then holds the complete message for the
    // caller.
    QProcess *process = nullptr;
    QByteArray output;
    QByteArray errors;
    QString textName;     // set for a document's text
    // Each kind of request fills its own one of these three callbacks, and finish tells by it how
    // to read the answer.
    TextDone textDone;
    FilesDone filesDone;
    ReferencesDone referencesDone;
};

namespace {

QByteArray fileList(const QStringList &files)
{
    QByteArray list;
    for (const QString &file : files) {
        // A name with a line break cannot be listed; it is reported as unreadable instead.
        list += file.toUtf8();
        list += '\n';
    }
    return list;
}

} // namespace

// The channels stay separate because the answer comes on standard output and the engine's verdict
// on standard error; merged, the verdict would land among the JSON lines.
PhpSymbolReader::PhpSymbolReader(QObject *parent)
    : QObject(parent), m_launcher(enginePath(), kAddressSpaceLimit, QProcess::SeparateChannels, this)
{
}

// The signal handlers hold plain pointers to jobs, so the processes must be disconnected before
// the jobs go.
PhpSymbolReader::~PhpSymbolReader()
{
    cancel();
}

QString PhpSymbolReader::enginePath()
{
    return ProgramPaths::helperFolder() + QStringLiteral("/veltrano-php");
}

void PhpSymbolReader::setProgram(const QString &program)
{
    m_launcher.setProgram(program.isEmpty() ? enginePath() : program);
}

void PhpSymbolReader::readText(const QByteArray &text, const QString &name, TextDone done)
{
    if (m_textJob) {
        Job *old = m_textJob;
        m_jobs.removeOne(old);
        m_textJob = nullptr;
        // Disconnected before it is ended, so that the end of the process cannot reach finish with
        // a job that is about to be deleted.
        old->process->disconnect(this);
        HelperLauncher::endGroup(old->process);
        old->process->deleteLater();
        delete old;
    }
    auto *job = new Job;
    // The engine takes an empty name for a list of files: a document has a name always.
    job->textName = name.isEmpty() ? QStringLiteral("Untitled") : name;
    job->textDone = std::move(done);
    m_textJob = job;
    start(job, "declarations", job->textName.toUtf8(), text);
}

void PhpSymbolReader::readFiles(const QStringList &files, FilesDone done)
{
    auto *job = new Job;
    job->filesDone = std::move(done);
    start(job, "declarations", QByteArray(), fileList(files));
}

void PhpSymbolReader::findReferences(const QStringList &files, const QString &name, ReferencesDone done)
{
    auto *job = new Job;
    job->referencesDone = std::move(done);
    start(job, "references", name.toUtf8(), fileList(files));
}

void PhpSymbolReader::start(Job *job, const QByteArray &mode, const QByteArray &name, const QByteArray &input)
{
    // Listed before an engine is asked for: finish passes over unlisted jobs, so a failed start
    // would otherwise never be reported.
    m_jobs.append(job);
    QString why;
    job->process = m_launcher.take(&why);
    if (!job->process) {
        job->errors = tr("The PHP engine cannot be started (%1): %2").arg(m_launcher.program(), why).toUtf8();
        // Reported from the event loop, as an answer from a started engine would be.
        QMetaObject::invokeMethod(this, [this, job] { finish(job); }, Qt::QueuedConnection);
        return;
    }
    QProcess *process = job->process;
    connect(process, &QProcess::readyReadStandardOutput, this,
            [job] { job->output += job->process->readAllStandardOutput(); });
    connect(process, &QProcess::readyReadStandardError, this,
            [job] { job->errors += job->process->readAllStandardError(); });
    connect(process, &QProcess::finished, this, [this, job] { finish(job); });
    // Each field ends with a zero byte, so a name may hold spaces or line breaks. The input comes
    // last and needs no end mark: it runs until the channel closes.
    QByteArray request = mode;
    request += '\0';
    request += "0";
    request += '\0';
    request += '\0';
    request += name;
    request += '\0';
    request += input;
    process->write(request);
    // Qt closes the channel once the pending bytes are written, so nothing of the request is lost,
    // and the engine sees the end of its input.
    process->closeWriteChannel();
}

void PhpSymbolReader::finish(Job *job)
{
    if (!m_jobs.removeOne(job))
        return;
    // Cleared before the callback runs: a callback that calls readText again would otherwise end
    // and delete the very job being finished.
    if (m_textJob == job)
        m_textJob = nullptr;
    QString error;
    if (job->process) {
        // Takes what arrived after the last ready signal, so that the answer and the verdict are
        // complete before they are judged.
        job->output += job->process->readAllStandardOutput();
        job->errors += job->process->readAllStandardError();
        // The last line on standard error is the verdict, and trimming keeps a final line break
        // from making it empty. "failed: no memory" gives the reason "no memory", as the prefix is
        // 8 bytes long. Anything else but "ok " counts as a failure, even after a normal exit, so
        // a truncated answer is not taken for a whole one.
        const QByteArray last = job->errors.trimmed().split('\n').constLast();
        if (last.startsWith("failed: "))
            error = tr("The PHP engine could not read the declarations: %1").arg(QString::fromUtf8(last.mid(8)));
        else if (job->process->exitStatus() != QProcess::NormalExit || !last.startsWith("ok "))
            error = tr("The PHP engine ended before it had read the declarations.");
        job->process->disconnect(this);
        // This may run inside the process's own finished signal, so it is deleted later and not on
        // the spot.
        job->process->deleteLater();
    } else {
        error = QString::fromUtf8(job->errors);
    }
    if (job->referencesDone) {
        job->referencesDone(error.isEmpty() ? parseReferences(job->output) : QList<PhpReference>(), error);
        delete job;
        return;
    }
    // After an error the output is not parsed at all: the callback gets an empty list and the
    // message, never part of an answer.
    const QList<PhpFileSymbols> files = error.isEmpty() ? parseAnswer(job->output, job->textName)
                                                         : QList<PhpFileSymbols>();
    // The next document's read finds its engine started and waiting; the index's reads come in
    // bursts that start their engines side by side anyway.
    if (job->textDone) {
        m_launcher.prepare();
        job->textDone(files.isEmpty() ? PhpSymbolList() : files.constFirst().symbols, error);
    } else if (job->filesDone) {
        job->filesDone(files, error);
    }
    delete job;
}

// The list is emptied first, so that no finish can find a job while this runs. It blocks for up to
// a second per job, waiting for the process to end before it is deleted.
void PhpSymbolReader::cancel()
{
    const QList<Job *> jobs = m_jobs;
    m_jobs.clear();
    m_textJob = nullptr;
    for (Job *job : jobs) {
        if (job->process) {
            job->process->disconnect(this);
            HelperLauncher::endGroup(job->process);
            job->process->waitForFinished(1000);
            delete job->process;
        }
        delete job;
    }
}

QList<PhpFileSymbols> PhpSymbolReader::parseAnswer(const QByteArray &answer, const QString &textName)
{
    QList<PhpFileSymbols> files;
    qsizetype start = 0;
    while (start < answer.size()) {
        qsizetype end = answer.indexOf('\n', start);
        // The last line may come without a line break.
        if (end < 0)
            end = answer.size();
        const QJsonObject line = QJsonDocument::fromJson(answer.mid(start, end - start)).object();
        start = end + 1;
        // A line that is no JSON object parses to an empty one and is skipped.
        if (line.isEmpty())
            continue;
        PhpFileSymbols file;
        // For a document's text its own name replaces the file the engine names, and each symbol
        // is given that name too.
        file.file = textName.isEmpty() ? line.value(QLatin1String("f")).toString() : textName;
        file.error = line.value(QLatin1String("error")).toString();
        const QJsonArray symbols = line.value(QLatin1String("d")).toArray();
        file.symbols.reserve(symbols.size());
        for (const QJsonValue &symbol : symbols)
            file.symbols.append(PhpSymbol::fromJson(symbol.toObject(), file.file));
        files.append(file);
    }
    return files;
}

QList<PhpReference> PhpSymbolReader::parseReferences(const QByteArray &answer)
{
    QList<PhpReference> references;
    for (const QByteArray &line : answer.split('\n')) {
        const QJsonObject object = QJsonDocument::fromJson(line).object();
        const QString file = object.value(QLatin1String("f")).toString();
        for (const QJsonValue &found : object.value(QLatin1String("r")).toArray()) {
            const QJsonArray fields = found.toArray();
            // QJsonArray answers an index past its end with an undefined value, so a row that is
            // too short yields zeros, an empty text or false instead of failing.
            references.append(PhpReference{file, fields.at(0).toInt(), fields.at(1).toInt(), fields.at(2).toString(),
                                           fields.at(3).toBool()});
        }
    }
    return references;
}
