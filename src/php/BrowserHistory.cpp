/*
 * Turns an announced address into either a move within the history or a new last entry.
 */
#include "php/BrowserHistory.h"

void BrowserHistory::beforeNavigate(const QString &address)
{
    int found = -1;
    for (int i = 0; i < count() && found < 0; ++i) {
        if (m_list[i].compare(address, Qt::CaseInsensitive) == 0)
            found = i;
    }
    if (found >= 0) {
        m_index = found;
        return;
    }
    // With A, B, C and index 0, a new D leaves A, D.
    if (m_index >= 0 && m_index < count() - 1)
        m_list.erase(m_list.begin() + m_index + 1, m_list.end());
    m_list << address;
    m_index = count() - 1;
}
