/*
 * Keeps a list widget and a ClipboardHistory in step and pastes the chosen entry into the
 * document. Text comes in through record(), which filters clipboard data, or directly through
 * recordText(); the history decides whether it becomes an entry and how many others drop out, and
 * the list is changed to match. A row carries its whole text under Qt::UserRole, so pasting reads
 * the row and not the history. The state of the Paste button is polled from the selection by a
 * timer that runs while the window is visible.
 */
#include "accessories/Tclipform.h"

#include "base/Host.h"
#include "editing/Editor.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kDisplayCharacters = 120;

} // namespace

Tclipform::Tclipform(Host *host)
    : QDialog(host->mainWindow()), m_host(host)
{
    setObjectName(QStringLiteral("clipform"));
    setWindowTitle(QStringLiteral("Advanced Clipboard"));
    // Above every other window, without a modal lock: the user goes on editing beside it.
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setModal(false);
    resize(226, 291);

    auto *layout = new QVBoxLayout(this);
    auto *buttons = new QHBoxLayout;
    m_thebut = new QPushButton(QStringLiteral("Paste"), this);
    m_thebut->setObjectName(QStringLiteral("thebut"));
    m_thebut->setEnabled(false);
    m_thebut->setAutoDefault(false);
    auto *clear = new QPushButton(QStringLiteral("Clear All"), this);
    clear->setObjectName(QStringLiteral("bsSkinButton2"));
    clear->setAutoDefault(false);
    buttons->addWidget(m_thebut);
    buttons->addWidget(clear);
    layout->addLayout(buttons);

    m_cliplist = new QListWidget(this);
    m_cliplist->setObjectName(QStringLiteral("cliplist"));
    m_cliplist->setSelectionMode(QAbstractItemView::SingleSelection);
    m_cliplist->setSortingEnabled(false);
    m_cliplist->setUniformItemSizes(true);
    layout->addWidget(m_cliplist, 1);

    m_clipcheck = new QCheckBox(QStringLiteral("Limit Pasted Text Size To 5 KB "), this);
    m_clipcheck->setObjectName(QStringLiteral("clipcheck"));
    m_clipcheck->setChecked(true);
    layout->addWidget(m_clipcheck);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(200);
    connect(m_timer, &QTimer::timeout, this, &Tclipform::Timer1Timer);

    connect(m_thebut, &QPushButton::clicked, this, [this] { m_host->runGuarded([this] { thebutClick(); }); });
    connect(clear, &QPushButton::clicked, this, &Tclipform::bsSkinButton2Click);
    connect(m_cliplist, &QListWidget::itemDoubleClicked, this,
            [this] { m_host->runGuarded([this] { thebutClick(); }); });
}

// The timer runs only while the window is seen: a hidden window's button needs no state, and an
// idle program should not wake up five times a second.
void Tclipform::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Called once by hand so that the button is right at once and not after the first 200 ms tick.
    Timer1Timer();
    m_timer->start();
}

void Tclipform::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    m_timer->stop();
}

QString Tclipform::displayText(const QString &text)
{
    // Cut before the replacements, so that a huge text is not scanned whole. Twice the limit is
    // enough: only a CR LF pair shrinks, from two characters to one, so 240 characters still leave
    // at least 120 to show.
    QString shown = text.left(kDisplayCharacters * 2);
    // The pair goes first; replaced singly, one Windows line break would show as two signs.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\u21b5"));
    shown.replace(QLatin1Char('\n'), QStringLiteral("\u21b5"));
    shown.replace(QLatin1Char('\r'), QStringLiteral("\u21b5"));
    shown.replace(QLatin1Char('\t'), QLatin1Char(' '));
    shown.replace(QChar(0), QStringLiteral("\u2400"));
    if (shown.size() > kDisplayCharacters)
        shown = shown.left(kDisplayCharacters) + QStringLiteral("\u2026");
    return shown;
}

void Tclipform::record(const QMimeData *data)
{
    if (!data || !data->hasText())
        return;
    // Files copied in a file manager come with their paths as text; they are not a text copied.
    if (data->hasUrls()) {
        const QList<QUrl> urls = data->urls();
        // A single address that is not a local file, such as a link copied in a browser, is enough
        // for the text to be recorded.
        if (!urls.isEmpty() && std::all_of(urls.begin(), urls.end(), [](const QUrl &u) { return u.isLocalFile(); }))
            return;
    }
    recordText(data->text());
}

void Tclipform::recordText(const QString &text)
{
    int dropped = 0;
    // When the history refuses the text, the list must stay untouched too, or rows and entries
    // would no longer correspond.
    if (!m_history.record(text, m_clipcheck->isChecked(), &dropped))
        return;
    auto *item = new QListWidgetItem(displayText(text));
    item->setData(Qt::UserRole, text);
    m_cliplist->insertItem(0, item);
    // New rows go in at 0, so the oldest are at the bottom. takeItem() hands the row over to the
    // caller, hence the delete.
    for (int i = 0; i < dropped; ++i)
        delete m_cliplist->takeItem(m_cliplist->count() - 1);
}

void Tclipform::thebutClick()
{
    const QListWidgetItem *item = m_cliplist->currentItem();
    // A list can have a current row that is not selected; requiring both keeps this in line with
    // the enabled state of the button.
    if (!item || !item->isSelected())
        return;
    // Straight into the document: the clipboard is left as it is, so no entry is added.
    m_host->editor().InsertPlainText(item->data(Qt::UserRole).toString());
}

void Tclipform::bsSkinButton2Click()
{
    // List and history are emptied together, because recordText() trims the one by what the other
    // dropped.
    m_cliplist->clear();
    m_history.clear();
}

void Tclipform::Timer1Timer()
{
    const bool selected = !m_cliplist->selectedItems().isEmpty();
    if (m_thebut->isEnabled() != selected)
        m_thebut->setEnabled(selected);
}
