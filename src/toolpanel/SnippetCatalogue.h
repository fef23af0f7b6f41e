#pragma once

#include <QString>

#include <vector>

class Editor;

// One insertion of a catalogue entry: a template (selection markers, trailing ";" rule) or a
// plain text inserted as it is.
struct SnippetStep
{
    enum Kind { Template, Plain };
    Kind kind;
    const char *text;
};

constexpr SnippetStep tpl(const char *text) { return {SnippetStep::Template, text}; }
constexpr SnippetStep plain(const char *text) { return {SnippetStep::Plain, text}; }

// A command of the HTML, PHP or MySQL menu: where it sits, what it is called, its key and tool
// button, and the fixed texts it inserts.
struct SnippetEntry
{
    // Commands that look at the document before inserting their template.
    enum Special {
        Ordinary,
        Hyperlink,       // wraps a selection in an anchor; the template is for no selection
        BodyAttribute,   // inserts its template right after the first "<body" of the document
    };

    const char *menuPath;   // "HTML", "PHP/&Control Structures", "PHP/LDAP/Connection", ...
    const char *caption;
    const char *name;       // the action's object name
    std::vector<SnippetStep> steps;
    int key = 0;            // a Qt::Key, 0 for none
    const char *button = nullptr;   // the tool button's object name
    const char *hint = nullptr;
    Special special = Ordinary;

    // The tool bar row of the button: the PHP buttons sit on the second row.
    int toolRow() const;
};

// The built-in snippet catalogue, in menu order (submenus appear where their first entry is).
class SnippetCatalogue
{
public:
    static const std::vector<SnippetEntry> &entries();
    static const SnippetEntry *find(const QString &name);

    // Runs the entry's steps in order at the caret or over the selection; the caret ends where
    // the last step leaves it.
    static void insert(Editor &editor, const SnippetEntry &entry);

private:
    static void addHtml(std::vector<SnippetEntry> &entries);
    static void addPhp(std::vector<SnippetEntry> &entries);
    static void addMysql(std::vector<SnippetEntry> &entries);
};
