#include "phpintel/LiveCheck.h"

#include "base/Host.h"
#include "document/Document.h"
#include "document/Highlighters.h"
#include "editing/Editor.h"
#include "phpintel/LiveCheckMarks.h"
#include "phpintel/LiveCheckRun.h"
#include "settings/SettingsKeys.h"

#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>

LiveCheck::LiveCheck(Host *host)
    : QObject(host->mainWindow()), m_host(host), m_pause(new QTimer(this)), m_run(new LiveCheckRun(this)),
      m_marks(new LiveCheckMarks(&host->editor(), this))
{
    setObjectName(QStringLiteral("LiveCheck"));
    m_pause->setSingleShot(true);
    m_pause->setInterval(kPauseMs);
    // A coarse timer may fire 5 % late: 15 ms more before the errors show.
    m_pause->setTimerType(Qt::PreciseTimer);
    connect(m_pause, &QTimer::timeout, this, &LiveCheck::onPause);
    // Heard before each change, and after loading; restarting the timer is all a key costs.
    connect(&host->editor(), &Editor::documentChanged, m_pause, qOverload<>(&QTimer::start));
    connect(host->document().combohigh(), &QComboBox::currentIndexChanged, m_pause, qOverload<>(&QTimer::start));
    connect(&host->document(), &Document::aboutToOpen, this, &LiveCheck::stop);
    connect(m_run, &LiveCheckRun::finished, this, &LiveCheck::onFinished);
    connect(m_run, &LiveCheckRun::failed, this, [](const QString &reason) { qWarning("PHP check while typing: %s", qPrintable(reason)); });
    if (auto *window = qobject_cast<QMainWindow *>(host->mainWindow())) {
        m_status = new QLabel;
        m_status->setObjectName(QStringLiteral("PhpErrorStatus"));
        m_status->setStyleSheet(QStringLiteral("color: #c00000"));
        m_status->hide();
        // At the right end, beside the panels of the main window (a permanent widget is never
        // hidden by a passing message); the whole message is its tooltip.
        window->statusBar()->addPermanentWidget(m_status);
    }
    host->registerTick([this] { updateStatus(); });
    host->provide(this);
}

bool LiveCheck::enabled()
{
    return Settings::global().flag(Values::CheckPhpWhileTyping);
}

bool LiveCheck::checksHighlighter() const
{
    const int highlighter = m_host->document().combohigh()->currentIndex();
    return highlighter == Highlighters::Php || highlighter == Highlighters::MultiLanguage;
}

void LiveCheck::stop()
{
    m_pause->stop();
    m_run->cancel();
    m_marks->clear();
    updateStatus();
}

void LiveCheck::onPause()
{
    Editor &editor = m_host->editor();
    const qint64 length = editor.length();
    if (!enabled() || !checksHighlighter() || length > kLargestChecked) {
        stop();
        emit checked();
        return;
    }
    // Scintilla's own buffer, its gap moved to the end (where typing leaves it): one copy.
    const char *text = editor.characterPointer();
    const QByteArray bytes(text, length);
    if (m_host->document().combohigh()->currentIndex() == Highlighters::MultiLanguage && !bytes.contains("<?")) {
        // A page without PHP in it: there is nothing to compile.
        stop();
        emit checked();
        return;
    }
    m_sentSerial = editor.changeSerial();
    m_run->start(bytes, m_host->document().FileName());
    emit started();
}

void LiveCheck::onFinished(bool compiles, const QList<LiveCheckMessage> &messages)
{
    // Typed into since it was sent: the positions are stale, and the pause after that typing
    // brings a newer check.
    if (m_host->editor().changeSerial() != m_sentSerial)
        return;
    QList<LiveCheckMessage> errors;
    if (!compiles) {
        for (const LiveCheckMessage &message : messages) {
            if (message.isError())
                errors << message;
        }
    }
    m_marks->show(errors);
    updateStatus();
    emit checked();
}

void LiveCheck::updateStatus()
{
    if (!m_status)
        return;
    QString message;
    if (!m_marks->isEmpty()) {
        if (!enabled()) {
            stop();
            return;
        }
        Editor &editor = m_host->editor();
        message = m_marks->messageOn(int(editor.lineAt(editor.caretPosition())));
    }
    if (m_status->text() != message) {
        m_status->setText(message);
        m_status->setToolTip(message);
        // The message before the panel of fixed text, up to most of the bar's width.
        if (QWidget *bar = m_status->parentWidget())
            m_status->setMinimumWidth(std::min(m_status->fontMetrics().horizontalAdvance(message) + 8, bar->width() * 3 / 5));
    }
    if (m_status->isHidden() != message.isEmpty())
        m_status->setVisible(!message.isEmpty());
}
