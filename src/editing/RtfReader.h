#pragma once

#include <QByteArray>
#include <QString>

// The plain text of a Rich Text Format document: groups, control words and symbols, \par and
// \line as line breaks (CR LF), \tab, \'hh bytes in the document's ANSI code page (1252 unless
// \ansicpg says otherwise; 1252 and Latin-1 are known), \uN with its \ucN fallback characters
// skipped. Font, colour, style and other destination groups yield nothing.
namespace RtfReader {
bool isRtf(const QByteArray &bytes);
QString plainText(const QByteArray &rtf);
} // namespace RtfReader
