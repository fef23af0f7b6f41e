#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory>

// The 8-bit code page through which documents that are not UTF-8 are shown and written: the one
// a file declares, else one of the six the preferences offer as a character set, else
// windows-1252. A page is single-byte or double-byte (Big5, EUC-KR, Shift_JIS, GBK: a lead byte
// and a trail byte); a page whose ASCII bytes are not ASCII (UTF-16, ISO-2022, UTF-7) is none.
//
// Opening and saving without edits must give back the file's bytes whatever page is chosen, so a
// byte (or, in Big5, a byte pair) that does not decode in the page, or whose character another
// sequence of the page already stands for, becomes the private-use character U+F700 + byte, which
// the page writes back as that byte. The editor holds the text as UTF-8; the conversions work on
// UTF-8 directly so a document of any size is converted chunk by chunk.
class CodePage
{
public:
    enum Id { Latin1, Windows1256, Windows1251, Big5, Windows1252, Windows1253, Windows1254, Other };

    // The page of a platform character-set number (178, 204, 136, 0, 161, 162); Latin-1 for any
    // other.
    static Id forCharSet(int charSet);
    static const CodePage &get(Id id);
    // The page 8-bit documents that declare none are opened with (windows-1252 until the
    // preferences choose one).
    static const CodePage &current();
    static void setCurrent(Id id);

    // The page of a character-set label as web pages give it ("ISO-8859-1", "euc-kr", "koi8-r"),
    // labels read the way browsers read them (ISO-8859-1 and US-ASCII are windows-1252, EUC-KR
    // is its superset CP949); nothing for UTF-8 and for a label the system has no page for.
    static const CodePage *forLabel(QByteArrayView label);
    // The label a file's first bytes declare: a style sheet's @charset or an XML declaration's
    // encoding at the start, else the first <meta> tag's charset (either form), looked for in the
    // first kDeclarationWindow bytes.
    // Empty when there is none.
    static QByteArray declaredLabel(QByteArrayView head);
    // The page a file's first bytes declare (see declaredLabel and forLabel), or nothing.
    static const CodePage *declaredIn(QByteArrayView head);
    // The page of a file's bytes that are not UTF-8: the declared one, else current().
    static const CodePage &forBytes(QByteArrayView bytes);
    static constexpr qsizetype kDeclarationWindow = 8192;

    static constexpr char32_t kRawByteBase = 0xF700;

    Id id() const { return m_id; }
    // A page of lead and trail bytes, whose trail bytes may be ASCII.
    bool isDoubleByte() const;
    // The name the platform's converter knows the page by ("CP1254", "BIG5").
    QByteArray name() const { return m_name; }

    // Turns bytes of the page into UTF-8, chunk by chunk: a lead byte at the end of a chunk waits
    // for the next one.
    class Decoder
    {
    public:
        explicit Decoder(const CodePage &page) : m_page(&page) {}
        void feed(const char *bytes, qint64 size, QByteArray &utf8);
        // Ends the input: a lead byte still waiting stands for itself.
        void finish(QByteArray &utf8);

    private:
        const CodePage *m_page;
        int m_pendingLead = -1;
    };

    // True when every character of the UTF-8 text has bytes in the page. Bytes that do not form
    // UTF-8 are written as they are, so they count as held.
    bool holdsUtf8(const char *utf8, qint64 size) const;
    // Writes the page's bytes of UTF-8 text to out (room for size bytes: never longer) and
    // returns their count. A character the page lacks is copied as its UTF-8 bytes: check
    // holdsUtf8 first.
    qint64 fromUtf8(const char *utf8, qint64 size, char *out) const;

    QString decode(QByteArrayView bytes) const;
    QByteArray encode(QStringView text) const;

    CodePage(const CodePage &) = delete;
    CodePage &operator=(const CodePage &) = delete;
    ~CodePage();

private:
    CodePage(Id id, const QByteArray &name);
    // False when the converter has no such page or the page is not ASCII-compatible.
    bool build();
    // Bytes of a character in the page (one or two, high byte first), 0 when it has none.
    std::uint16_t bytesOf(char32_t c, int *count) const;
    void appendChar(char32_t c, QByteArray &utf8) const;

    struct Tables;
    Id m_id;
    QByteArray m_name;
    std::unique_ptr<Tables> m_tables;
};
