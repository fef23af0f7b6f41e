#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class Host;

// The program's own options, apart from the file the editor is started on. A file manager hands
// the editor a single file name, whatever it looks like: a single argument that names an existing
// file is always that file, even "-x.php"; any other argument that is not an option is ignored
// unless it names a file, as the editor has always done.
class CommandLine
{
public:
    enum class Action { Run, ShowHelp, ShowVersion, Fail };

    struct Option {
        QStringList names;     // the short name (if any) first
        QString valueName;     // empty for a flag
        QString description;
    };
    // The one table --help and the manual page are written from.
    static const std::vector<Option> &options();

    // arguments as main() gets them, the program's name first.
    static CommandLine parse(const QStringList &arguments);
    static QStringList fromArgv(int argc, char **argv);

    static QString helpText();
    static QString versionText();
    // The manual page (roff) written from the option table.
    static QString manPage();

    Action action() const { return m_action; }
    // The file to open, or empty.
    const QString &file() const { return m_file; }
    // 1-based line to put the caret on after opening; 0 for none.
    int line() const { return m_line; }
    // The interface language asked for (--language), or empty.
    const QString &language() const { return m_language; }
    // What went wrong when action() is Fail.
    const QString &error() const { return m_error; }

    // What the main window is created with: the file to open, if any.
    QStringList formArguments() const;
    // Puts the caret on the requested line once the window has opened the file.
    void placeCaret(Host &host) const;
    // Switches the interface language as asked, once the windows exist; a language that is not
    // there is said on the standard error, and the program starts in English.
    void applyLanguage(Host &host) const;
    // Prints help, the version or the error; returns the exit status.
    int report() const;

private:
    Action m_action = Action::Run;
    QString m_file;
    int m_line = 0;
    QString m_language;
    QString m_error;
};
