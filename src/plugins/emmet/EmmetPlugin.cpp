#include "EmmetBundle.h"
#include "emmet/EmmetEngine.h"

#include <QCryptographicHash>
#include <QFile>
#include <QJSEngine>
#include <QJSValue>
#include <QLoggingCategory>
#include <QObject>

// Runs the Emmet library in a QJSEngine of its own. The library is loaded once, from the unit
// compiled into this plugin when the bundle on disk is the one it was made from; its stylesheet
// snippets are parsed once too (emmet keeps them in the config's cache object).
class EmmetPlugin : public QObject, public EmmetEngine
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID EmmetEngine_iid)
    Q_INTERFACES(EmmetEngine)

public:
    bool load(const QString &scriptFile, QString *error) override
    {
        QFile file(scriptFile);
        if (!file.open(QIODevice::ReadOnly)) {
            *error = file.errorString();
            return false;
        }
        const QByteArray bundle = file.readAll();
        quietCompiler();
        QJSValue exports = precompiled(bundle);
        if (exports.isUndefined()) {
            // The bundle is CommonJS: it fills `exports`. The prefix stays on the first line so
            // that the engine's line numbers are the file's.
            const QString source = QStringLiteral("(function () { var exports = {}; var module = { exports: exports };")
                + QString::fromUtf8(bundle) + QStringLiteral("\nreturn exports; })()");
            exports = m_engine.evaluate(source, scriptFile);
        }
        if (exports.isError() || !exports.property(QStringLiteral("default")).isCallable()
            || !exports.property(QStringLiteral("extract")).isCallable()) {
            *error = exports.isError() ? exports.toString() : QStringLiteral("%1 is not the Emmet library").arg(scriptFile);
            return false;
        }
        m_expand = exports.property(QStringLiteral("default"));
        m_extract = exports.property(QStringLiteral("extract"));
        m_field = m_engine.evaluate(QStringLiteral(
            "(function (index, placeholder) { return '\\u0001' + index + '\\u0002' + placeholder + '\\u0003'; })"));
        m_cache = m_engine.newObject();
        return true;
    }

    bool extract(const QString &line, int pos, bool stylesheet, QString *abbreviation, int *start, int *end) override
    {
        QJSValue options = m_engine.newObject();
        options.setProperty(QStringLiteral("type"), type(stylesheet));
        options.setProperty(QStringLiteral("lookAhead"), true);
        const QJSValue found = m_extract.call({QJSValue(line), QJSValue(pos), options});
        if (found.isError() || !found.isObject())
            return false;
        *abbreviation = found.property(QStringLiteral("abbreviation")).toString();
        *start = found.property(QStringLiteral("start")).toInt();
        *end = found.property(QStringLiteral("end")).toInt();
        return !abbreviation->isEmpty();
    }

    bool expand(const QString &abbreviation, bool stylesheet, const QVariantMap &options, const QStringList &wrapped,
                QString *result, QString *error) override
    {
        QJSValue config = m_engine.newObject();
        config.setProperty(QStringLiteral("type"), type(stylesheet));
        config.setProperty(QStringLiteral("syntax"), stylesheet ? QStringLiteral("css") : QStringLiteral("html"));
        config.setProperty(QStringLiteral("cache"), m_cache);
        QJSValue jsOptions = m_engine.toScriptValue(options);
        jsOptions.setProperty(QStringLiteral("output.field"), m_field);
        config.setProperty(QStringLiteral("options"), jsOptions);
        if (!wrapped.isEmpty())
            config.setProperty(QStringLiteral("text"), m_engine.toScriptValue(wrapped));
        const QJSValue expanded = m_expand.call({QJSValue(abbreviation), config});
        if (expanded.isError()) {
            *error = expanded.property(QStringLiteral("message")).toString();
            return false;
        }
        *result = expanded.toString();
        return true;
    }

private:
    // The library's exports from the unit compiled into this plugin when the bundle is the one it
    // was compiled from; undefined otherwise (a bundle replaced since, or a Qt that refuses a unit
    // of the build's Qt version), and the bundle is then evaluated from its source.
    QJSValue precompiled(const QByteArray &bundle)
    {
        if (QCryptographicHash::hash(bundle, QCryptographicHash::Sha1).toHex() != kEmmetBundleSha1)
            return {};
        // No resource holds the module's source: the engine finds the compiled unit by its address.
        const QJSValue module = m_engine.importModule(QStringLiteral(":/emmet/emmet.mjs"));
        if (module.isError())
            return {};
        return module.property(QStringLiteral("default"));
    }

    // The engine's compiler warns about the bundle's style (a function used above its
    // declaration), which is no fault of the user's and would be printed at every first use.
    static void quietCompiler()
    {
        static QLoggingCategory::CategoryFilter previous = nullptr;
        static const bool installed = [] {
            previous = QLoggingCategory::installFilter([](QLoggingCategory *category) {
                if (previous)
                    previous(category);
                if (qstrcmp(category->categoryName(), "qt.qml.compiler") == 0)
                    category->setEnabled(QtWarningMsg, false);
            });
            return true;
        }();
        Q_UNUSED(installed);
    }

    static QString type(bool stylesheet)
    {
        return stylesheet ? QStringLiteral("stylesheet") : QStringLiteral("markup");
    }

    QJSEngine m_engine;
    QJSValue m_expand;
    QJSValue m_extract;
    QJSValue m_field;
    QJSValue m_cache;
};

#include "EmmetPlugin.moc"
