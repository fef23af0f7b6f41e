#pragma once

#include "document/CssScanner.h"

#include <QPointer>

class QsciScintilla;

// Colours the CSS of a page's <style> elements in the lines about to be shown. Scintilla's
// hypertext lexer styles the view first; the CSS styles are then set over the text it left as
// HTML, never over embedded PHP or script, never over line ends (the lexer reads those to go on
// from a line start) and never outside the view, so each pass costs what the view holds. The
// element around the view is found in the text before it, up to kLookBehind bytes back; what was
// found is kept while the text and the view stay as they are (a blinking caret repaints often).
class PageCssStyler
{
public:
    // A style element whose start tag lies further up than this is not coloured while the view
    // is that deep inside it.
    static constexpr qint64 kLookBehind = 1 << 20;

    void restyleView(QsciScintilla &editor, quint64 changeSerial, qint64 start, qint64 end);

private:
    // Where the CSS text of the element around a view start begins (-1: not inside one, and no
    // start tag runs into the view), and the scanner's state at the view start when it begins
    // before it.
    struct ViewContext
    {
        qint64 contentStart = -1;
        PageCss::ScanState state;
    };

    ViewContext contextAt(QsciScintilla &editor, qint64 start) const;
    void overlay(QsciScintilla &editor, qint64 start, qint64 end, const ViewContext &context) const;

    QPointer<QsciScintilla> m_editor;
    const void *m_document = nullptr;
    quint64 m_serial = 0;
    qint64 m_start = -1;
    qint64 m_end = -1;
    bool m_tagsNear = false;
    ViewContext m_context;
};
