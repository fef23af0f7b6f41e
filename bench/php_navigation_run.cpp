// Go to definition and the project's names in completion, in the main window, on a real project:
//   php_navigation_run ROOT FILE < LIST
// LIST is what tools/check_php_index.php ROOT FILE prints (PHP's tokenizer: every function ROOT
// declares and every call in FILE of a function by its name). FILE is opened as the user opens
// it, the project indexed, then for every call of a function the project declares the caret is
// put on the name and Tools > "Go to Definition" run: the declaring file must be open and the
// caret on one of the declarations the tokenizer lists (several: the chooser must list them
// all, unless one is in FILE, which is taken), then Back must return. Each jump is timed from the command until the editor has painted,
// beside its peer: opening that file with the caret put on that line by hand (File > Open's
// path), or, inside FILE, moving the caret to that line. Then the function list at the end of
// FILE ("str", then "_re") with the project's names against the list without them (the service
// withdrawn), each key until painted. Between them, Find References on "apply_filters" until the
// window holds every use. Prints "key=value" figures; exits 1 when a call did not resolve. Run under
// QT_QPA_PLATFORM=offscreen.

#include "app/TForm1.h"
#include "base/ProjectNames.h"
#include "completion/CompletionCommands.h"
#include "document/Document.h"
#include "editing/Editor.h"
#include "phpintel/PhpNavigation.h"
#include "phpintel/PhpProjectIndex.h"
#include "phpintel/ReferencesWindow.h"
#include "settings/RegistryStore.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QMenu>
#include <QSet>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

using Sci = QsciScintillaBase;

double ms(const QElapsedTimer &t)
{
    return t.nsecsElapsed() / 1e6;
}

double median(QList<double> v)
{
    if (v.isEmpty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double maxOf(const QList<double> &v)
{
    return v.isEmpty() ? 0 : *std::max_element(v.begin(), v.end());
}

int caretLine(Editor &e)
{
    return int(e.SendScintilla(Sci::SCI_LINEFROMPOSITION, e.SendScintilla(Sci::SCI_GETCURRENTPOS))) + 1;
}

// The start of each call of name on a line (0-based line): the name as a word, "(" after it.
QList<qint64> callsOnLine(Editor &e, int line, const QByteArray &name)
{
    const qint64 start = e.SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const qint64 end = e.SendScintilla(Sci::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
    const QByteArray text = QByteArray(reinterpret_cast<const char *>(e.SendScintilla(
                                           Sci::SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), static_cast<long>(end - start))),
                                       end - start).toLower();
    const auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || static_cast<unsigned char>(c) >= 0x80; };
    QList<qint64> found;
    for (qsizetype at = text.indexOf(name); at >= 0; at = text.indexOf(name, at + 1)) {
        qsizetype after = at + name.size();
        while (after < text.size() && (text[after] == ' ' || text[after] == '\t'))
            ++after;
        const bool before = at == 0 || (!word(text[at - 1]) && text[at - 1] != '$' && text[at - 1] != '>' && text[at - 1] != ':');
        if (before && (at + name.size() >= text.size() || !word(text[at + name.size()])) && after < text.size() && text[after] == '(')
            found << start + at;
    }
    return found;
}

void paint(Editor &e)
{
    e.viewport()->repaint();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: php_navigation_run ROOT FILE < LIST\n");
        return 2;
    }
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
    const QString root = QString::fromLocal8Bit(argv[1]);
    const QString file = QString::fromLocal8Bit(argv[2]);

    QMap<QByteArray, QSet<QString>> declared;   // lower-case name -> "file:line"
    QList<QPair<QByteArray, int>> calls;
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        return 2;
    while (!input.atEnd()) {
        const QList<QByteArray> fields = input.readLine().trimmed().split('\t');
        if (fields.value(0) == "decl" && fields.size() == 4)
            declared[fields[1]].insert(QString::fromUtf8(fields[2]) + u':' + QString::fromUtf8(fields[3]));
        else if (fields.value(0) == "call" && fields.size() == 3)
            calls.append({fields[1], fields[2].toInt()});
    }

    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 2;
    Document &doc = form.document();
    Editor &e = form.editor();
    doc.PerformFileOpen(file);
    PhpProjectIndex *index = form.phpNavigation().index();
    QElapsedTimer indexing;
    indexing.start();
    if (!QTest::qWaitFor([&] { return index->state() == PhpProjectIndex::State::Ready; }, 120000)) {
        std::fprintf(stderr, "the project was not indexed\n");
        return 2;
    }
    std::printf("indexed_s=%.2f files=%d\n", ms(indexing) / 1000, index->fileCount());
    QAction *goTo = form.action(QStringLiteral("GoToDefinition1"));
    QAction *back = form.action(QStringLiteral("NavigateBack1"));

    // A call with several declarations opens the chooser: its rows are read and the first taken.
    QStringList chooser;
    QTimer watcher;
    watcher.setInterval(0);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            chooser.clear();
            for (QAction *a : menu->actions())
                chooser << a->text();
            menu->actions().constFirst()->trigger();
            menu->close();
        }
    });
    watcher.start();

    QList<double> otherFile, otherPeer, sameFile, samePeer;
    double first = -1;
    int checked = 0, failed = 0, several = 0;
    for (const auto &[name, line] : std::as_const(calls)) {
        const auto decls = declared.constFind(name);
        if (decls == declared.constEnd())
            continue;   // PHP's own, or a function the project does not declare
        for (const qint64 at : callsOnLine(e, line - 1, name)) {
            ++checked;
            // The peer first, so that it, not the jump, meets the target's text unlaid: the same
            // place reached by hand, where the tokenizer lists one declaration.
            if (decls->size() == 1) {
                const QString landed = *decls->cbegin();
                const QString target = landed.section(u':', 0, -2);
                const int targetLine = landed.section(u':', -1).toInt();
                const bool elsewhere = target != file;
                QElapsedTimer p;
                p.start();
                if (elsewhere) {
                    doc.CheckFileSave();
                    doc.PerformFileOpen(target);
                }
                e.SendScintilla(Sci::SCI_GOTOLINE, static_cast<unsigned long>(targetLine - 1));
                paint(e);
                (elsewhere ? otherPeer : samePeer) << ms(p);
                if (elsewhere)
                    doc.PerformFileOpen(file);
            }
            e.SendScintilla(Sci::SCI_GOTOPOS, static_cast<unsigned long>(at + 1));
            paint(e);
            chooser.clear();
            QElapsedTimer t;
            t.start();
            goTo->trigger();
            paint(e);
            const double took = ms(t);
            if (first < 0)
                first = took;
            const QString landed = doc.FileName() + u':' + QString::number(caretLine(e));
            bool ok = decls->contains(landed);
            if (!chooser.isEmpty()) {
                ++several;
                ok = ok && chooser.size() == decls->size();
            } else if (decls->size() > 1) {
                // Without the chooser only to the one declaration in FILE itself.
                ok = ok && doc.FileName() == file;
            }
            const bool elsewhere = doc.FileName() != file;
            if (!ok) {
                ++failed;
                std::printf("unresolved %s line %d: went to %s, declared at %s%s\n", name.constData(), line,
                            qPrintable(landed), qPrintable(QStringList(decls->values()).join(u' ')),
                            chooser.isEmpty() ? "" : qPrintable(QStringLiteral(" (chooser: %1)").arg(chooser.join(u'|'))));
            } else if (chooser.isEmpty()) {
                (elsewhere ? otherFile : sameFile) << took;
            }
            back->trigger();
            if (doc.FileName() != file || e.SendScintilla(Sci::SCI_GETCURRENTPOS) != at + 1) {
                std::printf("back from %s did not return to line %d\n", qPrintable(landed), line);
                ++failed;
                doc.PerformFileOpen(file);
            }
        }
    }
    watcher.stop();
    std::printf("calls_checked=%d unresolved=%d with_chooser=%d first_ms=%.2f\n", checked, failed, several, first);
    std::printf("goto_other_median_ms=%.2f goto_other_max_ms=%.2f goto_other_n=%lld peer_open_median_ms=%.2f "
                "peer_open_max_ms=%.2f\n",
                median(otherFile), maxOf(otherFile), qlonglong(otherFile.size()), median(otherPeer), maxOf(otherPeer));
    std::printf("goto_same_median_ms=%.2f goto_same_max_ms=%.2f goto_same_n=%lld peer_line_median_ms=%.2f "
                "peer_line_max_ms=%.2f\n",
                median(sameFile), maxOf(sameFile), qlonglong(sameFile.size()), median(samePeer), maxOf(samePeer));

    // Find References on a call of the most used function, until the window has every row.
    {
        const qint64 at = e.text().toUtf8().indexOf("apply_filters(");
        e.SendScintilla(Sci::SCI_GOTOPOS, static_cast<unsigned long>(at + 1));
        QSignalSpy found(&form.phpNavigation(), &PhpNavigation::referencesFound);
        QElapsedTimer t;
        t.start();
        form.action(QStringLiteral("FindReferences1"))->trigger();
        if (!found.wait(60000))
            return 2;
        std::printf("references_ms=%.2f references_rows=%d\n", ms(t),
                    form.phpNavigation().referencesWindow()->list()->topLevelItemCount());
    }

    // The function list at the end of FILE: Ctrl+Space on "str", the keys that filter it, again.
    auto *completion = &form.completionCommands();
    ProjectNames *names = form.service<ProjectNames>();
    const auto listKeys = [&](const char *label) {
        e.setFocus();
        e.SendScintilla(Sci::SCI_DOCUMENTEND);
        QTest::keyClick(&e, Qt::Key_Return);
        QTest::keyClicks(&e, QStringLiteral("str"));
        QList<double> open, filter;
        for (int round = 0; round < 5; ++round) {
            QElapsedTimer t;
            t.start();
            QTest::keyClick(&e, Qt::Key_Space, Qt::ControlModifier);
            if (completion->popup())
                completion->popup()->grab();
            paint(e);
            open << ms(t);
            const int shown = completion->popup() ? completion->popup()->visibleCount() : 0;
            for (const char key : {'_', 'r', 'e'}) {
                t.restart();
                QTest::keyClick(&e, key);
                completion->popup()->grab();
                paint(e);
                filter << ms(t);
            }
            if (round == 0)
                std::printf("%s_rows=%d\n", label, shown);
            QTest::keyClick(&e, Qt::Key_Escape);
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(&e, Qt::Key_Backspace);
        }
        std::printf("%s_open_first_ms=%.2f %s_open_median_ms=%.2f %s_filter_max_ms=%.2f\n", label, open.constFirst(),
                    label, median(open.mid(1)), label, maxOf(filter));
    };
    listKeys("completion_project");
    form.provide<ProjectNames>(nullptr);
    listKeys("completion_builtin");
    form.provide<ProjectNames>(names);
    doc.SetFileName(Document::untitled());
    e.SendScintilla(Sci::SCI_SETSAVEPOINT);
    return failed == 0 ? 0 : 1;
}
