#include "search/EditorSearch.h"

#include "base/AppError.h"
#include "document/EightBitCodePage.h"
#include "editing/Editor.h"
#include "editing/TextChange.h"

#include <QCoreApplication>

#include <regex>

namespace {

// Keeps a run's replacements in one undo step, also when the run ends by an exception.
class UndoGroup
{
public:
    explicit UndoGroup(Editor *editor) : m_editor(editor) {}
    ~UndoGroup()
    {
        if (m_open)
            m_editor->endUndoAction();
    }
    void open()
    {
        if (!m_open)
            m_editor->beginUndoAction();
        m_open = true;
    }

private:
    Editor *m_editor;
    bool m_open = false;
};

} // namespace

EditorSearch::EditorSearch(Editor *editor)
    : m_editor(editor)
{
}

void EditorSearch::setModifiedFlag(Editor *editor)
{
    markModified(*editor);
}

int EditorSearch::searchFlags(SearchOptions options) const
{
    int flags = options.testFlag(SearchOption::MatchCase) ? Editor::FindMatchCase : 0;
    if (m_engine == SearchEngine::SynEditRegex)
        flags |= Editor::FindEcmaRegex;
    else if (options.testFlag(SearchOption::WholeWord))
        flags |= Editor::FindWholeWord;
    return flags;
}

QByteArray EditorSearch::pattern(const QString &search, SearchOptions options) const
{
    if (m_engine == SearchEngine::SynEditSearch)
        return m_editor->toDocumentBytes(search);
    // Scintilla ignores its whole-word flag for regular expressions.
    const QString re = options.testFlag(SearchOption::WholeWord) ? QStringLiteral("\\b(?:%1)\\b").arg(search) : search;
    // Scintilla turns a bad expression into "not found"; the user is told instead.
    try {
        std::wregex check(re.toStdWString(), std::regex::ECMAScript);
    } catch (const std::regex_error &) {
        throw AppError(QCoreApplication::translate("EditorSearch", "Invalid regular expression: %1").arg(search));
    }
    return m_editor->toDocumentBytes(re);
}

namespace {

// Scintilla's search target.
struct Target
{
    Editor *editor;
    int flags;
    QByteArray needle;

    // Searches from towards to (backwards when to < from); the match start or -1.
    long find(long from, long to) const { return editor->findInTarget(needle, flags, from, to); }
    long start() const { return editor->targetStart(); }
    long end() const { return editor->targetEnd(); }
};

} // namespace

TSynReplaceAction EditorSearch::question(const QString &search, const QString &replace, long matchStart) const
{
    const long line = m_editor->lineAt(matchStart);
    const long column = m_editor->countCharacters(m_editor->lineStart(line), matchStart);
    return m_onReplaceText ? m_onReplaceText(search, replace, int(line), int(column)) : raReplace;
}

int EditorSearch::SearchReplace(const QString &search, const QString &replace, SearchOptions options)
{
    if (search.isEmpty())
        return 0;
    Editor *e = m_editor;
    if (!e->unicodeMode()) {
        if (EightBitCodePage::firstUnencodable(search) >= 0)
            return 0;
        if (options.testFlag(SearchOption::Replace) && EightBitCodePage::firstUnencodable(replace) >= 0) {
            throw AppError(QCoreApplication::translate("EditorSearch", "The replacement holds characters that this "
                                                                       "document's 8-bit code page cannot hold."));
        }
    }
    const bool backwards = options.testFlag(SearchOption::Backwards);
    const Target target{e, searchFlags(options), pattern(search, options)};
    const QByteArray replacement = e->toDocumentBytes(replace);
    const bool regex = m_engine == SearchEngine::SynEditRegex;

    long rangeStart = 0;
    long rangeEnd = e->length();
    long pos = e->caretPosition();
    const void *document = e->documentPointer();
    if (options.testFlag(SearchOption::SelectedOnly)) {
        const long selAnchor = e->anchorPosition();
        const long selStart = e->selectionStartPosition();
        const long selEnd = e->selectionEndPosition();
        if (m_scope && m_scope->document == document && m_scope->changeSerial == e->changeSerial()
            && m_scope->anchor == selAnchor && m_scope->caret == pos) {
            // The selection is the one the last run left (its match, or the point after its last
            // replacement): go on from there, in that run's range.
            rangeStart = m_scope->start;
            rangeEnd = m_scope->end;
            pos = backwards ? selStart : selEnd;
        } else if (selStart != selEnd) {
            rangeStart = selStart;
            rangeEnd = selEnd;
            pos = backwards ? rangeEnd : rangeStart;
        }
    } else if (options.testFlag(SearchOption::EntireScope)) {
        pos = backwards ? rangeEnd : rangeStart;
    }

    // The selection the run leaves: the last match met (caret after it, before it backwards) or
    // the point after the last replacement. Set once at the end unless a question shows it.
    long anchor = -1, caret = -1;
    UndoGroup undo(e);
    bool ask = options.testFlag(SearchOption::Prompt);
    int count = 0;
    while (target.find(pos, backwards ? rangeStart : rangeEnd) >= 0) {
        const long matchStart = target.start();
        const long matchEnd = target.end();
        ++count;
        anchor = backwards ? matchEnd : matchStart;
        caret = backwards ? matchStart : matchEnd;
        if (!options.testFlag(SearchOption::Replace))
            break;

        TSynReplaceAction action = raReplace;
        if (ask) {
            e->selectPositions(anchor, caret);
            action = question(search, replace, matchStart);
            if (action == raCancel)
                break;
            ask = action != raReplaceAll;
            // Find the match again: the question's event loop may have moved the target.
            if (action != raSkip && (target.find(matchStart, rangeEnd) != matchStart || target.end() != matchEnd))
                action = raSkip;
        }

        long next = backwards ? matchStart : matchEnd;
        if (action != raSkip) {
            undo.open();
            const long newLength = e->replaceTarget(replacement, regex);
            rangeEnd += newLength - (matchEnd - matchStart);
            next = backwards ? matchStart : matchStart + newLength;
            anchor = caret = next;
        }
        // An empty match would be met again at the same place.
        if (matchStart == matchEnd) {
            const long stepped = backwards ? e->positionBefore(next) : e->positionAfter(next);
            if (stepped == next)
                break;
            next = stepped;
        }
        pos = next;
        if (!options.testFlag(SearchOption::ReplaceAll) || (backwards ? pos < rangeStart : pos > rangeEnd))
            break;
    }
    if (count > 0) {
        e->selectPositions(anchor, caret);
        if (options.testFlag(SearchOption::SelectedOnly))
            m_scope = Scope{document, e->changeSerial(), rangeStart, rangeEnd, anchor, caret};
    }
    return count;
}
