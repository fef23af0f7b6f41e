#pragma once

#include <QObject>

class AutoCorrect;
class Highlighters;
class Host;
class TPrefform;

// The preferences subsystem: View › Preferences and its tool button, Tools › Auto Correct, the
// auto-correction attached to the editor, and the dialog `TPrefform`, created hidden in its
// place of the start-up table. The dialog's creation applies the stored preferences.
class Preferences : public QObject
{
    Q_OBJECT

public:
    Preferences(Host *host, Highlighters &highlighters);

    // The start-up table's line: builds the dialog, then runs its creation steps (a value that
    // does not convert stops them with an error the caller shows).
    void createTPrefform();
    TPrefform *form() const { return m_form; }
    AutoCorrect &autoCorrect() const { return *m_autoCorrect; }

    void showpref();
    // Tools › Auto Correct: every pair over the whole document, one undo step.
    void AutoCorrect1Click();

signals:
    void generalApplied(bool backupEnabled, bool previewInPlace);

private:
    Host *m_host;
    Highlighters &m_highlighters;
    AutoCorrect *m_autoCorrect;
    TPrefform *m_form = nullptr;
};
