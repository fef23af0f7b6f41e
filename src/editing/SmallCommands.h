#pragma once

#include <QObject>
#include <optional>

class Host;

// Go To Line, upper and lower case of the selection, and Insert File.
class SmallCommands : public QObject
{
    Q_OBJECT

public:
    explicit SmallCommands(Host *host);

    void GoToLine1Click();
    void oUpper1Click();
    void oLower1Click();
    void InsertFile1Click();
    // Goes to line (1-based; clamped to the document), column 1, nothing selected; a line out of
    // view is brought to the middle of it.
    void goToLine(int line);
    // Inserts a file's text at the caret as a snippet template (RTF files give their plain text).
    void insertFile(const QString &fileName);

    // A whole number as the classic conversion reads it: leading spaces, an optional sign, then
    // decimal digits, or hexadecimal digits after "$", "x" or "0x"; nothing else, and within 32
    // bits (hexadecimal up to $FFFFFFFF, which wraps to negative numbers).
    static std::optional<qint32> toInteger(const QString &text);

private:
    void changeCase(bool upper);

    Host *m_host;
};
