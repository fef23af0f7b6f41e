/*
 * Connects the HTML tools to the host: it sets up the tidy engine, registers the menu actions and
 * brings up the tools' windows. The create methods fill the window pointers, and the click
 * handlers fetch them through window(), which throws while a pointer is null. Reports travel the
 * other way, from the engine through the callback set in the constructor to ATidyReport(), which
 * passes them to the result window or a message box.
 */
#include "htmltools/HtmlTools.h"

#include "base/AppError.h"
#include "base/SkinMessage.h"
#include "base/Host.h"
#include "htmltools/ATidyValues.h"
#include "htmltools/Thcform.h"
#include "htmltools/TableWindows.h"
#include "htmltools/TidyProcess.h"
#include "htmltools/TidyReportView.h"
#include "htmltools/TidyWindows.h"

#include <QAction>

HtmlTools::HtmlTools(Host *host)
    : QObject(host->mainWindow()), m_host(host), m_tidy(new TTidy(this))
{
    setObjectName(QStringLiteral("HtmlTools"));
    host->provide<TableWizard>(this);
    m_tidy->setObjectName(QStringLiteral("ATidy"));
    applyATidyValues(m_tidy);
    m_tidy->setProcess(new TidyProcess(this));
    m_tidy->setOnReport([this](TTidy *sender, TTidy::TidyReportLevel level, quint32 line, quint32 col,
                               const QString &msg, bool &bWriteOut) {
        ATidyReport(sender, level, line, col, msg, bWriteOut);
    });

    host->registerAction(QStringLiteral("tidy"), tr("Chec&k and Correct Using HTML TIDY"),
                         QKeySequence(Qt::CTRL | Qt::Key_T), QStringLiteral("Tools"), [this] { tidyExecute(); });
    host->registerAction(QStringLiteral("CompressHTML1"), tr("Compress HTML"), QKeySequence(), QStringLiteral("Tools"),
                         [this] { CompressHTML1Click(); });
    host->registerAction(QStringLiteral("PHPManual1"), tr("PHP Manual"), QKeySequence(), QStringLiteral("Help"),
                         [this] { PHPManual1Click(); });
}

void HtmlTools::createTtableform()
{
    m_table = new Ttableform(m_host);
}

// The one window whose absence raises no error here: ATidyReport() drops its lines while there is
// none.
void HtmlTools::createTtidyform()
{
    m_resultWindow = new Ttidyform(m_host);
}

void HtmlTools::createThcform()
{
    m_compressor = new Thcform(m_host);
}

void HtmlTools::createTtidyadv()
{
    m_options = new Ttidyadv(m_host, this);
}

void HtmlTools::createTmanualform()
{
    m_manual = new Tmanualform(m_host);
}

// A QPointer becomes null when its object is destroyed, so this covers a window already deleted as
// well as one not yet created.
template<class Window> Window *HtmlTools::window(const QPointer<Window> &w) const
{
    if (!w)
        throw AppError(tr("This window is not available."));
    return w;
}

void HtmlTools::tidyExecute()
{
    // Fetched first, so that a missing window throws before the helper is prepared.
    auto *options = window(m_options);
    // The helper starts while the user chooses the options.
    m_tidy->process()->prepare();
    options->show();
    options->raise();
    options->activateWindow();
}

void HtmlTools::CompressHTML1Click()
{
    auto *compressor = window(m_compressor);
    compressor->show();
    compressor->raise();
    compressor->activateWindow();
}

void HtmlTools::PHPManual1Click()
{
    auto *manual = window(m_manual);
    manual->show();
    manual->raise();
    manual->activateWindow();
}

void HtmlTools::bsSkinButtonsBar1Sections0Items5Click()
{
    auto *table = window(m_table);
    table->show();
    table->raise();
    table->activateWindow();
}

void HtmlTools::ATidyReport(TTidy *, TTidy::TidyReportLevel level, quint32 line, quint32 col, const QString &msg,
                            bool &bWriteOut)
{
    // Set before the branches, so it holds for every level.
    bWriteOut = false;
    if (level == TTidy::TidyConfig) {
        // Configuration messages are shown at once, without line and column, and do not need the
        // result window.
        m_host->bsSkinMessage1().information(msg);
        return;
    }
    if (m_resultWindow)
        m_resultWindow->errormemo()->appendLine(TidyReportView::reportLine(level, line, col, msg));
}

// May return null; callers must check.
Ttidyform *HtmlTools::resultWindow() const
{
    return m_resultWindow;
}
