// The check while typing against `php -l` on every PHP file (*.php, *.inc, *.phtml) under the
// given folders (by default WordPress and phpMyAdmin as ../shared/tools/realfiles unpacks them).
// Each file goes the way a document's text goes at a pause: loaded into the editor, its bytes
// handed to the engine's check mode through LiveCheckRun, the errors kept as LiveCheck keeps them;
// php -l reads the same bytes (the original file, or the cut copy). A file compares equal when
// both say it compiles, or both say it does not with the same line and message. The count that
// must be zero is "false errors": files php -l passes where the check shows an error. Also
// counted: the parse errors whose token lies on the line they are reported on (the squiggle goes
// under that token).
//
// With --cut every file is cut at half its length first, so that real errors are compared too.
// Usage: check_live_php [--cut] [--list] [FOLDER...]
#include "editing/Editor.h"
#include "phpintel/LiveCheckRun.h"

#include <QApplication>
#include <QBuffer>
#include <QDirIterator>
#include <QEventLoop>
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
    bool compiles = true;
    int line = 0;
    QString message;

    bool operator==(const Verdict &) const = default;
};

QString shown(const Verdict &v)
{
    return v.compiles ? QStringLiteral("compiles") : QStringLiteral("line %1: %2").arg(v.line).arg(v.message);
}

struct Checked
{
    Verdict verdict;
    bool parseError = false;
    bool tokenOnLine = false;
    QString failure;
};

Checked ours(LiveCheckRun &run, Editor &editor, const QString &path, const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    editor.loadFrom(buffer, bytes.size());
    const qint64 length = editor.length();
    const QByteArray text(reinterpret_cast<const char *>(editor.SendScintilla(QsciScintillaBase::SCI_GETCHARACTERPOINTER)), length);
    Checked checked;
    QEventLoop loop;
    QObject::connect(&run, &LiveCheckRun::finished, &loop, [&](bool compiles, const QList<LiveCheckMessage> &messages) {
        checked.verdict.compiles = compiles;
        for (const LiveCheckMessage &m : messages) {
            if (compiles || !m.isError())
                continue;
            checked.verdict.line = m.line;
            checked.verdict.message = m.text.trimmed();
            checked.parseError = m.type == 4;
            if (checked.parseError && m.offset >= 0 && m.offset <= length) {
                const int first = int(editor.SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(m.offset)));
                const int last = int(editor.SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION,
                                                          static_cast<unsigned long>(std::max(m.offset, m.offset + m.length - 1))));
                // A token at the end of the text ("unexpected end of file") is named after it.
                checked.tokenOnLine = (first + 1 <= m.line && m.line <= last + 1) || (m.length == 0 && m.offset == length);
            }
        }
        loop.quit();
    });
    QObject::connect(&run, &LiveCheckRun::failed, &loop, [&](const QString &reason) {
        checked.failure = reason;
        loop.quit();
    });
    run.start(text, path);
    loop.exec();
    run.disconnect(&loop);
    return checked;
}

// php -l writes its messages to standard error as log lines: "PHP Parse error:  text in FILE on line N".
Verdict cli(const QString &path)
{
    QProcess php;
    php.start(QStringLiteral("php"), {QStringLiteral("-l"), path});
    php.waitForFinished(-1);
    Verdict v;
    v.compiles = php.exitStatus() == QProcess::NormalExit && php.exitCode() == 0;
    if (!v.compiles) {
        static const QRegularExpression error(QStringLiteral("^PHP [A-Za-z ]+:  (.*) in (.*) on line (\\d+)$"));
        const QStringList lines = QString::fromUtf8(php.readAllStandardError()).split(QLatin1Char('\n'));
        for (const QString &line : lines) {
            const QRegularExpressionMatch m = error.match(line);
            if (m.hasMatch()) {
                v.message = m.captured(1).trimmed();
                v.line = m.captured(3).toInt();
            }
        }
    }
    return v;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);   // the settings of the user stay untouched
    bool list = false, cut = false;
    QStringList folders, files;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QLatin1String("--cut"))
            cut = true;
        else if (arg == QLatin1String("--list"))
            list = true;
        else
            folders << arg;
    }
    if (folders.isEmpty())
        folders = {QStringLiteral("/tmp/veltrano-real/x/wordpress/usr/share/wordpress"),
                   QStringLiteral("/tmp/veltrano-real/x/phpmyadmin/usr/share/phpmyadmin")};
    for (const QString &folder : folders) {
        QDirIterator it(folder, {QStringLiteral("*.php"), QStringLiteral("*.inc"), QStringLiteral("*.phtml")}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
    }
    std::sort(files.begin(), files.end());
    if (files.isEmpty()) {
        std::fprintf(stderr, "usage: check_live_php [--cut] [--list] [FOLDER...]\n");
        return 2;
    }
    // The engine beside this program's folder, as the editor finds it beside its own.
    LiveCheckRun run;
    run.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/veltrano-php"));
    Editor editor;
    QTemporaryDir cutFolder;
    int agree = 0, compiles = 0, errors = 0, falseErrors = 0, missed = 0, failures = 0, parseErrors = 0, onLine = 0;
    for (qsizetype i = 0; i < files.size(); ++i) {
        QFile file(files[i]);
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", qPrintable(files[i]));
        QByteArray bytes = file.readAll();
        QString cliFile = files[i];
        if (cut) {
            bytes.truncate(bytes.size() / 2);
            cliFile = cutFolder.filePath(QString::number(i) + QStringLiteral(".php"));
            QFile copy(cliFile);
            if (!copy.open(QIODevice::WriteOnly) || copy.write(bytes) != bytes.size())
                qFatal("cannot write %s", qPrintable(cliFile));
        }
        const Checked mine = ours(run, editor, cliFile, bytes);
        const Verdict theirs = cli(cliFile);
        if (!mine.failure.isEmpty()) {
            ++failures;
            std::printf("%s\n  check failed: %s\n", qPrintable(files[i]), qPrintable(mine.failure));
            continue;
        }
        if (mine.parseError) {
            ++parseErrors;
            onLine += mine.tokenOnLine ? 1 : 0;
        }
        if (mine.verdict == theirs) {
            ++agree;
            ++(theirs.compiles ? compiles : errors);
            continue;
        }
        falseErrors += theirs.compiles && !mine.verdict.compiles ? 1 : 0;
        missed += !theirs.compiles && mine.verdict.compiles ? 1 : 0;
        if (list)
            std::printf("%s\n  check:  %s\n  php -l: %s\n", qPrintable(files[i]), qPrintable(shown(mine.verdict)),
                        qPrintable(shown(theirs)));
    }
    std::printf("check_live_php%s  files %lld  agree %d  (compiles %d, errors %d)  disagree %lld  false errors %d  "
                "missed %d  engine failures %d  parse errors with their token on their line %d of %d\n",
                cut ? "_cut" : "", static_cast<long long>(files.size()), agree, compiles, errors,
                static_cast<long long>(files.size() - agree - failures), falseErrors, missed, failures, onLine, parseErrors);
    return agree == files.size() ? 0 : 1;
}
