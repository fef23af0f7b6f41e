#include "editing/TextChange.h"

#include "base/AppError.h"
#include "document/EightBitCodePage.h"
#include "editing/Editor.h"
#include "editing/PlainTextBox.h"

#include <QCoreApplication>

namespace {

bool isBreak(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// The length of the line break starting at i, 0 when none.
qsizetype breakAt(QStringView text, qsizetype i, qsizetype end)
{
    if (i >= end || !isBreak(text[i]))
        return 0;
    return text[i] == QLatin1Char('\r') && i + 1 < end && text[i + 1] == QLatin1Char('\n') ? 2 : 1;
}

// The length of the line break ending at i (before position i), 0 when none.
qsizetype breakBefore(QStringView text, qsizetype i, qsizetype start)
{
    if (i <= start || !isBreak(text[i - 1]))
        return 0;
    return text[i - 1] == QLatin1Char('\n') && i - 2 >= start && text[i - 2] == QLatin1Char('\r') ? 2 : 1;
}

// The byte position of a character position in the editor's text.
long bytePosition(const Editor &editor, QStringView text, qsizetype index)
{
    return editor.unicodeMode() ? long(text.left(index).toUtf8().size()) : long(index);
}

} // namespace

TextChange TextChange::toLines(QStringView text, const QStringList &lines)
{
    if (lines.isEmpty())
        return {0, text.size(), QString()};
    const QString wanted = lines.join(QLatin1Char('\n'));
    // A final line break ends the last line: the lines end before it.
    const qsizetype end = text.size() - breakBefore(text, text.size(), 0);

    qsizetype i = 0, j = 0;
    while (i < end && j < wanted.size()) {
        if (const qsizetype n = breakAt(text, i, end)) {
            if (wanted[j] != QLatin1Char('\n'))
                break;
            i += n;
        } else if (text[i] == wanted[j]) {
            ++i;
        } else {
            break;
        }
        ++j;
    }
    // A change never splits a surrogate pair.
    if (i > 0 && text[i - 1].isHighSurrogate()) {
        --i;
        --j;
    }
    qsizetype k = end, l = wanted.size();
    while (k > i && l > j) {
        if (const qsizetype n = breakBefore(text, k, i)) {
            if (wanted[l - 1] != QLatin1Char('\n'))
                break;
            k -= n;
        } else if (text[k - 1] == wanted[l - 1]) {
            --k;
        } else {
            break;
        }
        --l;
    }
    if (k < end && text[k].isLowSurrogate()) {
        ++k;
        ++l;
    }
    return {i, k, wanted.mid(j, l - j)};
}

bool replaceLines(Editor &editor, const QStringList &lines)
{
    const QString text = PlainTextBox::textOf(editor);
    const TextChange change = TextChange::toLines(text, lines);
    if (change.isEmpty())
        return false;
    if (!editor.unicodeMode() && EightBitCodePage::firstUnencodable(change.text) >= 0) {
        throw AppError(QCoreApplication::translate("Editor", "The text holds characters that this document's 8-bit "
                                                             "code page cannot hold; the document is unchanged."));
    }
    const long start = bytePosition(editor, text, change.from);
    const long end = bytePosition(editor, text, change.to);
    const QByteArray bytes = editor.toDocumentBytes(change.text);
    UndoStep undo(editor);
    editor.replaceRange(start, end, bytes);
    return true;
}

void markModified(Editor &editor)
{
    editor.markModified();
}
