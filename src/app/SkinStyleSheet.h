#pragma once

#include <QString>

class SkinFile;

// Turns a skin file into one Qt style sheet. Each part stands for the widgets drawn with it
// (statuspanel: the labels of the status bar, tab: the tabs and their page, ...); a part left
// empty keeps the desktop's own look, so an empty skin is the native look and costs nothing.
// The editor's text area is never styled: its colours are the preferences', and a style sheet
// there would stand between every keystroke and the screen.
class SkinStyleSheet
{
public:
    static QString build(const SkinFile &skin);
    // The widgets a part stands for, as style sheet selectors.
    static QStringList selectors(const QString &part);
};
