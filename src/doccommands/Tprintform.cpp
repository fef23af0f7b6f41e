#include "doccommands/Tprintform.h"

#include "base/AppError.h"
#include "base/Host.h"
#include "document/Document.h"
#include "editing/Editor.h"

#include <Qsci/qsciprinter.h>
#include <Qsci/qsciscintillabase.h>

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryFile>
#include <QVBoxLayout>

// A second view of the editor's document, never shown: printing gives it its own margins,
// colours and wrapping without touching the editor the user sees. The styles of the text are the
// document's (shared); only the style table that draws them is the view's. The view is a bare
// Scintilla widget of its own, not an editor: it is set up with Scintilla's messages, and prints
// with SCI_FORMATRANGE, which QScintilla's printer would run on the editor itself.
class Tprintform::PrintView : public QsciScintillaBase
{
public:
    explicit PrintView(Editor &editor)
    {
        SendScintilla(SCI_SETDOCPOINTER, 0UL, const_cast<void *>(editor.documentPointer()));
        SendScintilla(SCI_SETCODEPAGE, editor.unicodeMode() ? long(SC_CP_UTF8) : 0L);
        SendScintilla(SCI_SETTABWIDTH, editor.tabWidth());
        for (unsigned long style = 0; style < 256; ++style)
            copyStyle(editor, style);
        for (unsigned long margin = 0; margin < 5; ++margin)
            SendScintilla(SCI_SETMARGINWIDTHN, margin, 0L);
    }

    void plain()
    {
        SendScintilla(SCI_STYLESETFORE, static_cast<unsigned long>(STYLE_DEFAULT), QColor(Qt::black));
        SendScintilla(SCI_STYLESETBACK, static_cast<unsigned long>(STYLE_DEFAULT), QColor(Qt::white));
        SendScintilla(SCI_STYLESETBOLD, static_cast<unsigned long>(STYLE_DEFAULT), 0L);
        SendScintilla(SCI_STYLESETITALIC, static_cast<unsigned long>(STYLE_DEFAULT), 0L);
        SendScintilla(SCI_STYLECLEARALL);
    }

    void lineNumbers()
    {
        // Printing sizes the number margin itself; it only has to be there.
        SendScintilla(SCI_SETMARGINTYPEN, 0UL, long(SC_MARGIN_NUMBER));
        SendScintilla(SCI_SETMARGINWIDTHN, 0UL, 40L);
    }

    void setPrintModes(bool blackOnWhite, bool wrap)
    {
        SendScintilla(SCI_SETPRINTCOLOURMODE, blackOnWhite ? SC_PRINT_BLACKONWHITE : SC_PRINT_COLOURONWHITE);
        SendScintilla(SCI_SETPRINTWRAPMODE, wrap ? SC_WRAP_WORD : SC_WRAP_NONE);
    }

    long length() const { return SendScintilla(SCI_GETLENGTH); }

    // Lays out [from, to) on one page of area: where the next page starts.
    long formatPage(QPainter *painter, const QRect &area, long from, long to)
    {
        return SendScintilla(SCI_FORMATRANGE, 0UL, painter, area, from, to);
    }

private:
    void copyStyle(const Editor &editor, unsigned long style)
    {
        const DocumentText::TextStyle look = editor.textStyle(int(style));
        SendScintilla(SCI_STYLESETFORE, style, look.fore);
        SendScintilla(SCI_STYLESETBACK, style, look.back);
        // The weight as stored: QScintilla keeps a QFont's weight negated, which SCI_STYLEGETBOLD
        // reads as not bold.
        SendScintilla(SCI_STYLESETWEIGHT, style, long(look.weight));
        SendScintilla(SCI_STYLESETITALIC, style, long(look.italic));
        SendScintilla(SCI_STYLESETUNDERLINE, style, long(look.underline));
        SendScintilla(SCI_STYLESETSIZE, style, long(look.points));
        if (!look.font.isEmpty())
            SendScintilla(SCI_STYLESETFONT, style, look.font.constData());
    }
};

QsciPrinter &Tprintform::printer()
{
    // Made on first use: a printer loads the print support plugin and asks the system for its
    // printers, which the window's first frame has no need to wait for.
    if (!m_printer)
        m_printer = std::make_unique<QsciPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

Tprintform::Tprintform(Host *host)
    : QDialog(host->mainWindow()), m_host(host)
{
    setObjectName(QStringLiteral("printform"));
    setWindowTitle(tr("Print"));
    setFixedSize(302, 215);
    m_bw = new QCheckBox(tr("Print in black and white only"), this);
    m_bw->setObjectName(QStringLiteral("bw"));
    m_syntax = new QCheckBox(tr("Use syntax highlighter"), this);
    m_syntax->setObjectName(QStringLiteral("syntax"));
    m_syntax->setChecked(true);
    m_numbers = new QCheckBox(tr("Print line numbers"), this);
    m_numbers->setObjectName(QStringLiteral("numbers"));
    m_wrap = new QCheckBox(tr("Wrap long lines"), this);
    m_wrap->setObjectName(QStringLiteral("wrap"));
    m_wrap->setChecked(true);
    m_printButton = new QPushButton(tr("Print"), this);
    m_printButton->setObjectName(QStringLiteral("Printbutton"));
    m_printButton->setDefault(true);
    m_cancelButton = new QPushButton(tr("Cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("bsSkinButton1"));

    auto *layout = new QVBoxLayout(this);
    for (QCheckBox *box : {m_bw, m_syntax, m_numbers, m_wrap})
        layout->addWidget(box);
    layout->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_printButton);
    buttons->addWidget(m_cancelButton);
    layout->addLayout(buttons);

    // Esc rejects a QDialog, which hides it: the Cancel button's behaviour.
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_printButton, &QPushButton::clicked, this, [this] { m_host->runGuarded([this] { PrintbuttonClick(); }); });
}

Tprintform::~Tprintform() = default;

void Tprintform::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centred on the desktop, not on the main window.
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

QString Tprintform::title() const
{
    return QFileInfo(m_host->document().FileName()).fileName();
}

void Tprintform::requirePrinter()
{
    // Without a print system Qt falls back to PDF output with no file to write: nowhere to print.
    if (printer().outputFileName().isEmpty() && QPrinterInfo::availablePrinters().isEmpty())
        throw AppError(tr("There is no printer installed. Add a printer to the system (a PDF printer will do) "
                          "and try again."));
}

void Tprintform::prntsetExecute()
{
    requirePrinter();
    if (m_setupResponder) {
        m_setupResponder(printer());
        return;
    }
    QPageSetupDialog dialog(&printer(), m_host->mainWindow());
    dialog.exec();
}

std::unique_ptr<Tprintform::PrintView> Tprintform::preparedView()
{
    Editor &editor = m_host->editor();
    // The print-out reads the styles of every line, also of those the view never showed.
    editor.ensureStyled(0, editor.length());
    auto view = std::make_unique<PrintView>(editor);
    if (!m_syntax->isChecked())
        view->plain();
    if (m_numbers->isChecked())
        view->lineNumbers();
    printer().setWrapMode(m_wrap->isChecked() ? QsciScintilla::WrapWord : QsciScintilla::WrapNone);
    view->setPrintModes(m_bw->isChecked(), m_wrap->isChecked());
    return view;
}

int Tprintform::pageCount()
{
    auto view = preparedView();
    // The same page, resolution and fonts as the printer, measured on a PDF that is thrown away
    // (on this platform the system's printers are driven through PDF too).
    QTemporaryFile scratch;
    if (!scratch.open())
        throw AppError(tr("Cannot count the pages to print. %1").arg(scratch.errorString()));
    QPrinter probe(QPrinter::HighResolution);
    probe.setOutputFormat(QPrinter::PdfFormat);
    probe.setOutputFileName(scratch.fileName());
    probe.setResolution(printer().resolution());
    probe.setFullPage(printer().fullPage());
    probe.setPageLayout(printer().pageLayout());
    QPainter painter(&probe);
    const QRect area(0, 0, probe.width(), probe.height());
    const long end = view->length();
    long pos = 0;
    int pages = 0;
    while (pos < end) {
        const long next = view->formatPage(&painter, area, pos, end);
        ++pages;
        if (next <= pos)
            break;
        pos = next;
    }
    painter.end();
    return std::max(pages, 1);
}

void Tprintform::PrintbuttonClick()
{
    // Whatever happens, the options window closes.
    struct CloseAtEnd
    {
        Tprintform *form;
        ~CloseAtEnd() { form->hide(); }
    } closeAtEnd{this};

    requirePrinter();
    const int pages = pageCount();
    printer().setDocName(title());
    printer().setFromTo(1, pages);
    bool confirmed = false;
    if (m_responder) {
        confirmed = m_responder(printer());
    } else {
        QPrintDialog dialog(&printer(), m_host->mainWindow());
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        dialog.setMinMax(1, pages);
        confirmed = dialog.exec() == QDialog::Accepted;
    }
    if (!confirmed)
        return;
    int from = printer().fromPage();
    int to = printer().toPage();
    if (static_cast<QPrinter &>(printer()).printRange() != QPrinter::PageRange || from == 0) {
        from = 1;
        to = pages;
    }
    to = std::min(to, pages);
    if (from > to)
        return;   // a range past the last page prints nothing
    printer().setFromTo(from, to);
    if (printer().copyCount() < 1)
        printer().setCopyCount(1);
    auto view = preparedView();
    if (!printer().printRange(view.get()))
        throw AppError(tr("The document could not be printed on \"%1\".").arg(printer().printerName()));
}
