#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtPlugin>

// The Emmet library (install/emmet/emmet.js, the npm package's own bundle) runs in Qt's script
// engine from a plugin (plugins/libveltrano_emmet.so beside the executable): the script engine's
// libraries are loaded and the library evaluated the first time an abbreviation is expanded,
// never at start-up.
class EmmetEngine
{
public:
    virtual ~EmmetEngine() = default;

    // Evaluates the library's CommonJS bundle; false with *error when it does not run.
    virtual bool load(const QString &scriptFile, QString *error) = 0;

    // emmet.extract: the abbreviation ending at pos (UTF-16 units) of line; false when there is
    // none. *start and *end are where it lies in line (end may pass pos over closing characters
    // typed ahead, such as "]" or "}").
    virtual bool extract(const QString &line, int pos, bool stylesheet, QString *abbreviation, int *start,
                         int *end) = 0;

    // emmet.expand with type "stylesheet" (syntax css) or "markup" (syntax html), the given
    // options ("output.indent", "output.baseIndent", ...) and, when wrapping, the text lines to
    // wrap. Each field (tab stop) comes out as kFieldStart, its index, kFieldText, its placeholder
    // and kFieldEnd. False with *error (the library's message) when the abbreviation is refused.
    virtual bool expand(const QString &abbreviation, bool stylesheet, const QVariantMap &options,
                        const QStringList &wrapped, QString *result, QString *error) = 0;

    static constexpr QChar kFieldStart = QChar(0x01);
    static constexpr QChar kFieldText = QChar(0x02);
    static constexpr QChar kFieldEnd = QChar(0x03);
};

#define EmmetEngine_iid "org.veltrano.EmmetEngine/1.0"
Q_DECLARE_INTERFACE(EmmetEngine, EmmetEngine_iid)
