#include "editing/PhpContext.h"

#include "editing/CompletionScan.h"
#include "editing/Editor.h"

#include <algorithm>
#include <array>

namespace {

struct Mark
{
    QByteArrayView text;
    quint8 opens;   // the pairs this mark opens (bits)
    quint8 closes;  // the pairs this mark closes (bits)
};

// The five pairs: 0 "<?" "?>", 1 "<%" "%>", 2-4 the script tags with "</script>".
const std::array<Mark, 8> kMarks = {{
    {"<?", 1 << 0, 0},
    {"?>", 0, 1 << 0},
    {"<%", 1 << 1, 0},
    {"%>", 0, 1 << 1},
    {"<script language=\"PHP\"", 1 << 2, 0},
    {"<script language='PHP'", 1 << 3, 0},
    {"<script language=PHP", 1 << 4, 0},
    {"</script>", 0, (1 << 2) | (1 << 3) | (1 << 4)},
}};
constexpr qint64 kLongestMark = 22;

char upper(char c)
{
    return (c >= 'a' && c <= 'z') ? char(c - 32) : c;
}

// Which marks can end on a byte: a table on their last characters.
struct LastCharacters
{
    std::array<quint8, 256> marks{};  // bit m: kMarks[m] ends with this byte
    LastCharacters()
    {
        for (size_t m = 0; m < kMarks.size(); ++m) {
            const char last = kMarks[m].text.back();
            marks[quint8(upper(last))] |= quint8(1 << m);
            if (last >= 'A' && last <= 'Z')
                marks[quint8(last + 32)] |= quint8(1 << m);
        }
    }
};

const LastCharacters &lastCharacters()
{
    static const LastCharacters table;
    return table;
}

bool endsAt(const char *text, qint64 available, const QByteArrayView mark)
{
    if (available < mark.size())
        return false;
    const char *start = text - mark.size();
    for (qsizetype i = 0; i < mark.size(); ++i) {
        if (upper(start[i]) != upper(mark[i]))
            return false;
    }
    return true;
}

} // namespace

PhpContext::PhpContext(Editor *editor)
    : QObject(editor), m_editor(editor)
{
    connect(editor, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int, const char *, int, int, int, int, int, int, int) { changedAt(position); });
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
    void *document = reinterpret_cast<void *>(m_editor->SendScintilla(QsciScintillaBase::SCI_GETDOCPOINTER));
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
    const qint64 readFrom = std::max<qint64>(0, from - (kLongestMark - 1));
    const auto *base = reinterpret_cast<const char *>(m_editor->SendScintilla(
        QsciScintillaBase::SCI_GETRANGEPOINTER, static_cast<unsigned long>(readFrom), static_cast<long>(to - readFrom)));
    const auto &table = lastCharacters().marks;
    for (qint64 end = from + 1; end <= to; ++end) {
        const char *p = base + (end - readFrom);
        const quint8 candidates = table[quint8(p[-1])];
        if (!candidates)
            continue;
        quint8 opened = 0, closed = 0;
        for (size_t m = 0; m < kMarks.size(); ++m) {
            if ((candidates & (1 << m)) && endsAt(p, end, kMarks[m].text)) {
                opened |= kMarks[m].opens;
                closed |= kMarks[m].closes;
            }
        }
        state = quint8((state | opened) & ~closed);
    }
    return state;
}

bool PhpContext::inPHP()
{
    checkDocument();
    const qint64 caret = m_editor->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART);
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
    const qint64 caret = m_editor->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART);
    // Back to the nearest "<" or ">" before the caret, but not below what is known to hold none.
    qint64 from = caret - 1;
    const char *base = nullptr;
    constexpr qint64 kChunk = 64 * 1024;
    bool found = false;
    while (from > m_angleFreeBelow && !found) {
        const qint64 chunkStart = std::max(m_angleFreeBelow, from - kChunk);
        base = reinterpret_cast<const char *>(m_editor->SendScintilla(QsciScintillaBase::SCI_GETRANGEPOINTER,
            static_cast<unsigned long>(chunkStart), static_cast<long>(from - chunkStart)));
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
    const auto *text = reinterpret_cast<const char *>(m_editor->SendScintilla(QsciScintillaBase::SCI_GETRANGEPOINTER,
        static_cast<unsigned long>(from), static_cast<long>(caret - from)));
    const QString name = CompletionScan::TagAtCaret(QByteArrayView(text, caret - from));
    return name;
}
