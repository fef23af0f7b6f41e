#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QWidget;

// The main window's input dialog service: asks for one text. Tests install a responder.
class SkinInputDialog : public QObject
{
    Q_OBJECT

public:
    explicit SkinInputDialog(QWidget *owner);

    // Shows caption and prompt with value as the proposed text; true and the new text on OK.
    bool inputQuery(const QString &caption, const QString &prompt, QString &value);

    // Returns false for Cancel; may change value for OK.
    using Responder = std::function<bool(const QString &caption, const QString &prompt, QString &value)>;
    void setResponder(Responder responder) { m_responder = std::move(responder); }

private:
    QWidget *m_owner;
    Responder m_responder;
};
