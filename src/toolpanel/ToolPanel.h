#pragma once

#include "toolpanel/HtmlAids.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>

class ButtonsBar;
class Editor;
class FileDialog;
class Host;
class QAction;
class QColor;
class ScriptInstaller;
class SnippetLibrary;

// The tool panel `bsSkinExPanel1` and its button bar: HTML aids, the JavaScript and PHP snippets
// of the snippet library, Go To, HTML characters, CSS blocks and the installers of the counter and
// gallery scripts; with the JavaScript-tag toggle `insjs` on the second tool bar row.
class ToolPanel : public QObject
{
    Q_OBJECT

public:
    enum Section { HtmlTools, JavaScript, PhpSnippets, GoTo, Characters, Css };

    explicit ToolPanel(Host *host);
    ~ToolPanel() override;

    ButtonsBar *bsskinButtonsbar1() const { return m_bar; }
    QAction *insjsAction() const { return m_insjs; }
    // 0: JavaScript is wrapped in a script element; 1: inserted bare.
    int insjsState() const { return m_insjsState; }
    ScriptInstaller *installer() const { return m_installer; }
    FileDialog &OpenPictureDialog() const { return *m_pictureDialog; }

    void Getsnippets();
    void GetPHPsnippets();
    void Managejs(const QString &caption);
    void ManagePHP(const QString &caption);
    void insertjs(const QString &text);
    void insertjsf(const QString &text);
    void insjsClick();
    void GoToclick(const QString &caption);

    void fontClick();
    void selectColorClick();
    void browseClick(bool image);
    void arabicHeadClick();
    void convertQuotesClick();
    void accentClick();
    void cssClick(bool scrollBar);

    // The font dialog and the colour step that follows it (the desktop's font dialog has no
    // colour); tests answer them. Each returns false for Cancel.
    using FontChooser = std::function<bool(HtmlAids::FontChoice &font)>;
    using ColorChooser = std::function<bool(QColor &colour)>;
    void setFontChooser(FontChooser chooser) { m_chooseFont = std::move(chooser); }
    void setColorChooser(ColorChooser chooser) { m_chooseColor = std::move(chooser); }
    // Opens the table window ("Table" of "HTML Tools"), which the HTML tools own.

    static constexpr const char *kInsjsHint = "Insert JavaScript tag when inserting JS snippets";

private:
    // A snippet file's bytes; a file that cannot be opened is empty unless it is required.
    QByteArray readSnippet(const QString &path, bool required) const;
    void buildSections();
    void addItem(int section, const QString &caption, std::function<void()> click);
    QStringList roots() const;
    // Puts the caret before the first "</tag>" of the text (ASCII case ignored); false when absent.
    bool caretBefore(const char *tag);
    QString documentFolder() const;
    bool chooseFont(HtmlAids::FontChoice &font);
    bool chooseColor(QColor &colour);

    Host *m_host;
    Editor &m_editor;
    ButtonsBar *m_bar;
    QAction *m_insjs;
    int m_insjsState = 0;
    ScriptInstaller *m_installer;
    FileDialog *m_pictureDialog;
    FontChooser m_chooseFont;
    ColorChooser m_chooseColor;
};
