#pragma once

#include "document/Highlighters.h"
#include "base/LineBreaks.h"
#include "editing/Editor.h"

#include "TestSupport.h"

#include <QClipboard>
#include <QPaintEvent>
#include <QScreen>
#include <Qsci/qsciprinter.h>
#include <QTextLayout>
#include <QtTest>

#include <cmath>

// The editor's tests share helpers that load bytes and show or build pages.
class EditorFixture : public QObject
{
    Q_OBJECT

protected:
    // A device that cannot go back, like a pipe.
    class OneWayDevice : public QIODevice
    {
    public:
        explicit OneWayDevice(const QByteArray &bytes) : m_bytes(bytes) {}
        bool isSequential() const override { return true; }

    protected:
        qint64 readData(char *data, qint64 max) override
        {
            const qint64 n = std::min<qint64>(max, m_bytes.size() - m_at);
            std::memcpy(data, m_bytes.constData() + m_at, size_t(n));
            m_at += n;
            return n;
        }
        qint64 writeData(const char *, qint64) override { return -1; }

    private:
        QByteArray m_bytes;
        qint64 m_at = 0;
    };

    static void load(Editor &editor, const QByteArray &bytes) { TestSupport::loadBytes(editor, bytes); }
    // The whole text, NUL characters included.
    static QString shownText(const Editor &editor)
    {
        const auto *text = reinterpret_cast<const char *>(editor.SendScintilla(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
        return QString::fromUtf8(text, editor.length());
    }

    static QByteArray pageUnit() { return "<p class=\"x\">Some text of the page</p>\n"; }
    // 4 MB of page text ending in a PHP block.
    static QByteArray bigPage()
    {
        QByteArray page;
        while (page.size() < 4 * 1024 * 1024)
            page += pageUnit();
        return page + "<?php\n$last = 1;\n?>\n";
    }
};
