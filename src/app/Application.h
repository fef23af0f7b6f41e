#pragma once

#include <QApplication>

class TForm1;

// The event-loop boundary: an error thrown by any handler ends that handler and is shown in the
// main window's error box; the program goes on.
class Application : public QApplication
{
    Q_OBJECT

public:
    Application(int &argc, char **argv);

    void setMainForm(TForm1 *form) { m_form = form; }
    bool notify(QObject *receiver, QEvent *event) override;

private:
    void report(const QString &message);

    TForm1 *m_form = nullptr;
};
