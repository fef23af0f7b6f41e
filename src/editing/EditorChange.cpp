#include "editing/Editor.h"

#include <algorithm>
#include <cstring>

namespace {

// The line starts the bytes text[0, n) make when after follows them: every LF ends a line, and
// a CR does unless an LF follows it (the two are one CR LF).
qint64 lineStartsIn(const char *text, qint64 n, char after)
{
    qint64 count = std::count(text, text + n, '\n');
    const char *const end = text + n;
    for (const char *cr = static_cast<const char *>(std::memchr(text, '\r', size_t(n))); cr;) {
        if ((cr + 1 < end ? cr[1] : after) != '\n')
            ++count;
        ++cr;
        cr = cr < end ? static_cast<const char *>(std::memchr(cr, '\r', size_t(end - cr))) : nullptr;
    }
    return count;
}

} // namespace

void Editor::decodeChanges()
{
    connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char *text, int length) {
                decodeModification(position, type, text, length);
            });
    connect(this, &QsciScintillaBase::SCN_CHARADDED, this, &Editor::characterTyped);
}

// Under the editor's event mask (see configure) Scintilla tells of a change only before it makes
// it, and only those notifications carry insertions and removals. A removal's lines come from two
// line lookups, an insertion's from its own bytes, and both from the bytes around the change: a
// line start lies after every LF and after a CR that no LF follows, so beside the breaks inside
// the change only a CR just before it can gain or lose one (a CR LF split or joined). Typing costs
// the same at the end of any document.
void Editor::decodeModification(qint64 position, int type, const char *text, qint64 length)
{
    const bool inserting = type & SC_MOD_BEFOREINSERT;
    if (!inserting && !(type & SC_MOD_BEFOREDELETE))
        return;
    EditorChange change;
    change.position = position;
    change.length = length;
    change.inserted = inserting;
    change.firstLine = lineAt(position);
    const char before = position > 0 ? byteAt(position - 1) : '\0';
    const char after = byteAt(inserting ? position : position + length);
    if (inserting) {
        // Scintilla hands the text over with the notification (QScintilla passes it on, see
        // third_party/qscintilla/README.md).
        if (text && length > 0) {
            change.lines = lineStartsIn(text, length, after);
            if (before == '\r')
                change.lines += int(text[0] != '\n') - int(after != '\n');
        }
    } else {
        change.lines = lineAt(position + length) - change.firstLine;
        if (before == '\r')
            change.lines += int(byteAt(position) != '\n') - int(after != '\n');
    }
    emit textChanging(change);
}
