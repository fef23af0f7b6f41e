#pragma once

#include "htmltools/TTidy.h"

#include <QObject>
#include <QPointer>

class TForm1;
class Ttidyform;

// The HTML tools of the main window: the Tidy component `ATidy` with its report handler, and the
// commands that open the Tidy, compressor, table and manual windows (created at start-up).
class HtmlTools : public QObject
{
    Q_OBJECT

public:
    explicit HtmlTools(TForm1 *form);

    TTidy *ATidy() const { return m_tidy; }

    void tidyExecute();
    void CompressHTML1Click();
    void PHPManual1Click();
    // The tool panel's "Table" item of "HTML Tools".
    void bsSkinButtonsBar1Sections0Items5Click();

    // The handler of ATidy's OnReport: a report line in the result window, or a box for TidyConfig.
    void ATidyReport(TTidy *sender, TTidy::TidyReportLevel level, quint32 line, quint32 col, const QString &msg,
                     bool &bWriteOut);

private:
    template<class Window> Window *window() const;

    TForm1 *m_form;
    TTidy *m_tidy;
    mutable QPointer<Ttidyform> m_resultWindow;
};
