// php_index_check ROOT < LIST: indexes ROOT with the project index as the editor does and checks
// it against LIST (tools/check_php_index.php): every call of a function the project declares
// must resolve, as go to definition asks the index, to exactly the declarations the tokenizer
// found for that name (WordPress declares some functions in several files, each under its own
// condition). Prints a summary, and each call that does not; exits 1 then.
#include "phpintel/PhpProjectIndex.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        fprintf(stderr, "usage: php_index_check ROOT < LIST\n");
        return 2;
    }
    // An index of its own, made here, not one a previous run cached.
    QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));

    QMap<QString, QSet<QString>> declared;   // name -> "file:line"
    QList<QPair<QString, int>> calls;
    int internal = 0;
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        return 2;
    while (!input.atEnd()) {
        const QList<QByteArray> fields = input.readLine().trimmed().split('\t');
        if (fields.value(0) == "decl" && fields.size() == 4)
            declared[QString::fromUtf8(fields[1])].insert(QString::fromUtf8(fields[2]) + u':' + QString::fromUtf8(fields[3]));
        else if (fields.value(0) == "call" && fields.size() == 3)
            calls.append({QString::fromUtf8(fields[1]), fields[2].toInt()});
        else if (fields.value(0) == "internal")
            ++internal;
    }

    PhpProjectIndex index;
    // Built into build/tools/, beside build/bin/ and its engine.
    const QString engine = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/veltrano-php");
    if (QFileInfo::exists(engine))
        index.setEngineProgram(engine);
    QString failure;
    QObject::connect(&index, &PhpProjectIndex::failed, [&](const QString &why) { failure = why; });
    QObject::connect(&index, &PhpProjectIndex::ready, &app, &QCoreApplication::quit);
    index.open(QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath());
    app.exec();
    if (!failure.isEmpty()) {
        fprintf(stderr, "php_index_check: %s\n", qPrintable(failure));
        return 1;
    }

    int ofProject = 0, right = 0, undeclared = 0;
    QSet<QString> names;
    QStringList wrong;
    for (const auto &[name, line] : std::as_const(calls)) {
        const auto expected = declared.constFind(name);
        if (expected == declared.cend()) {
            ++undeclared;   // declared neither by PHP nor by the project (an extension's function)
            continue;
        }
        ++ofProject;
        names.insert(name);
        QSet<QString> got;
        for (const PhpSymbol &symbol : index.resolve(name, QString(), PhpSymbol::Function))
            got.insert(symbol.file + u':' + QString::number(symbol.line));
        if (got == *expected) {
            ++right;
        } else {
            QStringList want(expected->cbegin(), expected->cend()), have(got.cbegin(), got.cend());
            want.sort();
            have.sort();
            wrong << QStringLiteral("line %1: %2() declared at %3, the index says %4")
                         .arg(line)
                         .arg(name, want.join(QLatin1String(", ")),
                              have.isEmpty() ? QStringLiteral("nothing") : have.join(QLatin1String(", ")));
        }
    }
    const qsizetype wrongCalls = wrong.size();
    // Beyond the calls: every function of the project, as the tokenizer lists them.
    QSet<QString> listed, indexed;
    for (auto it = declared.cbegin(); it != declared.cend(); ++it) {
        for (const QString &place : *it)
            listed.insert(it.key() + u'@' + place);
    }
    for (const PhpSymbol &symbol : index.symbols(PhpSymbol::Function))
        indexed.insert(symbol.name.toLower() + u'@' + symbol.file + u':' + QString::number(symbol.line));
    const QSet<QString> missing = listed - indexed, extra = indexed - listed;
    for (const QString &place : missing)
        wrong << QStringLiteral("function %1 is not in the index").arg(place);
    for (const QString &place : extra)
        wrong << QStringLiteral("the index has a function %1 the tokenizer does not list").arg(place);
    printf("php_index_check  functions declared %lld, in the index %lld, missing %lld, extra %lld\n", qlonglong(listed.size()),
           qlonglong(indexed.size()), qlonglong(missing.size()), qlonglong(extra.size()));
    printf("php_index_check  calls of the project's functions %d (%lld functions), resolved to their declarations %d, "
           "wrong %lld  (calls of PHP's own functions %d, of functions declared nowhere here %d; index: %d files, %d "
           "declarations)\n",
           ofProject, qlonglong(names.size()), right, qlonglong(wrongCalls), internal, undeclared, index.fileCount(),
           index.symbolCount());
    for (const QString &line : std::as_const(wrong))
        printf("  %s\n", qPrintable(line));
    return wrong.isEmpty() && ofProject > 0 ? 0 : 1;
}
