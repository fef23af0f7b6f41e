// Runs the editor's replace commands once, as a user would, and prints their wall time; built and
// driven by replace_files.py.
//
//   replace_files_driver files LIST FIND REPLACE IGNORECASE
//       Find/Replace In All Files: the files named in LIST (one path a line) go into the file
//       search list, then Replace All.
//   replace_files_driver document FILE FIND REPLACE OUT
//       Opens FILE, Find / Replace with the caret at the top, Replace All answered "Yes to all" at
//       the first question; writes the document to OUT.
//
// Prints "seconds <wall time of the command>" and "said <message>" for each message box.

#include "base/SkinMessage.h"
#include "app/TForm1.h"
#include "document/Document.h"
#include "editing/Editor.h"
#include "search/TConfirmReplaceDialog.h"
#include "search/TFifform.h"
#include "search/TToolForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>

#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 6 || (args.at(1) != "files" && args.at(1) != "document")) {
        std::fprintf(stderr, "usage: %s files LIST FIND REPLACE IGNORECASE | document FILE FIND REPLACE OUT\n", argv[0]);
        return 2;
    }
    TForm1 form;
    QStringList said;
    form.bsSkinMessage1().setResponder([&](const QString &text, SkinMessage::Kind, SkinMessage::Buttons) {
        said << text;
        return SkinMessage::Ok;
    });
    QElapsedTimer timer;
    qint64 ns = 0;
    if (args.at(1) == "files") {
        TFifform fif(&form);
        QFile list(args.at(2));
        if (!list.open(QIODevice::ReadOnly))
            return 2;
        for (const QByteArray &line : list.readAll().split('\n')) {
            if (!line.isEmpty())
                fif.addSearchFile(QString::fromUtf8(line));
        }
        fif.fmemo()->setPlainText(args.at(3));
        fif.rmemo()->setPlainText(args.at(4));
        fif.ignorecase()->setChecked(args.at(5) == "1");
        timer.start();
        form.runGuarded([&] { fif.repClick(); });
        ns = timer.nsecsElapsed();
    } else {
        form.document().PerformFileOpen(args.at(2));
        TToolForm tool(&form);
        tool.ftext()->setPlainText(args.at(3));
        tool.rtext()->setPlainText(args.at(4));
        tool.casesen()->setChecked(true);
        form.editor().setCursorPosition(0, 0);
        TConfirmReplaceDialog::setResponder([](TConfirmReplaceDialog *) { return int(TConfirmReplaceDialog::YesToAll); });
        timer.start();
        form.runGuarded([&] { tool.ReplaceAllClick(); });
        ns = timer.nsecsElapsed();
        QFile out(args.at(5));
        if (!out.open(QIODevice::WriteOnly))
            return 2;
        form.editor().writeTo(out);
    }
    std::printf("seconds %.4f\n", double(ns) / 1e9);
    for (const QString &text : std::as_const(said))
        std::printf("said %s\n", qPrintable(QString(text).replace('\n', ' ')));
    return 0;
}
