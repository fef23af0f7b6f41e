#pragma once

#include "settings/Color.h"

#include <QList>
#include <QString>

#include <optional>

// One attribute of a highlighter as the preferences show and store it: a display name standing
// for a set of the lexer's style numbers, all drawn alike.
struct HighlighterAttribute
{
    // Bits of style, as stored in the settings.
    enum StyleBit { Bold = 1, Italic = 2, Underline = 4, StrikeOut = 8 };

    QString name;
    // Empty when the lexer has no style for what the attribute names; it is then kept and stored
    // but colours nothing.
    QList<int> styles;
    // clNone (or clDefault) stands for the lexer's own colour of each style.
    TColor foreground = Colors::clNone;
    TColor background = Colors::clNone;
    int style = 0;
};

// The fixed tables behind the highlighters: which styles each attribute covers, and the looks
// the highlighters start with.
namespace HighlighterAttributes {

struct AttributeDef
{
    const char *name;
    QList<int> styles;
    // Styles of the multi-language highlighter that take this attribute's look. It has no
    // attributes of its own for HTML, PHP and script blocks: a page shows them in the colours of
    // the HTML, PHP and JavaScript highlighters.
    QList<int> pageStyles;
};

// Attributes of a highlighter (chooser index), in the order the preferences list them.
const QList<AttributeDef> &attributeDefs(int highlighter);

// A look set at start-up; an unset part keeps the lexer's default.
struct Look
{
    int highlighter;
    const char *attribute;
    std::optional<TColor> foreground;
    std::optional<TColor> background;
    std::optional<int> style;
};

const QList<Look> &defaultLooks();

} // namespace HighlighterAttributes
