#pragma once

#include <QDialog>
#include <QUrl>

#include <functional>

class QComboBox;
class QSpinBox;
class Host;

// "Insert Table": rows, columns and border of an empty table inserted at the caret. The main
// window is disabled while it is shown.
class Ttableform : public QDialog
{
    Q_OBJECT

public:
    explicit Ttableform(Host *host);

    // "Ok": each piece is a snippet of its own; a row or column text that is not a whole number
    // stops with ConvertError after what was inserted so far.
    void bsSkinButton1Click();
    // The pieces in insertion order for texts already known to be numbers.
    static QStringList tablePieces(const QString &border, int rows, int cols);

    QSpinBox *rows() const { return m_rows; }
    QSpinBox *cols() const { return m_cols; }
    QSpinBox *border() const { return m_border; }


private:
    Host *m_host;
    QSpinBox *m_rows, *m_cols, *m_border;
};

// The PHP manual lookup: a function chosen from the PHP word list opens its page of the online
// manual in the default browser. Showing and hiding it each flip the main window's enabled state.
class Tmanualform : public QDialog
{
    Q_OBJECT

public:
    explicit Tmanualform(Host *host);

    // Fills the list from AppDir + "/PHP.lng"; throws AppError when the file cannot be read.
    void FormCreate();
    // "Get Help".
    void bsSkinButton1Click();
    // The list entries of a word list file: lower case, its first 23 lines dropped.
    static QStringList functionList(const QString &fileText);
    // The manual page of a list entry; every character of the entry stays inside the page name.
    static QUrl manualAddress(const QString &entry);

    QComboBox *mycombo() const { return m_combo; }
    // Tests: receives the addresses instead of the desktop's browser.
    void setUrlOpener(std::function<void(const QUrl &)> opener) { m_opener = std::move(opener); }


private:
    Host *m_host;
    QComboBox *m_combo;
    std::function<void(const QUrl &)> m_opener;
};
