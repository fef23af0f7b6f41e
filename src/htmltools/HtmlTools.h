#pragma once

#include "base/TableWizard.h"
#include "htmltools/TTidy.h"

#include <QObject>
#include <QPointer>

class Host;
class Thcform;
class Tmanualform;
class Ttableform;
class Ttidyadv;
class Ttidyform;

// The HTML tools of the main window: the Tidy component `ATidy` with its report handler, and the
// commands that open the Tidy, compressor, table and manual windows (created at start-up). The
// table window is the tool panel's too: it is offered as the TableWizard service.
class HtmlTools : public QObject, public TableWizard
{
    Q_OBJECT

public:
    explicit HtmlTools(Host *host);

    TTidy *ATidy() const { return m_tidy; }

    void tidyExecute();
    void CompressHTML1Click();
    void PHPManual1Click();
    // The tool panel's "Table" item of "HTML Tools".
    void bsSkinButtonsBar1Sections0Items5Click();
    void openTableWizard() override { bsSkinButtonsBar1Sections0Items5Click(); }

    // The handler of ATidy's OnReport: a report line in the result window, or a box for TidyConfig.
    void ATidyReport(TTidy *sender, TTidy::TidyReportLevel level, quint32 line, quint32 col, const QString &msg,
                     bool &bWriteOut);

    // The subsystem's windows, each created at its place in the start-up order.
    void createTtableform();
    void createTtidyform();
    void createThcform();
    void createTtidyadv();
    void createTmanualform();
    Ttidyform *resultWindow() const;

private:
    template<class Window> Window *window(const QPointer<Window> &w) const;

    Host *m_host;
    TTidy *m_tidy;
    QPointer<Ttidyform> m_resultWindow;
    QPointer<Ttidyadv> m_options;
    QPointer<Thcform> m_compressor;
    QPointer<Ttableform> m_table;
    QPointer<Tmanualform> m_manual;
};
