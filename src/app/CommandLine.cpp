#include "app/CommandLine.h"

#include "app/InterfaceLanguage.h"
#include "base/Host.h"
#include "base/NativeName.h"
#include "editing/SmallCommands.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QWidget>

#include <cstdio>

#ifndef VELTRANO_VERSION
#error "VELTRANO_VERSION comes from the build (the project's version)"
#endif

namespace {

bool isExistingFile(const QString &name)
{
    return NativeName::isFile(name);
}

// One-letter names get one dash and longer ones two: h and help give "-h, --help", and line with
// its value name gives "--line N".
QString optionSynopsis(const CommandLine::Option &option)
{
    QStringList forms;
    for (const QString &name : option.names)
        forms << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    QString text = forms.join(QStringLiteral(", "));
    if (!option.valueName.isEmpty())
        text += QLatin1Char(' ') + option.valueName;
    return text;
}

} // namespace

const std::vector<CommandLine::Option> &CommandLine::options()
{
    static const std::vector<Option> table = {
        {{QStringLiteral("h"), QStringLiteral("help")}, {}, QStringLiteral("Show the options and exit.")},
        {{QStringLiteral("v"), QStringLiteral("version")}, {}, QStringLiteral("Show the version and exit.")},
        {{QStringLiteral("line")}, QStringLiteral("N"),
         QStringLiteral("Put the caret on line N (counted from 1) of the file once it is open.")},
        {{QStringLiteral("language")}, QStringLiteral("NAME"),
         QStringLiteral("Show the menus and dialogs in the language NAME: its own name, its English name or "
                        "its code (French, fr); English is built in.")},
    };
    return table;
}

QStringList CommandLine::fromArgv(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        // Names are bytes: one that is not UTF-8 is kept whole.
        arguments << NativeName::fromNative(QByteArray(argv[i]));
    return arguments;
}

CommandLine CommandLine::parse(const QStringList &arguments)
{
    CommandLine result;
    // Two arguments are the program's name and one other. This test comes before the parser sees
    // anything, so a file whose name looks like an option is opened, even one named "--help".
    if (arguments.size() == 2 && isExistingFile(arguments.at(1))) {
        result.m_file = arguments.at(1);
        return result;
    }

    QCommandLineParser parser;
    // "-line 5" reads as "--line 5", and "-x.php" is reported as one unknown option, not five.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const Option &option : options())
        parser.addOption(QCommandLineOption(option.names, option.description, option.valueName));
    // Qt's own options are taken out by QApplication later; they are known here so that the
    // command line can be judged before there is a display (and their values are not files).
    for (const char *name : {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
                             "qwindowicon", "qwindowtitle", "session", "display", "geometry", "style",
                             "stylesheet", "name", "title", "visual", "qmljsdebugger"}) {
        // The value name makes the parser take the next argument as the option's value: in
        // "-platform offscreen" the second word is consumed and does not end up among the
        // positional arguments.
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    // These take no value, so the argument after them is still judged by itself.
    for (const char *name : {"reverse", "widgetcount", "nograb", "dograb", "sync"}) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    // parse() reports a failure by its result, where process() would end the program itself. Help
    // and version are looked at before that result, so "--help --nonsense" still shows the help.
    const bool parsed = parser.parse(arguments);
    if (parser.isSet(QStringLiteral("help"))) {
        result.m_action = Action::ShowHelp;
        return result;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        result.m_action = Action::ShowVersion;
        return result;
    }
    if (!parsed) {
        result.m_action = Action::Fail;
        result.m_error = parser.errorText();
        return result;
    }
    if (parser.isSet(QStringLiteral("line"))) {
        bool ok = false;
        const int line = parser.value(QStringLiteral("line")).toInt(&ok);
        // toInt() clears ok for text that is not a number and for one too large for an int; 0 and
        // negative numbers are turned down by the second test, since lines count from 1.
        if (!ok || line < 1) {
            result.m_action = Action::Fail;
            result.m_error = QStringLiteral("--line needs a line number from 1 up, not '%1'.")
                                 .arg(parser.value(QStringLiteral("line")));
            return result;
        }
        result.m_line = line;
    }
    if (parser.isSet(QStringLiteral("language"))) {
        result.m_language = parser.value(QStringLiteral("language")).trimmed();
        // The value was trimmed, so one made of blanks counts as missing and fails here instead of
        // looking like no request at all.
        if (result.m_language.isEmpty()) {
            result.m_action = Action::Fail;
            result.m_error = QStringLiteral("--language needs the name of a language.");
            return result;
        }
    }
    const QStringList positional = parser.positionalArguments();
    // Only the first positional argument is considered. If it names no file, m_file stays empty
    // and the program starts without an error.
    if (!positional.isEmpty() && isExistingFile(positional.constFirst()))
        result.m_file = positional.constFirst();
    return result;
}

QString CommandLine::helpText()
{
    QString text = QStringLiteral("Usage: veltrano [options] [file]\n"
                                  "An editor for web pages and PHP scripts.\n\n"
                                  "A single argument that names a file opens it, whatever it starts with.\n\n"
                                  "Options:\n");
    QStringList synopses;
    qsizetype width = 0;
    for (const Option &option : options()) {
        // The first pass finds the widest synopsis, the second pads all of them to it plus two
        // spaces. The widest is "--language NAME" with 15 characters, so after the indent of 2 the
        // descriptions start at offset 19.
        synopses << optionSynopsis(option);
        width = std::max(width, synopses.constLast().size());
    }
    for (size_t i = 0; i < options().size(); ++i)
        text += QStringLiteral("  ") + synopses.at(qsizetype(i)).leftJustified(width + 2) + options()[i].description
              + QLatin1Char('\n');
    return text;
}

QString CommandLine::versionText()
{
    return QStringLiteral("veltrano " VELTRANO_VERSION "\n");
}

QString CommandLine::manPage()
{
    // In roff a bare "-" may be set as a hyphen; "\-" gives the minus sign that can be copied into
    // a shell. The text is taken by value, so the option table is not altered.
    const auto escape = [](QString text) { return text.replace(QLatin1Char('-'), QStringLiteral("\\-")); };
    QString page = QStringLiteral(".TH VELTRANO 1 \"\" \"Veltrano " VELTRANO_VERSION "\" \"User Commands\"\n"
                                  ".SH NAME\nveltrano \\- editor for web pages and PHP scripts\n"
                                  ".SH SYNOPSIS\n.B veltrano\n[\\fIoptions\\fR] [\\fIfile\\fR]\n"
                                  ".SH DESCRIPTION\nVeltrano edits HTML, PHP, CSS, JavaScript, SQL and XML files and "
                                  "runs PHP scripts.\nA single argument that names an existing file opens it, even one "
                                  "whose name starts with a dash; any other argument that is not an option and names "
                                  "no file is ignored.\n.SH OPTIONS\n");
    for (const Option &option : options()) {
        QStringList forms;
        for (const QString &name : option.names)
            forms << QStringLiteral("\\fB") + escape((name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name)
                         + QStringLiteral("\\fR");
        // .TP makes the next line the tag and what follows its indented paragraph, so the names
        // and the value must stay on one line.
        page += QStringLiteral(".TP\n") + forms.join(QStringLiteral(", "));
        if (!option.valueName.isEmpty())
            page += QStringLiteral(" \\fI") + option.valueName + QStringLiteral("\\fR");
        page += QLatin1Char('\n') + escape(option.description) + QLatin1Char('\n');
    }
    return page;
}

QStringList CommandLine::formArguments() const
{
    return m_file.isEmpty() ? QStringList() : QStringList{m_file};
}

void CommandLine::placeCaret(Host &host) const
{
    // The line counts only along with a file that was found; given alone, or with a name that does
    // not exist, it is dropped silently.
    if (m_line < 1 || m_file.isEmpty())
        return;
    // The same move as the Go To Line command: clamped to the document and brought into view.
    if (auto *commands = host.mainWindow()->findChild<SmallCommands *>())
        commands->goToLine(m_line);
}

void CommandLine::applyLanguage(Host &host) const
{
    if (m_language.isEmpty())
        return;
    auto *language = host.mainWindow()->findChild<InterfaceLanguage *>();
    if (language && language->languagemenuClick(m_language))
        return;
    // Without an InterfaceLanguage object no other language can be offered, so the message names
    // just the built-in one.
    const QString found = language ? language->languages().join(QStringLiteral(", ")) : QStringLiteral("English");
    // The byte arrays made here are temporaries that live until the call ends, which is long
    // enough for the pointers passed to it.
    std::fprintf(stderr, "veltrano: there is no interface language '%s'; there are: %s.\n",
                 m_language.toLocal8Bit().constData(), found.toLocal8Bit().constData());
}

// Run prints nothing and returns 0, the same status as help and version, so the caller has to look
// at action() to know whether to go on.
int CommandLine::report() const
{
    switch (m_action) {
    case Action::ShowHelp:
        std::fputs(helpText().toLocal8Bit().constData(), stdout);
        return 0;
    case Action::ShowVersion:
        std::fputs(versionText().toLocal8Bit().constData(), stdout);
        return 0;
    case Action::Fail:
        std::fprintf(stderr, "veltrano: %s\nTry 'veltrano --help' for the options.\n", error().toLocal8Bit().constData());
        return 1;
    case Action::Run:
        break;
    }
    return 0;
}
