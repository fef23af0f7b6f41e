#pragma once

#include <QByteArray>
#include <QString>

class DocumentText;

// Syntax-coloured copies of a whole document, built from the styles the view's lexer gave each
// byte and the view's style table (colours, bold, italic, the default style's font). The caller
// styles the whole document first; backgrounds are not exported.
namespace ExportWriter {

inline constexpr const char *kTitle = "Exported Veltrano File";

// An HTML page in UTF-8 (declared), the text in a <pre> with one class per style, at font size 3
// of HTML's scale; "&", "<", ">" and '"' escaped; the document's line breaks kept.
QByteArray html(const DocumentText &view, const QString &title = QString::fromLatin1(kTitle));
// A Rich Text Format document: a colour table of the styles used, \b and \i, every character
// beyond ASCII as \uN, one \par for every line break of the document.
QByteArray rtf(const DocumentText &view, const QString &title = QString::fromLatin1(kTitle));

} // namespace ExportWriter
