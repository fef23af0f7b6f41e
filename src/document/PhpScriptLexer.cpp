/*
 * Selects Scintilla's "phpscript" lexer by name; the rest comes from WebPageLexer.
 */
#include "document/PhpScriptLexer.h"

PhpScriptLexer::PhpScriptLexer(QObject *parent)
    : WebPageLexer(parent)
{
}

const char *PhpScriptLexer::language() const
{
    return "PHP";
}

const char *PhpScriptLexer::lexer() const
{
    return "phpscript";
}
