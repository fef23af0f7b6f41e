#pragma once

#include "TestSupport.h"
#include "base/AppError.h"
#include "document/CssScanner.h"
#include "document/Highlighters.h"
#include "editing/Editor.h"

#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciscintilla.h>

#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

struct StyleLook
{
    QColor color;
    QColor paper;
    QFont font;
    bool operator==(const StyleLook &other) const
    {
        return color == other.color && paper == other.paper && font == other.font;
    }
};

inline QMap<int, StyleLook> snapshot(const QsciLexer *lexer)
{
    QMap<int, StyleLook> looks;
    for (int style = 0; style < 256; ++style) {
        if (!lexer->description(style).isEmpty())
            looks.insert(style, {lexer->color(style), lexer->paper(style), lexer->font(style)});
    }
    return looks;
}

inline double luminance(const QColor &c)
{
    const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

inline int styleAt(QsciScintilla &editor, int position)
{
    return int(editor.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, position) & 0xFF);
}

// A page shown in an editor under the multi-language highlighter, styled as for the screen.
inline void showPage(Editor &editor, Highlighters &highlighters, const QByteArray &page)
{
    editor.setLexer(highlighters.lexer(Highlighters::MultiLanguage));
    editor.resize(600, 400);
    TestSupport::loadBytes(editor, page);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    editor.viewport()->repaint();
}
