#include "editing/Editor.h"

#include "document/ViewRestyler.h"

#include <QEvent>
#include <Qsci/qscilexer.h>

#include <algorithm>
#include <utility>

namespace {

// Bytes lexed before the first shown line when styling resumes in the middle of a document, so
// the lexer has found its state again by the time it reaches the view.
constexpr qint64 kLexContext = 256 << 10;

} // namespace

void Editor::recolor(int start, int end)
{
    Q_UNUSED(end);
    start = std::max(start, 0);
    if (SendScintilla(SCI_GETENDSTYLED) > start)
        SendScintilla(SCI_STARTSTYLING, static_cast<unsigned long>(start), 0L);
    viewport()->update();
}

bool Editor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == viewport() && event->type() == QEvent::Paint)
        ensureViewStyled();
    return QsciScintilla::eventFilter(watched, event);
}

void Editor::ensureStyled(qint64 from, qint64 to)
{
    if (!lexer())
        return;
    const qint64 length = SendScintilla(SCI_GETLENGTH);
    to = std::clamp<qint64>(to, 0, length);
    from = std::clamp<qint64>(from, 0, to);
    const qint64 endStyled = SendScintilla(SCI_GETENDSTYLED);
    bool stale = to > endStyled;
    for (const auto &range : m_unlexed)
        stale = stale || (range.first < to && range.second > from && range.first < endStyled);
    if (!stale)
        return;
    qint64 start = SendScintilla(SCI_POSITIONFROMLINE,
                                 SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(std::max<qint64>(0, from - kLexContext))));
    if (start > endStyled) {
        if (start - endStyled <= kLazyStylingGap) {
            start = endStyled;
        } else {
            // Lexing resumes from the styled end; the far gap before the range keeps the default
            // style, as a far jump of the view leaves it.
            SendScintilla(SCI_STARTSTYLING, static_cast<unsigned long>(endStyled), 0L);
            SendScintilla(SCI_SETSTYLING, static_cast<unsigned long>(start - endStyled), 0L);
            m_unlexed.append({endStyled, start});
            m_viewStyledFor = {};
        }
    }
    SendScintilla(SCI_COLOURISE, static_cast<unsigned long>(start), static_cast<long>(to));
    // Lexing moved the styled end to `to`: unlexed ranges after `start` are now simply unstyled.
    QVector<std::pair<qint64, qint64>> kept;
    for (const auto &range : m_unlexed) {
        if (range.second <= start)
            kept.append(range);
        else if (range.first < start)
            kept.append({range.first, start});
    }
    m_unlexed = kept;
    m_viewStyledFor = {};
}

int Editor::lexedStyleAt(qint64 position)
{
    if (!lexer() || position < 0 || position >= length())
        return -1;
    const qint64 endStyled = SendScintilla(SCI_GETENDSTYLED);
    // Ranges after the styled end are lexed like any unstyled text when reached.
    for (auto it = m_unlexed.begin(); it != m_unlexed.end();) {
        it->second = std::min(it->second, endStyled);
        if (it->first >= it->second)
            it = m_unlexed.erase(it);
        else if (it->first <= position)
            return -1;
        else
            ++it;
    }
    if (position >= endStyled) {
        if (position - endStyled >= kLazyStylingGap)
            return -1;
        // From the start of the styled end's line, as Scintilla lexes: a lexer resumes from the
        // state at a line start (the hypertext one loses PHP when started inside a line).
        const qint64 from = SendScintilla(SCI_POSITIONFROMLINE, SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(endStyled)));
        SendScintilla(SCI_COLOURISE, static_cast<unsigned long>(from), static_cast<long>(position + 1));
        m_viewStyledFor = {};
    }
    return int(SendScintilla(SCI_GETSTYLEAT, static_cast<unsigned long>(position)));
}

Editor::ViewStyledFor Editor::viewState() const
{
    // The shown document lines, not the display lines: with wrapping, a resize can show other
    // document lines from the same first display line.
    const auto firstShown = static_cast<unsigned long>(SendScintilla(SCI_GETFIRSTVISIBLELINE));
    const auto lastShown = firstShown + static_cast<unsigned long>(SendScintilla(SCI_LINESONSCREEN)) + 1;
    return {m_changeSerial,
            SendScintilla(SCI_DOCLINEFROMVISIBLE, firstShown),
            SendScintilla(SCI_DOCLINEFROMVISIBLE, lastShown),
            SendScintilla(SCI_GETENDSTYLED),
            lexer(),
            reinterpret_cast<const void *>(SendScintilla(SCI_GETDOCPOINTER))};
}

// Scintilla styles everything from its styled end up to the view before it paints, which makes a
// jump to the end of a 100 MB page cost seconds. Here a far jump styles the skipped text with the
// default style and remembers it as unlexed; lexing resumes a little before the view, and an
// unlexed range is lexed when it comes into view.
void Editor::ensureViewStyled()
{
    if (!lexer())
        return;
    const ViewStyledFor view = viewState();
    if (view == m_viewStyledFor)
        return;
    styleView(view);
    m_viewStyledFor = viewState();
}

void Editor::styleView(const ViewStyledFor &view)
{
    const qint64 endStyled = view.endStyled;
    for (auto it = m_unlexed.begin(); it != m_unlexed.end();) {
        it->second = std::min(it->second, endStyled);
        if (it->first >= it->second)
            it = m_unlexed.erase(it);
        else
            ++it;
    }
    const qint64 firstLine = view.firstLine;
    const qint64 lastLine = view.lastLine;
    const qint64 viewStart = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(firstLine));
    const qint64 viewEnd = SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(lastLine));
    auto lineStartBefore = [this](qint64 pos) {
        return SendScintilla(SCI_POSITIONFROMLINE, SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(pos)));
    };
    const qint64 resume = lineStartBefore(std::max<qint64>(0, viewStart - kLexContext));
    // A lexer that styles some of the text itself gets the shown lines when they are lexed.
    auto *restyler = dynamic_cast<ViewRestyler *>(lexer());
    const auto restyleView = [&] {
        if (!restyler)
            return;
        const qint64 lines = SendScintilla(SCI_GETLINECOUNT);
        const qint64 afterView = lastLine + 1 < lines
            ? SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(lastLine + 1))
            : length();
        restyler->restyleView(*this, m_changeSerial, viewStart, afterView);
    };
    if (resume - endStyled > kLazyStylingGap) {
        SendScintilla(SCI_STARTSTYLING, static_cast<unsigned long>(endStyled), 0L);
        SendScintilla(SCI_SETSTYLING, static_cast<unsigned long>(resume - endStyled), 0L);
        m_unlexed.append({endStyled, resume});
        restyleView();
        return;
    }
    for (int i = 0; i < m_unlexed.size(); ++i) {
        const auto range = m_unlexed[i];
        if (range.second <= viewStart - kLexContext || range.first >= viewEnd)
            continue;
        const qint64 from = std::max(range.first, resume);
        // From a line start, as Scintilla lexes: the lexer reads the style before its start.
        SendScintilla(SCI_COLOURISE, static_cast<unsigned long>(lineStartBefore(from)),
                      static_cast<long>(viewEnd));
        // Lexing moved Scintilla's styled end back to viewEnd; what lies before `from` stays unlexed.
        m_unlexed.resize(i);
        if (range.first < from)
            m_unlexed.append({range.first, from});
        break;
    }
    restyleView();
}

// QsciScintilla::setLexer turns folding on, for a fold margin this editor does not have. Lexing
// would then allocate a fold level for every line of the document (8 MB for 2 million lines) and
// report each level it sets as a change of the document, making the first paint or a scroll look
// like an edit to everything that follows the text.
void Editor::setLexer(QsciLexer *lexer)
{
    QsciScintilla::setLexer(lexer);
    if (lexer)
        foldNothing();
    if (m_gutterColor.isValid())
        setMarginsBackgroundColor(m_gutterColor);
}

void Editor::setGutterColor(const QColor &color)
{
    m_gutterColor = color;
    setMarginsBackgroundColor(color);
}

void Editor::foldNothing()
{
    SendScintilla(SCI_SETPROPERTY, "fold", "0");
}

// Scintilla keeps the lexer, its keywords and its properties with the document and the styles with
// the view, so a new document needs only the document's share of what QsciScintilla::setLexer
// sends. setLexer itself starts by resetting the style of every byte: a pass over the whole text
// (85 ms for 100 MB) that a document fresh from the loader, which has no styles yet, does not need.
void Editor::bindLexerToNewDocument()
{
    QsciLexer *current = lexer();
    if (!current)
        return;
    if (current->lexer())
        SendScintilla(SCI_SETLEXERLANGUAGE, 0UL, current->lexer());
    else
        SendScintilla(SCI_SETLEXER, static_cast<unsigned long>(current->lexerId()));
    SendScintilla(SCI_SETPROPERTY, "fold.html", "1");
    foldNothing();
    constexpr int kKeywordSets = 9;   // Scintilla's sets 0 to KEYWORDSET_MAX, named from 1 by lexers
    for (int set = 0; set < kKeywordSets; ++set) {
        const char *words = current->keywords(set + 1);
        SendScintilla(SCI_SETKEYWORDS, static_cast<unsigned long>(set), words ? words : "");
    }
    // The lexer tells its properties through the signal setLexer connected to this editor.
    current->refreshProperties();
}

DocumentText::TextStyle Editor::textStyle(int style) const
{
    const auto bgr = [](long value) {
        return QColor(int(value & 0xff), int((value >> 8) & 0xff), int((value >> 16) & 0xff));
    };
    const auto n = static_cast<unsigned long>(style);
    TextStyle look;
    look.fore = bgr(SendScintilla(SCI_STYLEGETFORE, n));
    look.back = bgr(SendScintilla(SCI_STYLEGETBACK, n));
    look.weight = int(SendScintilla(SCI_STYLEGETWEIGHT, n));
    look.italic = SendScintilla(SCI_STYLEGETITALIC, n) != 0;
    look.underline = SendScintilla(SCI_STYLEGETUNDERLINE, n) != 0;
    look.points = int(SendScintilla(SCI_STYLEGETSIZE, n));
    const long size = SendScintilla(SCI_STYLEGETFONT, n, static_cast<const char *>(nullptr));
    if (size > 0) {
        look.font.resize(size + 1);
        SendScintilla(SCI_STYLEGETFONT, n, static_cast<void *>(look.font.data()));
        look.font.resize(qstrlen(look.font.constData()));
    }
    return look;
}
