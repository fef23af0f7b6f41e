#include "editing/SmallCommands.h"

#include "base/AppError.h"
#include "base/FileDialogs.h"
#include "base/SkinInputDialog.h"
#include "base/SkinMessage.h"
#include "base/Host.h"
#include "document/Document.h"
#include "editing/Editor.h"
#include "editing/FileText.h"
#include "editing/RtfReader.h"
#include "editing/TextRoutines.h"

#include <QAction>
#include <QDir>
#include <QFile>

// The main window is the parent and so deletes this object; the registered handlers capture this
// and need it alive.
SmallCommands::SmallCommands(Host *host)
    : QObject(host->mainWindow()), m_host(host)
{
    host->registerAction(QStringLiteral("GoToLine1"), tr("&Go To Line"), QKeySequence(Qt::CTRL | Qt::Key_L),
                         QStringLiteral("Tools"), [this] { GoToLine1Click(); });
    host->registerAction(QStringLiteral("ToUpperCase1"), tr("To &Upper Case"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_U),
                         QStringLiteral("Edit"), [this] { oUpper1Click(); });
    host->registerAction(QStringLiteral("ToLowerCase1"), tr("To &Lower Case"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_L),
                         QStringLiteral("Edit"), [this] { oLower1Click(); });
    host->registerAction(QStringLiteral("InsertFile1"), tr("&Insert File..."), QKeySequence(), QStringLiteral("Tools"),
                         [this] { InsertFile1Click(); });
}

std::optional<qint32> SmallCommands::toInteger(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    int base = 10;
    // A sign may stand before the prefix, so "-$10" is -16. A "0" with no x after it stays
    // decimal.
    if (i < n && text[i] == QLatin1Char('$')) {
        base = 16;
        ++i;
    } else if (i < n && (text[i] == QLatin1Char('x') || text[i] == QLatin1Char('X'))) {
        base = 16;
        ++i;
    } else if (i + 1 < n && text[i] == QLatin1Char('0') && (text[i + 1] == QLatin1Char('x') || text[i + 1] == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    }
    // Nothing is left after the spaces, sign or prefix: "", "-" and "0x" are refused.
    if (i >= n)
        return std::nullopt;
    quint64 value = 0;
    // "-2147483648" is allowed where "2147483648" is not. Testing the limit after each digit keeps
    // the 64-bit value from overflowing, however long the text is.
    const quint64 limit = base == 16 ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    for (; i < n; ++i) {
        const int digit = text[i].isDigit() ? text[i].unicode() - '0'
                          : (base == 16 && text[i].toLower() >= QLatin1Char('a') && text[i].toLower() <= QLatin1Char('f'))
                              ? text[i].toLower().unicode() - 'a' + 10
                              : -1;
        // isDigit also accepts digits of other scripts, which the ASCII test turns away. A
        // trailing space is refused here too.
        if (digit < 0 || digit >= base || text[i].unicode() > 0x7F)
            return std::nullopt;
        value = value * quint64(base) + quint64(digit);
        if (value > limit)
            return std::nullopt;
    }
    const qint32 result = base == 16 ? qint32(quint32(value)) : qint32(value);
    // The negation is done unsigned because negating the lowest qint32 would overflow; 0x80000000
    // maps to itself.
    return negative ? qint32(0u - quint32(result)) : result;
}

void SmallCommands::GoToLine1Click()
{
    QString answer = QStringLiteral("1");
    // Cancelling counts as the answer 1, whatever was typed, so the caret goes to the first line.
    if (!m_host->bsSkinInputDialog1().inputQuery(tr("Go To Line"), tr("Line :"), answer))
        answer = QStringLiteral("1");
    const std::optional<qint32> line = toInteger(answer);
    if (!line) {
        m_host->bsSkinMessage1().messageDlg(QStringLiteral("ERROR : '%1' is not a valid integer").arg(answer),
                                             SkinMessage::Error, SkinMessage::OkOnly);
        return;
    }
    goToLine(*line);
}

void SmallCommands::goToLine(int line)
{
    Editor *editor = &m_host->editor();
    const int lines = editor->lines();
    const int target = std::clamp(line, 1, std::max(lines, 1)) - 1;
    const qint64 first = editor->firstVisibleLine();
    const qint64 onScreen = editor->linesOnScreen();
    const bool visible = target >= first && target < first + onScreen;
    editor->setEmptySelection(editor->lineStart(target));
    if (!visible)
        editor->setFirstVisibleLine(int(std::max<qint64>(0, target - onScreen / 2)));
}

void SmallCommands::changeCase(bool upper)
{
    Editor *editor = &m_host->editor();
    if (!editor->hasSelectedText())
        return;
    const QString text = editor->selectedText();
    editor->InsertPlainText(upper ? TextRoutines::up(text) : TextRoutines::low(text));
}

void SmallCommands::oUpper1Click()
{
    changeCase(true);
}

void SmallCommands::oLower1Click()
{
    changeCase(false);
}

void SmallCommands::InsertFile1Click()
{
    FileDialog *dialog = m_host->document().OpenDialog();
    if (dialog->execute())
        insertFile(dialog->fileName);
}

void SmallCommands::insertFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(tr("Cannot open file \"%1\". %2").arg(QDir::toNativeSeparators(fileName), file.errorString()));
    const QByteArray bytes = file.readAll();
    QString text;
    // RTF is tested first, since its source is itself readable text that could be decoded and
    // inserted with all its markup.
    if (RtfReader::isRtf(bytes)) {
        text = RtfReader::plainText(bytes);
    } else {
        const std::optional<QString> decoded = FileText::decode(bytes);
        if (!decoded)
            throw AppError(tr("Cannot insert file \"%1\". It is not valid %2 text.")
                               .arg(QDir::toNativeSeparators(fileName), FileText::markedEncoding(bytes)));
        text = *decoded;
    }
    m_host->editor().InsertTemplate(text);
}
