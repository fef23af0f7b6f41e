/*
 * Fills the button bar with sections of items and turns a click on an item into text in the
 * editor. A click runs through the wrapper made by addItem() to a handler, which may first move
 * the caret with caretBefore() and then inserts plain text or a template. The constructor makes
 * the items fixed in the code; those for snippet files come later, in a step registered with the
 * host, and their files are looked up again at the click. The toggle insjs sets m_insjsState,
 * which insertjs() reads to decide whether to wrap the script.
 */
#include "toolpanel/ToolPanel.h"

#include "base/AppError.h"
#include "base/ExPanel.h"
#include "base/FileDialogs.h"
#include "base/Host.h"
#include "base/Icons.h"
#include "base/SectionedText.h"
#include "base/SkinInputDialog.h"
#include "base/SkinMessage.h"
#include "base/TableWizard.h"
#include "base/UserData.h"
#include "document/Document.h"
#include "toolpanel/ButtonsBar.h"
#include "editing/Editor.h"
#include "editing/FileText.h"
#include "toolpanel/ScriptInstaller.h"
#include "toolpanel/SnippetLibrary.h"

#include <QAction>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDialog>
#include <QPainter>

#include <algorithm>

namespace {

const char *const kImageFilter =
    "All Images (*.jpg;*.jpeg;*.gif;*.png;*.jpe;*.bmp;*.ico;*.emf;*.wmf)|*.jpg;*.jpeg;*.gif;*.png;*.jpe;*.bmp;*.ico;"
    "*.emf;*.wmf|JPEG Files(*.jpg;*.jpeg;*.jpe)|*.jpg;*.jpeg;*.jpe|GIF Files(*.gif)|*.gif|Bitmaps (*.bmp)|*.bmp|"
    "Icons (*.ico)|*.ico|";

// The byte position of the first occurrence of an ASCII needle in the document, ASCII letters
// compared without case, or -1. ASCII bytes never occur inside a UTF-8 sequence, so the document's
// bytes can be searched as they are, in either code page.
qint64 findNoCase(Editor &editor, const QByteArray &needle)
{
    const char *text = editor.characterPointer();
    const qint64 length = editor.length();
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    const char *end = text + length;
    const char *found = std::search(text, end, needle.begin(), needle.end(),
                                    [&](char a, char b) { return lower(a) == lower(b); });
    // The pointer difference is the byte offset of the match: "</HEAD>" is found at 2 in
    // "ab</head>". An empty needle would match at the start, hence its own test for -1.
    return found == end || needle.isEmpty() ? -1 : found - text;
}

// The section pictures 0..5: a coloured tag with a short label.
QIcon sectionPicture(int section)
{
    // Both arrays are indexed by the section number, so they need an entry for each value of
    // Section, in its order.
    static const char *const labels[] = {"<>", "JS", "PHP", "\u2192", "&", "{}"};
    static const QColor colours[] = {QColor(210, 90, 40), QColor(200, 160, 20), QColor(90, 100, 160),
                                     QColor(60, 140, 90), QColor(140, 80, 150), QColor(40, 120, 170)};
    const QString label = QString::fromUtf8(labels[section]);
    const QColor colour = colours[section];
    return Icons::draw([label, colour](QPainter &p) {
        p.setPen(colour.darker(130));
        p.setBrush(colour);
        p.drawRoundedRect(QRectF(0.5, 1.5, 15, 13), 2, 2);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setBold(true);
        font.setPointSizeF(label.size() > 2 ? 5 : 7);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRectF(0.5, 1.5, 15, 13), Qt::AlignCenter, label);
    });
}

QIcon insjsPicture()
{
    return Icons::draw([](QPainter &p) {
        p.setPen(QColor(120, 95, 10));
        p.setBrush(QColor(240, 200, 40));
        p.drawRect(QRectF(0.5, 0.5, 15, 15));
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setBold(true);
        font.setPointSizeF(6.5);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(QRectF(0.5, 3, 15, 13), Qt::AlignCenter, QStringLiteral("JS"));
    });
}

} // namespace

ToolPanel::ToolPanel(Host *host)
    : QObject(host->mainWindow()), m_host(host), m_editor(host->editor()),
      m_bar(new ButtonsBar), m_installer(new ScriptInstaller(host, this)),
      m_pictureDialog(new FileDialog(FileDialog::Open, QStringLiteral("OpenPictureDialog"), host->mainWindow()))
{
    setObjectName(QStringLiteral("ToolPanel"));
    m_pictureDialog->filter = QString::fromLatin1(kImageFilter);
    host->panel(Host::Panel::Tools)->setContent(m_bar);
    buildSections();

    // A plain two-state button: its state is the panel's, never saved.
    m_insjs = new QAction(tr("Insert JavaScript tag"), this);
    m_insjs->setObjectName(QStringLiteral("insjsClick"));
    m_insjs->setCheckable(true);
    m_insjs->setIcon(insjsPicture());
    // The state follows the toggle, not the click: assistive technology and the keyboard toggle
    // the button without a click.
    connect(m_insjs, &QAction::toggled, this, [this](bool on) { m_insjsState = on ? 1 : 0; });
    host->addToolButton(2, QStringLiteral("insjs"), m_insjs, tr(kInsjsHint));

    // The snippet files get their items only when the host runs this step; until then the two
    // snippet sections hold just the items of buildSections().
    host->registerCreateStep(CreateStep::Getsnippets, [this] {
        Getsnippets();
        GetPHPsnippets();
    });
}

ToolPanel::~ToolPanel() = default;

void ToolPanel::addItem(int section, const QString &caption, std::function<void()> click)
{
    // The items act like buttons: after a click the typing goes on in the editor.
    m_bar->addItem(section, caption, [this, click = std::move(click)] {
        m_host->runGuarded(click);
        if (m_editor.isVisible())
            m_editor.setFocus();
    });
}

void ToolPanel::buildSections()
{
    // The index in this list is both the Section value given to addItem() and the picture number,
    // so the enum, this list and the arrays of sectionPicture() must change together.
    const QString sections[] = {tr("HTML Tools"), tr("Java Script Snippets"), tr("PHP Snippets"),
                                tr("Go To"),      tr("Characters"),           tr("CSS")};
    for (int i = 0; i < 6; ++i)
        m_bar->addSection(sections[i], sectionPicture(i));

    addItem(HtmlTools, tr("Font"), [this] { fontClick(); });
    addItem(HtmlTools, tr("Select Color"), [this] { selectColorClick(); });
    addItem(HtmlTools, tr("Browse For Image"), [this] { browseClick(true); });
    addItem(HtmlTools, tr("Browse for File"), [this] { browseClick(false); });
    addItem(HtmlTools, tr("Arabic HEAD"), [this] { arabicHeadClick(); });
    addItem(HtmlTools, tr("Table"), [this] {
        if (TableWizard *wizard = m_host->service<TableWizard>())
            wizard->openTableWizard();
    });

    addItem(JavaScript, tr("Javascript Tag"),
            [this] { m_editor.InsertTemplate(QStringLiteral("<script language=javascript>|</script>")); });
    addItem(JavaScript, tr("Pop-Up"), [this] {
        insertjs(QStringLiteral("window.open('https://www.example.com/','Tag','width=298,height=184,resizable=no,"
                                "menubar=no,toolbar=no,status=no,scrollbars=no,top=220,left=220');"));
    });

    addItem(PhpSnippets, tr("Convert selected \" into \\\""), [this] { convertQuotesClick(); });
    addItem(PhpSnippets, tr("Setup Dorvane Counter"), [this] { m_installer->install(ScriptInstaller::kCounter); });
    addItem(PhpSnippets, tr("Setup Dorvane Gallery"), [this] { m_installer->install(ScriptInstaller::kGallery); });

    // The captions double as the search text of GoToclick(). "<body" and "<?" are left open so
    // that "<body class=x>" and "<?php" match too.
    for (const char *landmark : {"<HTML>", "</HTML>", "<head>", "</head>", "<body", "</body>", "<?", "?>"}) {
        const QString caption = QString::fromLatin1(landmark);
        addItem(GoTo, caption, [this, caption] { GoToclick(caption); });
    }

    // Each pair is a caption and the text to insert. A null text marks the one item that asks
    // first, "Accent", which goes to accentClick() instead.
    const std::pair<const char *, const char *> characters[] = {
        {QT_TR_NOOP("Line Break"), "<br>"},         {QT_TR_NOOP("Non-breaking Space"), "&nbsp;"},
        {QT_TR_NOOP("Left Quote"), "&#8220;"},      {QT_TR_NOOP("Right Quote"), "&#8221;"},
        {QT_TR_NOOP("Accent"), nullptr},            {QT_TR_NOOP("Em Dash"), "&#8212;"},
        {QT_TR_NOOP("Pound"), "&pound;"},           {QT_TR_NOOP("Euro"), "&#8364;"},
        {QT_TR_NOOP("Yen"), "&yen;"},               {QT_TR_NOOP("copyright"), "&copy;"},
        {QT_TR_NOOP("Registered Trademark"), "&reg;"}, {QT_TR_NOOP("Trademark"), "&#8482;"},
        {">", "&gt;"},                              {"<", "&lt;"},
    };
    for (const auto &[caption, entity] : characters) {
        if (!entity) {
            addItem(Characters, tr(caption), [this] { accentClick(); });
            continue;
        }
        // Captured by value, as the click comes after this loop has ended.
        const QString text = QString::fromLatin1(entity);
        addItem(Characters, tr(caption), [this, text] { m_editor.InsertPlainText(text); });
    }

    addItem(Css, tr("Custom ScrollBar"), [this] { cssClick(true); });
    addItem(Css, tr("Fixed Background  Image"), [this] { cssClick(false); });
}

QStringList ToolPanel::roots() const
{
    return {m_host->userDataDir(), m_host->AppDir()};
}

// The items hold only the caption, and Managejs() finds and reads the file at the click. Edits to
// a snippet therefore take effect at once, while a file added after this has run gets no item.
void ToolPanel::Getsnippets()
{
    for (const QString &caption : SnippetLibrary(QStringLiteral("js"), QStringLiteral("vtj"), roots()).captions())
        addItem(JavaScript, caption, [this, caption] { Managejs(caption); });
}

void ToolPanel::GetPHPsnippets()
{
    for (const QString &caption : SnippetLibrary(QStringLiteral("PHP"), QStringLiteral("vtp"), roots()).captions())
        addItem(PhpSnippets, caption, [this, caption] { ManagePHP(caption); });
}

// Puts up to three sections of the file into the document in a fixed order: "function" before the
// closing head tag, "main" at the caret as the step before left it, "html" before the closing body
// tag. Where a tag is missing the caret stays, and the section goes in there.
void ToolPanel::Managejs(const QString &caption)
{
    const QString path = SnippetLibrary(QStringLiteral("js"), QStringLiteral("vtj"), roots()).pathOf(caption);
    // A file gone since start-up reads as a file without sections: nothing is inserted.
    const SectionedText snippet = SectionedText::parseText(FileText::decode(readSnippet(path, false)).value_or(QString()));
    UndoStep step(m_editor);
    if (snippet.hasSection(QStringLiteral("function")))
        insertjsf(SnippetLibrary::sectionText(snippet.section(QStringLiteral("function"))));
    if (snippet.hasSection(QStringLiteral("main")))
        insertjs(SnippetLibrary::sectionText(snippet.section(QStringLiteral("main"))));
    if (snippet.hasSection(QStringLiteral("html"))) {
        caretBefore("</BODY>");
        m_editor.InsertTemplate(SnippetLibrary::sectionText(snippet.section(QStringLiteral("html"))));
    }
}

void ToolPanel::ManagePHP(const QString &caption)
{
    QString path = SnippetLibrary(QStringLiteral("PHP"), QStringLiteral("vtp"), roots()).pathOf(caption);
    // A vanished file still needs a name for the error text, so its path in the application folder
    // is built. readSnippet() then fails to open it and throws, as the file is required here.
    if (path.isEmpty())
        path = m_host->AppDir() + QStringLiteral("/PHP/") + caption + QStringLiteral(".vtp");
    const QByteArray bytes = readSnippet(path, true);
    // Unlike in Managejs(), bytes that cannot be decoded stop the command with an error, before
    // the document is touched.
    const std::optional<QString> text = FileText::decode(bytes);
    if (!text)
        throw AppError(tr("Cannot insert file \"%1\". It is not valid %2 text.")
                           .arg(QDir::toNativeSeparators(path), FileText::markedEncoding(bytes)));
    m_editor.InsertPlainText(*text);
}

QByteArray ToolPanel::readSnippet(const QString &path, bool required) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (!required)
            return {};
        throw AppError(tr("Cannot open file \"%1\". %2").arg(path, file.errorString()));
    }
    const QByteArray bytes = file.readAll();
    // Only a failure to open can be passed over. An error in the middle of reading throws even for
    // an optional file, so a half-read snippet is not inserted.
    if (file.error() != QFileDevice::NoError)
        throw AppError(tr("Cannot read file \"%1\". %2").arg(path, file.errorString()));
    return bytes;
}

// With the toggle off, "f();" goes in as the opening script tag, CR, "f();", CR and the closing
// tag; with it on, just "f();" goes in. The UndoStep spans the three insertions.
void ToolPanel::insertjs(const QString &text)
{
    UndoStep step(m_editor);
    if (m_insjsState == 0) {
        m_editor.InsertPlainText(QStringLiteral("<script language=JavaScript>\r"));
        m_editor.InsertPlainText(text);
        m_editor.InsertPlainText(QStringLiteral("\r</script>"));
    } else {
        m_editor.InsertPlainText(text);
    }
}

// Without a closing head tag the script goes in at the present caret, since the result of
// caretBefore() is not looked at. arabicHeadClick() and cssClick() do the same.
void ToolPanel::insertjsf(const QString &text)
{
    caretBefore("</HEAD>");
    insertjs(text);
}

void ToolPanel::insjsClick()
{
    // Toggling emits toggled, whose handler from the constructor updates m_insjsState. Setting the
    // field alone would leave the button showing the old state.
    m_insjs->toggle();
}

bool ToolPanel::caretBefore(const char *tag)
{
    const qint64 pos = findNoCase(m_editor, QByteArray(tag));
    if (pos < 0)
        return false;
    // The search counts bytes and the caret counts characters: in the UTF-8 text "é</head>" the
    // tag is at byte 2 but at character 1. The byte offset itself would put the caret too far on.
    m_editor.setSelStart(m_editor.charIndexFromPosition(pos));
    return true;
}

void ToolPanel::GoToclick(const QString &caption)
{
    const qint64 pos = findNoCase(m_editor, caption.toUtf8());
    if (pos < 0) {
        m_host->bsSkinMessage1().messageDlg(tr("Can't find ") + caption, SkinMessage::Error, SkinMessage::OkOnly);
        return;
    }
    // After the first character of the match: the landmarks begin with an ASCII character.
    m_editor.setSelStart(m_editor.charIndexFromPosition(pos) + 1);
    m_editor.setFocus();
}

QString ToolPanel::documentFolder() const
{
    const Document &doc = m_host->document();
    if (!doc.hasFile())
        return {};
    // For "/w/site/a.html" the result is "/w/site/", with the slash at the end. The empty text of
    // a document without a file tells browseClick() that there is no folder.
    return QFileInfo(doc.FileName()).absolutePath() + QLatin1Char('/');
}

bool ToolPanel::chooseFont(HtmlAids::FontChoice &font)
{
    if (m_chooseFont)
        return m_chooseFont(font);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, m_editor.font(), m_host->mainWindow(), tr("Font"));
    if (!ok)
        return false;
    // The colour is not filled in here; fontClick() asks for it next through chooseColor().
    font.family = chosen.family();
    font.points = chosen.pointSize();
    font.bold = chosen.bold();
    font.italic = chosen.italic();
    font.underline = chosen.underline();
    font.strikeOut = chosen.strikeOut();
    return true;
}

bool ToolPanel::chooseColor(QColor &colour)
{
    if (m_chooseColor)
        return m_chooseColor(colour);
    // An unset colour starts the dialog at black. The dialog answers Cancel with an invalid
    // colour, and the caller's colour then keeps its value.
    const QColor chosen = QColorDialog::getColor(colour.isValid() ? colour : QColor(Qt::black), m_host->mainWindow());
    if (!chosen.isValid())
        return false;
    colour = chosen;
    return true;
}

void ToolPanel::fontClick()
{
    HtmlAids::FontChoice font;
    if (!chooseFont(font))
        return;
    // The colour step of the font: its Cancel cancels the command, as the font dialog's does.
    if (!chooseColor(font.colour))
        return;
    const HtmlAids::TagPair tags = HtmlAids::fontTags(font);
    // Both questions are answered before the first change, so a Cancel leaves the document as it
    // was. A selection goes in as plain text between the tags, so a "|" inside it does not reach
    // InsertTemplate(); the one added in the other branch does.
    if (m_editor.hasSelectedText())
        m_editor.InsertPlainText(tags.opening + m_editor.selectedText() + tags.closing);
    else
        m_editor.InsertTemplate(tags.opening + QLatin1Char('|') + tags.closing);
}

void ToolPanel::selectColorClick()
{
    QColor colour;
    if (chooseColor(colour))
        m_editor.InsertPlainText(HtmlAids::colourText(colour));
}

void ToolPanel::browseClick(bool image)
{
    FileDialog &dialog = image ? *m_pictureDialog : m_host->OpenDialog();
    // Serves twice: as the folder the dialog starts in and, passed to fileLink(), as the
    // document's place for the link. For a document without a file it is empty, and the dialog
    // keeps the initialDir it already had.
    const QString folder = documentFolder();
    if (!folder.isEmpty())
        dialog.initialDir = folder;
    if (!dialog.execute())
        return;
    m_editor.InsertPlainText(HtmlAids::fileLink(folder, dialog.fileName));
}

void ToolPanel::arabicHeadClick()
{
    caretBefore("</HEAD>");
    m_editor.InsertPlainText(
        QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1256\">\r\n"));
}

void ToolPanel::convertQuotesClick()
{
    if (!m_editor.hasSelectedText())
        return;
    QString text = m_editor.selectedText();
    // Puts a backslash before each double quote of the selection: a="b" becomes a=\"b\".
    m_editor.InsertPlainText(text.replace(QLatin1Char('"'), QStringLiteral("\\\"")));
}

void ToolPanel::accentClick()
{
    QString answer = QStringLiteral("a");
    if (!m_host->bsSkinInputDialog1().inputQuery(tr("Accent"), tr("Please do write the adequate vowel"), answer))
        answer = QStringLiteral("a");
    QString error;
    const QString entity = HtmlAids::accentEntity(answer, &error);
    // An empty text means that there is no entity for the answer; the reason left in error is then
    // shown and nothing is inserted.
    if (entity.isEmpty()) {
        m_host->bsSkinMessage1().messageDlg(error, SkinMessage::Error, SkinMessage::OkOnly);
        return;
    }
    m_editor.InsertPlainText(entity);
}

void ToolPanel::cssClick(bool scrollBar)
{
    caretBefore("</BODY>");
    UndoStep step(m_editor);
    // This opening serves both variants, so each branch has to close the brace and the style
    // element itself. The second template goes in at the caret the first one leaves.
    m_editor.InsertTemplate(QStringLiteral("<style>\rBODY {"));
    if (scrollBar)
        m_editor.InsertTemplate(QStringLiteral(
            "scrollbar-face-color: \"|#000000|\"; scrollbar-arrow-color: \"#000000\"; scrollbar-track-color: "
            "\"#000000\"; scrollbar-3dlight-color:\"#333333\"; scrollbar-darkshadow-color: \"#333333\"; }\r</style>"));
    else
        m_editor.InsertTemplate(QStringLiteral(
            "background: red url(\"pendant.gif\");\rbackground-repeat: repeat-y;\rbackground-attachment: fixed;\r}\r</style>"));
}
