#pragma once

#include <QObject>

#include <functional>

class QTimer;

// The main window's periodic tick `Timer1`. It runs while anything happens and sleeps once the
// program is quiet; input anywhere in the program wakes it, and so does whatever calls wake().
class WindowTick : public QObject
{
    Q_OBJECT

public:
    WindowTick(QObject *window, std::function<void()> step);

    void start();
    void wake();
    // From the window's teardown on, nothing wakes the tick again.
    void halt();
    bool isAwake() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void()> m_step;
    QTimer *m_timer = nullptr;
    int m_quietTicks = 0;
    bool m_halted = false;
};
