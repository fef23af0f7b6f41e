#include "htmltools/TidyWindows.h"

#include "editing/EditCommands.h"
#include "base/SkinMessage.h"
#include "base/Host.h"
#include "base/MainWindowLock.h"
#include "document/Highlighters.h"
#include "editing/Editor.h"
#include "base/AppError.h"
#include "htmltools/HtmlTools.h"
#include "htmltools/TTidy.h"
#include "htmltools/TidyProcess.h"
#include "htmltools/TidyReportView.h"
#include "settings/Color.h"

#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciscintilla.h>

#include <QBuffer>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

} // namespace

Ttidyform::Ttidyform(Host *host)
    : QDialog(host->mainWindow()), m_host(host)
{
    new MainWindowLock(this, host->mainWindow());
    setObjectName(QStringLiteral("tidyform"));
    setWindowTitle(tr("HTML TIDY Result"));
    resize(548, 545);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // An Editor, not a bare QScintilla: it styles only what it shows and has no accessible text
    // interface counting a megabyte of characters on every caret move.
    m_memo = new Editor(this);
    m_memo->setObjectName(QStringLiteral("Memo1"));
    m_memo->setUtf8(true);
    m_memo->setMinimumHeight(401);
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(14);
    m_memo->setFont(font);
    // A lexer of its own: a QScintilla lexer serves one editor, and the main editor may use the
    // HTML highlighter too.
    m_memo->setLexer(new QsciLexerHTML(m_memo));
    QFont gutterFont(QStringLiteral("Terminal"));
    gutterFont.setStyleHint(QFont::Monospace);
    m_memo->setMarginsFont(gutterFont);
    m_memo->setMarginLineNumbers(0, true);
    m_memo->setMarginWidth(0, QStringLiteral("00000"));
    m_memo->setMarginsBackgroundColor(resolveColor(Colors::clAppWorkSpace, palette()));
    m_memo->setTabIndents(false);
    // As in the main editor: F1 is the program's help, context help moves to Ctrl+F1.
    m_memo->SendScintilla(QsciScintillaBase::SCI_CLEARCMDKEY, static_cast<unsigned long>(Qt::Key_F1 & 0xffff));
    m_memo->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_memo, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        QMenu *popup = m_host->service<EditCommands>()->popup();
        m_host->service<EditCommands>()->update();
        popup->setEnabled(true);   // it belongs to the main window, which is disabled meanwhile
        popup->popup(m_memo->mapToGlobal(pos));
    });
    layout->addWidget(m_memo, 1);

    m_report = new TidyReportView(this);
    layout->addWidget(m_report);

    QPointer<QsciScintilla> memo = m_memo;
    host->service<EditCommands>()->addSelectionSource([memo] { return memo && memo->hasSelectedText(); });
}



Ttidyadv::Ttidyadv(Host *host, HtmlTools *tools)
    : QDialog(host->mainWindow()), m_host(host), m_tools(tools), m_tidy(tools->ATidy())
{
    new MainWindowLock(this, host->mainWindow());
    setObjectName(QStringLiteral("tidyadv"));
    setWindowTitle(tr("Tidy Options"));
    auto *layout = new QVBoxLayout(this);

    auto *options = new QGroupBox(tr("Options"), this);
    auto *optionsLayout = new QVBoxLayout(options);
    mkclean = addCheck(optionsLayout, "mkclean", tr("Make Clean"), true);
    jnstyles = addCheck(optionsLayout, "jnstyles", tr("Join Styles When Appropriate"), true);
    jnclasses = addCheck(optionsLayout, "jnclasses", tr("Join Classes When Appropriate"), true);
    msword2000 = addCheck(optionsLayout, "msword2000", tr("Clean MS Word 2000 Documents"), false);
    endtags = addCheck(optionsLayout, "endtags", tr("Hide Optional End-tags"), false);
    comments = addCheck(optionsLayout, "comments", tr("Remove Comments"), false);
    fixdacomments = addCheck(optionsLayout, "fixdacomments", tr("Fix Comments"), false);
    breakforeBR = addCheck(optionsLayout, "breakforeBR", tr("Break Before <BR>"), false);
    shwarning = addCheck(optionsLayout, "shwarning", tr("Show Warnings"), true);
    forceit = addCheck(optionsLayout, "forceit", tr("Force Output"), false);
    layout->addWidget(options);

    auto *xml = new QGroupBox(tr("XML options"), this);
    auto *xmlLayout = new QVBoxLayout(xml);
    xmldec = addCheck(xmlLayout, "xmldec", tr("Add XML Declaration"), true);
    XMLsp = addCheck(xmlLayout, "XMLsp", tr("Add XML Space"), false);
    layout->addWidget(xml);

    auto *buttons = new QHBoxLayout;
    auto addButton = [&](const char *name, const QString &caption, Mode mode) {
        auto *button = new QPushButton(caption, this);
        button->setObjectName(QString::fromLatin1(name));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, mode] { m_host->runGuarded([&] { run(mode); }); });
        buttons->addWidget(button);
    };
    addButton("htmltidybut", tr("Parse as HTML"), Html);
    addButton("PARSEXHTML", tr("Parse as XHTML"), Xhtml);
    addButton("PARSEXML", tr("Parse as XML"), Xml);
    layout->addLayout(buttons);
}

QCheckBox *Ttidyadv::addCheck(QLayout *layout, const char *name, const QString &caption, bool checked)
{
    auto *box = new QCheckBox(caption, this);
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(checked);
    layout->addWidget(box);
    return box;
}

Ttidyform *Ttidyadv::resultWindow() const
{
    return m_tools->resultWindow();
}

void Ttidyadv::ApplyTidyOptions()
{
    if (Ttidyform *result = resultWindow())
        result->errormemo()->clearLines();
    m_tidy->setForceOutput(forceit->isChecked());
    m_tidy->setShowWarnings(shwarning->isChecked());
    m_tidy->setMakeClean(mkclean->isChecked());
    m_tidy->setWord2000(msword2000->isChecked());
    m_tidy->setMakeBare(msword2000->isChecked());
    m_tidy->setJoinStyles(jnstyles->isChecked());
    m_tidy->setJoinClasses(jnclasses->isChecked());
    m_tidy->setHideEndTags(endtags->isChecked());
    m_tidy->setHideComments(comments->isChecked());
    m_tidy->setFixComments(fixdacomments->isChecked());
    m_tidy->setBreakBeforeBR(breakforeBR->isChecked());
    hide();
}

QString Ttidyadv::linesWithCrLf(const QString &text)
{
    QString lines = text;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (!lines.isEmpty() && !lines.endsWith(QLatin1Char('\n')))
        lines += QLatin1Char('\n');
    lines.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return lines;
}

QString Ttidyadv::fatalMessage()
{
    return tr("Fatal errors which MUST be corrected\nYou may also choose the option Force output.");
}

void Ttidyadv::run(Mode mode)
{
    if (mode == Xml) {
        m_tidy->setXmlDecl(xmldec->isChecked());
        m_tidy->setXmlSpace(XMLsp->isChecked());
    }
    ApplyTidyOptions();
    Ttidyform *result = resultWindow();
    if (result) {
        result->show();
        result->raise();
    }
    Editor *editor = &m_host->editor();
    if (editor->unicodeMode() && editor->fileEncoding() == DocumentText::FileEncoding::Utf8) {
        // The document's own bytes are its lines each followed by a break of its style, in UTF-8;
        // only the breaks need to become CR LF. (A file of an 8-bit code page is written in it.)
        QBuffer lines;
        lines.open(QIODevice::WriteOnly);
        editor->writeTo(lines);
        QByteArray bytes = lines.data();
        if (editor->lineBreakStyle() == LineBreakStyle::LF)
            bytes.replace('\n', "\r\n");
        else if (editor->lineBreakStyle() == LineBreakStyle::CR)
            bytes.replace('\r', "\r\n");
        m_tidy->SetSource(bytes);
    } else {
        m_tidy->SetSource(linesWithCrLf(editor->text()));
    }
    if (TidyProcess *process = m_tidy->process())
        process->setWindow(result && result->isVisible() ? static_cast<QWidget *>(result) : m_host->mainWindow());
    const QString output = mode == Html ? m_tidy->ExecuteHtml() : mode == Xhtml ? m_tidy->ExecuteXhtml()
                                                                               : m_tidy->ExecuteXml();
    if (output.size() < 3)
        m_host->bsSkinMessage1().information(fatalMessage());
    else if (result)
        result->Memo1()->setText(output);
}


