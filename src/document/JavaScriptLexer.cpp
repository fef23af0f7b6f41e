/*
 * Hands two extra word lists to QScintilla's JavaScript lexer by answering its requests for
 * keyword sets. Each list is one string with its words separated by spaces; any other set number
 * gets the base class's answer.
 */
#include "document/JavaScriptLexer.h"

JavaScriptLexer::JavaScriptLexer(QObject *parent)
    : QsciLexerJavaScript(parent)
{
}

const char *JavaScriptLexer::keywords(int set) const
{
    switch (set) {
    case NonReservedKeywordSet:
        return "alert Array blur Boolean clearInterval clearTimeout close confirm console Date "
               "decodeURI decodeURIComponent document encodeURI encodeURIComponent Error escape "
               "eval focus frames Function history Infinity isFinite isNaN JSON location Math NaN "
               "navigator Number Object open opener parent parseFloat parseInt print prompt "
               "RegExp screen self setInterval setTimeout status String top undefined unescape "
               "window";
    case EventSet:
        return "onabort onafterprint onbeforeprint onbeforeunload onblur onchange onclick "
               "oncontextmenu ondblclick ondrag ondragend ondragenter ondragleave ondragover "
               "ondragstart ondrop onerror onfocus onhashchange oninput onkeydown onkeypress "
               "onkeyup onload onmousedown onmousemove onmouseout onmouseover onmouseup "
               "onpaste onreset onresize onscroll onselect onsubmit onunload onwheel";
    default:
        // The reserved words come from here. A null pointer from the base class means that the set
        // has no words, so it is passed on as it is.
        return QsciLexerJavaScript::keywords(set);
    }
}
