#pragma once

#include "editing/EditorBase.h"

#include <Qsci/qscicommand.h>

#include "base/LineBreaks.h"
#include "document/CodePage.h"
#include "document/DocumentText.h"
#include "editing/EditorChange.h"

#include <QByteArray>
#include <QColor>
#include <QPoint>
#include <QVector>

class QIODevice;

// The document's line-break style. The text inside the editor always uses one style only, so a
// character index (every line break counting two) converts to a byte position in O(log lines).

class Editor;

// Everything done to the editor while one of these lives is taken back by one Undo.
class UndoStep
{
public:
    explicit UndoStep(Editor &editor);
    ~UndoStep();
    UndoStep(const UndoStep &) = delete;
    UndoStep &operator=(const UndoStep &) = delete;

private:
    Editor &m_editor;
};

// The program's editor: QsciScintilla plus the editor-level additions every subsystem relies on
// (character indexes, loading and writing whole documents without extra copies, view-bounded
// styling for very large documents, a cheap change serial for the periodic refresh). It is the
// one class that speaks Scintilla for the document: what others need from Scintilla is a typed
// member here or in EditorBase.
class Editor : public EditorBase, public DocumentText
{
    Q_OBJECT

public:
    explicit Editor(QWidget *parent = nullptr);

    // Byte length of the document.
    qint64 length() const final { return EditorBase::length(); }
    // A serial number that changes with every change of the text (typing, undo, loading).
    quint64 changeSerial() const override { return m_changeSerial; }

    // Character indexes: characters from the start of the text, every line break counting two
    // and every multi-byte character one.
    qint64 charIndexFromPosition(qint64 pos) const;
    qint64 positionFromCharIndex(qint64 index) const;
    // Caret line and column, both counted from 1; the column counts characters.
    void caretLineColumn(int *line, int *column) const;

    // What the document layer reads through DocumentText.
    int caretLine() const final { return int(lineAt(caretPosition())); }
    const char *rangePointer(qint64 position, qint64 length) const final
    {
        return EditorBase::rangePointer(position, length);
    }
    const char *characterPointer() const final { return EditorBase::characterPointer(); }
    qint64 gapPosition() const final { return EditorBase::gapPosition(); }
    void styledText(qint64 from, qint64 to, char *out) const final { EditorBase::styledText(from, to, out); }
    TextStyle textStyle(int style) const final;
    void markModified() final;

    LineBreakStyle lineBreakStyle() const override { return m_lineBreakStyle; }
    void setLineBreakStyle(LineBreakStyle style) override;
    // The bytes of a line break of the document's style.
    QByteArray lineBreak() const;
    // Turns every CR LF, lone CR and lone LF of text into the document's line break.
    QByteArray normalizeLineBreaks(const QByteArray &text) const;

    // Replaces the whole document with the bytes of device, read in chunks straight into a new
    // Scintilla document, outside the undo history. The old document is kept until the read
    // succeeded: on failure AppError is thrown and the editor is unchanged. Bytes that are not
    // UTF-8 are read through the 8-bit code page their first bytes declare, else the chosen one
    // (CodePage::current()), into a UTF-8 text, so that every character typed into the document
    // later has a place; the file encoding remembers the 8-bit code page. An ASCII file that
    // declares an 8-bit page is in that page too.
    void loadFrom(QIODevice &device, qint64 sizeHint) override;
    // Writes the document: every line followed by a line break of the document's style, the last
    // line included; an empty document writes nothing. Other bytes are written as they are, in the
    // file's 8-bit code page when it is one and holds the text (else as UTF-8).
    void writeTo(QIODevice &device) const override;
    FileEncoding fileEncoding() const override { return m_fileEncoding; }
    void setFileEncoding(FileEncoding encoding) override { m_fileEncoding = encoding; }
    bool fileEncodingHoldsText() const override;
    // The 8-bit code page the document was read with; it is written back through the same page
    // whatever the preferences choose meanwhile.
    const CodePage &codePage() const { return *m_codePage; }
    QsciScintilla *view() override { return this; }
    bool looksBinary() const override { return m_binary; }
    // Replaces the text with utf8 bytes as one undoable step (clipboard, skeletons).
    void setDocumentBytes(const QByteArray &bytes);

    // Sets the code page of the text: UTF-8 (what loading sets), or 8-bit, one byte a character.
    void setUnicodeMode(bool utf8);
    bool unicodeMode() const final { return m_utf8; }

    // Inserts a snippet template at the caret or in place of the selection: its first two "|"
    // are selection markers (the caret goes to the first, the text up to the second is selected)
    // and a final ";" is dropped unless pvir() is set. One undo step.
    void InsertTemplate(const QString &text);
    // Replaces the selection (or inserts at the caret) with text as it is; the caret ends after it.
    void InsertPlainText(const QString &text);
    // The document's own bytes, NUL bytes included, as one undo step.
    void InsertPlainText(const char *bytes, qint64 length);
    bool pvir() const { return m_pvir; }
    void setPvir(bool on) { m_pvir = on; }
    // The selection's start and end as character indexes.
    qint64 selStart() const;
    qint64 selEnd() const;
    // Moves the caret to a character index, nothing selected.
    void setSelStart(qint64 index);
    // Selects from the current start to index, the caret staying at the start.
    void setSelEnd(qint64 index);
    // Bytes of text in the document's encoding, its line breaks in the document's style.
    QByteArray toDocumentBytes(const QString &text) const;
    // Text as the document stores it (UTF-8 or the 8-bit code page).
    QString fromDocumentBytes(const QByteArray &bytes) const;

    // Removes the editor's own key bindings for these keys, so the window's commands get them.
    void releaseKeys(const QList<QKeySequence> &keys);

    // Styles [from, to) (byte positions) with the lexer, whatever the view shows: exporting,
    // printing and spelling read styles of text that may never have been in view.
    void ensureStyled(qint64 from, qint64 to);
    // The lexer's style of the byte at position, lexing up to it first when only a near gap lies
    // unstyled before it; -1 with no lexer, or when text before it was left unlexed (a far jump of
    // the view), where the lexer's state at position is not known.
    int lexedStyleAt(qint64 position);

    // Documents larger than this are styled only around what is shown (see ensureViewStyled).
    static constexpr qint64 kLazyStylingGap = 1 << 20;

    // Puts the lexer on the editor, with no fold levels (the editor has no fold margin).
    void setLexer(QsciLexer *lexer = nullptr) override;
    // The margins' background. Kept across lexers: replacing one resets every style of the
    // editor, the margins' too.
    void setGutterColor(const QColor &color);

public slots:
    // QScintilla restyles the whole document here (on every change of lexer or look): marking it
    // unstyled instead lets the view style only what it shows.
    void recolor(int start = 0, int end = -1) override;

signals:
    // Emitted with every change of the text as it is about to be made, and after loading, cheaply
    // (Scintilla's change notification).
    void documentChanged();
    // Files from the desktop were dropped on the editor: they are to be opened, not their paths
    // inserted as text.
    void filesDropped(const QStringList &files);

    // ---- Scintilla spoken here only: its change notifications decoded (EditorChange.cpp) and typed
    // members for what the subsystems ask of it beyond EditorBase's (EditorMessages.cpp).
    // Positions are bytes from the start of the text, lines count from 0.
public:
    // The column of pos, tabs expanded.
    int columnAt(qint64 pos) const;
    // The byte at pos; 0 outside the text.
    char byteAt(qint64 pos) const;
    // The UTF-16 line index (see Utf16Offsets), made on first use for each document.
    void ensureUtf16Index() const;
    qint64 utf16LineStart(qint64 line) const;
    qint64 lineFromUtf16Offset(qint64 offset) const;
    qint64 utf16Units(qint64 from, qint64 to) const;
    // The selections of a multiple selection, numbered as Scintilla numbers them.
    int selectionCount() const;
    qint64 selectionNStartPosition(int selection) const;
    qint64 selectionNEndPosition(int selection) const;
    void setSelectionN(int selection, qint64 anchor, qint64 caret);
    void addSelection(qint64 anchor, qint64 caret);
    void dropSelectionN(int selection);
    // One of Scintilla's key commands, as its key would run it.
    void runCommand(QsciCommand::Command command);
    // Scrolls so that [secondary, primary] is shown, primary first if not all of it fits.
    void scrollRange(qint64 secondary, qint64 primary);
    // The position nearest a viewport point: the gap between characters (positionFromPoint) or
    // the start of the character under it (charPositionFromPoint); -1 outside the text.
    qint64 positionFromPoint(const QPoint &point) const;
    // The position nearest a viewport point even beside the text (in a margin, past a line's end).
    qint64 positionNearestPoint(const QPoint &point) const;
    qint64 charPositionFromPoint(const QPoint &point) const;
    int textWidth(int style, const QByteArray &text) const;
    qint64 lineFromVisibleLine(qint64 visibleLine) const;
    // Indicator ranges, by byte position and length; value is what indicatorValueAt answers there.
    void setIndicatorRange(int indicator, qint64 from, qint64 length, int value = 1);
    void unsetIndicatorRange(int indicator, qint64 from, qint64 length);
    int indicatorValueAt(int indicator, qint64 pos) const;

signals:
    // Every insertion and removal of text as it is about to be made (see EditorChange).
    void textChanging(const EditorChange &change);
    // A character typed on the keyboard, just after the editor put it in (Scintilla's
    // SCN_CHARADDED: a code point; Enter sends its line break's characters one by one).
    void characterTyped(int character);

private:
    void decodeChanges();
    void decodeModification(qint64 position, int type, const char *text, qint64 length);
    // ---- end of Scintilla spoken here only

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void configure();
    void onTextChanged();
    void ensureViewStyled();
    // Gives a document just made by the loader the current lexer.
    void bindLexerToNewDocument();
    void foldNothing();
    void ensureCharacterIndex() const;
    void applyDocumentSettings();
    // The text goes to the file through the file's 8-bit code page.
    bool writesEightBit() const;

    LineBreakStyle m_lineBreakStyle = LineBreakStyle::CRLF;
    bool m_utf8 = true;
    FileEncoding m_fileEncoding = FileEncoding::Utf8;
    bool m_pvir = false;
    QColor m_gutterColor;
    const CodePage *m_codePage = &CodePage::get(CodePage::Latin1);
    bool m_binary = false;
    quint64 m_changeSerial = 0;
    mutable bool m_characterIndexAllocated = false;
    // Ranges below Scintilla's styled end whose styles were set to the default to skip lexing
    // them; they are lexed when they come into view.
    QVector<QPair<qint64, qint64>> m_unlexed;
    // What the view's styling was last made for; a repaint of the same view in the same state (the
    // caret blinking) has nothing to style.
    struct ViewStyledFor
    {
        quint64 serial = 0;
        qint64 firstLine = -1, lastLine = -1, endStyled = 0;
        const void *lexer = nullptr, *document = nullptr;
        bool operator==(const ViewStyledFor &) const = default;
    };
    ViewStyledFor m_viewStyledFor;
    ViewStyledFor viewState() const;
    void styleView(const ViewStyledFor &view);
};
