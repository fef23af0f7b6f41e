#pragma once

#include "htmltools/HtmlCompressor.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class PlainTextBox;
class QProgressBar;
class Host;

// "HTML COMPRESS": a copy of the document, the rules to apply and the result.
class Thcform : public QDialog
{
    Q_OBJECT

public:
    explicit Thcform(Host *host);

    void FormShow();
    void hcbutClick();
    void bsSkinButton1Click();

    CompressOptions options() const;
    // The display text as the compressor holds it (line breaks as single carriage returns).
    CompressorText displayText() const;
    void setDisplayText(const CompressorText &text);
    // The lines of an editor text: CR LF, CR or LF end a line; a final break opens no new line.
    static QStringList linesOf(const QString &text);

protected:
    void showEvent(QShowEvent *event) override;

private:
    Host *m_host;
    QCheckBox *delcom, *delemptylines, *delspaces, *delalt, *delmeta;
    PlainTextBox *hcedit;
    QProgressBar *prog;
    QLabel *Label1;
};
