/*
 * Asks for one line of text through the installed responder or, without one, a modal Qt dialog;
 * cancelling that dialog leaves the caller's value untouched.
 */
#include "base/SkinInputDialog.h"

#include <QInputDialog>

SkinInputDialog::SkinInputDialog(QWidget *owner)
    : QObject(owner), m_owner(owner)
{
    setObjectName(QStringLiteral("bsSkinInputDialog1"));
}

bool SkinInputDialog::inputQuery(const QString &caption, const QString &prompt, QString &value)
{
    if (m_responder)
        return m_responder(caption, prompt, value);
    bool ok = false;
    const QString text = QInputDialog::getText(m_owner, caption, prompt, QLineEdit::Normal, value, &ok);
    if (ok)
        value = text;
    return ok;
}
