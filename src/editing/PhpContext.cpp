#include "editing/PhpContext.h"

#include "editing/CompletionScan.h"
#include "editing/Editor.h"

#include <Qsci/qscilexer.h>

#include <QVarLengthArray>

#include <algorithm>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// The five pairs: 0 "<?" "?>", 1 "<%" "%>", 2-4 the script tags "<script language=\"PHP\"",
// "<script language='PHP'" and "<script language=PHP" with "</script>". Every mark begins with
// "<" or ends with ">", so only those bytes are looked at.
constexpr qint64 kLongestMark = 22;
constexpr quint8 kScriptPairs = (1 << 2) | (1 << 3) | (1 << 4);

char upper(char c)
{
    return (c >= 'a' && c <= 'z') ? char(c - 32) : c;
}

bool matches(const char *text, QByteArrayView mark)
{
    for (qsizetype i = 0; i < mark.size(); ++i) {
        if (upper(text[i]) != upper(mark[i]))
            return false;
    }
    return true;
}

struct MarkEnd
{
    qint64 end;
    quint8 opens;
    quint8 closes;
};

// Calls found(i) for every "<" or ">" in text[0, length).
template <class Found>
void forEachAngle(const char *text, qint64 length, Found found)
{
    qint64 i = 0;
#ifdef __SSE2__
    const __m128i lt = _mm_set1_epi8('<');
    const __m128i gt = _mm_set1_epi8('>');
    for (; i + 16 <= length; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + i));
        unsigned bits = unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, lt), _mm_cmpeq_epi8(block, gt))));
        while (bits) {
            found(i + __builtin_ctz(bits));
            bits &= bits - 1;
        }
    }
#endif
    for (; i < length; ++i) {
        if (text[i] == '<' || text[i] == '>')
            found(i);
    }
}

} // namespace

PhpContext::PhpContext(Editor *editor)
    : QObject(editor), m_editor(editor)
{
    connect(editor, &Editor::textChanging, this, [this](const EditorChange &change) { changedAt(change.position); });
}

void PhpContext::changedAt(qint64 position)
{
    // Checkpoints at or before the change keep their state: a mark ending there lies wholly before.
    const qsizetype keep = position / kCheckpointGap + 1;
    if (m_checkpoints.size() > keep)
        m_checkpoints.resize(keep);
    m_angleFreeBelow = std::min(m_angleFreeBelow, position);
}

void PhpContext::checkDocument()
{
    // Loading a file swaps in a new Scintilla document, which sends no change notification.
    const void *document = m_editor->documentPointer();
    if (document != m_document) {
        m_document = document;
        m_checkpoints = {0};
        m_angleFreeBelow = 0;
    }
}

quint8 PhpContext::scan(quint8 state, qint64 from, qint64 to) const
{
    if (to <= from)
        return state;
    // A mark ending in (from, to] may begin up to its length before from.
    const qint64 readFrom = std::max<qint64>(0, from - (kLongestMark - 1));
    const char *base = m_editor->rangePointer(readFrom, to - readFrom);
    const qint64 length = to - readFrom;
    QVarLengthArray<MarkEnd, 16> ends;
    const auto add = [&](qint64 at, qint64 markLength, quint8 opens, quint8 closes) {
        const qint64 end = readFrom + at + markLength;
        if (end > from && at + markLength <= length)
            ends.append({end, opens, closes});
    };
    forEachAngle(base, length, [&](qint64 i) {
        const char *p = base + i;
        if (*p == '>') {
            if (i > 0 && p[-1] == '?')
                add(i - 1, 2, 0, 1 << 0);
            else if (i > 0 && p[-1] == '%')
                add(i - 1, 2, 0, 1 << 1);
            return;
        }
        if (i + 1 >= length)
            return;
        switch (p[1]) {
        case '?':
            add(i, 2, 1 << 0, 0);
            break;
        case '%':
            add(i, 2, 1 << 1, 0);
            break;
        case '/':
            if (i + 9 <= length && matches(p, "</script>"))
                add(i, 9, 0, kScriptPairs);
            break;
        case 's':
        case 'S':
            if (i + 20 <= length && matches(p, "<script language=")) {
                if (i + 22 <= length && matches(p, "<script language=\"PHP\""))
                    add(i, 22, 1 << 2, 0);
                else if (i + 22 <= length && matches(p, "<script language='PHP'"))
                    add(i, 22, 1 << 3, 0);
                else if (matches(p, "<script language=PHP"))
                    add(i, 20, 1 << 4, 0);
            }
            break;
        default:
            break;
        }
    });
    // In the order of their ends; of two marks ending on one character the closing one wins.
    std::sort(ends.begin(), ends.end(), [](const MarkEnd &a, const MarkEnd &b) { return a.end < b.end; });
    for (qsizetype k = 0; k < ends.size();) {
        quint8 opened = 0, closed = 0;
        const qint64 end = ends[k].end;
        for (; k < ends.size() && ends[k].end == end; ++k) {
            opened |= ends[k].opens;
            closed |= ends[k].closes;
        }
        state = quint8((state | opened) & ~closed);
    }
    return state;
}

namespace {

// Scintilla's hypertext lexers (SCE_H_* and SCE_HPHP_* of SciLexer.h).
constexpr int kAspMark = 15;            // "<%", "%>"
constexpr int kQuestionMark = 18;       // "<?php", "?>"
constexpr int kPhpComplexVariable = 104;
constexpr int kPhpFirst = 118;          // SCE_HPHP_DEFAULT .. SCE_HPHP_OPERATOR
constexpr int kPhpLast = 127;

bool hypertextLexer(const QsciLexer *lexer)
{
    if (!lexer)
        return false;
    const QByteArrayView name(lexer->lexer());
    return name == "hypertext" || name == "phpscript" || name == "xml";
}

} // namespace

std::optional<bool> PhpContext::inPhpByStyle(qint64 caret) const
{
    if (!hypertextLexer(m_editor->lexer()))
        return std::nullopt;
    if (caret == 0)
        return QByteArrayView(m_editor->lexer()->lexer()) == "phpscript";
    const int style = m_editor->lexedStyleAt(caret - 1);
    if (style < 0)
        return std::nullopt;
    if (style == kPhpComplexVariable || (style >= kPhpFirst && style <= kPhpLast))
        return true;
    if (style == kQuestionMark || style == kAspMark) {
        // The opening mark holds the caret in PHP, the closing one has just left it.
        const bool closing = caret >= 2 && m_editor->byteAt(caret - 1) == '>'
            && (m_editor->byteAt(caret - 2) == '?' || m_editor->byteAt(caret - 2) == '%');
        return !closing;
    }
    return false;
}

bool PhpContext::inPHP()
{
    checkDocument();
    const qint64 caret = m_editor->selectionStartPosition();
    if (const std::optional<bool> byStyle = inPhpByStyle(caret))
        return *byStyle;
    const qsizetype needed = caret / kCheckpointGap;
    while (m_checkpoints.size() <= needed) {
        const qint64 at = (m_checkpoints.size() - 1) * kCheckpointGap;
        m_checkpoints.append(scan(m_checkpoints.constLast(), at, at + kCheckpointGap));
    }
    return scan(m_checkpoints[needed], needed * kCheckpointGap, caret) != 0;
}

QString PhpContext::TagAtCaret()
{
    checkDocument();
    const qint64 caret = m_editor->selectionStartPosition();
    // Back to the nearest "<" or ">" before the caret, but not below what is known to hold none.
    qint64 from = caret - 1;
    const char *base = nullptr;
    constexpr qint64 kChunk = 64 * 1024;
    bool found = false;
    while (from > m_angleFreeBelow && !found) {
        const qint64 chunkStart = std::max(m_angleFreeBelow, from - kChunk);
        base = m_editor->rangePointer(chunkStart, from - chunkStart);
        for (qint64 i = from - 1; i >= chunkStart; --i) {
            const char c = base[i - chunkStart];
            if (c == '<' || c == '>') {
                from = i;
                found = true;
                break;
            }
        }
        if (!found)
            from = chunkStart;
    }
    if (!found) {
        m_angleFreeBelow = std::max<qint64>(m_angleFreeBelow, caret - 1);
        return QStringLiteral("NO");
    }
    // From that mark up to the caret: a tag name is short, but the rest of the line may not be.
    const QString name = CompletionScan::TagAtCaret(QByteArrayView(m_editor->rangePointer(from, caret - from), caret - from));
    return name;
}
