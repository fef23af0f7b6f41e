#pragma once

#include <QDialog>

class QCheckBox;
class QPushButton;
class Editor;
class Host;
class HtmlTools;
class TTidy;
class TidyReportView;

// "HTML TIDY Result": the cleaned text `Memo1` above the report view `errormemo`. Showing and
// hiding it each flip the main window's enabled state.
class Ttidyform : public QDialog
{
    Q_OBJECT

public:
    explicit Ttidyform(Host *host);

    Editor *Memo1() const { return m_memo; }
    TidyReportView *errormemo() const { return m_report; }


private:
    Host *m_host;
    Editor *m_memo;
    TidyReportView *m_report;
};

// "Tidy Options": the cleaning options and the three runs. The main window is disabled while it
// is shown.
class Ttidyadv : public QDialog
{
    Q_OBJECT

public:
    enum Mode { Html, Xhtml, Xml };

    Ttidyadv(Host *host, HtmlTools *tools);

    void ApplyTidyOptions();
    void htmltidybutClick() { run(Html); }
    void PARSEXHTMLClick() { run(Xhtml); }
    void PARSEXMLClick() { run(Xml); }
    void run(Mode mode);

    // The editor's lines, each followed by CR LF.
    static QString linesWithCrLf(const QString &text);
    static QString fatalMessage();


private:
    QCheckBox *addCheck(class QLayout *layout, const char *name, const QString &caption, bool checked);
    Ttidyform *resultWindow() const;

    Host *m_host;
    HtmlTools *m_tools;
    TTidy *m_tidy;
    QCheckBox *mkclean, *jnstyles, *jnclasses, *msword2000, *endtags, *comments, *fixdacomments, *breakforeBR,
        *shwarning, *forceit, *xmldec, *XMLsp;
};
