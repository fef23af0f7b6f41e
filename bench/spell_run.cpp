// Automatic spell checking of one file as a reader meets it: the file opened in the editor under
// the page highlighter, the English dictionary loaded, then the underlining of the lines in view,
// one page after the other down to the end, each page checked by the same steps the main
// window's tick runs. Prints the median wall time of N runs in seconds (open + load + every page
// checked), then the number of words underlined. Usage: spell_run FILE [RUNS] [DICTIONARY]
#include "document/Highlighters.h"
#include "editing/Editor.h"
#include "spelling/SpellChecker.h"
#include "spelling/SpellUnderliner.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <vector>

using Sci = QsciScintillaBase;

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QString path = QString::fromLocal8Bit(argv[1]);
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 3;
    const QString dictionary = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("English");
    Highlighters highlighters;
    std::vector<double> seconds;
    long underlined = 0;
    for (int i = 0; i < runs; ++i) {
        Editor editor;
        editor.resize(800, 600);
        editor.show();
        editor.setLexer(highlighters.lexer(Highlighters::MultiLanguage));
        QElapsedTimer timer;
        timer.start();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return 1;
        editor.loadFrom(file, file.size());
        SpellChecker checker;
        checker.setFolders({QStringLiteral("/usr/share/hunspell")}, QDir::tempPath() + QStringLiteral("/spell_run"));
        if (!checker.load(dictionary))
            return 3;
        checker.waitLoaded();
        SpellUnderliner underliner(&editor, &checker);
        underliner.setEnabled(true);
        const long lines = editor.SendScintilla(Sci::SCI_GETLINECOUNT);
        const long page = std::max(1L, editor.SendScintilla(Sci::SCI_LINESONSCREEN));
        for (long first = 0; first < lines; first += page) {
            editor.setFirstVisibleLine(int(first));
            while (underliner.step()) {
            }
        }
        seconds.push_back(timer.nsecsElapsed() / 1e9);
        underlined = 0;
        for (long pos = editor.SendScintilla(Sci::SCI_INDICATOREND, underliner.indicator(), 0L);
             pos > 0 && pos < editor.length();
             pos = editor.SendScintilla(Sci::SCI_INDICATOREND, underliner.indicator(), pos)) {
            if (underliner.isUnderlined(pos))
                ++underlined;
        }
    }
    std::sort(seconds.begin(), seconds.end());
    std::printf("%.3f %ld\n", seconds[seconds.size() / 2], underlined);
    return 0;
}
