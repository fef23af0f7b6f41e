/*
 * Builds the snippet list once, on first use, finds entries by name and replays an entry's steps
 * into an editor.
 */
#include "toolpanel/SnippetCatalogue.h"

#include "editing/Editor.h"

int SnippetEntry::toolRow() const
{
    // The prefix also covers PHP submenus; a "MySQL" path gives row 1.
    return QLatin1String(menuPath).startsWith(QLatin1String("PHP")) ? 2 : 1;
}

const std::vector<SnippetEntry> &SnippetCatalogue::entries()
{
    // Callers keep pointers and references to these entries, so the list must not change after it
    // is built.
    static const std::vector<SnippetEntry> all = [] {
        std::vector<SnippetEntry> e;
        addHtml(e);
        addPhp(e);
        addMysql(e);
        return e;
    }();
    return all;
}

const SnippetEntry *SnippetCatalogue::find(const QString &name)
{
    for (const SnippetEntry &entry : entries()) {
        if (name == QLatin1String(entry.name))
            return &entry;
    }
    return nullptr;
}

void SnippetCatalogue::insert(Editor &editor, const SnippetEntry &entry)
{
    for (const SnippetStep &step : entry.steps) {
        const QString text = QString::fromLatin1(step.text);
        if (step.kind == SnippetStep::Template)
            editor.InsertTemplate(text);
        else
            editor.InsertPlainText(text);
    }
}
