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

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

// The editor's lines, each followed by CR LF, in one pass over its UTF-8 buffer.
QByteArray crlfLines(const char *text, qsizetype size)
{
    QByteArray out;
    if (size <= 0)
        return out;
    out.reserve(size + size / 16 + 2);
    const char *p = text;
    const char *end = text + size;
    auto next = [&end](const char *from, char c) {
        return static_cast<const char *>(std::memchr(from, c, size_t(end - from)));
    };
    const char *nextCR = next(p, '\r');
    const char *nextLF = next(p, '\n');
    while (nextCR || nextLF) {
        const char *brk = !nextCR ? nextLF : !nextLF ? nextCR : std::min(nextCR, nextLF);
        out.append(p, brk - p);
        out.append("\r\n", 2);
        p = brk + (*brk == '\r' && brk + 1 < end && brk[1] == '\n' ? 2 : 1);
        if (nextCR && nextCR < p)
            nextCR = next(p, '\r');
        if (nextLF && nextLF < p)
            nextLF = next(p, '\n');
    }
    if (p < end) {
        out.append(p, end - p);
        out.append("\r\n", 2);
    }
    return out;
}

// The editor's lines each followed by CR LF, in UTF-8, as the library gets them.
QByteArray tidySource(Editor &editor)
{
    if (editor.unicodeMode() && editor.fileEncoding() == DocumentText::FileEncoding::Utf8) {
        // The document's own bytes are its text in UTF-8; only the breaks need to become CR LF.
        // (A file of an 8-bit code page is written in it.)
        return crlfLines(editor.characterPointer(), editor.length());
    }
    return Ttidyadv::linesWithCrLf(editor.text()).toUtf8();
}

// Fewer than 3 characters: the output the design counts as no result.
bool tooShort(const QByteArray &utf8)
{
    return utf8.size() < 3 || (utf8.size() < 12 && QString::fromUtf8(utf8).size() < 3);
}

void fillResult(Editor *memo, const QByteArray &utf8)
{
    // Straight from the library's bytes into the editor's buffer. Bytes that are not UTF-8 (an
    // output encoding chosen elsewhere) go through the text conversion, which mends them.
    if (!memo->isUtf8() || !utf8.isValidUtf8()) {
        memo->setText(QString::fromUtf8(utf8));
        return;
    }
    memo->setTextBytes(utf8);
    memo->emptyUndoBuffer();
}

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
    // 14 pixels, given in points: the editing component sizes its styles' fonts in points only.
    font.setPointSizeF(14.0 * 72.0 / m_memo->logicalDpiY());
    m_memo->setFont(font);
    // A lexer of its own: a QScintilla lexer serves one editor, and the main editor may use the
    // HTML highlighter too. Its styles come with fonts of their own (proportional ones among
    // them, of other sizes); in one line of mixed styles the runs then overlap. Every style
    // gets the window's font, keeping only its bold and italic.
    auto *lexer = new QsciLexerHTML(m_memo);
    lexer->setDefaultFont(font);
    for (int style = 0; style <= QsciScintillaBase::STYLE_MAX; ++style) {
        if (lexer->description(style).isEmpty())
            continue;
        QFont styled(font);
        styled.setBold(lexer->font(style).bold());
        styled.setItalic(lexer->font(style).italic());
        lexer->setFont(styled, style);
    }
    m_memo->setLexer(lexer);
    QFont gutterFont(QStringLiteral("Terminal"));
    gutterFont.setStyleHint(QFont::Monospace);
    m_memo->setMarginsFont(gutterFont);
    m_memo->setMarginLineNumbers(0, true);
    m_memo->setMarginWidth(0, QStringLiteral("00000"));
    m_memo->setMarginsBackgroundColor(resolveColor(Colors::clAppWorkSpace, palette()));
    m_memo->setTabIndents(false);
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
    // The main window stays disabled from this window to the result window.
    std::optional<MainWindowLock::Handover> handover(std::in_place, m_host->mainWindow());
    ApplyTidyOptions();
    Ttidyform *result = resultWindow();
    m_tidy->SetSource(tidySource(m_host->editor()));

    bool shown = false;
    auto showResult = [result, &shown, &handover] {
        shown = true;
        if (result) {
            result->show();
            result->raise();
        }
        handover.reset();
    };
    QMetaObject::Connection showing;
    TidyProcess *process = m_tidy->process();
    if (process)
        process->setWindow(result ? static_cast<QWidget *>(result) : m_host->mainWindow());
    // The window opens once the helper has the page, while libtidy works on it.
    if (process && m_tidy->hasSource())
        showing = connect(process, &TidyProcess::runStarted, this, showResult, Qt::SingleShotConnection);
    else
        showResult();
    const auto showAnyway = qScopeGuard([&] {
        disconnect(showing);
        if (!shown)
            showResult();
    });
    // The result fills the window while the helper still parses it; should the run fail after
    // all, the earlier result comes back.
    bool filled = false;
    QByteArray earlier;
    if (result) {
        m_tidy->setOnOutput([&filled, &earlier, memo = result->Memo1()](const QByteArray &output) {
            if (tooShort(output))
                return;
            earlier = QByteArray(memo->characterPointer(), memo->length());
            fillResult(memo, output);
            filled = true;
        });
    }
    const auto noEarlyFill = qScopeGuard([this] { m_tidy->setOnOutput({}); });
    const TTidy::OutputMode out = mode == Html ? TTidy::HtmlOut : mode == Xhtml ? TTidy::XhtmlOut : TTidy::XmlOut;
    QByteArray output;
    try {
        output = m_tidy->executeBytes(out);
    } catch (...) {
        if (filled)
            fillResult(result->Memo1(), earlier);
        throw;
    }
    if (tooShort(output))
        m_host->bsSkinMessage1().information(fatalMessage());
    else if (result && !filled)
        fillResult(result->Memo1(), output);
}
