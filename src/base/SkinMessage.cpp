/*
 * Turns a question or notice into a modal QMessageBox and maps the button pressed back to an
 * Answer. An installed responder takes the place of the box, and both ways record the text first,
 * so lastText() works for either.
 */
#include "base/SkinMessage.h"

#include <QMessageBox>

SkinMessage::SkinMessage(QWidget *owner)
    : QObject(owner), m_owner(owner)
{
    setObjectName(QStringLiteral("bsSkinMessage1"));
}

SkinMessage::Answer SkinMessage::messageDlg(const QString &text, Kind kind, Buttons buttons)
{
    m_lastText = text;
    if (m_responder)
        return m_responder(text, kind, buttons);

    QMessageBox box(m_owner);
    box.setWindowTitle(kind == Error ? tr("Error") : kind == Warning ? tr("Warning")
                       : kind == Confirmation ? tr("Confirm") : tr("Information"));
    box.setText(text);
    box.setIcon(kind == Error ? QMessageBox::Critical : kind == Warning ? QMessageBox::Warning
                : kind == Confirmation ? QMessageBox::Question : QMessageBox::Information);
    switch (buttons) {
    case OkOnly:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    case OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Yes;
    case QMessageBox::No:
        return No;
    case QMessageBox::Ok:
        return Ok;
    default:
        // Reached by the Cancel button and by closing the box without a choice. The answer is one
        // the caller offered: Ok for OkOnly, No for YesNo, Cancel for the other two.
        return buttons == OkOnly ? Ok : buttons == YesNo ? No : Cancel;
    }
}
