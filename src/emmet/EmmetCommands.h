#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class Editor;
class EmmetFields;
class Host;
class PhpContext;

// Emmet in the Edit menu: "Expand Emmet Abbreviation" expands the abbreviation before the caret
// and "Wrap with Emmet Abbreviation..." wraps the selection (or the caret's line) in one asked
// for, both through the Emmet library (see EmmetLibrary), only where EmmetContext allows and only
// when asked. An expansion is one undo step, indented like its line, with its first field
// selected and Tab moving on through the others (EmmetFields).
class EmmetCommands : public QObject
{
    Q_OBJECT

public:
    explicit EmmetCommands(Host *host);

    void expandAbbreviation();
    void wrapWithAbbreviation();
    EmmetFields &fields() { return *m_fields; }

private:
    // Replaces bytes [from, to) with the engine's marked expansion and starts its fields.
    void insert(qint64 from, qint64 to, const QString &marked);
    QString expand(const QString &abbreviation, bool stylesheet, qint64 lineStart, const QStringList &wrapped);
    QString lineIndent(qint64 lineStart) const;

    Host *m_host;
    Editor *m_editor;
    EmmetFields *m_fields;
    PhpContext *m_php;
    QString m_lastWrap;
};
