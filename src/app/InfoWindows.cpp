/*
 * Builds the help, about and update dialogs as children of the main window; their constructors
 * register the Help menu commands that open them. The command handlers capture the dialog itself,
 * so it must live as long as its command can be triggered. Closing only hides a window, and the
 * next command shows the same object again. The update dialog creates its browser view on first
 * use and loads its page afresh on each run.
 */
#include "app/InfoWindows.h"

#include "base/Icons.h"
#include "base/Host.h"
#include "base/WebView.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QLabel>
#include <QStyle>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// Close has the reject role in a QDialogButtonBox, so a click arrives as rejected(). The button
// row goes to the current end of the layout, so call this after adding the content that belongs
// above it.
void addCloseButton(QDialog *dialog, QVBoxLayout *layout)
{
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::hide);
    layout->addWidget(buttons);
}

} // namespace

Thelpform::Thelpform(Host *host)
    : QDialog(host->mainWindow())
{
    setObjectName(QStringLiteral("helpform"));
    setWindowTitle(tr("Veltrano Help"));
    resize(560, 460);
    auto *layout = new QVBoxLayout(this);
    auto *text = new QTextBrowser(this);
    text->setObjectName(QStringLiteral("helptext"));
    text->setHtml(helpText());
    layout->addWidget(text);
    addCloseButton(this, layout);
    // show() does nothing for a dialog that is already open, so raise() and activateWindow() bring
    // it forward when F1 is pressed again.
    host->registerAction(QStringLiteral("VeltranoHelp"), tr("Veltrano Help"), QKeySequence(Qt::Key_F1),
                         QStringLiteral("Help"), [this] { show(); raise(); activateWindow(); });
}

QString Thelpform::helpText()
{
    return tr("<h2>Veltrano</h2>"
              "<p>One document at a time in a syntax-highlighting editor for HTML, PHP, JavaScript, CSS, "
              "SQL and XML.</p>"
              "<h3>Documents</h3>"
              "<p><b>File &rsaquo; New</b> (Ctrl+N) starts a blank document, <b>Open</b> (Ctrl+O) opens a "
              "file, <b>Save</b> (Ctrl+S) writes it back with its own line-break style. You can also drop a "
              "file on the window or name it on the command line. Before a document is replaced or the "
              "program closes, you are asked whether to save your changes.</p>"
              "<h3>Highlighting</h3>"
              "<p>The chooser on the second tool bar row selects the highlighter. Opening a .css, .xml, "
              ".sql or .js file selects its highlighter; every other file gets the HTML/PHP/JavaScript "
              "one.</p>"
              "<h3>Keys</h3>"
              "<p>Ctrl+Z undo, Ctrl+Y redo, Ctrl+X cut, Ctrl+C copy, Ctrl+V paste, Ctrl+A select all, "
              "Ctrl+F12 tool panel, F11 file explorer and macros, Ctrl+F1 context help, Ctrl+W or Alt+X "
              "exit.</p>"
              "<p>The status bar shows the caret's line and column and whether the document is "
              "modified.</p>");
}

TAboutForm::TAboutForm(Host *host)
    : QDialog(host->mainWindow())
{
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(tr("About Veltrano"));
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(aboutText(), this);
    label->setObjectName(QStringLiteral("abouttext"));
    label->setAlignment(Qt::AlignCenter);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(label);
    addCloseButton(this, layout);
    QAction *about = host->registerAction(QStringLiteral("about"), tr("About Veltrano"), QKeySequence(),
                                          QStringLiteral("Help"), [this] { show(); raise(); activateWindow(); });
    about->setIcon(Icons::standard(QStyle::SP_MessageBoxInformation));
    host->addToolButton(1, QStringLiteral("bsSkinSpeedButton27"), about, tr("About Veltrano"));
}

QString TAboutForm::aboutText()
{
    // The two-argument arg() fills both places in one pass, so a percent sign in the version
    // cannot be taken for a placeholder. VELTRANO_VERSION must be a string literal for
    // QStringLiteral, and qVersion() reports the Qt library loaded at run time.
    return tr("Veltrano\n\nAn editor for web pages and PHP scripts.\nVersion %1\n\n"
              "Built with Qt %2 and QScintilla.\n\n"
              "Free software under the GNU General Public License, version 3 or later\n"
              "(GPL-3.0-or-later). It comes with no warranty.")
        .arg(QStringLiteral(VELTRANO_VERSION), QString::fromLatin1(qVersion()));
}

namespace {
const char *const kMakerSite = "https://veltrano.example";
}

Tupdateit::Tupdateit(Host *host, std::function<QString()> siteAddress)
    : QDialog(host->mainWindow()), m_siteAddress(std::move(siteAddress))
{
    setObjectName(QStringLiteral("updateit"));
    setWindowTitle(tr("Update"));
    resize(640, 480);
    m_layout = new QVBoxLayout(this);
    auto *label = new QLabel(tr("If there's an error please do visit ") +
                             QStringLiteral("<a href=\"%1\">%1</a>").arg(QString::fromLatin1(kMakerSite)), this);
    label->setOpenExternalLinks(true);
    m_layout->addWidget(label);
    addCloseButton(this, m_layout);
    host->registerAction(QStringLiteral("Update_"), tr("Update"), QKeySequence(), QStringLiteral("Help"),
                         [this] { Update_Execute(); });
}

QUrl Tupdateit::updateUrl(const QString &siteAddress)
{
    // The path is appended as plain text, so siteAddress should come without a trailing slash;
    // with one, two slashes would precede update.php.
    return QUrl(siteAddress + QStringLiteral("/update.php?version=27"));
}

void Tupdateit::Update_Execute()
{
    show();
    raise();
    // Until the first run m_view is null, and updateweb() returns null as well.
    if (!m_view) {
        m_view = WebView::create(this);
        m_view->setObjectName(QStringLiteral("updateweb"));
        // Index 0 puts the view above the label and the Close button already in the layout, and
        // stretch 1 gives it the spare height.
        m_layout->insertWidget(0, m_view, 1);
    }
    // m_siteAddress is called on each run, so a changed address takes effect without rebuilding
    // the dialog.
    WebView::navigate(m_view, updateUrl(m_siteAddress()));
}
