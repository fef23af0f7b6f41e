#pragma once

#include <QList>
#include <QString>

// One error message the PHP engine printed into a script's result.
struct PhpError
{
    QString ErrorKind;
    QString ErrorLine;
    QString ErrorDetails;
    // The file the engine names ("" when the message has none), as the engine printed it.
    QString ErrorFile;

    bool operator==(const PhpError &) const = default;
};

// Cuts the engine's HTML error messages out of a result text. The layout of one message is
// "<br />", "<b>", kind, "</b>", a colon and a space, the message, "in <b>", file, "</b> on line <b>",
// line, "</b><br />". PHP writes two spaces after the colon; the second is dropped too, so the
// details start with the message itself. Anything holding "<br />" is read this way, also text that
// is not an error message (its fields come out empty or partial, exactly as the steps cut them).
namespace PhpErrorReader {
// The only test for error output: the result holds "<br />" somewhere.
bool isErrorOutput(const QString &result);
QList<PhpError> read(const QString &result);
// Drops a link into the manual ("[<a href=...>...</a>]") from a message, brackets included.
QString removeManualLink(const QString &details);
// The text of a message the engine escaped for HTML (html_errors is on).
QString unescape(const QString &text);
// Whether the error was raised in the document itself: its file is one of the names the document
// ran under (the engine prints them escaped for HTML; both forms match). Errors of an included
// file, or of none ("Unknown"), are not the document's.
bool isOwn(const PhpError &error, const QStringList &ownFiles);
// The row the output window lists: an error of another file names that file in its details; in
// the details of the document's own errors (a stack trace) its working name reads as shownName.
PhpError row(const PhpError &error, const QStringList &ownFiles, const QString &shownName);
// The line as a number; throws ConvertError("'x' is not a valid integer value") otherwise.
int lineNumber(const QString &errorLine);
} // namespace PhpErrorReader
