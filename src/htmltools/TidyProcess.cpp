#include "htmltools/TidyProcess.h"

#include "base/AddressSanitizer.h"
#include "base/AppError.h"
#include "base/ProgramPaths.h"
#include "base/RunIndicator.h"

#include <QElapsedTimer>
#include <QIODevice>
#include <QProcess>

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// A 10 MB page takes a few seconds; a page that takes this long has hit one of libtidy's
// quadratic passes and would keep the user waiting for minutes.
constexpr int kDefaultLimitMs = 60 * 1000;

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

// Takes the helper's records as they arrive, so that the result is known as soon as the helper
// sends it, ahead of its last parse. The result's bytes go from the pipe straight into the
// result's own buffer; the small records pass through a buffer of their own.
class ReplyReader
{
public:
    explicit ReplyReader(const std::function<void(const QByteArray &)> &onOutput) : m_onOutput(onOutput) {}

    // Reads what the device has; false once the answer does not make sense.
    bool readFrom(QIODevice *device);
    // The answer ended with its last record.
    bool complete() const { return m_state == State::Done; }
    TidyProcess::Reply take() { return std::move(m_reply); }

private:
    void takeRecords();
    void outputDone();

    const std::function<void(const QByteArray &)> &m_onOutput;
    QByteArray m_buffer;
    TidyProcess::Reply m_reply;
    bool m_hasOutput = false;
    qsizetype m_outputFilled = -1;   // while the result's bytes arrive: how many have
    enum class State { Reading, Done, Bad } m_state = State::Reading;
};

bool ReplyReader::readFrom(QIODevice *device)
{
    while (m_state != State::Bad && device->bytesAvailable() > 0) {
        if (m_state == State::Done) {
            m_state = State::Bad;   // nothing may follow the last record
            break;
        }
        if (m_outputFilled >= 0) {
            const qint64 n = device->read(m_reply.output.data() + m_outputFilled, m_reply.output.size() - m_outputFilled);
            if (n <= 0)
                break;
            m_outputFilled += n;
            if (m_outputFilled == m_reply.output.size())
                outputDone();
            continue;
        }
        m_buffer += device->read(std::min<qint64>(device->bytesAvailable(), 1 << 20));
        takeRecords();
    }
    return m_state != State::Bad;
}

void ReplyReader::outputDone()
{
    m_outputFilled = -1;
    m_hasOutput = true;
    if (m_onOutput)
        m_onOutput(m_reply.output);
}

void ReplyReader::takeRecords()
{
    const char *begin = m_buffer.constData();
    const char *end = begin + m_buffer.size();
    const char *p = begin;
    auto has = [&](const char *from, quint64 n) { return quint64(end - from) >= n; };
    while (m_state == State::Reading && m_outputFilled < 0 && has(p, 1)) {
        const char *body = p + 1;
        const char kind = *p;
        if (kind == 'M') {
            if (!has(body, 16) || !has(body + 16, get32(body + 12)))
                break;
            const quint32 size = get32(body + 12);
            m_reply.messages.append({int(get32(body)), get32(body + 4), get32(body + 8), QByteArray(body + 16, size)});
            p = body + 16 + size;
        } else if (kind == 'O') {
            if (!has(body, 4) || !has(body + 4, quint64(get32(body)) * 13))
                break;
            const quint32 count = get32(body);
            const char *o = body + 4;
            for (quint32 i = 0; i < count; ++i, o += 13)
                m_reply.options.append({get32(o), quint8(o[4]), get64(o + 5)});
            p = o;
        } else if (kind == 'P') {
            if (!has(body, 8))
                break;
            const quint64 size = get64(body);
            if (m_hasOutput || size > quint64(std::numeric_limits<qsizetype>::max() / 2)) {
                m_state = State::Bad;
                break;
            }
            m_reply.output = QByteArray(qsizetype(size), Qt::Uninitialized);
            const qsizetype here = qsizetype(std::min<quint64>(size, quint64(end - (body + 8))));
            std::memcpy(m_reply.output.data(), body + 8, size_t(here));
            p = body + 8 + here;
            m_outputFilled = here;
            if (m_outputFilled == m_reply.output.size())
                outputDone();
        } else if (kind == 'R') {
            if (!has(body, 1))
                break;
            m_reply.converged = *body != 0;
            p = body + 1;
            m_state = p == end && m_hasOutput ? State::Done : State::Bad;
        } else {
            m_state = State::Bad;
        }
    }
    // Dropping the front of an array nobody shares only moves its start.
    m_buffer.remove(0, p - begin);
}

} // namespace

TidyProcess::TidyProcess(QObject *parent)
    // Messages the library writes itself (no report handler) go where the editor's go.
    : QObject(parent),
      m_runner(new HelperRunner(helperPath(), kAddressSpaceLimit, QProcess::ForwardedErrorChannel, this)),
      m_limitMs(kDefaultLimitMs)
{
    m_runner->indicator()->setTexts(tr("HTML Tidy"), tr("Running HTML Tidy..."));
    connect(m_runner, &HelperRunner::runStarted, this, &TidyProcess::runStarted);
    connect(m_runner, &HelperRunner::runFinished, this, &TidyProcess::runFinished);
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
    m_runner->setProgram(program.isEmpty() ? helperPath() : program);
}

void TidyProcess::setWindow(QWidget *window)
{
    m_runner->setWindow(window);
}

void TidyProcess::prepare()
{
    m_runner->prepare();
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

TidyProcess::Reply TidyProcess::run(const QByteArray &request, const QByteArray &source,
                                    const std::function<void(const QByteArray &)> &onOutput)
{
    if (m_runner->isRunning())
        throw AppError(tr("HTML Tidy is already running."));
    QString why;
    QProcess *process = m_runner->begin(&why);
    if (!process)
        throw AppError(tr("HTML Tidy cannot be started (%1): %2").arg(m_runner->program(), why));

    ReplyReader reader(onOutput);
    connect(process, &QProcess::readyReadStandardOutput, this,
            [process, &reader] { reader.readFrom(process); });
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

    const HelperRunner::Stop stop = m_runner->wait(m_limitMs);
    process->disconnect(this);
    reader.readFrom(process);
    const QProcess::ExitStatus status = process->exitStatus();
    const int code = process->exitCode();
    m_runner->finish();

    if (stop == HelperRunner::Stop::Cancelled)
        throw SilentAbort();
    if (stop == HelperRunner::Stop::TimedOut)
        throw AppError(tr("HTML Tidy stopped: it did not finish within %n second(s). The document is unchanged.",
                          nullptr, (m_limitMs + 999) / 1000));
    if (status != QProcess::NormalExit || code != 0 || !reader.complete()) {
        const QString why = status != QProcess::NormalExit
            ? tr("it crashed on this document (its nesting may be too deep)")
            : code == 0 ? tr("its answer was cut short") : tr("it ended with status %1").arg(code);
        throw AppError(tr("HTML Tidy stopped: %1. The document is unchanged.").arg(why));
    }
    return reader.take();
}

void TidyProcess::cancel()
{
    m_runner->cancel();
}
