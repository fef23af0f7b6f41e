/*
 * Keeps clipboard texts newest first beside a running byte total that record() and clear() must
 * update together with the list.
 */
#include "accessories/ClipboardHistory.h"

qsizetype ClipboardHistory::characterCount(const QString &text)
{
    qsizetype count = text.size();
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (text.at(i).isLowSurrogate() && text.at(i - 1).isHighSurrogate())
            --count;
    }
    return count;
}

bool ClipboardHistory::record(const QString &text, bool limited, int *dropped)
{
    if (dropped)
        *dropped = 0;
    if (limited && characterCount(text) > kLimitCharacters)
        return false;
    m_entries.prepend(text);
    m_bytes += bytesOf(text);
    // With texts of 6 and 4 MiB held, adding 7 makes 17, so the oldest (4) goes and 13 remain.
    while (m_entries.size() > 1 && m_bytes > kMemoryCap) {
        m_bytes -= bytesOf(m_entries.constLast());
        m_entries.removeLast();
        if (dropped)
            ++*dropped;
    }
    return true;
}

void ClipboardHistory::clear()
{
    m_entries.clear();
    m_bytes = 0;
}
