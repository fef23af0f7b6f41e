#pragma once

#include <QtGlobal>

class Editor;
class PhpContext;

// What kind of Emmet abbreviation a place of the document takes, decided from the lexer's style
// there: markup in the HTML text of a page (also between the PHP blocks of a PHP document),
// stylesheet in a CSS file and in the CSS of a page's <style> elements; nothing in PHP code,
// scripts, strings and comments, inside a tag (when expanding) and under the other highlighters.
// Where the lexer's state is not known (text the view skipped in a big document), the styles the
// view shows decide, and php (at the selection start) tells PHP code from the text.
namespace EmmetContext {

enum class Kind { None, Markup, Stylesheet };

// For an abbreviation ending at position (the byte before it decides).
Kind forExpansion(Editor &editor, PhpContext &php, qint64 position);
// For text to wrap that starts at position (the byte there decides; a tag may start there).
Kind forWrapping(Editor &editor, PhpContext &php, qint64 position);

// A page's <style> element text around position is scanned back to its start tag, at most this
// far.
constexpr qint64 kLookBehind = 1 << 20;

} // namespace EmmetContext
