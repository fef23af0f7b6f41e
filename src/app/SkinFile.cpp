/*
 * Turns ini text into a checked SkinFile and refuses the whole skin at the first bad line. load()
 * reads the bytes and hands them, with the file's folder, to parse(), which goes line by line,
 * remembers the current section and tests each value by the kind of its property. What passes is
 * stored per part, pictures as paths, for SkinStyleSheet to read. Since parse() returns its result
 * only at the end, a caller that catches the AppError never holds a half-read skin.
 */
#include "app/SkinFile.h"

#include "base/AppError.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("SkinFile", text);
}

bool isColourProperty(const QString &name)
{
    // The ending decides, so hover-background and selection-color are checked as colours, and so
    // would be a new property with such an ending.
    return name == QLatin1String("background") || name == QLatin1String("color") || name.endsWith(QLatin1String("-background"))
        || name.endsWith(QLatin1String("-color"));
}

bool isPictureProperty(const QString &name)
{
    return name == QLatin1String("image") || name.endsWith(QLatin1String("-image"));
}

// Values go into a style sheet: nothing that could end a rule or open another.
bool isPlainValue(const QString &value)
{
    // "1px solid #3c3f41" passes and "red; }" does not; an empty value passes as well.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9 #%.,()_-]*$"));
    return plain.match(value).hasMatch();
}

} // namespace

const QStringList &SkinFile::propertyNames()
{
    // A name added here is accepted by parse() but changes nothing on screen until
    // SkinStyleSheet::build() writes a declaration for it.
    static const QStringList names = {
        "background", "color", "border", "border-radius", "padding", "font-weight", "font-style",
        "selection-background", "selection-color", "hover-background", "hover-color", "pressed-background",
        "pressed-color", "disabled-color", "image", "hover-image", "pressed-image",
    };
    return names;
}

const QStringList &SkinFile::partNames()
{
    static const QStringList names = {
        "controlbar", "mainmenubar", "toolpanel", "panel", "toolbutton", "button", "checkbox", "radiobox",
        "label", "stdlabel", "edit", "buttonedit", "memo", "combobox", "listbox", "listview", "spinedit",
        "groupbox", "tab", "expanel", "vsplitter", "statusbar", "statuspanel", "statusgauge", "gauge",
        "resizebutton",
    };
    return names;
}

SkinFile SkinFile::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(tr("Cannot open the skin file \"%1\". %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    const QByteArray text = file.readAll();
    // readAll() returns what it got even when reading breaks off, so only error() tells a cut-off
    // file from a short one.
    if (file.error() != QFileDevice::NoError)
        throw AppError(tr("Cannot read the skin file \"%1\". %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    SkinFile skin = parse(text, QFileInfo(path).absolutePath(), QDir::toNativeSeparators(path));
    skin.m_path = QFileInfo(path).absoluteFilePath();
    return skin;
}

SkinFile SkinFile::parse(const QByteArray &bytes, const QString &folder, const QString &name)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    auto fail = [&](int line, const QString &what) -> AppError {
        if (line > 0)
            return AppError(tr("\"%1\" is not a skin that Veltrano can use: line %2: %3").arg(name).arg(line).arg(what));
        return AppError(tr("\"%1\" is not a skin that Veltrano can use: %2").arg(name, what));
    };
    // The decoder notes its errors while converting, so this test must follow the decoding above.
    if (utf8.hasError() || bytes.contains('\0'))
        throw fail(0, tr("it is not a text file."));
    if (text.startsWith(QChar(0xfeff)))
        text.remove(0, 1);

    SkinFile skin;
    QString section;
    bool header = false;
    bool format = false;
    // "\r\n" stands first so that it counts as one break; with "\r" ahead of it, each such line
    // end would count twice and the line numbers in messages would be wrong.
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (int i = 0; i < lines.size(); ++i) {
        const int number = i + 1;
        const QString line = lines.at(i).trimmed();
        // "#" marks a comment only at the start of a line, so color=#e8e8e8 keeps its value.
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            if (!line.endsWith(QLatin1Char(']')))
                throw fail(number, tr("a section name lacks its \"]\"."));
            section = line.mid(1, line.size() - 2).trimmed().toLower();
            if (!header) {
                if (section != QLatin1String("skin"))
                    throw fail(0, tr("it does not begin with the section [skin]."));
                header = true;
            } else if (section == QLatin1String("skin")) {
                throw fail(number, tr("the section [skin] comes twice."));
            } else if (!partNames().contains(section)) {
                throw fail(number, tr("\"%1\" is not a skin part.").arg(section));
            } else if (!skin.m_order.contains(section)) {
                skin.m_order << section;
                // The lookup creates an empty entry, so a section without properties is listed by
                // parts() while isEmpty() can still be true. A part that comes twice keeps its
                // first place and gathers the values of both.
                skin.m_parts[section];
            }
            continue;
        }
        if (!header)
            throw fail(0, tr("it does not begin with the section [skin]."));
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Refuses a line without "=" (-1) and one with an empty name (0). Only the first "="
        // splits, so further ones belong to the value.
        if (equals <= 0)
            throw fail(number, tr("a line is neither a section nor a name=value pair."));
        const QString key = line.left(equals).trimmed().toLower();
        QString value = line.mid(equals + 1).trimmed();
        // Other names in [skin] are passed over, while an unknown name inside a part is an error.
        if (section == QLatin1String("skin")) {
            if (key == QLatin1String("format")) {
                if (value != formatLine())
                    throw fail(number, tr("the format \"%1\" is not \"%2\".").arg(value, formatLine()));
                format = true;
            } else if (key == QLatin1String("name")) {
                skin.m_name = value;
            }
            continue;
        }
        if (!propertyNames().contains(key))
            throw fail(number, tr("\"%1\" is not a property of a skin part.").arg(key));
        if (isPictureProperty(key)) {
            // Without separators or a leading dot the name can only mean an entry directly in the
            // folder, not "../a.png" or "img/a.png".
            if (value.isEmpty() || value.contains(QLatin1Char('/')) || value.contains(QLatin1Char('\\'))
                || value.startsWith(QLatin1Char('.')))
                throw fail(number, tr("the picture \"%1\" must be a file name beside the skin.").arg(value));
            const QString picture = folder + QLatin1Char('/') + value;
            if (!QFileInfo(picture).isFile())
                throw fail(number, tr("the picture \"%1\" is missing.").arg(QDir::toNativeSeparators(picture)));
            value = picture;
        } else if (isColourProperty(key)) {
            // Takes "#3c3f41" and names such as "red", but not "rgb(60, 63, 65)" or an empty
            // value.
            if (!QColor::isValidColorName(value))
                throw fail(number, tr("\"%1\" is not a colour.").arg(value));
        } else if (!isPlainValue(value)) {
            throw fail(number, tr("the value \"%1\" holds characters a skin may not use.").arg(value));
        }
        // A property given twice in a part keeps the later value.
        skin.m_parts[section][key] = value;
    }
    if (!header)
        throw fail(0, tr("it does not begin with the section [skin]."));
    // Tested after the loop because the format line may stand anywhere within [skin].
    if (!format)
        throw fail(0, tr("the section [skin] has no line \"format=%1\".").arg(formatLine()));
    return skin;
}

bool SkinFile::isEmpty() const
{
    for (const auto &part : m_parts) {
        if (!part.isEmpty())
            return false;
    }
    return true;
}

QString skinCompanion(const QString &skinPath, const QString &companionName)
{
    const QString path = QFileInfo(skinPath).absolutePath() + QLatin1Char('/') + companionName;
    return QFileInfo(path).isFile() ? path : QString();
}
