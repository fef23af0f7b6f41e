/*
 * Builds the lists that the completion aids offer, each as display strings and insert strings
 * paired by index. LoadCP reads the function, signature and variable files once into members, and
 * functionIndex and functionsWith answer from what it left there. functionsWith also keeps a
 * merged copy with the project's names until those names or the loaded files change. The attribute
 * data is instead checked against its files at every request, and the tag list is built into the
 * code.
 */
#include "completion/CompletionLists.h"

#include "base/UserData.h"
#include "editing/CompletionScan.h"
#include "editing/TextRoutines.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// Display commands that parseDisplay in the popup reads: picture 2, the kind in bold and
// highlighted, a gap of 12 pixels, then plain black for the text added after it.
const char *const kFunctionPrefix =
    "\\image{2}\\style{+B}\\color{clhighlight}function \\hspace{12}\\style{-B}\\color{clblack}";
const char *const kVariablePrefix =
    "\\image{2}\\style{+B}\\color{clhighlight} Variable \\hspace{12}\\style{-B}\\color{clblack}";
const char *const kTagPrefix = "\\image{0}\\style{+B}\\hspace{12}";
// For attribute entries that begin with a display command of their own: they bring their picture,
// so this prefix sets only the style.
const char *const kAttributeCommandPrefix = "\\style{+B}\\color{clhighlight}";
const char *const kAttributePrefix = "\\style{+B}\\color{clhighlight}\\image{11}\\hspace{12}";

// One entry a line; a missing file is no lines. Only a final empty line is dropped.
QStringList readLines(const QString &path, bool *exists = nullptr)
{
    QFile file(path);
    if (exists)
        *exists = file.exists();
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (QString &line : lines) {
        // Files with CRLF line ends would otherwise leave a carriage return on each name, and
        // lookups and comparisons would miss it.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    // "a\nb\n" splits into "a", "b" and an empty string, which gives two lines here. Empty lines
    // further up stay, because the function files pair by line number.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

QString CompletionLists::dataFile(const QString &appDir, const QString &name)
{
    return UserData::find(QStringLiteral("data/") + name, appDir);
}

// Replaces everything from an earlier call. Names, parameter texts and the first entries of the
// function list are filled to the same length, so an index from functionIndex fits all three.
void CompletionLists::LoadCP(const QString &appDir)
{
    bool liteExists = false, fullExists = false;
    const QStringList names = readLines(dataFile(appDir, QStringLiteral("functions_lite.dat")), &liteExists);
    const QStringList signatures = readLines(dataFile(appDir, QStringLiteral("functions_full.dat")), &fullExists);
    // Names and signatures pair by line: only as many functions as both files describe.
    const qsizetype paired = (liteExists && fullExists) ? std::min(names.size(), signatures.size()) : 0;

    m_functions = {};
    // Emptying the merged list makes functionsWith build it again, even when the project's names
    // are the same object at the same generation.
    m_withProject = {};
    m_functionNames = names.mid(0, paired);
    m_functionParams.clear();
    m_functionIndex.clear();
    const QString functionPrefix = QString::fromLatin1(kFunctionPrefix);
    for (qsizetype i = 0; i < paired; ++i) {
        m_functions.insert << names[i];
        m_functions.display << functionPrefix + signatures[i];
        m_functionParams << CompletionScan::parameterText(signatures[i]);
    }
    // Inserted from the last, so that of two equal names the first stays.
    for (qsizetype i = paired - 1; i >= 0; --i)
        m_functionIndex.insert(TextRoutines::up(names[i]), int(i));
    const QString variablePrefix = QString::fromLatin1(kVariablePrefix);
    // Variables go after the functions, so the function indexes stay as they are. They need no
    // partner file and load even when the function files are missing.
    for (const QString &variable : readLines(dataFile(appDir, QStringLiteral("variables.dat")))) {
        if (variable.isEmpty())
            continue;
        m_functions.display << variablePrefix + variable;
        m_functions.insert << variable;
    }
}

const ProposalItems &CompletionLists::functionsWith(const ProjectNames &names) const
{
    // The merged list is reused only for the same names object at the same generation. A size of 0
    // means it was never built or LoadCP has dropped it.
    if (m_projectNames != &names || m_projectGeneration != names.generation() || m_withProject.size() == 0) {
        const ProposalItems project = projectItems(names.globalNames());
        m_withProject = m_functions;
        m_withProject.display << project.display;
        m_withProject.insert << project.insert;
        m_projectNames = &names;
        m_projectGeneration = names.generation();
    }
    return m_withProject;
}

ProposalItems CompletionLists::projectItems(const QList<ProjectNames::Name> &names)
{
    ProposalItems items;
    items.display.reserve(names.size());
    items.insert.reserve(names.size());
    for (const ProjectNames::Name &name : names) {
        // Short kinds are padded to nine characters, so "class" gets four spaces; a longer kind is
        // kept whole.
        const QString kind = name.kind.size() < 9 ? name.kind + QString(9 - name.kind.size(), QLatin1Char(' ')) : name.kind;
        // Both values go in through one arg call, so a "%1" or "%2" inside a signature is not
        // taken for a placeholder.
        items.display << QStringLiteral("\\image{2}\\style{+B}\\color{clhighlight}%1\\hspace{12}\\style{-B}\\color{clblack}%2")
                             .arg(kind, name.signature);
        items.insert << name.name;
    }
    return items;
}

int CompletionLists::functionIndex(const QString &name) const
{
    // The name is folded with the same routine that LoadCP used for the keys; both sides must keep
    // using it.
    return m_functionIndex.value(TextRoutines::up(name), -1);
}

const ProposalItems &CompletionLists::tags()
{
    static const ProposalItems items = [] {
        static const char *const names[] = {
            "a", "abbr", "acronym", "address", "applet", "area", "b", "base", "basefont", "bdo", "bgsound", "big",
            "blockquote", "body", "br", "button", "caption", "center", "cite", "code", "col", "colgroup", "dd",
            "del", "dfn", "div", "dl", "dt", "em", "embed", "fieldset", "font", "form", "frame", "frameset", "h1",
            "h2", "h3", "h4", "h5", "h6", "head", "hr", "html", "i", "iframe", "ilayer", "img", "input", "ins",
            "kbd", "label", "layer", "legend", "li", "link", "map", "marquee", "meta", "noframes", "noscript",
            "object", "ol", "optgroup", "option", "p", "param", "pre", "q", "s", "samp", "script", "select",
            "small", "sound", "span", "strong", "style", "sub", "sup", "table", "tbody", "td", "textarea",
            "tfoot", "th", "thead", "title", "tr", "tt", "u", "ul", "var"};
        ProposalItems list;
        const QString prefix = QString::fromLatin1(kTagPrefix);
        for (const char *name : names) {
            list.display << prefix + QLatin1Char('<') + QLatin1String(name) + QLatin1Char('>');
            // The inserted text leaves out the closing ">", so "table" shows as "<table>" but
            // inserts "<table". It keeps the "<", so a prefix to filter by has to begin with it
            // too.
            list.insert << QLatin1Char('<') + QLatin1String(name);
        }
        list.display << prefix + QStringLiteral("<?");
        list.insert << QStringLiteral("<?");
        return list;
    }();
    return items;
}

// Reads the file again only when its path, time or size differs from the last read. A missing file
// counts as a null time and size -1, so its appearing or vanishing is noticed as well.
const SectionedText &CompletionLists::cached(CachedFile &file, const QString &path)
{
    const QFileInfo info(path);
    const QDateTime modified = info.exists() ? info.lastModified() : QDateTime();
    const qint64 size = info.exists() ? info.size() : -1;
    if (file.path != path || file.modified != modified || file.size != size) {
        file.path = path;
        file.modified = modified;
        file.size = size;
        file.text = SectionedText::read(path);
    }
    return file.text;
}

ProposalItems CompletionLists::attributes(const QString &appDir, const QString &tag)
{
    const SectionedText &shown = cached(m_withinTags, dataFile(appDir, QStringLiteral("withintags.dat")));
    const SectionedText &inserted = cached(m_withinTagsInsert, dataFile(appDir, QStringLiteral("withintagsinsert.dat")));
    if (!shown.hasSection(tag) || !inserted.hasSection(tag))
        return {};
    ProposalItems items;
    const QString commandPrefix = QString::fromLatin1(kAttributeCommandPrefix);
    const QString prefix = QString::fromLatin1(kAttributePrefix);
    for (const QString &entry : shown.section(tag))
        items.display << (entry.startsWith(QLatin1Char('\\')) ? commandPrefix : prefix) + entry;
    items.insert = inserted.section(tag);
    // Two files of unequal sections pair only as far as both go.
    const int paired = items.size();
    // The count is taken before either list is cut: 12 shown entries and 10 inserted ones leave 10
    // of each.
    items.display = items.display.mid(0, paired);
    items.insert = items.insert.mid(0, paired);
    return items;
}

// Compares the tag with whole lines. When the file is missing there are no lines, so the answer is
// false.
bool CompletionLists::IsDoubleTag(const QString &appDir, const QString &tag)
{
    for (const QString &line : readLines(dataFile(appDir, QStringLiteral("dbltag.dat")))) {
        if (line.compare(tag, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}
