// "Check PHP Syntax" against `php -l` on every PHP file under the given folders: the verdict of
// each file (it compiles or not), and for a file that does not, the first error's line and text,
// must be the same. The check goes the way the command sends it: the file's text to the engine
// process in its lint mode through PhpEngine, the result cut by the error reader.
//
// Timing, wall clock, summed over the files: each file is checked, then given to `php -l`; the
// engine the bridge starts after a check is thus started while `php -l` runs, as the editor has one
// waiting before a check. With --cold the checks of all files run first, back to back, so that each
// pays for starting its engine, then `php -l` on all.
//
// With --cut each file is cut at half its length first (the same bytes for both, `php -l` reading
// them from a temporary file): real code broken where an edit leaves it, so that the errors, not
// only the clean verdicts, are compared.
//
// Usage: php_lint_all [--cold] [--cut] [--list] FOLDER...   (--list prints every file that disagrees)
// Output: one line "php_lint_all  files N  agree N  (compiles N, errors N)  disagree N  check S s
// php -l S s  ratio R".
#include "php/PhpEngine.h"
#include "php/PhpErrorReader.h"


#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

struct Verdict
{
    bool compiles = false;
    QString line;
    QString message;

    bool operator==(const Verdict &) const = default;
};

QString shown(const Verdict &v)
{
    return v.compiles ? QStringLiteral("compiles") : QStringLiteral("line %1: %2").arg(v.line, v.message);
}

Verdict ours(PhpEngine &engine, const QString &path, const QByteArray &text)
{
    const qint32 request = engine.InitRequest();
    Verdict v;
    v.compiles = engine.LintPHP(request, text, path);
    QByteArray result(engine.GetResultText(request, nullptr, 0), '\0');
    engine.GetResultText(request, result.data(), qint32(result.size()));
    engine.DoneRequest(request);
    if (!v.compiles) {
        // The error that stopped the compiler is the last message (warnings may come before it).
        const QList<PhpError> errors = PhpErrorReader::read(QString::fromUtf8(result));
        if (!errors.isEmpty()) {
            v.line = errors.last().ErrorLine;
            v.message = PhpErrorReader::unescape(errors.last().ErrorDetails).trimmed();
        }
    }
    return v;
}

// php -l writes its messages to standard error as log lines: "PHP Parse error:  text in FILE on line N".
Verdict cli(const QString &path, qint64 *nanoseconds)
{
    QProcess php;
    QElapsedTimer timer;
    timer.start();
    php.start(QStringLiteral("php"), {QStringLiteral("-l"), path});
    php.waitForFinished(-1);
    *nanoseconds += timer.nsecsElapsed();
    Verdict v;
    v.compiles = php.exitStatus() == QProcess::NormalExit && php.exitCode() == 0;
    if (!v.compiles) {
        static const QRegularExpression error(QStringLiteral("^PHP [A-Za-z ]+:  (.*) in (.*) on line (\\d+)$"));
        const QStringList lines = QString::fromUtf8(php.readAllStandardError()).split(QLatin1Char('\n'));
        for (const QString &line : lines) {
            const QRegularExpressionMatch m = error.match(line);
            if (m.hasMatch()) {
                v.message = m.captured(1).trimmed();
                v.line = m.captured(3);
            }
        }
    }
    return v;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);   // the settings of the user stay untouched
    bool cold = false, list = false, cut = false;
    QStringList files;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QLatin1String("--cold")) {
            cold = true;
        } else if (arg == QLatin1String("--cut")) {
            cut = true;
        } else if (arg == QLatin1String("--list")) {
            list = true;
        } else {
            QDirIterator it(arg, {QStringLiteral("*.php")}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext())
                files << it.next();
        }
    }
    std::sort(files.begin(), files.end());
    if (files.isEmpty()) {
        std::fprintf(stderr, "usage: php_lint_all [--cold] [--cut] [--list] FOLDER...\n");
        return 2;
    }

    QTemporaryDir cutFolder;
    // The file php -l reads: the original, or its cut copy.
    QStringList cliFiles = files;
    PhpEngine engine;
    qint64 ourTime = 0, cliTime = 0;
    int agree = 0, compiles = 0, errors = 0;
    QList<Verdict> mine(files.size()), theirs(files.size());
    auto check = [&](qsizetype i) {
        QFile file(files[i]);
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", qPrintable(files[i]));
        QByteArray text = file.readAll();
        if (cut) {
            text.truncate(text.size() / 2);
            cliFiles[i] = cutFolder.filePath(QString::number(i) + QStringLiteral(".php"));
            QFile copy(cliFiles[i]);
            if (!copy.open(QIODevice::WriteOnly) || copy.write(text) != text.size())
                qFatal("cannot write %s", qPrintable(cliFiles[i]));
        }
        QElapsedTimer timer;
        timer.start();
        mine[i] = ours(engine, files[i], text);
        ourTime += timer.nsecsElapsed();
    };
    if (cold) {
        for (qsizetype i = 0; i < files.size(); ++i)
            check(i);
        for (qsizetype i = 0; i < files.size(); ++i)
            theirs[i] = cli(cliFiles[i], &cliTime);
    } else {
        for (qsizetype i = 0; i < files.size(); ++i) {
            check(i);
            theirs[i] = cli(cliFiles[i], &cliTime);
        }
    }
    for (qsizetype i = 0; i < files.size(); ++i) {
        if (mine[i] == theirs[i]) {
            ++agree;
            ++(mine[i].compiles ? compiles : errors);
        } else if (list) {
            std::printf("%s\n  check:  %s\n  php -l: %s\n", qPrintable(files[i]), qPrintable(shown(mine[i])),
                        qPrintable(shown(theirs[i])));
        }
    }
    std::printf("php_lint_all%s%s  files %lld  agree %d  (compiles %d, errors %d)  disagree %lld  check %.2f s  "
                "php -l %.2f s  ratio %.2f\n",
                cut ? "_cut" : "", cold ? "_cold" : "", static_cast<long long>(files.size()), agree, compiles, errors,
                static_cast<long long>(files.size() - agree), ourTime / 1e9, cliTime / 1e9,
                double(ourTime) / double(cliTime));
    return agree == files.size() ? 0 : 1;
}
