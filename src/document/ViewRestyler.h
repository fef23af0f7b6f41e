#pragma once

#include <QtGlobal>

class QsciScintilla;

// A lexer that styles part of the text itself after Scintilla's lexer has been over it: a
// language the built-in lexer does not know, embedded in the one it does. The editor calls it
// before each paint with the lines about to be shown; it has the range lexed when it needs it and
// styles nothing outside it, so the work stays bounded by the view on any size of document.
class ViewRestyler
{
public:
    // start and end are line starts (end may be the document's length); changeSerial moves with
    // every change of the text.
    virtual void restyleView(QsciScintilla &editor, quint64 changeSerial, qint64 start, qint64 end) = 0;

protected:
    ~ViewRestyler() = default;
};
