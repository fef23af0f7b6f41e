#pragma once

#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <QString>

#include <functional>

class QTimer;
class QWidget;

// While a command waits for a helper process the window keeps painting: this shows that the work
// runs (after a moment, so quick runs do not flash a window), offers Cancel, and keeps the user's
// input away from the rest of the program until the run ends.
class RunIndicator : public QObject
{
    Q_OBJECT

public:
    RunIndicator(std::function<void()> cancel, QObject *parent);
    ~RunIndicator() override;

    void setWindow(QWidget *window) { m_window = window; }
    // The box's title and text, as the box shows next.
    void setTexts(const QString &title, const QString &text);
    // The box's objectName (default "running").
    void setDialogName(const QString &name) { m_dialogName = name; }
    void started();
    void finished();
    QProgressDialog *dialog() const { return m_dialog; }

    static constexpr int kShowAfterMs = 300;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool inDialog(QObject *object) const;

    QString m_title, m_text;
    QString m_dialogName = QStringLiteral("running");
    std::function<void()> m_cancel;
    QPointer<QWidget> m_window;
    // Belongs to the window, which may go first.
    QPointer<QProgressDialog> m_dialog;
    QTimer *m_delay;
    bool m_active = false;
};
