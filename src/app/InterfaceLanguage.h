#pragma once

#include <QHash>
#include <QObject>
#include <QStringList>

class Host;
class QAction;
class QTranslator;
class QWidget;

// The interface language. English is built in; every other language is a translation file
// "veltrano_<code>.qm" of the application folder's "translations" folder. Switching exchanges the
// texts of every window that has a translation controller (the main window and most dialogs);
// the windows whose texts are data, not interface (tip, clipboard, help, output, Tidy result), have
// none. Windows made after a switch take the language as they are made.
class InterfaceLanguage : public QObject
{
    Q_OBJECT

public:
    explicit InterfaceLanguage(Host *host);
    ~InterfaceLanguage() override;

    // The languages found, each by its own name ("English", "Français"), the built-in one first.
    QStringList languages() const;
    QString current() const { return m_current; }
    // Switches to the language whose name equals caption (its own name, its English name or its
    // code: "Français", "French", "fr"); with no match nothing changes and false is returned.
    bool languagemenuClick(const QString &caption);
    bool languagemenuClick(QAction *item);

    // The windows that have a translation controller, by class.
    static const QStringList &controlledWindows();
    // The property patterns ("object.property", wildcards) whose values a window never translates.
    static QStringList ignoreList(const QString &windowClass);

    // A text of the interface in the current language (as it is when the text has no translation).
    QString translated(const QString &text) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Found
    {
        QString name;
        QString englishName;
        QString code;
        QString file;
    };
    QList<Found> found() const;
    void exchangeTexts(const QHash<QString, QString> &previous);
    void exchangeTexts(QWidget *window, const QHash<QString, QString> &previous);
    // Translated text -> English source, for the language now installed.
    QHash<QString, QString> reverseOf(const QTranslator *translator) const;

    Host *m_host;
    QString m_current = QStringLiteral("English");
    QTranslator *m_translator = nullptr;
    QTranslator *m_qtTranslator = nullptr;
    QHash<QString, QString> m_reverse;
};
