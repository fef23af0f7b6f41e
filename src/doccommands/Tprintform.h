#pragma once

#include <QDialog>

#include <functional>
#include <memory>

class Host;
class QCheckBox;
class QPrinter;
class QPushButton;
class QsciPrinter;
class QsciScintillaBase;

// The print options window: black and white, syntax colours, line numbers, wrapping, then the
// system print dialog with the page count of a dry run, and the print-out through QsciPrinter.
// It owns the printer, which Print Setup configures too.
class Tprintform : public QDialog
{
    Q_OBJECT

public:
    explicit Tprintform(Host *host);
    ~Tprintform() override;

    QCheckBox *bw() const { return m_bw; }
    QCheckBox *syntax() const { return m_syntax; }
    QCheckBox *numbers() const { return m_numbers; }
    QCheckBox *wrap() const { return m_wrap; }
    QsciPrinter &printer();

    // File > Print Setup: the system's page set-up dialog for the printer.
    void prntsetExecute();
    // Button "Print": the print dialog for the whole document, then the print-out; the window
    // closes whether printed or not.
    void PrintbuttonClick();
    // The pages the document takes with the current options (a dry run that draws nothing).
    int pageCount();

    // Tests: answers the system print dialog; receives the printer with its page range set to the
    // whole document (from 1 to the page count) and returns true to print.
    using DialogResponder = std::function<bool(QPrinter &printer)>;
    void setPrintDialogResponder(DialogResponder responder) { m_responder = std::move(responder); }
    void setPageSetupResponder(DialogResponder responder) { m_setupResponder = std::move(responder); }

protected:
    void showEvent(QShowEvent *event) override;

private:
    class PrintView;
    std::unique_ptr<PrintView> preparedView();
    void requirePrinter();
    QString title() const;

    Host *m_host;
    QCheckBox *m_bw;
    QCheckBox *m_syntax;
    QCheckBox *m_numbers;
    QCheckBox *m_wrap;
    QPushButton *m_printButton;
    QPushButton *m_cancelButton;
    std::unique_ptr<QsciPrinter> m_printer;
    DialogResponder m_responder;
    DialogResponder m_setupResponder;
};
