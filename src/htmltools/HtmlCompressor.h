#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// The compressor's display text: characters with a colour, red marking tags, and with what each
// character is to the browser (HtmlScanner), so that the white-space rules never join two words
// of the text nor change an attribute's value. Line breaks are held as a single carriage return,
// as a rich text box holds them, so a position counts a line break as one character.
class CompressorText
{
public:
    CompressorText() = default;
    // text with line breaks as single carriage returns; everything black.
    explicit CompressorText(const QString &text);
    // Lines as a list of strings holds them: a final line break ends the last line, no new one.
    static CompressorText fromLines(const QStringList &lines);
    QStringList lines() const;
    // The length of the lines each followed by CR LF.
    qsizetype crlfLength() const;

    QString text() const { return m_text; }
    bool isRed(qsizetype position) const;
    void setRed(qsizetype from, qsizetype count, bool red);
    void blacken() { m_red.fill('\0'); }

    // The operations of the compressor, each with its limits (50 attempts; search ranges).
    // colorfromto colours the first tags, comments, doctype and PHP blocks of the markup that begin
    // with open and end with close.
    void colorfromto(const QString &open, const QString &close);
    bool instring(qsizetype position);
    void replaceifcolored(const QString &find, const QString &repl);
    void replace(const QString &find, const QString &repl);
    int numlines() const;
    void delemptyline();
    qsizetype selStart() const { return m_selStart; }

private:
    void replaceAt(qsizetype at, qsizetype length, const QString &repl);
    bool tagSpaceRemovable(qsizetype at, const QString &find, const QString &repl) const;
    bool textSpaceRemovable(qsizetype at, const QString &find, const QString &repl) const;
    bool keepsWordsApart(qsizetype position) const;

    QString m_text;
    QByteArray m_red;     // one byte per character of m_text: 1 when red
    QByteArray m_kinds;   // one HtmlKind per character of m_text
    qsizetype m_selStart = 0;
};

struct CompressOptions
{
    bool delcom = true;
    bool delemptylines = true;
    bool delspaces = false;
    bool delalt = true;
    bool delmeta = true;
};

// "Compress Now": five passes of pattern rules over a copy of the display text.
class HtmlCompressor
{
public:
    struct Result
    {
        CompressorText display;
        qsizetype orig = 0;
        qsizetype compressed = 0;
        QString status;
    };

    // gauge receives the progress (0..100) as the run goes.
    static Result compress(const CompressorText &display, const CompressOptions &options,
                           const std::function<void(int)> &gauge = {});
    // One pass of the pattern rules on a working copy whose lines end with "\n". Each removes
    // whole tags, comments or attributes that lie on one line, nothing around them.
    static QString applyRules(const QString &working, const CompressOptions &options);
    // "N bytes reduced to M bytes ! Compressed to P%"; an empty text counts as kept whole (100%).
    static QString statusLine(qsizetype orig, qsizetype compressed);
};
