#pragma once

#include <QString>

#include <functional>

class Document;

// The periodic backup of the modified document (Timer2, every 10 seconds) into a ".bak" file
// beside it, written in the document's own format.
class Backup
{
public:
    // The backup of fileName: its extension replaced by "bak" (index.php -> index.bak). A name
    // without an extension, and a document that is itself a ".bak" file, get ".bak" appended
    // (notes -> notes.bak, old.bak -> old.bak.bak): the backup never overwrites the document.
    static QString backupPath(const QString &fileName);

    // One tick of the timer. Writes nothing unless enabled, the document is modified and has a
    // file, nor when the backup already holds this text (serial: the text's change serial), so
    // that a large document is not rewritten every 10 seconds. A failure is reported once
    // through report; later ticks retry silently until a backup succeeds, after which the next
    // failure is reported again.
    void Timer2Timer(bool enabled, bool modified, quint64 serial, const Document &document,
                     const std::function<void(const QString &)> &report);

    bool failing() const { return m_failing; }

private:
    bool m_failing = false;
    QString m_lastPath;
    quint64 m_lastSerial = 0;
};
