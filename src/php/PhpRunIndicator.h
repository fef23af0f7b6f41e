#pragma once

#include <QObject>

class PhpEngine;
class QProgressDialog;
class QTimer;
class QWidget;

// While a script runs the command waits for it, but the window keeps painting: this shows that a
// script is running (after a moment, so quick checks do not flash a window), offers Cancel, and
// keeps the user's input away from the rest of the program until the run ends.
class PhpRunIndicator : public QObject
{
    Q_OBJECT

public:
    PhpRunIndicator(QWidget *window, PhpEngine *engine);
    ~PhpRunIndicator() override;

    QProgressDialog *dialog() const { return m_dialog; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void started();
    void finished();
    bool inDialog(QObject *object) const;

    QWidget *m_window;
    PhpEngine *m_engine;
    QProgressDialog *m_dialog = nullptr;
    QTimer *m_delay;
    bool m_active = false;
};
