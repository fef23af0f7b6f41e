#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QWidget;

// One of the main window's file dialogs (`OpenDialog`, `SaveDialog`): title, filter in the
// "label|patterns|label|patterns" form, filter index counted from 1, initial folder and proposed
// name. It opens in the folder of the file last chosen in it, else in its initial folder.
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

    // Qt's filter list for the "label|patterns|..." text.
    static QStringList qtFilters(const QString &filter);

    // Tests: answers instead of the dialog; returns the chosen file and sets filterIndex, or an
    // empty text for Cancel.
    using Responder = std::function<QString(FileDialog &dialog)>;
    void setResponder(Responder responder) { m_responder = std::move(responder); }

private:
    Mode m_mode;
    QWidget *m_owner;
    QString m_lastDir;
    Responder m_responder;
};
