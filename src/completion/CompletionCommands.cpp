/*
 * Runs the editor's completion lists, parameter hint and abbreviation key. Keys reach keyPress
 * through the event filter before the editor acts on them; an open list gets them in popupKey,
 * otherwise beforeCharacter prepares the attribute state. Once the editor has inserted a
 * character, characterAdded refilters the open list or opens one by its trigger. Timer3Timer keeps
 * the flags for PHP code and tags that the triggers rely on. One popup serves the lists: m_open
 * tells which it shows, and m_start is the byte position where the prefix to be replaced begins.
 */
#include "completion/CompletionCommands.h"

#include "base/Host.h"
#include "base/ProjectNames.h"
#include "base/UserData.h"
#include "document/Document.h"
#include "completion/CompletionPopup.h"
#include "editing/CompletionScan.h"
#include "editing/Editor.h"
#include "completion/ParameterHint.h"
#include "editing/PhpContext.h"
#include "editing/TextRoutines.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>

namespace {

const QString kFunctionEnd = QStringLiteral("[()];+-,<>");
const QString kTagEnd = QStringLiteral("> ");
const QString kAttributeEnd = QStringLiteral("=\"'");
const QString kCssEnd = QStringLiteral(":;");
constexpr char16_t kFunctionTrigger = 0xA4;  // "¤", which nobody types: the list opens by its key

// A key that only changes what the next key types: Shift for ">" or "?", AltGr, Caps Lock, a dead
// accent. An open list stays as it is.
bool changesNextKeyOnly(int key)
{
    switch (key) {
    case Qt::Key_Shift: case Qt::Key_Control: case Qt::Key_Meta: case Qt::Key_Alt: case Qt::Key_AltGr:
    case Qt::Key_CapsLock: case Qt::Key_NumLock: case Qt::Key_ScrollLock:
    case Qt::Key_Super_L: case Qt::Key_Super_R: case Qt::Key_Hyper_L: case Qt::Key_Hyper_R:
    case Qt::Key_Mode_switch: case Qt::Key_Multi_key:
        return true;
    default:
        return key >= Qt::Key_Dead_Grave && key <= Qt::Key_Dead_Longsolidusoverlay;
    }
}

} // namespace

CompletionCommands::CompletionCommands(Host *host)
    : QObject(host->mainWindow()), m_host(host)
{
    m_context = new PhpContext(&host->editor());
    host->registerAction(QStringLiteral("CustomizeAutoCompletion1"), tr("Customize Auto &Completion"), QKeySequence(),
                         QStringLiteral("Tools"), [this] { AutoCompletion1Click(); });
    host->registerAction(QStringLiteral("UpdateCompletionEngines1"), tr("&Update Completion Engines"), QKeySequence(),
                         QStringLiteral("Tools"), [this] { UpdateCompletionEngines1Click(); });
    // The keys are handled by the editor alone (see eventFilter); the items only name them.
    host->registerAction(QStringLiteral("CompletionProposal1"), tr("Completion &Proposal") + QStringLiteral("\tCtrl+Space"),
                         QKeySequence(), QStringLiteral("Tools"), [this] { showFunctionList(); });
    host->registerAction(QStringLiteral("ParameterHint1"), tr("Parameter &Hint") + QStringLiteral("\tShift+Ctrl+Space"),
                         QKeySequence(), QStringLiteral("Tools"), [this] { scpParamsExecute(); });
    host->registerAction(QStringLiteral("AttributeList1"), tr("&Attribute List") + QStringLiteral("\tAlt+Space"),
                         QKeySequence(), QStringLiteral("Tools"), [this] { showAttributeList(); });
    host->registerAction(QStringLiteral("ExpandAbbreviation1"), tr("&Expand Abbreviation") + QStringLiteral("\tShift+Space"),
                         QKeySequence(), QStringLiteral("Tools"), [this] { expandAbbreviation(); });
    host->registerCreateStep(CreateStep::Complete, [this] { Complete(); });
    host->registerCreateStep(CreateStep::LoadCP, [this] { LoadCP(); });
    host->registerTick([this] { Timer3Timer(); });
    m_editor = &host->editor();
    host->editor().installEventFilter(this);
    // The hint follows the caret while it is shown; a list closes when the caret leaves its prefix.
    connect(&host->editor(), &QsciScintilla::cursorPositionChanged, this, [this] {
        if (m_hint && m_hint->isVisible())
            scpParamsExecute();
        if (openList() != List::None)
            refilter();
    });
    // Sent while the editor handles the key, right after it has put the character in.
    connect(&host->editor(), &Editor::characterTyped, this, &CompletionCommands::characterAdded);
    host->provide<CompletionListState>(this);
}

CompletionCommands::~CompletionCommands()
{
    // Either may still be null, since ensureWidgets makes them on first need; delete accepts that.
    delete m_popup;
    delete m_hint;
}

Editor &CompletionCommands::editor() const
{
    return m_host->editor();
}

void CompletionCommands::Complete()
{
    m_abbreviations = Abbreviations::read(UserData::find(QStringLiteral("SynAC.txt"), m_host->AppDir()));
}

void CompletionCommands::LoadCP()
{
    // The lists are read when first needed: nothing of them is shown before a key asks for them.
    m_listsLoaded = false;
}

// Loads the lists on the first call after LoadCP. showFunctionList calls it ahead of functionsWith
// for the loading alone, so that m_lists is filled by then.
const CompletionLists &CompletionCommands::lists()
{
    if (!m_listsLoaded) {
        m_lists.LoadCP(m_host->AppDir());
        m_listsLoaded = true;
    }
    return m_lists;
}

bool CompletionCommands::inPHP()
{
    return m_context->inPHP();
}

QString CompletionCommands::TagAtCaret()
{
    return m_context->TagAtCaret();
}

bool CompletionCommands::IsDoubleTag(const QString &name) const
{
    return CompletionLists::IsDoubleTag(m_host->AppDir(), name);
}

// Works out whether the caret stands in PHP code or among tags, and closes what no longer fits.
// Besides the host's tick, the key handling calls it around a typed character, because a trigger
// cannot wait for the next tick.
void CompletionCommands::Timer3Timer()
{
    Editor &e = editor();
    const qint64 caret = e.selectionStartPosition();
    const quint64 serial = e.changeSerial();
    const bool focus = e.hasFocus();
    const void *document = e.documentPointer();
    // While caret, text, focus and document are unchanged the last answer stands. A caller that
    // wants a fresh one sets m_lastCaret to -1 first, which no caret position equals.
    if (caret == m_lastCaret && serial == m_lastSerial && focus == m_lastFocus && document == m_lastDocument)
        return;
    m_lastCaret = caret;
    m_lastSerial = serial;
    m_lastFocus = focus;
    m_lastDocument = document;
    // Outside PHP the flags change only while the editor has the focus; without it they stay as
    // they were.
    if (inPHP()) {
        m_phpAttached = true;
        m_tagsAttached = false;
    } else if (focus) {
        m_phpAttached = false;
        m_tagsAttached = true;
    }
    if (!m_phpAttached && m_hint && m_hint->isVisible())
        m_hint->hide();
    if (m_open == List::Functions && !m_phpAttached)
        closeList();
    // An open tag list is not closed by the detaching: its own item "<?" starts PHP code, and the
    // list still has to take the key that chooses it. Its prefix ends it otherwise.
    if (m_open == List::Css && m_phpAttached)
        closeList();
}

// Popup and hint are made together, so testing m_popup answers for both.
void CompletionCommands::ensureWidgets()
{
    if (m_popup)
        return;
    m_popup = new CompletionPopup(m_host->mainWindow());
    m_popup->setFont(editor().font());
    // The null character tells complete that no end key was typed, so no closing tag is added.
    connect(m_popup, &CompletionPopup::chosen, this, [this] { complete(QChar()); });
    m_hint = new ParameterHint(m_host->mainWindow());
}

QString CompletionCommands::textRange(qint64 from, qint64 to) const
{
    if (to <= from)
        return {};
    return editor().fromDocumentBytes(editor().textBytes(from, to));
}

// One line height below the character, so that the popup does not cover the line being typed.
// Global coordinates, as the editor's viewport scrolls on its own.
QPoint CompletionCommands::belowPosition(qint64 position) const
{
    Editor &e = editor();
    const int height = e.textHeight(int(e.lineAt(position)));
    return e.viewport()->mapToGlobal(e.pointFromPosition(position) + QPoint(0, height));
}

// During open, m_open is set while the popup is still hidden; a list counts as open here only once
// it is visible. refilter therefore tests m_open itself.
CompletionCommands::List CompletionCommands::openList() const
{
    return (m_popup && m_popup->isVisible()) ? m_open : List::None;
}

// Sets the list up without showing it. refilter shows it, or closes it at once when nothing
// matches the text already between start and the caret.
void CompletionCommands::open(List list, qint64 start, const ProposalItems &items)
{
    ensureWidgets();
    m_open = list;
    m_start = start;
    // Set by the arrow and page keys. popupKey takes such a move for a choice even when no prefix
    // was typed.
    m_moved = false;
    m_popup->setItems(items);
    m_popup->setMetrics(list == List::Attributes ? 16 : 0, list == List::Functions ? 262 : 200);
    m_popup->move(belowPosition(start));
    refilter();
}

void CompletionCommands::closeList()
{
    m_open = List::None;
    if (m_popup)
        m_popup->hide();
}

// Tells which characters may stand in a prefix of the open list beyond word characters: "<?" and
// "<!" among the tags, "http-equiv" and "xml:lang" among the attributes, hyphenated names in CSS.
bool CompletionCommands::continuesPrefix(QChar c) const
{
    if (CompletionScan::isWordChar(c.unicode()))
        return true;
    switch (m_open) {
    case List::Tags:
        return c == QLatin1Char('?') || c == QLatin1Char('!');
    case List::Attributes:
        return c == QLatin1Char('-') || c == QLatin1Char(':');
    case List::Css:
        return c == QLatin1Char('-');
    default:
        return false;
    }
}

void CompletionCommands::refilter()
{
    if (m_open == List::None)
        return;
    const qint64 caret = editor().caretPosition();
    // The caret has moved left of the list's start, so there is no prefix any more.
    if (caret < m_start) {
        closeList();
        return;
    }
    const QString prefix = textRange(m_start, caret);
    // What the list's trigger put there ("<" of the tag list, "$" of a variable) is part of it.
    for (qsizetype i = (m_open == List::Tags || prefix.startsWith(QLatin1Char('$'))) ? 1 : 0; i < prefix.size(); ++i) {
        if (!continuesPrefix(prefix[i])) {
            closeList();
            return;
        }
    }
    if (!m_popup->filter(prefix)) {
        closeList();
        return;
    }
    if (!m_popup->isVisible())
        m_popup->show();
}

void CompletionCommands::complete(QChar endCharacter)
{
    // Value and list are taken before closeList resets m_open. The list is closed before the edit
    // because the selection below can move the caret, and the handler connected in the constructor
    // would refilter a list that is still open.
    const QString value = m_popup ? m_popup->currentInsert() : QString();
    const List list = m_open;
    closeList();
    if (value.isEmpty())
        return;
    Editor &e = editor();
    const qint64 caret = e.caretPosition();
    UndoStep step(e);
    // For a tag the selection includes the "<", which the item's own text brings back.
    e.selectPositions(m_start, caret);
    if (list == List::Tags)
        SynCompletionProposal2CodeCompletion(value, endCharacter);
    // In place of the typed prefix, or at the caret when the completion event took it.
    e.InsertPlainText(value);
}

// Adds the closing tag when ">" ended the choice. For the value "<div", if div is a double tag,
// the template "|</div>" replaces the prefix, complete then inserts "<div" at the caret, and the
// editor types the ">" last: "<div></div>".
void CompletionCommands::SynCompletionProposal2CodeCompletion(const QString &value, QChar endCharacter)
{
    if (endCharacter != QLatin1Char('>'))
        return;
    const QString name = value.mid(1);
    if (IsDoubleTag(name))
        editor().InsertTemplate(QStringLiteral("|</") + name + QLatin1Char('>'));
}

void CompletionCommands::showFunctionList()
{
    Editor &e = editor();
    // Forces the context to be worked out for this very moment, since the choice between the PHP
    // and the CSS list depends on it.
    m_lastCaret = -1;
    Timer3Timer();
    if (!m_phpAttached) {
        showCssList(0);
        return;
    }
    const qint64 caret = e.caretPosition();
    const qint64 lineStart = e.lineStartAt(caret);
    const QString before = textRange(lineStart, caret);
    qsizetype start = before.size();
    while (start > 0 && CompletionScan::isWordChar(before[start - 1].unicode()))
        --start;
    // The "$" is part of the prefix: with "echo $na" start goes from 6 to 5, and the list begins
    // three bytes before the caret.
    if (start > 0 && before[start - 1] == QLatin1Char('$'))
        --start;
    const qint64 startPosition = caret - e.toDocumentBytes(before.mid(start)).size();
    ProjectNames *names = m_host->service<ProjectNames>();
    // Members found for this place win over the general list. Without the service PHP's functions
    // are offered alone.
    if (names && showMemberList(*names, startPosition))
        return;
    // The project's own names join after PHP's.
    open(List::Functions, startPosition, names ? lists(), m_lists.functionsWith(*names) : lists().functions());
}

bool CompletionCommands::showMemberList(ProjectNames &names, qint64 start)
{
    // No answer and an empty one are treated alike: nothing opens and the caller may offer
    // something else.
    const auto members = names.membersBefore(start);
    if (!members || members->isEmpty())
        return false;
    open(List::Functions, start, CompletionLists::projectItems(*members));
    return true;
}

// Shows the hint for the call around the caret, or hides it when there is none. It has to do both,
// because it runs again on caret moves while the hint is visible.
void CompletionCommands::scpParamsExecute()
{
    Editor &e = editor();
    if (!m_phpAttached) {
        if (m_hint)
            m_hint->hide();
        return;
    }
    const qint64 caret = e.caretPosition();
    const qint64 lineStart = e.lineStartAt(caret);
    // Character codes: bytes of an 8-bit document, code points of a UTF-8 one.
    const QByteArrayView raw(e.rangePointer(lineStart, caret - lineStart), caret - lineStart);
    // raw is only a view of the editor's text; the string made here is a copy, so nothing below
    // depends on the pointer.
    const QString before = e.unicodeMode() ? QString::fromUtf8(raw) : QString::fromLatin1(raw);
    const CompletionLists &data = lists();
    ProjectNames *names = m_host->service<ProjectNames>();
    QString projectSignature;   // of the call found, when it is the project's
    // The lambda tells the scan whether a name counts as a call: PHP's own functions first, then a
    // project function with a signature. Its column is an index into before and must become a byte
    // position: in UTF-8 "é = foo(" the name stands at column 4 but at byte 5.
    const auto call = CompletionScan::callAtCaret(before, int(before.size()), [&](const QString &upper, const QString &name, int column) {
        if (data.functionIndex(upper) >= 0)
            return true;
        const qint64 at = lineStart + (e.unicodeMode() ? before.left(column).toUtf8().size() : column);
        projectSignature = names ? names->callSignature(at, name) : QString();
        return !projectSignature.isEmpty();
    });
    ensureWidgets();
    if (!call) {
        m_hint->hide();
        return;
    }
    // A negative index means that PHP's list does not hold the name, so the signature comes from
    // the project.
    const int index = data.functionIndex(call->name);
    if (index < 0)
        m_hint->setCall(call->name, CompletionScan::parameterItems(CompletionScan::parameterText(projectSignature)), call->comma);
    else
        m_hint->setCall(data.FunctionNames()[index], CompletionScan::parameterItems(data.FunctionParams()[index]), call->comma);
    m_hint->move(belowPosition(caret));
    m_hint->show();
}

void CompletionCommands::showAttributeList()
{
    // Alt+Space works wherever the caret stands in an opening tag, typed into or not.
    EditorKeyPress(QLatin1Char(' '));
    // The call above has set this flag and m_attributes for the tag at the caret. The flag is
    // false outside a tag and for a tag without known attributes.
    if (!m_attributesAttached)
        return;
    const qint64 caret = editor().caretPosition();
    // The look back is limited to 64 bytes, so a long line costs no more than a short one.
    const QString before = textRange(std::max<qint64>(0, caret - 64), caret);
    qsizetype start = before.size();
    while (start > 0 && (CompletionScan::isWordChar(before[start - 1].unicode()) || before[start - 1] == QLatin1Char('-')))
        --start;
    // Right after the tag name there is no attribute typed yet.
    if (start > 0 && before[start - 1] == QLatin1Char('<'))
        start = before.size();
    open(List::Attributes, caret - editor().toDocumentBytes(before.mid(start)).size(), m_attributes);
}

// typed is 0 when a key asked for the list and the character's code when typing led here. The
// proposal decides from it and the text whether there is anything to offer.
bool CompletionCommands::showCssList(int typed)
{
    const auto css = m_css.proposal(editor(), m_host->AppDir(), typed);
    if (!css)
        return false;
    open(List::Css, css->start, css->items);
    return true;
}

bool CompletionCommands::expandAbbreviation()
{
    // The expansion replaces the text that an open list's prefix lies in, so the list goes first.
    closeList();
    return m_abbreviations.expand(editor());
}

// Runs before the character is in the text. A ">" may add the closing tag; otherwise the
// attributes of the tag at the caret are made ready, for characterAdded to use once the space has
// been inserted.
void CompletionCommands::EditorKeyPress(QChar c)
{
    Editor &e = editor();
    if (e.selectionStartPosition() == 0 || (c != QLatin1Char(' ') && c != QLatin1Char('>')))
        return;
    if (c == QLatin1Char('>')) {
        const QString name = TagAtCaret();
        // After "<b", if b is a double tag, "|</b>" goes in first and the editor then types the
        // ">" in front of it: "<b></b>". The name "NO" stands for no tag.
        if (name != QLatin1String("NO") && IsDoubleTag(name)) {
            e.InsertTemplate(QStringLiteral("|</") + name + QLatin1Char('>'));
            return;
        }
    }
    const QString name = TagAtCaret();
    if (name == QLatin1String("NO") || !TextRoutines::between(e, QLatin1Char('<') + name, QStringLiteral(">"))) {
        m_attributesAttached = false;
        return;
    }
    m_attributes = m_lists.attributes(m_host->AppDir(), name);
    // A tag without attributes leaves the trigger off, so a space after it does not open an empty
    // list.
    m_attributesAttached = m_attributes.size() > 0;
}

void CompletionCommands::AutoCompletion1Click()
{
    m_host->document().CheckFileSave();
    // userCopy makes the user's list when there is none yet, so what opens for editing is not the
    // installed file.
    m_host->document().PerformFileOpen(Abbreviations::userCopy(m_host->AppDir()));
}

// Puts an edited abbreviation list into use. The lists behind lists() are not read again; that
// takes a call of LoadCP.
void CompletionCommands::UpdateCompletionEngines1Click()
{
    Complete();
}

bool CompletionCommands::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_editor.data()) {
        if (event->type() == QEvent::KeyPress)
            return keyPress(static_cast<QKeyEvent *>(event));
        // Focus lost to a popup, such as a menu, keeps the list and the hint; any other loss
        // closes both.
        if (event->type() == QEvent::FocusOut && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
            closeList();
            if (m_hint)
                m_hint->hide();
        }
    }
    return QObject::eventFilter(watched, event);
}

// True means the key was used up here; false lets the editor handle it.
bool CompletionCommands::keyPress(QKeyEvent *event)
{
    // Other modifier bits, the keypad's among them, are masked out because the shortcuts below
    // compare for equality.
    const Qt::KeyboardModifiers mods =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (event->key() == Qt::Key_Space) {
        if (mods == Qt::ControlModifier) {
            showFunctionList();
            return true;
        }
        if (mods == (Qt::ControlModifier | Qt::ShiftModifier)) {
            m_lastCaret = -1;
            Timer3Timer();
            scpParamsExecute();
            return true;
        }
        if (mods == Qt::AltModifier) {
            showAttributeList();
            return true;
        }
        if (mods == Qt::ShiftModifier) {
            // The key is the abbreviations' whether or not the word is listed.
            expandAbbreviation();
            return true;
        }
    }
    // With a list open as well, the first Escape goes to popupKey and closes the list; the next
    // one hides the hint.
    if (event->key() == Qt::Key_Escape && m_hint && m_hint->isVisible() && openList() == List::None) {
        m_hint->hide();
        return true;
    }
    // An open list has the keys first; it does the key-press handling of what it lets through.
    if (openList() != List::None)
        return popupKey(event);
    const QString text = event->text();
    if (text.size() == 1 && text[0].isPrint()
        && !(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        beforeCharacter(text[0]);
    // The editor inserts the character; the triggers follow in characterAdded().
    return false;
}

void CompletionCommands::beforeCharacter(QChar c)
{
    Timer3Timer();
    if (c == QLatin1Char(' ') || c == QLatin1Char('>'))
        EditorKeyPress(c);
}

// Handles a key while a list is open. Keys that work the list return true; a typed character
// returns false, so that the editor inserts it and characterAdded refilters.
bool CompletionCommands::popupKey(QKeyEvent *event)
{
    if (changesNextKeyOnly(event->key()))
        return false;
    Editor &e = editor();
    switch (event->key()) {
    case Qt::Key_Up:
        m_popup->moveSelection(-1);
        m_moved = true;
        return true;
    case Qt::Key_Down:
        m_popup->moveSelection(1);
        m_moved = true;
        return true;
    case Qt::Key_PageUp:
        m_popup->moveSelection(-7);
        m_moved = true;
        return true;
    case Qt::Key_PageDown:
        m_popup->moveSelection(7);
        m_moved = true;
        return true;
    case Qt::Key_Escape:
        closeList();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        complete(QChar());
        return true;
    case Qt::Key_Tab:
        // Tab never chooses from the function list: it closes the list and goes on to the editor.
        // In the other lists it completes.
        if (m_open == List::Functions) {
            closeList();
            return false;
        }
        complete(QChar());
        return true;
    // Moves within the prefix keep the list open and filtered.
    case Qt::Key_Backspace:
        // Run here instead of by the editor, so that the text has already changed when refilter
        // reads the prefix.
        e.runCommand(QsciCommand::DeleteBack);
        refilter();
        return true;
    case Qt::Key_Delete:
        e.runCommand(QsciCommand::Delete);
        refilter();
        return true;
    case Qt::Key_Left:
        e.runCommand(QsciCommand::CharLeft);
        refilter();
        return true;
    case Qt::Key_Right:
        e.runCommand(QsciCommand::CharRight);
        refilter();
        return true;
    default:
        break;
    }
    const QString text = event->text();
    // Keys that print nothing, such as Home or F5, close the list and still do their usual work.
    if (text.size() != 1 || !text[0].isPrint()) {
        closeList();
        return false;
    }
    const QChar c = text[0];
    // Kept aside because complete and closeList reset m_open before the tests below need it.
    const List list = m_open;
    const QString &ends = list == List::Functions ? kFunctionEnd
                          : list == List::Tags    ? kTagEnd
                          : list == List::Css     ? kCssEnd
                                                  : kAttributeEnd;
    if (ends.contains(c)) {
        const qint64 caret = e.caretPosition();
        // Only a choice ends with a completion: the prefix typed after the trigger, or a move in the
        // list. "a < b" or "<a =" stay as they are typed.
        const qint64 typed = caret - m_start - (list == List::Tags ? 1 : 0);
        // A space right after "<" finds typed at 0 and only closes the list; after "<di" typed is
        // 2 and the item is completed. The function list is only closed by its end keys, so "("
        // after a name leaves the name as typed.
        if (list != List::Functions && (typed > 0 || m_moved)) {
            complete(c);
            // The completion event has put the closing tag in: the ">" is only typed.
            if (!(list == List::Tags && c == QLatin1Char('>')))
                beforeCharacter(c);
        } else {
            closeList();
            beforeCharacter(c);
        }
        // The end character itself is left to the editor in both cases.
        return false;
    }
    if (!continuesPrefix(c)) {
        closeList();
        if (!(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            beforeCharacter(c);
    }
    return false;
}

// The context comes first, as the character may have begun or ended PHP code. An open list then
// takes the character as part of its prefix, and no trigger is looked at.
void CompletionCommands::characterAdded(int character)
{
    Editor &e = editor();
    Timer3Timer();
    if (m_hint && m_hint->isVisible())
        scpParamsExecute();
    if (m_open != List::None) {
        refilter();
        return;
    }
    const qint64 caret = e.caretPosition();
    if (character == '(' && m_phpAttached) {
        scpParamsExecute();
    } else if (character == '<' && m_tagsAttached) {
        // The list starts one byte back, at the "<" itself, which refilter and popupKey count as
        // the trigger.
        open(List::Tags, caret - 1, CompletionLists::tags());
    } else if (character == ' ' && m_attributesAttached
               && CssCompletion::contextAt(e).kind == CssCompletion::Context::None) {
        // Inside style="..." a space parts CSS words: no attribute starts there.
        open(List::Attributes, caret, m_attributes);
    } else if ((character == '>' || character == ':') && m_phpAttached && m_host->service<ProjectNames>()) {
        // "->" and "::" end in these characters. After any other ">" or ":" nothing opens unless
        // the service finds members there.
        showMemberList(*m_host->service<ProjectNames>(), caret);
    } else if (character == kFunctionTrigger && m_phpAttached) {
        showFunctionList();
    } else if (!m_phpAttached) {
        // A space inside style="...", turned down by the attribute branch, comes here too, so that
        // CSS words are offered instead.
        showCssList(character);
    }
}
