// Compresses pages as "Compress HTML" does, for tools/check_compressor: compress_run all|initial
// OUTDIR < LIST reads one path a line and writes the N-th page's result to OUTDIR/N.html. A page that
// is not valid UTF-8 is read and written as Latin-1, which keeps every byte.
#include "htmltools/HtmlCompressor.h"
#include "htmltools/Thcform.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTextStream>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 3 || (qstrcmp(argv[1], "all") != 0 && qstrcmp(argv[1], "initial") != 0)) {
        std::fputs("usage: compress_run all|initial OUTDIR < LIST\n", stderr);
        return 2;
    }
    CompressOptions options;
    if (qstrcmp(argv[1], "all") == 0)
        options.delspaces = true;
    const QDir out(QString::fromLocal8Bit(argv[2]));
    QTextStream list(stdin);
    int index = 0;
    for (QString path = list.readLine(); !path.isNull(); path = list.readLine(), ++index) {
        QFile in(path);
        if (!in.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(in.errorString()));
            return 1;
        }
        const QByteArray bytes = in.readAll();
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = utf8.decode(bytes);
        const bool latin1 = utf8.hasError();
        if (latin1)
            text = QString::fromLatin1(bytes);
        const auto result = HtmlCompressor::compress(CompressorText::fromLines(Thcform::linesOf(text)), options);
        // The page's line break and its final line break stay as they were, as "Copy && Paste"
        // keeps them.
        const QString lineBreak = text.contains(QLatin1String("\r\n")) ? QStringLiteral("\r\n") : QStringLiteral("\n");
        QString written = result.display.lines().join(lineBreak);
        if (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
            written += lineBreak;
        QFile file(out.filePath(QString::number(index) + QStringLiteral(".html")));
        if (!file.open(QIODevice::WriteOnly) || file.write(latin1 ? written.toLatin1() : written.toUtf8()) < 0) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(file.fileName()), qPrintable(file.errorString()));
            return 1;
        }
    }
    return 0;
}
