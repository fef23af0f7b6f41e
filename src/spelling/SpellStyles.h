#pragma once

#include <bitset>

class QsciLexer;

// Which lexer styles hold prose to spell-check: those of the highlighters' "Comment", "Text" and
// "String" attributes (on a page also the comments and strings of its PHP, scripts and styles), so
// that code, tags, attribute values and entities never are. Regular expressions, unlexed script
// and the declarations of <!DOCTYPE> count as strings or text to the highlighters but are not
// prose. Without a lexer every style holds prose.
namespace SpellStyles {

using Set = std::bitset<256>;

Set checkedStyles(const QsciLexer *lexer);
// Styles of HTML entities (&eacute;): a word that touches one is only part of a word.
Set entityStyles(const QsciLexer *lexer);

} // namespace SpellStyles
