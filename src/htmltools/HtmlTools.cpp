#include "htmltools/HtmlTools.h"

#include "app/AppError.h"
#include "app/SkinMessage.h"
#include "app/TForm1.h"
#include "htmltools/ATidyValues.h"
#include "htmltools/Thcform.h"
#include "htmltools/TableWindows.h"
#include "htmltools/TidyReportView.h"
#include "htmltools/TidyWindows.h"

#include <QAction>

HtmlTools::HtmlTools(TForm1 *form)
    : QObject(form), m_form(form), m_tidy(new TTidy(this))
{
    setObjectName(QStringLiteral("HtmlTools"));
    m_tidy->setObjectName(QStringLiteral("ATidy"));
    applyATidyValues(m_tidy);
    m_tidy->setOnReport([this](TTidy *sender, TTidy::TidyReportLevel level, quint32 line, quint32 col,
                               const QString &msg, bool &bWriteOut) {
        ATidyReport(sender, level, line, col, msg, bWriteOut);
    });

    form->registerAction(QStringLiteral("tidy"), tr("Chec&k and Correct Using HTML TIDY"),
                         QKeySequence(Qt::CTRL | Qt::Key_T), QStringLiteral("Tools"), [this] { tidyExecute(); });
    form->registerAction(QStringLiteral("CompressHTML1"), tr("Compress HTML"), QKeySequence(), QStringLiteral("Tools"),
                         [this] { CompressHTML1Click(); });
    form->registerAction(QStringLiteral("PHPManual1"), tr("PHP Manual"), QKeySequence(), QStringLiteral("Help"),
                         [this] { PHPManual1Click(); });
}

template<class Window> Window *HtmlTools::window() const
{
    auto *w = m_form->findChild<Window *>(QString(), Qt::FindDirectChildrenOnly);
    if (!w)
        throw AppError(tr("This window is not available."));
    return w;
}

void HtmlTools::tidyExecute()
{
    auto *options = window<Ttidyadv>();
    options->show();
    options->raise();
    options->activateWindow();
}

void HtmlTools::CompressHTML1Click()
{
    auto *compressor = window<Thcform>();
    compressor->show();
    compressor->raise();
    compressor->activateWindow();
}

void HtmlTools::PHPManual1Click()
{
    auto *manual = window<Tmanualform>();
    manual->show();
    manual->raise();
    manual->activateWindow();
}

void HtmlTools::bsSkinButtonsBar1Sections0Items5Click()
{
    auto *table = window<Ttableform>();
    table->show();
    table->raise();
    table->activateWindow();
}

void HtmlTools::ATidyReport(TTidy *, TTidy::TidyReportLevel level, quint32 line, quint32 col, const QString &msg,
                            bool &bWriteOut)
{
    bWriteOut = false;
    if (level == TTidy::TidyConfig) {
        m_form->bsSkinMessage1()->information(msg);
        return;
    }
    if (!m_resultWindow)
        m_resultWindow = m_form->findChild<Ttidyform *>(QString(), Qt::FindDirectChildrenOnly);
    if (m_resultWindow)
        m_resultWindow->errormemo()->appendLine(TidyReportView::reportLine(level, line, col, msg));
}
