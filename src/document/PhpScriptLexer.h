#pragma once

#include "document/WebPageLexer.h"

// Pure PHP: Scintilla's "phpscript" lexer, which starts inside PHP code instead of HTML text. It
// shares QsciLexerHTML's style numbers (PHPDefault .. PHPOperator) and keyword sets.
class PhpScriptLexer : public WebPageLexer
{
    Q_OBJECT

public:
    explicit PhpScriptLexer(QObject *parent = nullptr);

    const char *language() const override;
    const char *lexer() const override;
};
