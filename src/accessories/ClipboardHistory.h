#pragma once

#include <QString>
#include <QStringList>

// The texts that passed through the clipboard, newest first. Kept apart from its window so the
// rules (the 5 KB switch, the memory cap) hold whoever records.
class ClipboardHistory
{
public:
    // The "Limit Pasted Text Size To 5 KB" switch: longer texts are not recorded.
    static constexpr qsizetype kLimitCharacters = 5120;
    // Without that switch a few copies of a big file would grow the history without end: the
    // newest texts are kept up to this many bytes of text in all (the newest always).
    static constexpr qsizetype kMemoryCap = 16 * 1024 * 1024;

    // Characters as the user counts them: a character outside the basic plane is one, not two.
    static qsizetype characterCount(const QString &text);
    // The bytes a text takes in memory.
    static qsizetype bytesOf(const QString &text) { return text.size() * qsizetype(sizeof(QChar)); }

    // Records text as the newest entry; false when the limit keeps it out. Older entries beyond
    // the memory cap are dropped (their count is returned through dropped).
    bool record(const QString &text, bool limited, int *dropped = nullptr);
    void clear();

    const QStringList &entries() const { return m_entries; }
    qsizetype bytes() const { return m_bytes; }

private:
    QStringList m_entries;
    qsizetype m_bytes = 0;
};
