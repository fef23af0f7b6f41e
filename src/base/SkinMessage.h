#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QWidget;

// The main window's message box service. Every question and notice of the program goes through it,
// so a test answers it by installing a responder instead of running a modal loop.
class SkinMessage : public QObject
{
    Q_OBJECT

public:
    enum Kind { Information, Confirmation, Warning, Error };
    enum Answer { Ok, Yes, No, Cancel };
    enum Buttons { OkOnly, YesNo, YesNoCancel, OkCancel };

    explicit SkinMessage(QWidget *owner);

    Answer messageDlg(const QString &text, Kind kind, Buttons buttons);
    void information(const QString &text) { messageDlg(text, Information, OkOnly); }
    void error(const QString &text) { messageDlg(text, Error, OkOnly); }

    // Tests: answers every box without showing it; receives the text, kind and buttons.
    using Responder = std::function<Answer(const QString &text, Kind kind, Buttons buttons)>;
    void setResponder(Responder responder) { m_responder = std::move(responder); }
    // The text of the last box asked (shown or answered by the responder).
    QString lastText() const { return m_lastText; }

private:
    QWidget *m_owner;
    Responder m_responder;
    QString m_lastText;
};
