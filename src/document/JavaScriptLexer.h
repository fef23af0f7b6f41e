#pragma once

#include <Qsci/qscilexerjavascript.h>

// QsciLexerJavaScript with the two extra word classes a script highlighter shows apart from the
// reserved words: the browser's built-in objects and functions ("Non-reserved keyword", drawn in
// the C++ lexer's second keyword style) and the event handler attributes ("Event", drawn in its
// global class style).
class JavaScriptLexer : public QsciLexerJavaScript
{
    Q_OBJECT

public:
    // QsciLexerCPP's keyword sets counted from 1.
    static constexpr int NonReservedKeywordSet = 2;
    static constexpr int EventSet = 4;

    explicit JavaScriptLexer(QObject *parent = nullptr);

    const char *keywords(int set) const override;
};
