#pragma once

#include "base/SectionedText.h"
#include "completion/CompletionLists.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>

#include <optional>

class Editor;

// CSS in completion: the property names at the start of a declaration and, after its ":", the
// keywords the property takes (the named colours for a colour), from data/cssvalues.dat (a section
// per property, see tools/gen_css_data). CSS is a style sheet under the CSS highlighter, and in a
// page the text of a <style> element or of a style="..." attribute.
class CssCompletion
{
public:
    struct Context
    {
        enum Kind { None, Property, Value };
        Kind kind = None;
        QString property;        // the declaration's property, lower case (Value)
        qsizetype prefixLength = 0; // the name typed so far, in bytes before the caret
    };

    // How far back from the caret the text is read: a sheet's block or a <style> element that
    // starts further up gives no context. A page is looked through tag by tag at every word's
    // first letter typed, so its reach is shorter.
    static constexpr qint64 kLookBehind = 1 << 20;
    static constexpr qint64 kPageLookBehind = 1 << 18;

    // Where the caret of the editor stands, for its highlighter.
    static Context contextAt(Editor &editor);
    // text is what precedes the caret. A sheet is CSS throughout; a page is HTML around its CSS.
    static Context sheetContext(const QByteArray &text);
    static Context pageContext(const QByteArray &text);

    // The list to open at the editor's caret: by the key (typed 0) wherever a property or a value
    // stands, and as a character is typed at a name's first letter or at a value's ":".
    struct Proposal
    {
        qint64 start = 0;
        ProposalItems items;
    };
    std::optional<Proposal> proposal(Editor &editor, const QString &appDir, int typed);

    // The property list, and the values of a property (empty for an unknown one); the data file is
    // read again when it changes.
    const ProposalItems &properties(const QString &appDir);
    ProposalItems values(const QString &appDir, const QString &property);

private:
    void load(const QString &appDir);

    QString m_path;
    QDateTime m_modified;
    qint64 m_size = -1;
    SectionedText m_data;
    ProposalItems m_properties;
};
