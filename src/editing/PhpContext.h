#pragma once

#include <QObject>
#include <QString>
#include <QVector>

#include <optional>

class Editor;

// Whether the caret stands in PHP code, and the tag it stands in, for a document of any size.
//
// Under the hypertext lexers `inPHP` is the lexer's answer: the byte before the caret is styled as
// PHP (or is the end of an opening "<?php" or "<%"), so a "?>" inside a PHP string or block
// comment does not end PHP. Reading that style lexes at most the text typed or skipped since the
// last paint. Under other lexers, and after text the view left unlexed (a far jump in a big
// document), `inPHP` is true when one of the mark pairs ("<?", "?>"), ("<%", "%>") and the three
// PHP script tags with "</script>" has its opening mark nearer before the caret than its closing
// mark (ASCII letters compared without case; a closing mark ending on the same character wins),
// which is what `between` answers for each pair. Walking back from the caret costs the whole document when it
// holds none of the marks, so the state of the five pairs is kept at checkpoints every 64 KB, found
// walking forwards; a change of the text drops only the checkpoints after it. Typing at the end of
// a big document then reads at most one checkpoint's distance.
class PhpContext : public QObject
{
    Q_OBJECT

public:
    explicit PhpContext(Editor *editor);

    // At the selection start.
    bool inPHP();
    // The opening tag the selection start stands in, or "NO" (see CompletionScan::TagAtCaret).
    QString TagAtCaret();

    static constexpr qint64 kCheckpointGap = 64 * 1024;

private:
    // What the lexer's style before the caret says, when the editor's lexer is a hypertext one
    // and the text before the caret is lexed.
    std::optional<bool> inPhpByStyle(qint64 caret) const;
    void changedAt(qint64 position);
    void checkDocument();
    // The pairs' states (bit i: pair i open) after the mark ends in (from, to], starting from state.
    quint8 scan(quint8 state, qint64 from, qint64 to) const;

    Editor *m_editor;
    const void *m_document = nullptr;
    // m_checkpoints[i]: the pairs' state at position i * kCheckpointGap; [0] is always 0.
    QVector<quint8> m_checkpoints{0};
    // No "<" or ">" lies below this position.
    qint64 m_angleFreeBelow = 0;
};
