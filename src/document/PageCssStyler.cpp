#include "document/PageCssStyler.h"

#include <Qsci/qsciscintilla.h>

#include <Qsci/qscilexerhtml.h>

#include <QByteArray>

#include <algorithm>
#include <cstring>

namespace {

// The page lexer's own styler, run inside the paint: like a lexer it reads and sets Scintilla's
// style bytes itself, on whatever view the lexer is attached to (the editor wrapper lies in the
// layer above).
using B = QsciScintillaBase;
using H = QsciLexerHTML;

// Bytes read past a range so that a token or tag starting inside it is seen whole.
constexpr qint64 kLookAhead = 16;
// A start tag longer than this is not taken for one.
constexpr qint64 kLongestStartTag = 4096;

// Points into Scintilla's buffer; the buffer's gap moves only when it lies inside the range.
const char *rangePointer(QsciScintilla &editor, qint64 position, qint64 length)
{
    return reinterpret_cast<const char *>(editor.SendScintilla(
        B::SCI_GETRANGEPOINTER, static_cast<unsigned long>(position), static_cast<long>(length)));
}

QByteArray textRange(QsciScintilla &editor, qint64 from, qint64 to)
{
    QByteArray text(to - from + 1, '\0');
    editor.SendScintilla(B::SCI_GETTEXTRANGE, long(from), long(to), text.data());
    text.chop(1);
    return text;
}

int styleAt(QsciScintilla &editor, qint64 position)
{
    return int(editor.SendScintilla(B::SCI_GETSTYLEAT, static_cast<unsigned long>(position)) & 0xFF);
}

// Scintilla lexes from line starts itself; starting anywhere else would hand the lexer the style
// before the start, which may be one of ours.
void lexUpTo(QsciScintilla &editor, qint64 end)
{
    const qint64 endStyled = editor.SendScintilla(B::SCI_GETENDSTYLED);
    if (endStyled >= end)
        return;
    const qint64 from = editor.SendScintilla(
        B::SCI_POSITIONFROMLINE,
        editor.SendScintilla(B::SCI_LINEFROMPOSITION, static_cast<unsigned long>(endStyled)));
    editor.SendScintilla(B::SCI_COLOURISE, static_cast<unsigned long>(from), static_cast<long>(end));
}

enum class Nearest { None, StartTag, EndTag };

// The style tag nearest before start, at most kLookBehind back. With checkStyles a tag the lexer
// found inside embedded script, a comment or CSS does not count (an unlexed start tag still
// does); *position is the tag's '<'.
Nearest nearestTagBefore(QsciScintilla &editor, qint64 start, bool checkStyles, qint64 *position)
{
    const qint64 lo = std::max<qint64>(0, start - PageCssStyler::kLookBehind);
    const qint64 available = std::min<qint64>(editor.length(), start + kLookAhead) - lo;
    if (start <= lo || available <= 0)
        return Nearest::None;
    const char *text = rangePointer(editor, lo, available);
    qint64 searched = start - lo;
    while (searched > 0) {
        const void *hit = memrchr(text, '<', size_t(searched));
        if (!hit)
            break;
        const qint64 at = static_cast<const char *>(hit) - text;
        searched = at;
        const bool closing = PageCss::isStyleTag(text + at, available - at, true);
        if (!closing && !PageCss::isStyleTag(text + at, available - at, false))
            continue;
        if (checkStyles) {
            const int style = styleAt(editor, lo + at);
            if (closing ? PageCss::isEmbeddedScriptStyle(style) : (style != H::Tag && style != H::Default))
                continue;
        }
        *position = lo + at;
        return closing ? Nearest::EndTag : Nearest::StartTag;
    }
    return Nearest::None;
}

bool viewHasStartTag(QsciScintilla &editor, qint64 start, qint64 end)
{
    const QByteArray text = textRange(editor, start, std::min<qint64>(editor.length(), end + kLookAhead));
    const qint64 length = end - start;
    for (qint64 i = text.indexOf('<'); i >= 0 && i < length; i = text.indexOf('<', i + 1)) {
        if (PageCss::isStyleTag(text.constData() + i, text.size() - i, false))
            return true;
    }
    return false;
}

} // namespace

void PageCssStyler::restyleView(QsciScintilla &editor, quint64 changeSerial, qint64 start, qint64 end)
{
    if (end <= start)
        return;
    const auto *document = reinterpret_cast<const void *>(editor.SendScintilla(B::SCI_GETDOCPOINTER));
    const bool known = m_editor == &editor && m_document == document
        && m_serial == changeSerial && m_start == start && m_end == end;
    if (!known) {
        m_editor = &editor;
        m_document = document;
        m_serial = changeSerial;
        m_start = start;
        m_end = end;
        // Most views hold no style element: tell that from the text alone, without lexing.
        qint64 tag = -1;
        m_tagsNear = nearestTagBefore(editor, start, false, &tag) != Nearest::None
            || viewHasStartTag(editor, start, end);
        if (m_tagsNear) {
            lexUpTo(editor, end);
            m_context = contextAt(editor, start);
        }
    }
    if (!m_tagsNear)
        return;
    lexUpTo(editor, end);
    overlay(editor, start, end, m_context);
}

PageCssStyler::ViewContext PageCssStyler::contextAt(QsciScintilla &editor, qint64 start) const
{
    ViewContext context;
    qint64 tag = -1;
    if (nearestTagBefore(editor, start, true, &tag) != Nearest::StartTag)
        return context;
    const QByteArray tagText = textRange(editor, tag, std::min<qint64>(editor.length(), tag + kLongestStartTag));
    const qint64 close = PageCss::startTagEnd(tagText.constData(), tagText.size());
    if (close < 0 || tagText[close - 1] == '/')
        return context;
    const qint64 contentStart = tag + close + 1;
    if (contentStart < start) {
        // The lexer's styles of the text before the view may be stale or unset: embedded script
        // is told from the text there.
        const qint64 available = std::min<qint64>(editor.length(), start + kLookAhead) - contentStart;
        const char *text = rangePointer(editor, contentStart, available);
        if (PageCss::scan(context.state, text, start - contentStart, available, nullptr, nullptr) >= 0)
            return context;
    }
    context.contentStart = contentStart;
    return context;
}

void PageCssStyler::overlay(QsciScintilla &editor, qint64 start, qint64 end, const ViewContext &context) const
{
    const qint64 length = end - start;
    const qint64 available = std::min<qint64>(editor.length(), end + kLookAhead) - start;
    QByteArray styled(2 * available + 2, '\0');
    editor.SendScintilla(B::SCI_GETSTYLEDTEXT, long(start), long(start + available), styled.data());
    QByteArray text(available, '\0');
    QByteArray styles(length, '\0');
    for (qint64 i = 0; i < available; ++i) {
        text[i] = styled[2 * i];
        if (i < length)
            styles[i] = styled[2 * i + 1];
    }
    const auto *lexed = reinterpret_cast<const unsigned char *>(styles.constData());
    QByteArray wanted = styles;
    auto *out = reinterpret_cast<unsigned char *>(wanted.data());
    const char *chars = text.constData();

    qint64 pos = 0;
    bool inside = false;
    PageCss::ScanState state;
    if (context.contentStart >= 0) {
        inside = true;
        if (context.contentStart <= start)
            state = context.state;
        else
            pos = context.contentStart - start;
    }
    while (pos < length) {
        if (inside) {
            const qint64 ended = PageCss::scan(state, chars + pos, length - pos, available - pos,
                                               lexed + pos, out + pos);
            if (ended < 0)
                break;
            pos += ended + 1;
            inside = false;
            continue;
        }
        qint64 tag = pos;
        while (tag < length
               && !(chars[tag] == '<' && lexed[tag] == H::Tag
                    && PageCss::isStyleTag(chars + tag, available - tag, false)))
            ++tag;
        if (tag >= length)
            break;
        const qint64 close = PageCss::startTagEnd(chars + tag, available - tag);
        if (close < 0)
            break;
        pos = tag + close + 1;
        if (chars[tag + close - 1] != '/') {
            inside = true;
            state = PageCss::ScanState();
        }
    }

    qint64 first = 0;
    while (first < length && wanted[first] == styles[first])
        ++first;
    if (first == length)
        return;
    qint64 last = length - 1;
    while (wanted[last] == styles[last])
        --last;
    // Setting styles moves Scintilla's styled end to the last one set; what lay beyond was
    // lexed and stays so.
    const qint64 endStyled = editor.SendScintilla(B::SCI_GETENDSTYLED);
    editor.SendScintilla(B::SCI_STARTSTYLING, static_cast<unsigned long>(start + first), 0L);
    editor.SendScintilla(B::SCI_SETSTYLINGEX, static_cast<unsigned long>(last - first + 1),
                         wanted.constData() + first);
    editor.SendScintilla(B::SCI_STARTSTYLING, static_cast<unsigned long>(endStyled), 0L);
}
