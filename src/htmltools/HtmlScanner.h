#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

// What each character of a page is, as a browser's tokenizer reads it, so that the compressor's
// rules touch only real tags, comments and attributes. PHP blocks are opaque: they run from "<?"
// to the "?>" that ends them outside PHP strings and comments.
enum class HtmlKind : char {
    Text,       // text whose white space the browser folds
    KeptText,   // text of <pre>, <listing> and <textarea>: its white space is content
    Tag,        // a start or end tag outside its attribute values: "<", names, "=", space, "/", ">"
    Value,      // an attribute value, its quotes included
    Comment,    // an HTML comment, "<!--" to its end
    Script,     // the raw text of <script>
    RawText,    // the raw text of <style>, <xmp>, <iframe>, <noembed>, <noframes>
    Other,      // PHP and processing instructions, doctype, CDATA and bogus comments, <plaintext>
};

struct HtmlAttribute
{
    qsizetype from = 0;   // the name's first character
    qsizetype to = 0;     // after the value (or the name, when there is no value)
    QString name;         // lower case
    bool hasValue = false;
    qsizetype valueFrom = 0, valueTo = 0;   // the value without its quotes
};

struct HtmlTag
{
    qsizetype from = 0;   // the "<"
    qsizetype to = 0;     // after the ">"; the end of the text for an unterminated tag
    QString name;         // lower case
    bool end = false;
    bool closed = false;  // ends with ">"
    bool hasOther = false;   // holds PHP
    QList<HtmlAttribute> attributes;
};

struct HtmlRange
{
    qsizetype from = 0;
    qsizetype to = 0;
    bool closed = false;  // a comment that ends before the end of the text
};

struct HtmlScan
{
    QByteArray kinds;   // one HtmlKind per character
    QList<HtmlTag> tags;
    QList<HtmlRange> comments;
    QList<HtmlRange> others;   // PHP, doctype and bogus comments between tags

    HtmlKind kind(qsizetype position) const { return HtmlKind(kinds.at(position)); }
};

HtmlScan scanHtml(QStringView text);
// The characters of a text a reader sees (Text and KeptText).
inline bool isVisibleKind(HtmlKind kind)
{
    return kind == HtmlKind::Text || kind == HtmlKind::KeptText;
}
