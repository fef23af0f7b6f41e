#pragma once

#include "phpintel/PhpSymbols.h"

#include "base/HelperLauncher.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>

class QProcess;

// Reads declarations with PHP's tokenizer in the engine process (`veltrano-php`, its
// "declarations" mode), asynchronously: nothing here waits for the engine. The answers come
// through the callbacks, on this object's thread; a callback does not run once this object is
// gone, nor after cancel().
class PhpSymbolReader : public QObject
{
    Q_OBJECT

public:
    using TextDone = std::function<void(const PhpSymbolList &symbols, const QString &error)>;
    using FilesDone = std::function<void(const QList<PhpFileSymbols> &files, const QString &error)>;
    using ReferencesDone = std::function<void(const QList<PhpReference> &references, const QString &error)>;

    explicit PhpSymbolReader(QObject *parent = nullptr);
    ~PhpSymbolReader() override;

    // The declarations of a document's text (the Symbols panel), in their order; their file is
    // name. A newer call replaces one still running, whose callback then never runs. error is
    // empty unless the engine failed (it cannot start, crashed); text with a syntax error still
    // has what its tokens declare.
    void readText(const QByteArray &text, const QString &name, TextDone done);
    // The declarations of files read from the disk, one engine per call (calls run side by
    // side). A file that cannot be read has its error; error is set when the engine failed, and
    // files is empty then.
    void readFiles(const QStringList &files, FilesDone done);
    // The uses of name in files, by their tokens: the name (or the last part of a qualified one)
    // without regard to case, "Class::$name", and a string literal holding only the name; with a
    // "$" the variable. In the files' order, then by line. One engine per call.
    void findReferences(const QStringList &files, const QString &name, ReferencesDone done);
    // Ends every read still running; their callbacks never run.
    void cancel();
    int running() const { return int(m_jobs.size()); }

    // Tests: runs this program as the engine.
    void setProgram(const QString &program);
    static QString enginePath();

    // The engine's JSON lines as declarations (exposed for the tests of its layout).
    static QList<PhpFileSymbols> parseAnswer(const QByteArray &answer, const QString &textName);
    static QList<PhpReference> parseReferences(const QByteArray &answer);

private:
    struct Job;
    void start(Job *job, const QByteArray &mode, const QByteArray &name, const QByteArray &input);
    void finish(Job *job);

    HelperLauncher m_launcher;
    QList<Job *> m_jobs;
    Job *m_textJob = nullptr;
};
