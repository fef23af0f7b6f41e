#pragma once

#include <Qsci/qsciscintilla.h>

#include <QByteArray>
#include <QPoint>

// The typed calls into Scintilla shared by every Scintilla widget of the program: the document's
// editor (Editor) and the small text boxes of the windows (PlainTextBox). Nothing else in the
// program sends Scintilla messages for them. No Q_OBJECT: the meta-object chain (and with it the
// accessibility factories asked by class name) stays what it was.
class EditorBase : public QsciScintilla
{
public:
    using QsciScintilla::QsciScintilla;

    // Byte length of the text.
    qint64 length() const { return SendScintilla(SCI_GETLENGTH); }
    qint64 caretPosition() const { return SendScintilla(SCI_GETCURRENTPOS); }
    // Scintilla's own positions, bytes from the start of the text, and lines counted from 0.
    qint64 anchorPosition() const { return SendScintilla(SCI_GETANCHOR); }
    qint64 selectionStartPosition() const { return SendScintilla(SCI_GETSELECTIONSTART); }
    qint64 selectionEndPosition() const { return SendScintilla(SCI_GETSELECTIONEND); }
    // Selects from anchor to caret (either may come first) and scrolls the caret into view.
    void selectPositions(qint64 anchor, qint64 caret) { SendScintilla(SCI_SETSEL, uptr(anchor), sptr(caret)); }
    // Puts the caret at pos with nothing selected, leaving the view where it is.
    void setEmptySelection(qint64 pos) { SendScintilla(SCI_SETEMPTYSELECTION, uptr(pos)); }
    // Puts the caret at pos with nothing selected and scrolls it into view.
    void goToPosition(qint64 pos) { SendScintilla(SCI_GOTOPOS, uptr(pos)); }
    using QsciScintilla::lineAt;
    qint64 lineAt(qint64 pos) const { return SendScintilla(SCI_LINEFROMPOSITION, uptr(pos)); }
    qint64 lineStart(qint64 line) const { return SendScintilla(SCI_POSITIONFROMLINE, uptr(line)); }
    // Where the line's text ends, before its line break.
    qint64 lineEnd(qint64 line) const { return SendScintilla(SCI_GETLINEENDPOSITION, uptr(line)); }
    // After the line's leading blanks.
    qint64 lineIndentPosition(qint64 line) const { return SendScintilla(SCI_GETLINEINDENTPOSITION, uptr(line)); }
    qint64 lineStartAt(qint64 pos) const { return lineStart(lineAt(pos)); }
    qint64 lineCount() const { return SendScintilla(SCI_GETLINECOUNT); }
    qint64 linesOnScreen() const { return SendScintilla(SCI_LINESONSCREEN); }
    // Characters (code points in UTF-8) in [from, to).
    qint64 countCharacters(qint64 from, qint64 to) const
    {
        return SendScintilla(SCI_COUNTCHARACTERS, uptr(from), sptr(to));
    }
    // The position characters away from pos; 0 when that runs past either end of the text.
    qint64 positionRelative(qint64 pos, qint64 characters) const
    {
        return SendScintilla(SCI_POSITIONRELATIVE, uptr(pos), sptr(characters));
    }
    // The next character's start before (after) pos; pos itself at the start (end) of the text.
    qint64 positionBefore(qint64 pos) const { return SendScintilla(SCI_POSITIONBEFORE, uptr(pos)); }
    qint64 positionAfter(qint64 pos) const { return SendScintilla(SCI_POSITIONAFTER, uptr(pos)); }
    // Where pos is drawn, in the viewport's coordinates (the top of its line).
    QPoint pointFromPosition(qint64 pos) const
    {
        return QPoint(int(SendScintilla(SCI_POINTXFROMPOSITION, 0UL, sptr(pos))),
                      int(SendScintilla(SCI_POINTYFROMPOSITION, 0UL, sptr(pos))));
    }

    // The text's bytes where Scintilla keeps them, valid until the next change, and copies of
    // them. Scintilla's buffer has a gap at the last edit: a range across it (and the whole text)
    // moves the gap first, which copies everything between.
    const char *rangePointer(qint64 position, qint64 length) const
    {
        return reinterpret_cast<const char *>(SendScintilla(SCI_GETRANGEPOINTER, uptr(position), sptr(length)));
    }
    const char *characterPointer() const
    {
        return reinterpret_cast<const char *>(SendScintilla(SCI_GETCHARACTERPOINTER));
    }
    qint64 gapPosition() const { return SendScintilla(SCI_GETGAPPOSITION); }
    // The bytes of [from, to).
    QByteArray textBytes(qint64 from, qint64 to) const;
    // Bytes and their styles of [from, to), interleaved, into out (2 * (to - from) + 2 bytes).
    void styledText(qint64 from, qint64 to, char *out) const
    {
        SendScintilla(SCI_GETSTYLEDTEXT, sptr(from), sptr(to), out);
    }
    // The style the text at pos was last given, 0 to 255 (Scintilla answers a signed char).
    int styleAt(qint64 pos) const { return int(SendScintilla(SCI_GETSTYLEAT, uptr(pos))) & 0xFF; }
    // Scintilla's document under the view: changes when another document is loaded.
    const void *documentPointer() const { return reinterpret_cast<const void *>(SendScintilla(SCI_GETDOCPOINTER)); }

    // What findInTarget matches.
    enum FindFlag {
        FindMatchCase = SCFIND_MATCHCASE,
        FindWholeWord = SCFIND_WHOLEWORD,
        // Scintilla's own regular expressions (POSIX-like, no alternatives).
        FindRegex = SCFIND_REGEXP,
        // ECMAScript regular expressions, as std::regex reads them.
        FindEcmaRegex = SCFIND_REGEXP | SCFIND_CXX11REGEX,
    };
    // Searches [from, to) for needle (FindFlag values or-ed), backwards when to < from: the
    // match's start, or -1. The match is then the target.
    qint64 findInTarget(const QByteArray &needle, int flags, qint64 from, qint64 to);
    qint64 targetStart() const { return SendScintilla(SCI_GETTARGETSTART); }
    qint64 targetEnd() const { return SendScintilla(SCI_GETTARGETEND); }
    // Replaces the target with bytes (with regex, \0 to \9 stand for the last regular
    // expression search's groups): the length of the text put in.
    qint64 replaceTarget(const QByteArray &bytes, bool regex = false)
    {
        return SendScintilla(regex ? SCI_REPLACETARGETRE : SCI_REPLACETARGET, uptr(bytes.size()), bytes.constData());
    }
    // Replaces [from, to) with bytes as they are.
    void replaceRange(qint64 from, qint64 to, const QByteArray &bytes);
    // Replaces the selection (or inserts at the caret) with bytes as they are, NULs included, as
    // one undo step; the caret ends after them, the view stays where it is.
    void replaceSelection(const char *bytes, qint64 length);
    // Adds bytes as they are after the end of the text, the selection and view left as they are.
    void appendBytes(const QByteArray &bytes)
    {
        SendScintilla(SCI_APPENDTEXT, uptr(bytes.size()), bytes.constData());
    }
    // Removes the whole text as one undoable change (QsciScintilla::clear() also forgets the
    // undo history).
    void removeAllText() { SendScintilla(SCI_CLEARALL); }
    // Replaces the whole text with bytes as they are, up to a first NUL, as one undoable change.
    void setTextBytes(const QByteArray &bytes) { SendScintilla(SCI_SETTEXT, 0UL, bytes.constData()); }
    // Forgets the undo history.
    void emptyUndoBuffer() { SendScintilla(SCI_EMPTYUNDOBUFFER); }

protected:
    // Scintilla's message arguments.
    static unsigned long uptr(qint64 value) { return static_cast<unsigned long>(value); }
    static long sptr(qint64 value) { return static_cast<long>(value); }
};
