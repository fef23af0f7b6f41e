#pragma once

#include <QFlags>
#include <QString>
#include <functional>
#include <optional>

class Editor;

// The answer to the question asked about one match of a replace run.
enum TSynReplaceAction { raCancel, raSkip, raReplace, raReplaceAll };

// The two search engines: plain text and regular expressions (ECMAScript, line by line).
enum class SearchEngine { SynEditSearch, SynEditRegex };

enum class SearchOption : quint8 {
    MatchCase = 0x01,
    WholeWord = 0x02,
    Backwards = 0x04,
    EntireScope = 0x08,
    SelectedOnly = 0x10,
    Replace = 0x20,
    ReplaceAll = 0x40,
    Prompt = 0x80,
};
Q_DECLARE_FLAGS(SearchOptions, SearchOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(SearchOptions)

// The editor's search-and-replace operation, on Scintilla's own search (SCI_SEARCHINTARGET).
//
// A run starts at the caret (at the start of the selection, or its end when searching backwards,
// with SelectedOnly; at the start or end of the text with EntireScope) and ends at the end of its
// range without wrapping. With SelectedOnly the range is the selection; a run that meets the
// selection an earlier SelectedOnly run left (its last match, nothing changed since) goes on in
// that run's range after it, and with nothing selected the run starts at the caret as without
// the option. Each match met is selected, the caret after it (before it when searching
// backwards). Without Replace the run stops at the first match. With Replace the match is
// replaced, after asking OnReplaceText when Prompt is set; without ReplaceAll the run stops after
// the first match, with it the run walks every further match. All replacements of a run are one
// undo step. Line breaks in the texts are taken as the document's line breaks. In a document of
// the 8-bit code page a search text it cannot hold meets nothing, and a replacement it cannot
// hold is refused before anything changes.
//
// The regular-expression engine is Scintilla's C++11 one in ECMAScript mode: it matches within a
// line, and a replacement names groups as \0 ... \9 (escapes \n, \t, \\ too).
class EditorSearch
{
public:
    // The question asked before replacing a match: its line (0-based) and column (characters,
    // 0-based) of the match start.
    using ReplaceTextHandler =
        std::function<TSynReplaceAction(const QString &search, const QString &replace, int line, int column)>;

    explicit EditorSearch(Editor *editor);

    void setEngine(SearchEngine engine) { m_engine = engine; }
    SearchEngine engine() const { return m_engine; }
    void setOnReplaceText(ReplaceTextHandler handler) { m_onReplaceText = std::move(handler); }

    // Runs a search (and replace); returns the number of matches met whatever was answered about
    // them, 0 when there was none or the search text is empty. An invalid regular expression throws
    // AppError, as does a replacement the document's code page cannot hold.
    int SearchReplace(const QString &search, const QString &replace, SearchOptions options);

    // Sets the editor's Modified flag without changing the text (an empty undo step).
    static void setModifiedFlag(Editor *editor);

private:
    int searchFlags(SearchOptions options) const;
    QByteArray pattern(const QString &search, SearchOptions options) const;
    TSynReplaceAction question(const QString &search, const QString &replace, long matchStart) const;

    // The range of the last SelectedOnly run and the selection it left, in the text as it was then.
    struct Scope
    {
        const void *document;
        quint64 changeSerial;
        long start, end;
        long anchor, caret;
    };

    Editor *m_editor;
    std::optional<Scope> m_scope;
    SearchEngine m_engine = SearchEngine::SynEditSearch;
    ReplaceTextHandler m_onReplaceText;
};
