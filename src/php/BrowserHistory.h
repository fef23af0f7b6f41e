#pragma once

#include <QStringList>

// The browser page's history of visited addresses: `BrowserHistory` and its position
// `HistoryIndex`. Every navigation the browser announces passes through beforeNavigate, also the
// ones back and forward make, which find their address already listed.
class BrowserHistory
{
public:
    const QStringList &list() const { return m_list; }
    int HistoryIndex() const { return m_index; }
    int count() const { return int(m_list.size()); }
    QString at(int index) const { return m_list.value(index); }

    // An address not yet listed cuts the entries after the current one and becomes the last;
    // a listed one (looked up ignoring case) becomes current, the list unchanged.
    void beforeNavigate(const QString &address);

    bool backEnabled() const { return !m_list.isEmpty() && m_index >= 1; }
    bool forwardEnabled() const { return !m_list.isEmpty() && m_index < count() - 1; }

private:
    QStringList m_list;
    int m_index = -1;
};
