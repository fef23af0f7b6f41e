#pragma once

#include "spelling/SpellStyles.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <vector>

class Editor;
struct EditorChange;
class QsciLexer;
class SpellChecker;

// A word of the editor text, its place as byte positions of the document.
struct SpellWord
{
    QString text;
    qint64 start = -1;
    qint64 end = -1;
    // The underlining checks it: it lies in text the highlighter marks as comment, text or string,
    // and is no part of a name (an identifier, an entity, a file name, an address).
    bool prose = false;
    bool isValid() const { return start >= 0; }
};

// Automatic checking: misspelt words of the prose styles (SpellStyles) get a red squiggle. Lines
// are checked when they are in view and not checked since they last changed (text or styles), a
// few at a time from the periodic tick, so that neither a big document nor typing ever waits for a
// check of the whole text.
class SpellUnderliner : public QObject
{
    Q_OBJECT

public:
    SpellUnderliner(Editor *editor, SpellChecker *checker, QObject *parent = nullptr);

    // Off removes every underline.
    void setEnabled(bool on);
    bool isEnabled() const { return m_enabled; }
    // Checks the lines in view that need it, within a time budget; true when lines in view are
    // left for the next step.
    bool step();
    // Everything is checked again when it is next in view (the dictionary or the user's words
    // changed).
    void invalidateAll();
    // The Scintilla indicator of the underlines.
    int indicator() const { return m_indicator; }
    // Whether the byte at pos is underlined.
    bool isUnderlined(qint64 pos) const;

    // The word at (or just before) a byte position, by the checker's word characters, without
    // the apostrophes and hyphens at its ends; marked prose exactly when the underlining checks it.
    SpellWord wordAt(qint64 pos);
    // The prose words of a line, in order (what the underlining checks).
    std::vector<SpellWord> proseWords(int line);

private:
    struct Char
    {
        char32_t c;
        int start; // byte offset in the line
        int end;
        unsigned char style;
    };
    QByteArray styledLine(int line, qint64 *lineStart) const;
    std::vector<Char> lineChars(const QByteArray &styled) const;
    std::vector<SpellWord> proseWords(qint64 lineStart, const QByteArray &styled) const;
    void checkLine(int line, qint64 lineStart, const QByteArray &styled);
    static SpellWord wordOf(const std::vector<Char> &chars, size_t begin, size_t end, qint64 lineStart);
    void onTextChanging(const EditorChange &change);
    void syncDocument();
    void clearUnderlines();

    Editor *m_editor;
    SpellChecker *m_checker;
    int m_indicator;
    bool m_enabled = false;
    // Per document line: a digest of its text and styles when its underlines were set, 0 when
    // they are not.
    std::vector<quint32> m_checked;
    bool m_dirty = true;
    quint64 m_lastSerial = 0;
    long m_lastFirst = -1;
    long m_lastLast = -1;
    const void *m_document = nullptr;
    const QsciLexer *m_lexer = nullptr;
    SpellStyles::Set m_prose;
    SpellStyles::Set m_entities;
};
