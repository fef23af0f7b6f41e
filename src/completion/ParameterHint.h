#pragma once

#include <QLabel>
#include <QStringList>

// The parameter hint: a function's parameters in a tip below the caret, the current one in bold.
class ParameterHint : public QLabel
{
    Q_OBJECT

public:
    explicit ParameterHint(QWidget *parent = nullptr);

    // Shows the parameters of name, parameter current (from 0) in bold; past the last, a final
    // variadic parameter ("...$values") stays bold.
    void setCall(const QString &name, const QStringList &parameters, int current);
    QString functionName() const { return m_name; }
    QStringList parameters() const { return m_parameters; }
    // The bold parameter, or -1.
    int boldParameter() const { return m_bold; }

private:
    QString m_name;
    QStringList m_parameters;
    int m_bold = -1;
};
