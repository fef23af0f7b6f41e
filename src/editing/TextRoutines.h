#pragma once

#include <QString>

class Editor;

// The small text routines the editing aids share.
namespace TextRoutines {
// ASCII letters a-z to A-Z; every other character unchanged.
QString up(const QString &text);
// ASCII letters A-Z to a-z; every other character unchanged.
QString low(const QString &text);
// The characters in reverse order.
QString ekleb(const QString &text);
// True when the caret stands after an occurrence of open that is not followed, before the caret,
// by close (ASCII letters compared without case). Reads backwards from the caret only as far as
// the nearer of the two marks.
bool between(const Editor &editor, const QString &open, const QString &close);
} // namespace TextRoutines
