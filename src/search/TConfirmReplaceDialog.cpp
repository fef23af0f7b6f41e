/*
 * Asks the user about one match of a replace run, in a single dialog that is created on first use
 * and then reused. A caller gets it from instance(), sets its text and position with
 * PlaceNearMatch, and calls ask(), which blocks until a button is pressed and returns that
 * button's result. A responder, when set, answers in place of the dialog.
 */
#include "search/TConfirmReplaceDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TConfirmReplaceDialog *TConfirmReplaceDialog::s_instance = nullptr;
TConfirmReplaceDialog::Responder TConfirmReplaceDialog::s_responder;

TConfirmReplaceDialog *TConfirmReplaceDialog::instance()
{
    if (!s_instance)
        s_instance = new TConfirmReplaceDialog;
    return s_instance;
}

TConfirmReplaceDialog::TConfirmReplaceDialog()
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("ConfirmReplaceDialog"));
    setWindowTitle(tr("Confirm replace"));
    setFixedSize(377, 144);
    // Owned by the application: it outlives a hidden find window and is deleted at exit.
    setAttribute(Qt::WA_QuitOnClose, false);

    m_image = new QLabel(this);
    m_image->setObjectName(QStringLiteral("Image1"));
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("lblConfirmation"));
    m_label->setWordWrap(true);
    auto *top = new QHBoxLayout;
    top->addWidget(m_image, 0, Qt::AlignTop);
    top->addWidget(m_label, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton *yes = addButton(QStringLiteral("btnReplace"), tr("&Yes"), Yes);
    buttons->addWidget(yes);
    buttons->addWidget(addButton(QStringLiteral("btnSkip"), tr("&No"), No));
    buttons->addWidget(addButton(QStringLiteral("btnCancel"), tr("Cancel"), Cancel));
    buttons->addWidget(addButton(QStringLiteral("btnReplaceAll"), tr("Yes to &all"), YesToAll));
    yes->setDefault(true);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
    FormCreate();
}

TConfirmReplaceDialog::~TConfirmReplaceDialog()
{
    // Lets instance() build a new dialog instead of returning a dangling pointer.
    if (s_instance == this)
        s_instance = nullptr;
}

void TConfirmReplaceDialog::FormCreate()
{
    m_image->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
}

QPushButton *TConfirmReplaceDialog::addButton(const QString &name, const QString &caption, int result)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(name);
    // Keeps a focused button from taking over as default, so Yes remains the one for Enter.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
    return button;
}

QString TConfirmReplaceDialog::question(const QString &searchText)
{
    return tr("Replace this occurence of \"%1\"?").arg(searchText);
}

// Keeps the dialog off the match, whose top is y1 and bottom y2. With top 0 and height 600 the
// limit is 400: a match at 500 to 516 puts a dialog 144 high above it at 352, one ending at 216
// puts it below at 220.
QPoint TConfirmReplaceDialog::placement(const QRect &rect, const QSize &dialog, int x, int y1, int y2)
{
    const int left = rect.left();
    const int top = rect.top();
    const int right = left + rect.width();
    const int w = rect.width();
    const int h = rect.height();
    // A rectangle no wider than the dialog gets it centred, possibly past both sides. Otherwise
    // only the right edge is corrected: x 600 in a width of 800 becomes 423 for a dialog 377 wide.
    if (w <= dialog.width())
        x = left - (dialog.width() - w) / 2;
    else if (x + dialog.width() > right)
        x = right - dialog.width();
    // Two thirds of the height, rounded to the nearest pixel.
    const int lowerThird = top + int((2LL * h * 2 + 3) / 6);
    const int y = y2 > lowerThird ? y1 - dialog.height() - 4 : y2 + 4;
    return {x, y};
}

void TConfirmReplaceDialog::PlaceNearMatch(const QRect &rect, int x, int y1, int y2, const QString &searchText)
{
    m_label->setText(question(searchText));
    move(placement(rect, frameGeometry().size(), x, y1, y2));
}

int TConfirmReplaceDialog::ask()
{
    if (s_responder)
        return s_responder(this);
    return exec();
}
