/*
 * Works on a copy of the editor's text: showing the dialog fills the box, compressing replaces the
 * box's text with the result, and the paste button writes it back, so the editor keeps its text
 * until then. The box is the one store between these steps, which makes a second compression start
 * from the first one's result. The box takes LF as its line break and the compressor CR;
 * displayText and setDisplayText convert between them.
 */
#include "htmltools/Thcform.h"

#include "base/Host.h"
#include "editing/Editor.h"
#include "editing/PlainTextBox.h"
#include "editing/TextChange.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

Thcform::Thcform(Host *host)
    : QDialog(host->mainWindow()), m_host(host)
{
    setObjectName(QStringLiteral("hcform"));
    setWindowTitle(tr("HTML COMPRESS"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(575, 430);
    auto *layout = new QVBoxLayout(this);

    auto *checks = new QGridLayout;
    auto addCheck = [&](const char *name, const QString &caption, bool checked, int row, int column) {
        auto *box = new QCheckBox(caption, this);
        box->setObjectName(QString::fromLatin1(name));
        box->setChecked(checked);
        checks->addWidget(box, row, column);
        return box;
    };
    delcom = addCheck("delcom", tr("Delete Comments"), true, 0, 0);
    delemptylines = addCheck("delemptylines", tr("Delete empty lines"), true, 1, 0);
    delspaces = addCheck("delspaces", tr("Delete \"Non-Sense\" spaces"), false, 2, 0);
    delalt = addCheck("delalt", tr("Delete Alt"), true, 0, 1);
    delmeta = addCheck("delmeta", tr("Delete META tags"), true, 1, 1);
    layout->addLayout(checks);

    hcedit = new PlainTextBox(this);
    hcedit->setObjectName(QStringLiteral("hcedit"));
    hcedit->setMinimumSize(529, 241);
    layout->addWidget(hcedit, 1);

    prog = new QProgressBar(this);
    prog->setObjectName(QStringLiteral("prog"));
    prog->setRange(0, 100);
    prog->setValue(0);
    layout->addWidget(prog);

    Label1 = new QLabel(tr("Ready"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(Label1);

    auto *buttons = new QHBoxLayout;
    auto *hcbut = new QPushButton(tr("Compress Now"), this);
    hcbut->setObjectName(QStringLiteral("hcbut"));
    auto *paste = new QPushButton(tr("Copy && Paste"), this);
    paste->setObjectName(QStringLiteral("bsSkinButton1"));
    // Push buttons in a QDialog are auto-default, so Enter elsewhere in the dialog could press one
    // of these; this turns that off.
    for (QPushButton *b : {hcbut, paste})
        b->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(hcbut);
    buttons->addWidget(paste);
    layout->addLayout(buttons);
    connect(hcbut, &QPushButton::clicked, this, [this] { m_host->runGuarded([this] { hcbutClick(); }); });
    connect(paste, &QPushButton::clicked, this, [this] { m_host->runGuarded([this] { bsSkinButton1Click(); }); });
}

void Thcform::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

// CR LF is replaced before lone CR, or one break would count as two: "a\r\nb\r" gives the lines a
// and b. A text that is just one break gives one empty line and an empty text gives none, which is
// why the argument is tested as well as t.
QStringList Thcform::linesOf(const QString &text)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (t.endsWith(QLatin1Char('\n')))
        t.chop(1);
    return t.isEmpty() && text.isEmpty() ? QStringList() : t.split(QLatin1Char('\n'));
}

// Replaces whatever the box held, an earlier compressed result included, each time the dialog is
// shown.
void Thcform::FormShow()
{
    setDisplayText(CompressorText::fromLines(linesOf(PlainTextBox::textOf(*&m_host->editor()))));
    Label1->setText(tr("Ready..."));
}

CompressOptions Thcform::options() const
{
    CompressOptions o;
    o.delcom = delcom->isChecked();
    o.delemptylines = delemptylines->isChecked();
    o.delspaces = delspaces->isChecked();
    o.delalt = delalt->isChecked();
    o.delmeta = delmeta->isChecked();
    return o;
}

// CR LF goes first, since changing only its LF would leave two breaks.
CompressorText Thcform::displayText() const
{
    QString text = hcedit->toPlainText();
    text.replace(QLatin1String("\r\n"), QLatin1String("\r"));
    text.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    return CompressorText(text);
}

void Thcform::setDisplayText(const CompressorText &text)
{
    QString shown = text.text();
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    hcedit->setPlainText(shown);
}

// The check boxes are read at each press. Progress values go straight to the bar, which ignores
// those outside 0 to 100.
void Thcform::hcbutClick()
{
    const auto result = HtmlCompressor::compress(displayText(), options(), [this](int value) { prog->setValue(value); });
    setDisplayText(result.display);
    Label1->setText(result.status);
}

// Writes the box's text whether or not it was compressed. The editor is looked up once, so the
// lines and the modified mark go to the same one although close() comes between them.
void Thcform::bsSkinButton1Click()
{
    Editor *editor = &m_host->editor();
    replaceLines(*editor, displayText().lines());
    close();
    markModified(*editor);
}
