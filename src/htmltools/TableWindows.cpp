/*
 * Turns what the user enters in two small dialogs into an action: HTML snippets sent one by one to
 * the current editor, or a manual page opened in the browser. Both buttons reach their handlers
 * through Host::runGuarded, because the handlers throw on input they cannot use. The table dialog
 * parses its numbers while it inserts; the manual dialog loads its word list during construction,
 * before a lookup can start.
 */
#include "htmltools/TableWindows.h"

#include "base/AppError.h"
#include "base/Host.h"
#include "base/MainWindowLock.h"
#include "base/SkinMessage.h"
#include "editing/Editor.h"
#include "editing/SmallCommands.h"

#include <QComboBox>
#include <QCompleter>
#include <QDesktopServices>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Reads the box's text and not its value(), so a text that toInteger rejects becomes an error
// instead of the last number the box held.
int wholeNumber(const QSpinBox *box)
{
    const QString text = box->text();
    const auto value = SmallCommands::toInteger(text);
    if (!value)
        throw ConvertError(QObject::tr("'%1' is not a valid integer value").arg(text));
    return *value;
}

// The range is set before the value because QSpinBox clamps a value to the range in force.
QSpinBox *spinBox(QWidget *parent, const char *name, int value)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(-9, 99);   // at most two characters
    box->setSingleStep(1);
    box->setValue(value);
    return box;
}

const char kManualSite[] = "https://www.php.net";

} // namespace

Ttableform::Ttableform(Host *host)
    : QDialog(host->mainWindow()), m_host(host)
{
    new MainWindowLock(this, host->mainWindow());
    setObjectName(QStringLiteral("tableform"));
    setWindowTitle(tr("Insert Table"));
    resize(243, 196);
    auto *layout = new QFormLayout(this);
    m_rows = spinBox(this, "rows", 3);
    m_cols = spinBox(this, "cols", 3);
    m_border = spinBox(this, "border", 0);
    layout->addRow(tr("Rows :"), m_rows);
    layout->addRow(tr("Columns :"), m_cols);
    layout->addRow(tr("Border :"), m_border);
    auto *ok = new QPushButton(tr("Ok"), this);
    ok->setObjectName(QStringLiteral("bsSkinButton1"));
    layout->addRow(ok);
    connect(ok, &QPushButton::clicked, this, [this] { m_host->runGuarded([this] { bsSkinButton1Click(); }); });
}

// Matches what bsSkinButton1Click inserts, so a change to the markup belongs in both. Two rows of
// two columns give 10 pieces: the opening tag, four for each row (start, two cells, end) and the
// closing tag.
QStringList Ttableform::tablePieces(const QString &border, int rows, int cols)
{
    QStringList pieces{QStringLiteral("<table border=") + border + QStringLiteral(">\r")};
    for (int r = 0; r < rows; ++r) {
        pieces << QStringLiteral("<tr>\r");
        for (int c = 0; c < cols; ++c)
            pieces << QStringLiteral("<td>&nbsp;</td>\r");
        pieces << QStringLiteral("</tr>\r");
    }
    pieces << QStringLiteral("</table>");
    return pieces;
}

void Ttableform::bsSkinButton1Click()
{
    Editor *editor = &m_host->editor();
    editor->InsertTemplate(QStringLiteral("<table border=") + m_border->text() + QStringLiteral(">\r"));
    // Parsed after the opening tag is in the editor: an error leaves that tag there and hide() is
    // not reached. Zero or a negative number gives a table without rows.
    const int rowCount = wholeNumber(m_rows);
    for (int r = 0; r < rowCount; ++r) {
        editor->InsertTemplate(QStringLiteral("<tr>\r"));
        // Parsed again for every row, so without rows the column text is not checked.
        const int cellCount = wholeNumber(m_cols);
        for (int c = 0; c < cellCount; ++c)
            editor->InsertTemplate(QStringLiteral("<td>&nbsp;</td>\r"));
        editor->InsertTemplate(QStringLiteral("</tr>\r"));
    }
    editor->InsertTemplate(QStringLiteral("</table>"));
    hide();
}



Tmanualform::Tmanualform(Host *host)
    : QDialog(host->mainWindow()), m_host(host)
{
    new MainWindowLock(this, host->mainWindow());
    setObjectName(QStringLiteral("manualform"));
    setWindowTitle(tr("PHP Manual"));
    resize(343, 141);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Specify a PHP function below :"), this));
    m_combo = new QComboBox(this);
    m_combo->setObjectName(QStringLiteral("mycombo"));
    // Must come before the completer() call below, which returns null for a combo box that is not
    // editable.
    m_combo->setEditable(true);
    m_combo->setInsertPolicy(QComboBox::NoInsert);
    m_combo->completer()->setCompletionMode(QCompleter::InlineCompletion);
    layout->addWidget(m_combo);
    auto *help = new QPushButton(tr("Get Help"), this);
    help->setObjectName(QStringLiteral("bsSkinButton1"));
    layout->addWidget(help);
    connect(help, &QPushButton::clicked, this, [this] { m_host->runGuarded([this] { bsSkinButton1Click(); }); });
    // The list is filled once, at start-up; a missing file is reported then and leaves it empty.
    try {
        FormCreate();
    } catch (const AppError &e) {
        host->bsSkinMessage1().error(e.message());
    }
}

// A text of 25 lines with a final line break splits into 26 entries; the empty last one goes, and
// dropping the first 23 leaves two. A text of 23 lines or fewer gives an empty list.
QStringList Tmanualform::functionList(const QString &fileText)
{
    QStringList entries = fileText.toLower().split(QLatin1Char('\n'));
    for (QString &entry : entries)
        if (entry.endsWith(QLatin1Char('\r')))
            entry.chop(1);
    if (!entries.isEmpty() && entries.last().isEmpty())
        entries.removeLast();   // the final line break ends the last entry
    return entries.mid(23);
}

void Tmanualform::FormCreate()
{
    QFile file(m_host->AppDir() + QStringLiteral("/PHP.lng"));
    // Opened without text mode, so CR LF arrives unchanged and functionList strips the CR. A
    // failed open throws before clear() and so keeps an earlier list.
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(tr("Cannot open file \"%1\". %2").arg(file.fileName(), file.errorString()));
    m_combo->clear();
    m_combo->addItems(functionList(QString::fromUtf8(file.readAll())));
    if (m_combo->count() > 0)
        m_combo->setCurrentIndex(0);
}

// For example, str_replace ends up as function.str-replace.php, and a/b as function.a%2Fb.php. The
// case of a typed name is kept.
QUrl Tmanualform::manualAddress(const QString &entry)
{
    // Percent-encoding everything but letters, digits and "-._~" keeps "/", "?", "#" and the like
    // from leaving the page name.
    const QString name = QString(entry).replace(QLatin1Char('_'), QLatin1Char('-'));
    return QUrl(QString::fromLatin1(kManualSite) + QStringLiteral("/manual/en/function.")
                    + QString::fromLatin1(QUrl::toPercentEncoding(name)) + QStringLiteral(".php"),
                QUrl::StrictMode);
}

void Tmanualform::bsSkinButton1Click()
{
    // Tests the list and not the text: with an empty list even a typed name ends here.
    if (m_combo->count() == 0)
        throw AppError(tr("List index out of bounds (-1)"));
    const QString entry = m_combo->currentText();
    if (entry.isEmpty())
        return;
    const QUrl address = manualAddress(entry);
    if (m_opener)
        m_opener(address);
    else
        QDesktopServices::openUrl(address);
}


