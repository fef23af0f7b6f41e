#include "htmltools/TidyProcess.h"

#include "base/AppError.h"
#include "base/ProgramPaths.h"
#include "base/RunIndicator.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <QWidget>

namespace {

// A 10 MB page takes a few seconds; a page that takes this long has hit one of libtidy's
// quadratic passes and would keep the user waiting for minutes.
constexpr int kDefaultLimitMs = 60 * 1000;

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELTRANO_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VELTRANO_ASAN 1
#endif

// Memory is bounded: a runaway document ends the helper with an allocation failure before it can
// push the desktop into swap. Not when the helper is built under AddressSanitizer (as it is
// whenever this file is), whose shadow memory alone takes terabytes of address space: any such
// bound leaves the sanitizer unable to start.
#ifdef VELTRANO_ASAN
constexpr quint64 kAddressSpaceLimit = 0;
#else
constexpr quint64 kAddressSpaceLimit = quint64(8) << 30;
#endif

// How long a run waits for the helper to take the page before it leaves the rest to the event
// loop: the helper reads it at once, and only a helper that stopped reading takes longer.
constexpr int kHandOverMs = 200;

quint32 get32(const char *p)
{
    const auto *b = reinterpret_cast<const unsigned char *>(p);
    return quint32(b[0]) | quint32(b[1]) << 8 | quint32(b[2]) << 16 | quint32(b[3]) << 24;
}

quint64 get64(const char *p)
{
    return quint64(get32(p)) | quint64(get32(p + 4)) << 32;
}

// Reads the helper's records out of its answer; false when the answer is cut short.
bool parseReply(QByteArray &answer, TidyProcess::Reply &reply)
{
    const char *p = answer.constData();
    const char *end = p + answer.size();
    auto need = [&](qint64 n) { return end - p >= n; };
    while (need(1)) {
        const char kind = *p++;
        if (kind == 'M') {
            if (!need(16))
                return false;
            TidyProcess::Message m{int(get32(p)), get32(p + 4), get32(p + 8), {}};
            const quint32 size = get32(p + 12);
            p += 16;
            if (!need(size))
                return false;
            m.text = QByteArray(p, size);
            p += size;
            reply.messages.append(std::move(m));
        } else if (kind == 'O') {
            if (!need(4))
                return false;
            const quint32 count = get32(p);
            p += 4;
            for (quint32 i = 0; i < count; ++i) {
                if (!need(13))
                    return false;
                reply.options.append({get32(p), quint8(p[4]), get64(p + 5)});
                p += 13;
            }
        } else if (kind == 'R') {
            if (!need(9))
                return false;
            reply.converged = p[0] != 0;
            const quint64 size = get64(p + 1);
            p += 9;
            if (quint64(end - p) != size)
                return false;
            // The output is the tail of the answer: taken without a copy (dropping the front of an
            // array nobody shares only moves its start).
            const qsizetype at = p - answer.constData();
            reply.output = std::move(answer);
            reply.output.remove(0, at);
            return true;
        } else {
            return false;
        }
    }
    return false;
}

} // namespace

TidyProcess::TidyProcess(QObject *parent)
    // Messages the library writes itself (no report handler) go where the editor's go.
    : QObject(parent), m_launcher(helperPath(), kAddressSpaceLimit, QProcess::ForwardedErrorChannel, this),
      m_limitMs(kDefaultLimitMs)
{
    m_indicator = new RunIndicator(tr("HTML Tidy"), tr("Running HTML Tidy..."), [this] { cancel(); }, this);
}

TidyProcess::~TidyProcess()
{
    cancel();
}

QString TidyProcess::helperPath()
{
    return ProgramPaths::helperFolder() + QStringLiteral("/veltrano-tidy");
}

void TidyProcess::setProgram(const QString &program)
{
    m_launcher.setProgram(program.isEmpty() ? helperPath() : program);
}

void TidyProcess::setWindow(QWidget *window)
{
    m_indicator->setWindow(window);
}

void TidyProcess::prepare()
{
    m_launcher.prepare();
}

QProcess *TidyProcess::takeHelper()
{
    QString why;
    QProcess *process = m_launcher.take(&why);
    if (!process)
        throw AppError(tr("HTML Tidy cannot be started (%1): %2").arg(m_launcher.program(), why));
    return process;
}

void TidyProcess::handOver(QProcess *process)
{
    // The helper reads the page before anything else: handing it over now, rather than in the
    // event loop's own time, lets libtidy start while this side shows the result window.
    QElapsedTimer clock;
    clock.start();
    while (process->bytesToWrite() > 0 && clock.elapsed() < kHandOverMs
           && process->waitForBytesWritten(int(kHandOverMs - clock.elapsed()))) {
    }
}

TidyProcess::Reply TidyProcess::run(const QByteArray &request, const QByteArray &source)
{
    if (m_running)
        throw AppError(tr("HTML Tidy is already running."));
    QProcess *process = takeHelper();
    m_stop = Stop::None;
    m_running = process;

    QByteArray answer;
    QEventLoop loop;
    connect(process, &QProcess::readyReadStandardOutput, this, [process, &answer] {
        answer += process->readAllStandardOutput();
    });
    connect(process, &QProcess::finished, &loop, &QEventLoop::quit);
    // The pipe takes the text straight from the caller's buffer.
    process->write(request);
    char size[8];
    const quint64 n = quint64(source.size());
    for (int i = 0; i < 8; ++i)
        size[i] = char(n >> (8 * i));
    process->write(size, 8);
    process->write(source);
    process->closeWriteChannel();
    handOver(process);

    QTimer limit;
    limit.setSingleShot(true);
    if (m_limitMs > 0) {
        connect(&limit, &QTimer::timeout, process, [this, process] {
            m_stop = Stop::TimedOut;
            HelperLauncher::endGroup(process);
        });
        limit.start(m_limitMs);
    }
    emit runStarted();
    m_indicator->started();
    if (process->state() != QProcess::NotRunning)
        loop.exec();
    m_indicator->finished();
    process->disconnect(this);
    answer += process->readAllStandardOutput();
    m_running = nullptr;
    const Stop stop = m_stop;
    const QProcess::ExitStatus status = process->exitStatus();
    const int code = process->exitCode();
    process->deleteLater();
    emit runFinished();

    if (stop == Stop::Cancelled)
        throw SilentAbort();
    if (stop == Stop::TimedOut)
        throw AppError(tr("HTML Tidy stopped: it did not finish within %n second(s). The document is unchanged.",
                          nullptr, (m_limitMs + 999) / 1000));
    Reply reply;
    if (status != QProcess::NormalExit || code != 0 || !parseReply(answer, reply)) {
        const QString why = status != QProcess::NormalExit
            ? tr("it crashed on this document (its nesting may be too deep)")
            : code == 0 ? tr("its answer was cut short") : tr("it ended with status %1").arg(code);
        throw AppError(tr("HTML Tidy stopped: %1. The document is unchanged.").arg(why));
    }
    return reply;
}

void TidyProcess::cancel()
{
    if (m_running && m_running->state() != QProcess::NotRunning) {
        m_stop = Stop::Cancelled;
        HelperLauncher::endGroup(m_running);
    }
}
