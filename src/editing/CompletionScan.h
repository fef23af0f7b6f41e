#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The text scans of the completion aids, on plain text: no editor, no widget.
namespace CompletionScan {

// Word characters of the parameter hint and of the lists' prefixes: 0-9, A-Z, "_", a-z and the
// codes 192-214, 216-246 and 248-255 (the letters of the 8-bit code pages; 215 and 247 are the
// multiplication and division signs).
bool isWordChar(char32_t c);

// The name of the opening tag the caret stands in, or "NO". before holds the text up to the caret.
// The character directly before the caret is not searched for "<" or ">" (a "<" just typed does
// not count); the name runs from the "<" to the first white space or to the caret; a name holding
// "/" (a closing tag) or an empty name answers "NO".
QString TagAtCaret(QByteArrayView before);

struct Call
{
    QString name;   // as written in the line
    int comma = 0;  // the parameter the caret is in, from 0
    int column = 0; // where the name begins in the line (characters, from 0)
};

// The PHP function call whose parameters the caret stands in, scanning the caret's line leftwards:
// commas are counted (without regard to quotes; commas of an inner call whose name is not known
// stay counted), a ")" skips back to its "(", and at a "(" the word before it is looked up with
// known (given the upper-case name). column is the caret's column (characters, from 0); line holds
// character codes (bytes of an 8-bit document, code points of a UTF-8 one).
std::optional<Call> callAtCaret(const QString &line, int column,
                                const std::function<bool(const QString &upperName)> &known);
// The same, known also given the name as written and the column where it begins.
std::optional<Call> callAtCaret(const QString &line, int column,
                                const std::function<bool(const QString &upperName, const QString &name, int nameColumn)> &known);

// A signature "name(type $a, type $b = 1)" as the hint's parameter text: "\"type $a\", \"type $b = 1\"".
// An empty signature stays empty.
QString parameterText(const QString &signature);
// The parameters of a parameter text, without their quotes.
QStringList parameterItems(const QString &parameterText);

} // namespace CompletionScan
