// Find References: the search runs on a worker thread over the project's files; the rows come
// back to the references window in batches.

#include "phpintel/PhpNavigation.h"

#include "base/Host.h"
#include "document/Document.h"
#include "editing/Editor.h"
#include "phpintel/PhpProject.h"
#include "phpintel/PhpProjectIndex.h"
#include "phpintel/PhpReferences.h"
#include "phpintel/PhpResolver.h"
#include "phpintel/ReferencesWindow.h"

#include <QFile>
#include <QFileInfo>
#include <QThreadPool>

#include <atomic>
#include <memory>

#include <algorithm>

namespace {

using PhpCodeContext::NameAt;

// Rows are handed to the window in batches of this many files.
constexpr int kFilesPerBatch = 64;

// The kind taken from a declaration found by the resolver. Whatever the tests below do not name
// falls through to ClassLike.
PhpReferences::Kind kindOf(const PhpSymbol &symbol)
{
    if (symbol.kind == PhpSymbol::Method)
        return PhpReferences::Kind::Method;
    if (symbol.kind == PhpSymbol::Property)
        return PhpReferences::Kind::Property;
    if (symbol.kind == PhpSymbol::Function)
        return PhpReferences::Kind::Function;
    // Both are written after "::" at their uses, and PhpReferences accepts "const" as well as
    // "case" before a declaration of this kind.
    if (symbol.kind == PhpSymbol::ClassConstant || symbol.kind == PhpSymbol::EnumCase)
        return PhpReferences::Kind::ClassConstant;
    if (symbol.kind == PhpSymbol::Constant)
        return PhpReferences::Kind::Constant;
    return PhpReferences::Kind::ClassLike;
}

// The fallback when no declaration was found: the kind is judged from how the name is written.
// "$cart->total()" gives Method and "$cart->total" gives Property, since only the call tells them
// apart.
PhpReferences::Kind kindOf(const NameAt &name)
{
    switch (name.role) {
    case NameAt::Member:
        return name.called ? PhpReferences::Kind::Method : PhpReferences::Kind::Property;
    case NameAt::StaticMember:
        return name.called ? PhpReferences::Kind::Method : PhpReferences::Kind::ClassConstant;
    case NameAt::Call:
        return PhpReferences::Kind::Function;
    default:
        return PhpReferences::Kind::ClassLike;
    }
}

} // namespace

void PhpNavigation::createReferencesWindow()
{
    m_references = new ReferencesWindow(m_host);
    connect(m_references, &ReferencesWindow::chosen, this, [this](const QString &file, int line, int column) {
        m_host->runGuarded([&] { jumpTo(file, line, column); });
    });
}

void PhpNavigation::findReferences()
{
    if (!caretInPhp())
        return;
    if (!m_references)
        createReferencesWindow();
    Editor &e = m_host->editor();
    const qint64 caret = e.caretPosition();
    NameAt name;
    const PhpSymbolList found = resolver().definitionsAt(caret, &name);
    if (name.role == NameAt::None || name.role == NameAt::Variable) {
        say(tr("Put the caret on a name of a function, class, constant, method or property"));
        return;
    }
    // A found declaration decides before the look of the name does. A bare name that resolves to a
    // constant is searched in its exact case, where kindOf(name) would have made it a ClassLike in
    // any case. Only the first declaration counts when there are several.
    const PhpReferences::Kind kind = found.isEmpty() ? kindOf(name) : kindOf(found.constFirst());
    // The search compares single words and a backslash ends a word, so "App\Shop\Cart" is looked
    // for as "Cart". Classes of that short name in other namespaces therefore give rows too.
    const QString word = name.name.section(QLatin1Char('\\'), -1);
    const QString file = m_host->document().FileName();
    QString root = m_index->root();
    if (root.isEmpty() && m_host->document().hasFile())
        root = PhpProject::rootOf(file);
    if (root.isEmpty()) {
        say(tr("Save the document first: its folder is the project searched"));
        return;
    }
    // The index's list serves only when the index covers this very root; an empty list makes the
    // worker list the folder itself.
    QStringList files = m_index->root() == root ? m_index->files() : QStringList();
    // The document's text stands for its file, saved or not.
    QByteArray ownText;
    if (m_host->document().hasFile())
        ownText = documentText().toByteArray();
    // The number is kept twice: delivered batches compare m_searchGeneration, while the worker
    // reads the atomic. The worker's copy of the shared pointer keeps the atomic alive even if
    // this object goes first.
    const int generation = ++m_searchGeneration;
    // A newer search ends this one's reading: the worker looks at the newest number.
    std::shared_ptr<std::atomic_int> newest = m_searchNewest;
    newest->store(generation);
    m_references->begin(word, root);
    m_references->show();
    m_references->raise();
    QPointer<ReferencesWindow> window = m_references;
    QPointer<PhpNavigation> self = this;
    const auto deliver = [window, self, generation](QList<ReferencesWindow::Row> rows, bool last) {
        if (!window)
            return;
        QMetaObject::invokeMethod(window.data(), [window, self, generation, rows = std::move(rows), last] {
            // Checked again because the call is queued: by the time it runs the window may be gone
            // or a newer search begun, and old rows must not mix with the new ones.
            if (!window || !self || self->m_searchGeneration != generation)
                return;
            window->addRows(rows);
            if (last) {
                window->finish();
                emit self->referencesFound();
            }
        }, Qt::QueuedConnection);
    };
    QThreadPool::globalInstance()->start([files, root, file, ownText, word, kind, deliver, newest, generation]() mutable {
        if (files.isEmpty())
            files = PhpProject::list(root).files.keys();
        const QString own = QFileInfo(file).absoluteFilePath();
        if (!ownText.isNull() && !files.contains(own) && own.startsWith(root))
            files << own;
        // Rows appear in the order of their paths, whether the list came from the index or from
        // the folder.
        std::sort(files.begin(), files.end());
        QList<ReferencesWindow::Row> rows;
        int inBatch = 0;
        for (const QString &path : std::as_const(files)) {
            if (newest->load() != generation)
                return;
            QByteArray text;
            if (path == own && !ownText.isNull()) {
                text = ownText;
            } else {
                QFile f(path);
                // A file that cannot be opened is passed over without ending the search, and does
                // not count towards the batch.
                if (!f.open(QIODevice::ReadOnly))
                    continue;
                text = f.readAll();
            }
            const QList<PhpReferences::Use> uses = PhpReferences::find(text, word, kind);
            for (const PhpReferences::Use &use : std::as_const(uses))
                rows.append({path, use.line, use.column, use.text});
            // Files are counted, not rows, so a batch may be empty. With 150 readable files,
            // batches go out after 64 and 128, and the last 22 files go with the final delivery.
            if (++inBatch == kFilesPerBatch) {
                deliver(std::move(rows), false);
                rows = {};
                inBatch = 0;
            }
        }
        // Sent even with no rows, because the last flag is what finishes the window and emits
        // referencesFound.
        deliver(std::move(rows), true);
    });
}
