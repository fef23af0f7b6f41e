#include "accessories/SmallWindows.h"

#include "base/AppError.h"
#include "base/FileDialogs.h"
#include "base/Host.h"
#include "base/MainWindowLock.h"
#include "base/SkinMessage.h"
#include "base/UserData.h"
#include "settings/RegistryStore.h"
#include "settings/SettingsKeys.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QShowEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QStringDecoder>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

const char *const kWtdName = "Wtd.txt";
const char *const kTipsName = "adv.dat";

// Data files are UTF-8, the system code page here; a file written elsewhere in an 8-bit code
// page is still shown rather than refused.
QString decode(const QByteArray &bytes)
{
    // Stateless makes a sequence cut off at the end of the bytes count as an error instead of
    // being held back for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    // Latin-1 gives every byte a character, so this cannot fail. A to-do text read this way is
    // written back as UTF-8 at the next save.
    return QString::fromLatin1(bytes);
}

QByteArray readWhole(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(QCoreApplication::translate("Accessories", "Cannot open file \"%1\". %2")
                           .arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    // readAll() returns whatever it got before a failure, so only this check tells a partly read
    // file from a whole one.
    if (file.error() != QFileDevice::NoError)
        throw AppError(QCoreApplication::translate("Accessories", "Cannot read file \"%1\". %2")
                           .arg(path, file.errorString()));
    return bytes;
}

} // namespace

// --- What To Do --------------------------------------------------------------------------------

Twtdform::Twtdform(Host *host)
    : QDialog(host->mainWindow()), m_host(host), m_file(filePath())
{
    setObjectName(QStringLiteral("wtdform"));
    setWindowTitle(tr("What To Do"));
    resize(491, 310);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_wtdmemo = new QPlainTextEdit(this);
    m_wtdmemo->setObjectName(QStringLiteral("wtdmemo"));
    layout->addWidget(m_wtdmemo);
    new MainWindowLock(this, host->mainWindow());
    FormCreate();
}

QString Twtdform::filePath()
{
    return UserData::writablePath(QString::fromLatin1(kWtdName));
}

QByteArray Twtdform::fileBytes(const QString &text)
{
    // Every kind of break is first brought to LF, then LF becomes CR LF. CR LF must go before the
    // lone CR, or one break would turn into two: "a\r\nb\rc" becomes "a\nb\nc", then
    // "a\r\nb\r\nc".
    QString crlf = text;
    crlf.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    crlf.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    crlf.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    crlf.replace(QChar::LineSeparator, QLatin1Char('\n'));
    crlf.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return crlf.toUtf8();
}

QString Twtdform::textOf(const QByteArray &bytes)
{
    QString text = decode(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

void Twtdform::FormCreate()
{
    std::optional<QByteArray> own;
    try {
        own = m_file.current();
    } catch (const AppError &) {
        return;   // a link or an unreadable file: the write at closing refuses it and says why
    }
    if (own) {
        m_file.setBase(*own);
        m_wtdmemo->setPlainText(textOf(*own));
        return;
    }
    const QString path = UserData::find(QString::fromLatin1(kWtdName), m_host->AppDir());
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    // The installed list is where this instance's copy starts from, and so the base of a merge
    // with a copy another instance made of it meanwhile.
    const QByteArray installed = readWhole(path);
    m_file.setBase(installed);
    m_wtdmemo->setPlainText(textOf(installed));
}

void Twtdform::FormClose()
{
    const QByteArray mine = fileBytes(m_wtdmemo->toPlainText());
    const QByteArray written = m_file.writeLines(mine);
    if (written != mine)
        m_wtdmemo->setPlainText(textOf(written));
}

void Twtdform::refresh()
{
    std::optional<QByteArray> now;
    try {
        now = m_file.current();
    } catch (const AppError &) {
        return;   // the write at closing says what is wrong with the file
    }
    if (!now || *now == m_file.base())
        return;
    const QByteArray mine = fileBytes(m_wtdmemo->toPlainText());
    const QByteArray merged = SharedFile::mergeText(m_file.base(), mine, *now);
    m_file.setBase(*now);
    if (merged != mine)
        m_wtdmemo->setPlainText(textOf(merged));
}

void Twtdform::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        refresh();
}

void Twtdform::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    // Minimising is not closing.
    if (event->spontaneous())
        return;
    // Both close() and hide() end up here. Qt does not support exceptions leaving an event
    // handler, so the save goes through the host's runGuarded().
    m_host->runGuarded([this] { FormClose(); });
}

// --- Tip Of The Day ----------------------------------------------------------------------------

Tadviceform::Tadviceform(Host *host)
    : QDialog(host->mainWindow()), m_host(host)
{
    setObjectName(QStringLiteral("adviceform"));
    setWindowTitle(QStringLiteral("Tip Of The Day"));
    resize(301, 238);
    auto *layout = new QVBoxLayout(this);
    m_ad = new QTextEdit(this);
    m_ad->setObjectName(QStringLiteral("ad"));
    m_ad->setReadOnly(true);
    m_ad->setAcceptRichText(false);
    m_ad->setLineWrapMode(QTextEdit::WidgetWidth);
    layout->addWidget(m_ad, 1);
    m_tipcheck = new QCheckBox(QStringLiteral("Show Tip on Start"), this);
    m_tipcheck->setObjectName(QStringLiteral("tipcheck"));
    layout->addWidget(m_tipcheck);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_bs = new QPushButton(QStringLiteral("Next"), this);
    m_bs->setObjectName(QStringLiteral("bs"));
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("bsSkinButton1"));
    buttons->addWidget(m_bs);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(m_bs, &QPushButton::clicked, this, &Tadviceform::bsClick);
    connect(close, &QPushButton::clicked, this, &Tadviceform::bsSkinButton1Click);
    new MainWindowLock(this, host->mainWindow());
    // The preferences hold whether the tip shows at start ("Tip" = "1").
    m_tipcheck->setChecked(Settings::global().flag(Values::Tip));
}

// "a\n\nb\n" loses its final break and splits into "a", "" and "b". Empty bytes give no tips,
// since split() alone would return one empty piece.
QStringList Tadviceform::tipLines(const QByteArray &bytes)
{
    QString text = decode(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (text.isEmpty())
        return {};
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.split(QLatin1Char('\n'));
}

void Tadviceform::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A window restored from its minimised state sends a spontaneous event and keeps the tip it
    // was showing; other shows pick a new one.
    if (!event->spontaneous())
        FormShow();
}

void Tadviceform::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous())
        FormHide();
}

void Tadviceform::FormShow()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Emptied first so that a failed read leaves no tips from an earlier show; the box is then
    // blank and the window still opens.
    m_lines.clear();
    try {
        m_lines = tipLines(readWhole(UserData::find(QString::fromLatin1(kTipsName), m_host->AppDir())));
    } catch (const AppError &e) {
        m_host->bsSkinMessage1().error(e.message());
    }
    const int count = int(m_lines.size());
    // bounded(count) yields 0 to count - 1. With no tips, index 0 is passed and showTip() displays
    // an empty text.
    showTip(count > 0 ? int(QRandomGenerator::global()->bounded(count)) : 0);
    m_bs->setFocus();
}

void Tadviceform::showTip(int index)
{
    m_index = index;
    m_ad->setPlainText(index >= 0 && index < m_lines.size() ? m_lines.at(index) : QString());
    // Alignment belongs to the text blocks, which setPlainText() has just replaced, so it is
    // applied again after every change.
    QTextCursor all(m_ad->document());
    all.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    all.mergeBlockFormat(centred);
}

void Tadviceform::bsClick()
{
    int index = m_index;
    // Wraps from the last tip to the first: of 5 tips, index 4 becomes -1 and tip 0 is shown. With
    // no tips, 0 >= -1 holds too, so the index stays 0.
    if (index >= m_lines.size() - 1)
        index = -1;
    showTip(index + 1);
}

void Tadviceform::bsSkinButton1Click()
{
    // Closing hides the window, and hideEvent() then stores the check box through FormHide().
    close();
}

void Tadviceform::FormHide()
{
    try {
        Settings::global().setFlag(Values::Tip, m_tipcheck->isChecked());
    } catch (const AppError &) {
        // A settings file that cannot be written keeps the old choice; the store reports it.
    }
}

// --- Run First ---------------------------------------------------------------------------------

TRunfirstform::TRunfirstform(Host *host)
    : QDialog(host->mainWindow()), m_host(host)
{
    setObjectName(QStringLiteral("Runfirstform"));
    setWindowTitle(tr("Run First"));
    resize(331, 138);
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(tr("File to run first :"), this);
    label->setObjectName(QStringLiteral("bsSkinStdLabel1"));
    layout->addWidget(label);
    auto *row = new QHBoxLayout;
    m_rf = new QLineEdit(this);
    m_rf->setObjectName(QStringLiteral("rf"));
    auto *browse = new QPushButton(QStringLiteral("..."), this);
    browse->setObjectName(QStringLiteral("bsSkinSpeedButton1"));
    browse->setFixedWidth(30);
    // Push buttons in a dialog are auto-default and take the Enter key while focused; switching
    // that off here leaves Enter to Ok.
    browse->setAutoDefault(false);
    row->addWidget(m_rf, 1);
    row->addWidget(browse);
    layout->addLayout(row);
    layout->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *ok = new QPushButton(tr("Ok"), this);
    ok->setObjectName(QStringLiteral("bsSkinButton1"));
    ok->setDefault(true);
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    connect(browse, &QPushButton::clicked, this,
            [this] { m_host->runGuarded([this] { bsSkinSpeedButton1Click(); }); });
    connect(ok, &QPushButton::clicked, this, &TRunfirstform::bsSkinButton1Click);
    new MainWindowLock(this, host->mainWindow());
}

QString TRunfirstform::runFirstFile() const
{
    // Read straight from the line edit, so a typed name counts at once, without Ok being pressed.
    return m_rf->text();
}

void TRunfirstform::bsSkinSpeedButton1Click()
{
    FileDialog &dialog = m_host->OpenDialog();
    // A cancelled dialog leaves the earlier name in place. The chosen one is made absolute, so it
    // does not depend on the current directory later.
    if (dialog.execute())
        m_rf->setText(QFileInfo(dialog.fileName).absoluteFilePath());
}

void TRunfirstform::bsSkinButton1Click()
{
    // Only hides the window, without checking the name; the text stays in the line edit for
    // runFirstFile().
    hide();
}
