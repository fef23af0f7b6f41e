/*
 * Builds one unbroken line of rich text for a call and shows it in a tool-tip label that takes no
 * focus; each setCall replaces the text and resizes the label to fit.
 */
#include "completion/ParameterHint.h"

ParameterHint::ParameterHint(QWidget *parent)
    : QLabel(parent)
{
    setObjectName(QStringLiteral("scpParams"));
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setTextFormat(Qt::RichText);
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setAutoFillBackground(true);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setMargin(2);
}

void ParameterHint::setCall(const QString &name, const QStringList &parameters, int current)
{
    m_name = name;
    m_parameters = parameters;
    // For ("$a", "...$b"), current 4 lies past the end, so index 1 is bold; without a variadic
    // last parameter, or for -1, none is.
    m_bold = -1;
    if (current >= 0 && current < parameters.size())
        m_bold = current;
    else if (current >= parameters.size() && !parameters.isEmpty() && parameters.constLast().contains(QLatin1String("...")))
        m_bold = int(parameters.size()) - 1;
    QStringList shown;
    for (int i = 0; i < parameters.size(); ++i) {
        // Escaped before the tags go in, so "<" shows literally.
        const QString item = parameters[i].toHtmlEscaped();
        shown << (i == m_bold ? QStringLiteral("<b>%1</b>").arg(item) : item);
    }
    setText(QStringLiteral("<nobr>%1(%2)</nobr>").arg(name.toHtmlEscaped(), shown.join(QStringLiteral(", "))));
    adjustSize();
}
