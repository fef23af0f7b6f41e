#pragma once

#include <QVector>
#include <QtGlobal>

// Scintilla's hypertext lexer (pages, HTML, XML and pure PHP) fails an assertion, which ends the
// program, when "<!" meets an entity that is still open: "&<!", "&amp<!--", and also after a
// server block that interrupted the entity ("&<?php ?><!"), whose end takes the lexer back into
// the entity. An entity is left open that way only by a "<" right after "&" and its name, so
// the editor keeps that lexer off a document while its text holds such a spot.
namespace OpenEntity {

// A character that keeps the lexer's entity state open.
inline bool isEntityChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '#'
        || c == '.' || c == '-' || c == '_' || c == ':';
}

// A spot: the "&" at start, the "<" after its name at end - 1.
struct Spot
{
    qint64 start;
    qint64 end;
};

// Every spot that lies wholly inside data[0, size), offset by base.
QVector<Spot> find(const char *data, qint64 size, qint64 base = 0);

} // namespace OpenEntity
