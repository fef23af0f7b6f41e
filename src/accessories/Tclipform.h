#pragma once

#include "accessories/ClipboardHistory.h"

#include <QDialog>

class Host;
class QCheckBox;
class QListWidget;
class QMimeData;
class QPushButton;
class QTimer;

// "Advanced Clipboard": the history of the clipboard's texts, newest first, any of which can be
// pasted into the document. It stays above the other windows and leaves the main window usable.
class Tclipform : public QDialog
{
    Q_OBJECT

public:
    explicit Tclipform(Host *host);

    // Records what the clipboard now holds: only text, and not files copied in a file manager.
    void record(const QMimeData *data);
    // Records one text, as the watcher does for the clipboard's text.
    void recordText(const QString &text);

    void thebutClick();
    void bsSkinButton2Click();
    void Timer1Timer();

    const ClipboardHistory &history() const { return m_history; }
    QListWidget *cliplist() const { return m_cliplist; }
    QCheckBox *clipcheck() const { return m_clipcheck; }
    QPushButton *thebut() const { return m_thebut; }

    // How an entry shows in the list: one line, cut short; the entry keeps the whole text.
    static QString displayText(const QString &text);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    Host *m_host;
    ClipboardHistory m_history;
    QPushButton *m_thebut;
    QListWidget *m_cliplist;
    QCheckBox *m_clipcheck;
    QTimer *m_timer;
};
