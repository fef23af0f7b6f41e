#pragma once

#include "base/SharedFile.h"

#include <QDialog>
#include <QStringList>

class Host;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTextEdit;

// "What To Do": a free text kept in Wtd.txt. The user's copy lives in the user data folder; the
// application folder's copy is read only while the user has none. Every running instance shares
// the user's copy: what another one wrote since this one read it is merged in, line by line, when
// the window is shown and when it is written, so that no instance's notes are lost.
class Twtdform : public QDialog
{
    Q_OBJECT

public:
    explicit Twtdform(Host *host);

    QPlainTextEdit *wtdmemo() const { return m_wtdmemo; }
    // Where the text is written.
    static QString filePath();

    void FormCreate();
    // Saves the text: exactly what the box holds, lines joined by CR LF, no break at the end, merged
    // with what another instance wrote since (the box then shows the merged text).
    void FormClose();

    // The box's text as the file holds it, and back.
    static QByteArray fileBytes(const QString &text);
    static QString textOf(const QByteArray &bytes);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // Takes in what another instance wrote since this one last read or wrote the file.
    void refresh();

    Host *m_host;
    QPlainTextEdit *m_wtdmemo;
    SharedFile m_file;
};

// "Tip Of The Day": one line of adv.dat, chosen at random, and the ones after it with "Next".
class Tadviceform : public QDialog
{
    Q_OBJECT

public:
    explicit Tadviceform(Host *host);

    QTextEdit *ad() const { return m_ad; }
    QCheckBox *tipcheck() const { return m_tipcheck; }
    QPushButton *bs() const { return m_bs; }
    int tipIndex() const { return m_index; }
    const QStringList &lines() const { return m_lines; }

    // The tips of a file's text: a line ends at CR LF, LF or CR; an empty line between others is
    // a tip, the empty piece after a final break is not.
    static QStringList tipLines(const QByteArray &bytes);

    void FormShow();
    void bsClick();
    void bsSkinButton1Click();
    void FormHide();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void showTip(int index);

    Host *m_host;
    QTextEdit *m_ad;
    QCheckBox *m_tipcheck;
    QPushButton *m_bs;
    QStringList m_lines;
    int m_index = 0;
};

// "Run First": a file that Publish publishes and browses in place of the document.
class TRunfirstform : public QDialog
{
    Q_OBJECT

public:
    explicit TRunfirstform(Host *host);

    QLineEdit *rf() const { return m_rf; }
    // The name typed or chosen; Publish uses it only when it names an existing file.
    QString runFirstFile() const;

    void bsSkinSpeedButton1Click();
    void bsSkinButton1Click();

private:
    Host *m_host;
    QLineEdit *m_rf;
};
