#pragma once

#include "document/Backup.h"

#include <QObject>
#include <QStringList>

#include <functional>

class FileDialog;
class FileExplorer;
class Host;
class QAction;
class QTimer;
class Tprintform;
class UnsavedJournal;

// The document's ways in and out beyond open and save: the recent files of the File menu, the
// periodic backup (Timer2), the file explorer panel, export to HTML and RTF, printing, and the
// journal of unsaved work with its recovery after a crash.
class DocumentCommands : public QObject
{
    Q_OBJECT

public:
    // backupEnabled answers the preference "Always Backup work into a '.BAK' file".
    DocumentCommands(Host *host, std::function<bool()> backupEnabled);
    ~DocumentCommands() override;

    // Start-up window 3.
    void createTprintform();
    Tprintform *printform() const { return m_printform; }
    FileExplorer *explorer() const { return m_explorer; }
    UnsavedJournal *journal() const { return m_journal; }
    FileDialog *expfile() const { return m_expfile; }
    QTimer *Timer2() const { return m_timer2; }

    // Fills the File menu's recent-file items (file1 ... file4 and the separator filesep above
    // them) from the recent list, on the tick.
    void Updaterecentmenu();
    // Recent-file item k (1..4): the save prompt, then the remembered file.
    void fileClick(int k);
    void Timer2Timer();
    void exphtmlExecute();
    void expRTFExecute();
    void FilePrintCmdExecute();
    // Offers back, one by one, the unsaved work of runs that ended without saving it.
    void offerRecovery();

private:
    enum class Format { Html, Rtf };
    void registerActions();
    void exportDocument(Format format);

    Host *m_host;
    std::function<bool()> m_backupEnabled;
    Backup m_backup;
    QTimer *m_timer2;
    FileDialog *m_expfile;
    FileExplorer *m_explorer;
    Tprintform *m_printform = nullptr;
    UnsavedJournal *m_journal;
    QAction *m_recentSeparator = nullptr;
    QAction *m_recentItems[4] = {};
    QStringList m_shownRecent;
    bool m_recoveryOffered = false;
    bool m_journalFailureShown = false;
};
