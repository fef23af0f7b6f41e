#pragma once

#include <QtGlobal>

class Editor;

// What kind of Emmet abbreviation a place of the document takes, decided from the lexer's style
// there: markup in the HTML text of a page (also between the PHP blocks of a PHP document),
// stylesheet in a CSS file and in the CSS of a page's <style> elements; nothing in PHP code,
// scripts, strings and comments, inside a tag (when expanding), under the other highlighters, or
// where the lexer's state is not known.
namespace EmmetContext {

enum class Kind { None, Markup, Stylesheet };

// For an abbreviation ending at position (the byte before it decides).
Kind forExpansion(Editor &editor, qint64 position);
// For text to wrap that starts at position (the byte there decides; a tag may start there).
Kind forWrapping(Editor &editor, qint64 position);

// A page's <style> element text around position is scanned back to its start tag, at most this
// far.
constexpr qint64 kLookBehind = 1 << 20;

} // namespace EmmetContext
