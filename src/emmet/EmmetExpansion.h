#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

#include <functional>

// An expansion as it goes into the document: its bytes and its fields (Emmet's tab stops) as
// byte ranges of them, in the order Tab visits them: by index, 1 first, 0 (the final stop) last,
// fields of one index in the order of the text.
struct EmmetExpansion
{
    struct Field
    {
        qint64 start = 0;
        qint64 length = 0;
    };

    QByteArray bytes;
    QVector<Field> fields;

    // marked is the engine's output (see EmmetEngine::expand), toBytes the document's encoding of
    // a piece of text.
    static EmmetExpansion fromMarked(const QString &marked, const std::function<QByteArray(const QString &)> &toBytes);
};
