#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QFileDialog;
class QWidget;

// One of the main window's file dialogs (`OpenDialog`, `SaveDialog`): title, filter in the
// "label|patterns|label|patterns" form, filter index counted from 1, initial folder and proposed
// name. It opens in the folder of the file last chosen in it, else in its initial folder.
// Whatever folder it shows, it reads no file's contents (see `create`).
class FileDialog : public QObject
{
    Q_OBJECT

public:
    enum Mode { Open, Save };
    FileDialog(Mode mode, const QString &objectName, QWidget *owner);

    QString title;
    QString filter;
    int filterIndex = 1;
    QString initialDir;
    QString fileName;    // proposed before, chosen after execute()

    // True when the user chose a file (fileName and filterIndex then hold the choice).
    bool execute();

    // The caller could not use the file chosen last (a save that failed): the dialog opens where
    // it opened before that choice.
    void forgetChoice();

    // Qt's filter list for the "label|patterns|..." text: each label once, followed by its
    // patterns once.
    static QStringList qtFilters(const QString &filter);

    // A Qt file dialog in dir whose listing never reads a file (a read of /proc/kmsg never
    // returns): Qt's own dialog, not the platform's, and icons and types by the name alone where
    // Qt's icon provider reads the start of each file to tell its type. Every file dialog of the
    // program comes from here.
    static std::unique_ptr<QFileDialog> create(QWidget *parent, const QString &caption, const QString &dir);

    // Tests: answers instead of the dialog; returns the chosen file and sets filterIndex, or an
    // empty text for Cancel.
    using Responder = std::function<QString(FileDialog &dialog)>;
    void setResponder(Responder responder) { m_responder = std::move(responder); }

private:
    Mode m_mode;
    QWidget *m_owner;
    QString m_lastDir;
    QString m_dirBeforeChoice;
    Responder m_responder;
};
