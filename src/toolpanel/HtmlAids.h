#pragma once

#include <QColor>
#include <QString>

// The text rules of the tool panel's HTML aids: the font tag, colours, links to files and the
// accented vowels. Plain functions, so that the rules are tested without dialogs.
namespace HtmlAids {

// The HTML size class (1..7) of a size in points; sizes out of the table give 7.
int fontSizeClass(int points);
// "#" and the red, green and blue components as six upper-case hexadecimal digits; "#000000"
// for an invalid colour (a font without a colour).
QString colourText(const QColor &colour);

struct FontChoice
{
    QString family;
    int points = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    QColor colour;
};

struct TagPair
{
    QString opening;
    QString closing;
};
// The font tag with the style tags around it: strike-out outermost, bold next to the font tag.
TagPair fontTags(const FontChoice &font);

// The link to a chosen file as a page in documentFolder writes it: the path below that folder
// when the file lies inside it (a prefix of whole folder names), else a file:// address.
// documentFolder is empty for a document without a file.
QString fileLink(const QString &documentFolder, const QString &chosenFile);

// The entity of an accented vowel for an answer of the accent box, or an empty text with the
// error the user is told in *error.
QString accentEntity(const QString &answer, QString *error);

} // namespace HtmlAids
