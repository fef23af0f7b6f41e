#pragma once

#include <QObject>
#include <QPointer>

class Host;
class TFifform;
class TToolForm;

// The search subsystem: the "Find / Replace" window with F3, and "Find/Replace In All Files".
// Each window registers its commands when it is created at its place in the start-up order.
class SearchCommands : public QObject
{
    Q_OBJECT

public:
    explicit SearchCommands(Host *host);

    void createTToolForm();
    void createTFifform();
    TToolForm *findWindow() const;
    TFifform *filesWindow() const;

private:
    Host *m_host;
    QPointer<TToolForm> m_find;
    QPointer<TFifform> m_files;
};
