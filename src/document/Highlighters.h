#pragma once

#include "document/HighlighterAttributes.h"

#include <QFont>
#include <QList>
#include <QObject>
#include <QPalette>
#include <QStringList>

#include <array>

class QsciLexer;
class WebPageLexer;

// The seven syntax highlighters of the main window, in the order of the chooser `combohigh`.
// They start with the program's default looks; each attribute's colours and style apply to all
// the lexer styles it stands for, and the multi-language highlighter shows its HTML, PHP and
// script blocks in the looks of those highlighters.
class Highlighters : public QObject
{
    Q_OBJECT

public:
    // Chooser indexes.
    enum Index { MultiLanguage, Html, Php, Sql, JavaScript, Css, Xml, Count };

    explicit Highlighters(QObject *parent = nullptr);
    ~Highlighters() override;

    static QStringList chooserEntries();
    // The chooser entry a file gets when it is opened, by its extension: CSS, XML, SQL and
    // JavaScript files get their own highlighter, everything else the multi-language one.
    static int chooserIndexForFile(const QString &fileName);
    // The highlighter's file filter, e.g. "SQL Files (*.sql)|*.sql"; empty for the
    // multi-language one, which has none of its own.
    static QString defaultFilter(int highlighter);
    // Settings key of the highlighter's attributes; empty for the multi-language one.
    static QString settingsKey(int highlighter);
    // The language name the highlighter reports ("Cascading Style Sheet", "PHP", ...).
    static QString languageName(int highlighter);

    QsciLexer *lexer(int chooserIndex) const;
    // The chooser index of a lexer, -1 for a lexer not ours.
    int indexOf(const QsciLexer *lexer) const;

    // The PHP words of the PHP highlighter and of the PHP blocks of pages.
    void setPhpKeywords(const QStringList &words);
    QStringList phpKeywords() const;
    // Reads a keyword list, one word a line; throws AppError when the file cannot be read.
    void loadPhpKeywords(const QString &path);
    // The words of all the lists together (the engine's keywords and its functions); nothing
    // changes when one of them cannot be read.
    void loadPhpKeywords(const QStringList &paths);

    // Family and size for every style of every highlighter; bold, italic, underline and
    // strike-out stay as each style has them.
    void setFont(const QFont &font);

    // The editor's background: every style whose attribute has no background of its own takes it
    // at once, and so does every style of no attribute that the lexer gives no paper of its own.
    void setPaper(const QColor &paper);

    QList<HighlighterAttribute> attributes(int highlighter) const;
    // Sets an attribute (name matched without regard to case) on all its styles; false when the
    // highlighter has no such attribute. Scintilla draws no strike-out: that bit is kept in the
    // attribute and in the styles' fonts but not shown.
    bool setAttribute(int highlighter, const QString &name, TColor foreground, TColor background,
                      int style);
    // The attribute a lexer style belongs to; on a page also those of the embedded languages.
    QString attributeNameForStyle(int highlighter, int style) const;

    // Resolves the system colours of all attributes again through palette.
    void applyColors(const QPalette &palette);
    QPalette palette() const { return m_palette; }

private:
    void createLexers();
    void readLexerDefaults();
    void applyDefaultLooks();
    void applyAttribute(int highlighter, int index, bool withFont);
    void applyToStyles(QsciLexer *lexer, const QList<int> &styles,
                       const HighlighterAttribute &attribute, bool withFont) const;
    int attributeIndex(int highlighter, const QString &name) const;
    QList<WebPageLexer *> phpLexers() const;

    std::array<QsciLexer *, Count> m_lexers{};
    std::array<QList<HighlighterAttribute>, Count> m_attributes;
    QPalette m_palette;
};
