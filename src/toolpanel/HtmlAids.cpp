#include "toolpanel/HtmlAids.h"

#include <QCoreApplication>
#include <QDir>

namespace HtmlAids {

int fontSizeClass(int points)
{
    if (points >= 1 && points <= 7)
        return 1;
    if (points >= 8 && points <= 10)
        return 2;
    if (points == 11 || points == 12)
        return 3;
    if (points == 13 || points == 14)
        return 4;
    if (points >= 15 && points <= 18)
        return 5;
    if (points >= 19 && points <= 24)
        return 6;
    return 7;
}

QString colourText(const QColor &colour)
{
    if (!colour.isValid())
        return QStringLiteral("#000000");
    return QStringLiteral("#%1%2%3")
        .arg(colour.red(), 2, 16, QLatin1Char('0'))
        .arg(colour.green(), 2, 16, QLatin1Char('0'))
        .arg(colour.blue(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

TagPair fontTags(const FontChoice &font)
{
    TagPair tags{QStringLiteral("<font face= \"%1\" size=%2 color=%3>")
                     .arg(font.family)
                     .arg(fontSizeClass(font.points))
                     .arg(colourText(font.colour)),
                 QStringLiteral("</font>")};
    const std::pair<bool, const char *> styles[] = {
        {font.bold, "b"}, {font.italic, "i"}, {font.underline, "u"}, {font.strikeOut, "s"}};
    for (const auto &[set, tag] : styles) {
        if (!set)
            continue;
        tags.opening.prepend(QStringLiteral("<%1>").arg(QLatin1String(tag)));
        tags.closing.append(QStringLiteral("</%1>").arg(QLatin1String(tag)));
    }
    return tags;
}

namespace {

// A path as a URL path: "/" kept, and whatever would end or change the address in a page (space,
// "#", "?", "%", quotes, non-ASCII) percent-encoded, so every file name yields a working link.
QString urlPath(const QString &path)
{
    return QString::fromLatin1(path.toUtf8().toPercentEncoding("/!$&'()*+,;=:@~"));
}

} // namespace

QString fileLink(const QString &documentFolder, const QString &chosenFile)
{
    const QString file = QDir::cleanPath(QDir::fromNativeSeparators(chosenFile));
    QString folder = QDir::cleanPath(QDir::fromNativeSeparators(documentFolder));
    if (!documentFolder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    // A prefix of whole folder names: /site/docs/ is not inside /site/doc/, and a folder that
    // merely appears somewhere in the path (/backup/site/doc/) does not make the link relative.
    if (!documentFolder.isEmpty() && file.startsWith(folder))
        return urlPath(file.mid(folder.size()));
    return QStringLiteral("file://") + urlPath(file.startsWith(QLatin1Char('/')) ? file : QLatin1Char('/') + file);
}

QString accentEntity(const QString &answer, QString *error)
{
    if (answer.size() >= 2) {
        *error = QCoreApplication::translate("ToolPanel", "Please enter only one character");
        return {};
    }
    if (answer.size() == 1 && QStringLiteral("AEIOUaeiou").contains(answer[0]))
        return QLatin1Char('&') + answer + QStringLiteral("acute;");
    *error = QCoreApplication::translate("ToolPanel", "Please enter a vowel");
    return {};
}

} // namespace HtmlAids
