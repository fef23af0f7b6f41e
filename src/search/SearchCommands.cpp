/*
 * Creates the two search windows on request and hands them out; the getters return null before
 * creation and again once a window is destroyed, as QPointer clears itself.
 */
#include "search/SearchCommands.h"

#include "base/Host.h"
#include "search/TFifform.h"
#include "search/TToolForm.h"

#include <QWidget>

SearchCommands::SearchCommands(Host *host)
    : QObject(host->mainWindow()), m_host(host)
{
    setObjectName(QStringLiteral("SearchCommands"));
}

void SearchCommands::createTToolForm()
{
    m_find = new TToolForm(m_host);
}

void SearchCommands::createTFifform()
{
    m_files = new TFifform(m_host);
}

TToolForm *SearchCommands::findWindow() const
{
    return m_find;
}

TFifform *SearchCommands::filesWindow() const
{
    return m_files;
}
