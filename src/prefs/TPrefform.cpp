/*
 * Builds the preferences dialog and moves values between its pages, the settings store and the
 * running editor. Each show snapshots the highlighter attributes and reads stored values into the
 * pages; Ok validates, hides, then saves and applies, while Cancel reads the stored values back
 * and then hides. The Highlight page and the main auto-correction boxes change shared live objects
 * at once, which is why Cancel has real work to undo. The highlighter being edited is not held
 * here: it is whichever one the editor currently uses, and hiding the dialog gives the editor its
 * earlier one back.
 */
#include "prefs/TPrefform.h"

#include "base/AppError.h"
#include "base/FileDialogs.h"
#include "base/Host.h"
#include "base/MainWindowLock.h"
#include "base/SkinMessage.h"
#include "document/Highlighters.h"
#include "editing/Editor.h"
#include "prefs/AutoCorrect.h"
#include "prefs/ColorChooser.h"
#include "prefs/FileTypes.h"
#include "prefs/StepErrors.h"
#include "settings/IniView.h"
#include "settings/RegistryStore.h"
#include "settings/SettingsKeys.h"

#include <QCheckBox>
#include <QComboBox>
#include <QShowEvent>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The pairs in two columns: the text to be replaced at the left, the replacement from the middle.
class PairDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The style draws the row with its text emptied, which leaves the background and selection;
    // the two texts are then drawn on top. They come from Qt::UserRole (original) and the role
    // after it (correction), so an item needs both set.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem row(option);
        initStyleOption(&row, index);
        row.text.clear();
        row.widget->style()->drawControl(QStyle::CE_ItemViewItem, &row, painter, row.widget);
        const QRect r = option.rect;
        const int half = row.widget->width() / 2;
        // The same painter draws the following rows, so the pen set here must not leak into them.
        painter->save();
        painter->setPen(option.state & QStyle::State_Selected ? option.palette.color(QPalette::HighlightedText)
                                                             : option.palette.color(QPalette::Text));
        const QString original = index.data(Qt::UserRole).toString();
        const QString correction = index.data(Qt::UserRole + 1).toString();
        // The columns leave room for PairList's line. In a list 300 wide with rows starting at 0,
        // the left text spans 2 to 140, the line is at 142 and the right text starts at 152.
        painter->drawText(QRect(r.left() + 2, r.top(), half - 12, r.height()), Qt::AlignVCenter, original);
        painter->drawText(QRect(r.left() + half + 2, r.top(), r.width() - half - 2, r.height()), Qt::AlignVCenter,
                          correction);
        painter->restore();
    }
};

// The list with its column line (FormPaint's line, drawn by the list itself).
class PairList : public QListWidget
{
public:
    using QListWidget::QListWidget;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // The rows are painted first; drawn earlier, the line would be covered by their
        // backgrounds.
        QListWidget::paintEvent(event);
        QPainter painter(viewport());
        painter.setPen(Qt::black);
        // Taken from the widget's width, not the viewport's, as PairDelegate does. Change the two
        // together, or the line runs through a column when a scroll bar appears.
        const int x = width() / 2 - 8;
        painter.drawLine(x, 0, x, viewport()->height());
    }
};

// Returns the widget with its own type, so a creation can be wrapped in it and assigned in one
// expression.
template <class W> W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

// Builds the widgets and connections only; no stored value is read here. What the pages show at
// first are the defaults set by the page functions.
TPrefform::TPrefform(Host *host, Highlighters &highlighters, AutoCorrect &autoCorrect, QWidget *parent)
    : QDialog(parent), m_host(host), m_highlighters(highlighters), m_autoCorrect(autoCorrect)
{
    setObjectName(QStringLiteral("Prefform"));
    setWindowTitle(tr("Veltrano Preferences"));
    // CustomizeWindowHint turns off the default frame hints, so only the title and the close
    // button asked for here remain. The close button ends up in reject.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    m_pages = named(new QTabWidget, "bsSkinPageControl1");
    // The first page is added empty: a tab widget shows its first page at once, working out the
    // layout of all it holds although the dialog is hidden. Filled afterwards, its layout waits
    // for the dialog's first show.
    auto *general = new QWidget;
    m_pages->addTab(general, tr("General"));
    fillGeneralPage(general);
    m_pages->addTab(createHighlightPage(), tr("Highlight"));
    m_pages->addTab(createFileTypesPage(), tr("File Types"));
    m_pages->addTab(createPublishPage(), tr("Publish Locally"));
    m_pages->addTab(createAutoCorrectionPage(), tr("Auto Correction"));
    m_pages->addTab(createSpellPage(), tr("Spell Check"));
    auto *ok = named(new QPushButton(tr("Ok")), "bsSkinButton1");
    auto *cancel = named(new QPushButton(tr("Cancel")), "bsSkinButton2");
    ok->setDefault(true);
    // Both handlers can throw (validate and StepErrors::report do), so they go through runGuarded
    // instead of being connected directly; an exception must not pass through Qt's signal
    // delivery.
    connect(ok, &QPushButton::clicked, this, [this] { m_host->runGuarded([this] { bsSkinButton1Click(); }); });
    connect(cancel, &QPushButton::clicked, this, [this] { m_host->runGuarded([this] { bsSkinButton2Click(); }); });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addLayout(buttons);
    resize(552, 306);
    new MainWindowLock(this, host->mainWindow());
    connect(&m_autoCorrect, &AutoCorrect::Corrected, this, &TPrefform::acrAutoCorrectCorrected);
}

void TPrefform::fillGeneralPage(QWidget *page)
{
    // Left empty here; listFonts fills it at the first show, so the font families are not listed
    // while the dialog is only being created.
    fontcombo = named(new QComboBox, "fontcombo");
    sizeedit = named(new QLineEdit(QStringLiteral("10")), "sizeedit");
    sizeedit->setMaxLength(3);
    fontcolorcombo = named(new ColorChooser, "fontcolorcombo");
    colorcombo = named(new ColorChooser, "colorcombo");
    guttercombo = named(new ColorChooser, "guttercombo");
    numberscheck = named(new QCheckBox(tr(" Show line numbers")), "numberscheck");
    numberscheck->setChecked(true);
    bak = named(new QCheckBox(tr("Always Backup work into a '.BAK' file")), "bak");
    pvir = named(new QCheckBox(tr("Insert ';' when inserting PHP functions")), "pvir");
    livephpcheck = named(new QCheckBox(tr("Check PHP while typing")), "livephpcheck");
    livephpcheck->setChecked(true);
    unilancombo = named(new QComboBox, "unilancombo");
    unilancombo->addItems({QStringLiteral("Arabic"), QStringLiteral("Russian"), QStringLiteral("Chinese"),
                           QStringLiteral("ANSI"), QStringLiteral("Greek"), QStringLiteral("Turkish")});
    auto *form = new QFormLayout;
    form->addRow(tr("Font Name :"), fontcombo);
    form->addRow(tr("Font Size :"), sizeedit);
    form->addRow(tr("Font Color :"), fontcolorcombo);
    form->addRow(tr("Background :"), colorcombo);
    form->addRow(tr("Gutter :"), guttercombo);
    form->addRow(tr("Unicode Language :"), unilancombo);
    auto *layout = new QHBoxLayout(page);
    layout->addLayout(form, 1);
    auto *checks = new QVBoxLayout;
    checks->addWidget(numberscheck);
    checks->addWidget(bak);
    checks->addWidget(pvir);
    checks->addWidget(livephpcheck);
    checks->addStretch();
    layout->addLayout(checks);
}

QWidget *TPrefform::createHighlightPage()
{
    auto *page = new QWidget;
    highlighter = named(new QComboBox, "highlighter");
    selector = named(new QComboBox, "selector");
    fore = named(new ColorChooser, "fore");
    back = named(new ColorChooser, "back");
    bold = named(new QCheckBox(tr("Bold")), "bold");
    italic = named(new QCheckBox(tr("Italic")), "italic");
    underlined = named(new QCheckBox(tr("Underlined")), "underlined");
    auto *form = new QFormLayout;
    form->addRow(tr("Highlighter :"), highlighter);
    form->addRow(tr("Attributes :"), selector);
    form->addRow(tr("Foreground Color :"), fore);
    form->addRow(tr("Background Color :"), back);
    auto *style = named(new QGroupBox(tr("Style")), "bsSkinGroupBox1");
    auto *styleLayout = new QVBoxLayout(style);
    styleLayout->addWidget(bold);
    styleLayout->addWidget(italic);
    styleLayout->addWidget(underlined);
    styleLayout->addStretch();
    auto *layout = new QHBoxLayout(page);
    layout->addLayout(form, 1);
    layout->addWidget(style);
    // Nothing can be edited until highlighterChange finds a highlighter for the chosen name; it
    // switches this same set of widgets, and FormShow disables it again.
    for (QWidget *w : std::initializer_list<QWidget *>{selector, fore, back, bold, italic, underlined})
        w->setEnabled(false);
    // These signals fire for the user's actions only: activated, clicked and colorChosen stay
    // silent when code sets a value. selectorChange relies on this. With toggled, showing a newly
    // selected attribute would write it back while half of the boxes still held the previous one's
    // style.
    connect(highlighter, &QComboBox::activated, this, &TPrefform::highlighterChange);
    connect(selector, &QComboBox::activated, this, &TPrefform::selectorChange);
    connect(fore, &ColorChooser::colorChosen, this, &TPrefform::foreChange);
    connect(back, &ColorChooser::colorChosen, this, &TPrefform::backChange);
    for (QCheckBox *box : {bold, italic, underlined})
        connect(box, &QCheckBox::clicked, this, &TPrefform::boldClick);
    return page;
}

QWidget *TPrefform::createFileTypesPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(tr("Use Dorvane Veltrano as a default viewer for the following file types :")));
    auto *grid = new QGridLayout;
    int i = 0;
    for (const FileTypes::Type &type : FileTypes::types()) {
        auto *box = named(new QCheckBox(tr(type.caption)), type.box);
        // Boxes are kept in the order of FileTypes::types(), so a position in one list is the same
        // type in the other.
        m_typeBoxes << box;
        // Fills the grid column by column, four to a column: the box with index 5 lands in row 1,
        // column 1.
        grid->addWidget(box, i % 4, i / 4);
        ++i;
    }
    layout->addLayout(grid);
    layout->addStretch();
    return page;
}

QWidget *TPrefform::createPublishPage()
{
    auto *page = new QWidget;
    www = named(new QLineEdit, "www");
    local = named(new QLineEdit, "local");
    prevpath = named(new QCheckBox(tr("Preview pages into your PHP path without publishing")), "prevpath");
    prevpath->setChecked(true);
    timelimit = named(new QLineEdit, "timelimit");
    // Six characters stay far inside the range of int, so in validate a failed conversion means
    // text that is not a number, never a number too large.
    timelimit->setMaxLength(6);
    auto *browse = named(new QPushButton(tr("...")), "wwwbrowse");
    connect(browse, &QPushButton::clicked, this, [this] {
        const std::unique_ptr<QFileDialog> dialog = FileDialog::create(this, tr("Path :"), www->text());
        dialog->setObjectName(QStringLiteral("wwwfolder"));
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly);
        // Cancelling the folder dialog leaves the path as it was.
        if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
            return;
        const QString folder = dialog->selectedFiles().constFirst();
        // Publish paths keep a closing slash: "/srv/www" becomes "/srv/www/", while "/" stays as
        // it is.
        if (!folder.isEmpty())
            www->setText(folder.endsWith(u'/') ? folder : folder + u'/');
    });
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(tr("Please, do specify the path to your PHP server :")));
    auto *path = new QHBoxLayout;
    path->addWidget(new QLabel(tr("Path :")));
    path->addWidget(www, 1);
    path->addWidget(browse);
    layout->addLayout(path);
    layout->addWidget(new QLabel(tr("Please leave the trailing slash '/' at the end.")));
    layout->addWidget(new QLabel(tr("Please do specify the adequate URL to your PHP server :")));
    auto *url = new QHBoxLayout;
    url->addWidget(new QLabel(tr("URL :")));
    url->addWidget(local, 1);
    layout->addLayout(url);
    layout->addWidget(new QLabel(tr("Please leave the trailing slash '/' at the end.")));
    layout->addWidget(prevpath);
    auto *limit = new QHBoxLayout;
    limit->addWidget(new QLabel(tr("Stop PHP scripts after (seconds, 0 for never) :")));
    limit->addWidget(timelimit);
    limit->addStretch();
    layout->addLayout(limit);
    layout->addStretch();
    return page;
}

QWidget *TPrefform::createAutoCorrectionPage()
{
    auto *page = new QWidget;
    chkEnabled = named(new QCheckBox(tr("Enabled")), "chkEnabled");
    chkIgnoreCase = named(new QCheckBox(tr("Ignore Case")), "chkIgnoreCase");
    chkMaintainCase = named(new QCheckBox(tr("Maintain Case")), "chkMaintainCase");
    chkCorrectOnMouseDown = named(new QCheckBox(tr("Correct On MouseDown")), "chkCorrectOnMouseDown");
    for (QCheckBox *box : {chkEnabled, chkIgnoreCase, chkMaintainCase})
        box->setChecked(true);
    chkPlaySound = named(new QCheckBox(tr("Play Sound on Correction")), "chkPlaySound");
    chkPlaySound->setToolTip(tr("Play sound on auto-correction."));
    gbxSound = named(new QGroupBox, "gbxSound");
    rboFile = named(new QRadioButton(tr("&File")), "rboFile");
    rboBeep = named(new QRadioButton(tr("&Beep")), "rboBeep");
    rboBeep->setChecked(true);
    lblFile = named(new QLabel(tr("Filename:")), "lblFile");
    edtFile = named(new QLineEdit, "edtFile");
    btnBrowse = named(new QPushButton(tr("&...")), "btnBrowse");
    auto *sound = new QGridLayout(gbxSound);
    sound->addWidget(new QLabel(tr("Type:")), 0, 0);
    sound->addWidget(rboFile, 0, 1);
    sound->addWidget(rboBeep, 0, 2);
    sound->addWidget(lblFile, 1, 0);
    sound->addWidget(edtFile, 1, 1, 1, 2);
    sound->addWidget(btnBrowse, 1, 3);
    // Matches chkPlaySound, which starts unchecked.
    gbxSound->setEnabled(false);

    lbxItems = named(new PairList, "lbxItems");
    lbxItems->setItemDelegate(new PairDelegate(lbxItems));
    btnAdd = named(new QPushButton(tr("&Add")), "btnAdd");
    btnDelete = named(new QPushButton(tr("&Delete")), "btnDelete");
    btnEdit = named(new QPushButton(tr("&Edit")), "btnEdit");
    // Delete and Edit need a selected pair, and the list is still empty.
    btnDelete->setEnabled(false);
    btnEdit->setEnabled(false);

    auto *options = new QVBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{chkEnabled, chkIgnoreCase, chkMaintainCase,
                                                       chkCorrectOnMouseDown, chkPlaySound, gbxSound})
        options->addWidget(w);
    options->addStretch();
    auto *headings = new QHBoxLayout;
    headings->addWidget(new QLabel(tr("Original")), 1);
    headings->addWidget(new QLabel(tr("Correction")), 1);
    auto *listButtons = new QHBoxLayout;
    listButtons->addWidget(btnAdd);
    listButtons->addWidget(btnDelete);
    listButtons->addWidget(btnEdit);
    auto *list = new QVBoxLayout;
    list->addLayout(headings);
    list->addWidget(lbxItems, 1);
    list->addLayout(listButtons);
    auto *layout = new QHBoxLayout(page);
    layout->addLayout(options);
    layout->addLayout(list, 1);

    // The lambdas below write straight into the live list, so a click takes effect before Ok. Ok
    // saves that list, and Cancel calls ReadAuto to bring the stored one back. They refer to the
    // list itself, not to this local name, so it must live as long as the boxes.
    AutoCorrectList &pairs = m_autoCorrect.list();
    connect(chkEnabled, &QCheckBox::clicked, this, [this, &pairs] { pairs.enabled = chkEnabled->isChecked(); });
    connect(chkIgnoreCase, &QCheckBox::clicked, this, [this, &pairs] { pairs.ignoreCase = chkIgnoreCase->isChecked(); });
    connect(chkMaintainCase, &QCheckBox::clicked, this,
            [this, &pairs] { pairs.maintainCase = chkMaintainCase->isChecked(); });
    connect(chkCorrectOnMouseDown, &QCheckBox::clicked, this,
            [this, &pairs] { pairs.correctOnMouseDown = chkCorrectOnMouseDown->isChecked(); });
    // Unlike clicked above, toggled also fires when code changes the box, so the sound controls
    // follow a value read from the store as well as the user's click. The same goes for rboBeep.
    connect(chkPlaySound, &QCheckBox::toggled, this, &TPrefform::chkPlaySoundClick);
    connect(rboBeep, &QRadioButton::toggled, this, &TPrefform::rboBeepClick);
    connect(btnBrowse, &QPushButton::clicked, this, [this] { m_host->runGuarded([this] { btnBrowseClick(); }); });
    connect(btnAdd, &QPushButton::clicked, this, [this] { m_host->runGuarded([this] { btnAddClick(); }); });
    connect(btnEdit, &QPushButton::clicked, this, [this] { m_host->runGuarded([this] { btnEditClick(); }); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { m_host->runGuarded([this] { btnDeleteClick(); }); });
    // currentRowChanged also comes from code and from the keyboard, and passes -1 when no row is
    // left.
    connect(lbxItems, &QListWidget::currentRowChanged, this, &TPrefform::lbxItemsClick);
    return page;
}

QWidget *TPrefform::createSpellPage()
{
    auto *page = new QWidget;
    autdic = named(new QCheckBox(tr("Enable Automatic Spell Checking")), "autdic");
    autdic->setChecked(true);
    diccombo = named(new QComboBox, "diccombo");
    auto *form = new QFormLayout(page);
    form->addRow(autdic);
    form->addRow(tr("Dictionary To Use :"), diccombo);
    return page;
}

// Spontaneous events come from the window system, for instance when a minimized dialog is
// restored. Running FormShow for them would replace the user's unsaved input with the stored
// values and take a new snapshot that includes edits not yet confirmed.
void TPrefform::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        m_host->runGuarded([this] { FormShow(); });
}

// For the same reason minimizing the dialog does not run FormClose, which would take the
// highlighter being edited away from the editor.
void TPrefform::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous())
        FormClose();
}

void TPrefform::FormShow()
{
    listFonts();
    Editor &editor = m_host->editor();
    // Both snapshots must be taken before any editing: FormClose needs the index, and
    // bsSkinButton2Click puts the attributes back. The index is negative when the editor's lexer
    // is not one of the highlighters.
    m_shownLexer = m_highlighters.indexOf(editor.lexer());
    m_shownAttributes.clear();
    for (int h = 0; h < Highlighters::Count; ++h)
        m_shownAttributes << m_highlighters.attributes(h);
    // The Highlight page starts with no highlighter chosen: the editor shows the document's own
    // highlighter until one is.
    highlighter->setCurrentIndex(-1);
    selector->clear();
    for (QWidget *w : std::initializer_list<QWidget *>{selector, fore, back, bold, italic, underlined})
        w->setEnabled(false);
    StepErrors errors;
    // A value that fails to convert ends only its own step, and the other pages are still filled.
    // The report comes last and throws into the guard set up by showEvent.
    errors.run([this] { ReadGeneral(); });
    errors.run([this] { Readtypes(); });
    errors.run([this] { ReadPub(); });
    errors.report();
}

// The editor gets back the highlighter it had when the dialog was shown (the Highlight page
// shows the document through the highlighter being edited), so a CSS file stays in CSS colours.
void TPrefform::FormClose()
{
    // Runs from hideEvent, so Ok, Cancel and any other way of hiding the dialog share it. Without
    // a known earlier highlighter the editor gets the MultiLanguage one.
    Editor &editor = m_host->editor();
    QsciLexer *lexer = m_highlighters.lexer(m_shownLexer >= 0 ? m_shownLexer : int(Highlighters::MultiLanguage));
    if (editor.lexer() != lexer)
        editor.setLexer(lexer);
}

// QDialog's own reject is not called, as bsSkinButton2Click hides the dialog itself after reading
// the values back.
void TPrefform::reject()
{
    // The frame's close button and Escape cancel: the live edits of the Highlight and Auto
    // Correction pages must not outlive a dialog that was not confirmed.
    m_host->runGuarded([this] { bsSkinButton2Click(); });
}

// Throws at the first refused field and changes no setting, so the caller can leave the dialog
// open for a correction. Since refuse never returns, each check can count on the ones before it.
void TPrefform::validate()
{
    // The refused box is brought into view: the message names the text, not the page it is on.
    const auto refuse = [this](QWidget *field, const auto &error) {
        // Works for a field at any depth, since isAncestorOf also finds children of nested
        // containers. The error is a template parameter so that throw keeps its real type,
        // ConvertError or AppError.
        for (int i = 0; i < m_pages->count(); ++i) {
            if (m_pages->widget(i)->isAncestorOf(field))
                m_pages->setCurrentIndex(i);
        }
        field->setFocus();
        throw error;
    };
    bool ok = false;
    // Empty text and text such as "12a" both fail to convert; "0" and "-3" convert and are caught
    // by the next check.
    sizeedit->text().toInt(&ok, 10);
    if (!ok)
        refuse(sizeedit, ConvertError(QStringLiteral("'%1' is not a valid integer value").arg(sizeedit->text())));
    if (sizeedit->text().toInt() <= 0)
        refuse(sizeedit, ConvertError(tr("The font size must be at least 1.")));
    // Zero passes and means no limit. A negative number converts but is refused with the same
    // message as text that is not a number.
    const int limit = timelimit->text().toInt(&ok, 10);
    if (!ok || limit < 0)
        refuse(timelimit, ConvertError(QStringLiteral("'%1' is not a valid integer value").arg(timelimit->text())));
    // An empty folder would become "/": Publish would write into the root folder.
    if (www->text().trimmed().isEmpty())
        refuse(www, AppError(tr("Please give the path to your PHP server's folder; it cannot be empty.")));
    // Blanks alone count as empty. An empty URL would become a lone "/" when bsSkinButton1Click
    // adds the closing slash.
    if (local->text().trimmed().isEmpty())
        refuse(local, AppError(tr("Please give the URL of your PHP server; it cannot be empty.")));
}

void TPrefform::bsSkinButton1Click()
{
    // Must come before hide: when it throws, the dialog stays open with the refused field focused
    // and nothing has been saved.
    validate();
    // Hiding a visible dialog runs FormClose at once, so the editor has its own highlighter back
    // before ApplyGeneral and the other steps start.
    hide();
    if (!www->text().endsWith(u'/'))
        www->setText(www->text() + u'/');
    if (!local->text().endsWith(u'/'))
        local->setText(local->text() + u'/');
    // One step that fails (a stored value that still does not convert, a file type that cannot
    // be registered) keeps the others from being lost.
    RegistryStore &store = RegistryStore::instance();
    StepErrors errors;
    // Every way out must end the batch. run keeps ConvertError and AppError, so the steps go on
    // after those; any other exception leaves through the catch below, which ends the batch and
    // passes it on.
    store.beginBatch();
    try {
        errors.run([this] { SaveGeneral(); });
        errors.run([this] { ApplyGeneral(); });
        errors.run([this] { SaveTypes(); });
        errors.run([this] { SavePub(); });
        errors.run([this] { saveauto(); });
        errors.run([this] { savespell(); });
        errors.run([this] { saveHighlighters(); });
        // The page's boxes have already changed this list, so it is only written out, not
        // collected from the widgets.
        errors.run([this, &store] {
            IniView ini(store, QLatin1String(Keys::Auto));
            m_autoCorrect.list().save(ini);
        });
    } catch (...) {
        store.endBatch();
        throw;
    }
    store.endBatch();
    // Runs after the batch has ended, but its failure still joins the messages reported below.
    errors.run([this] { Applyspell(); });
    errors.report();
}

void TPrefform::bsSkinButton2Click()
{
    // A value that does not convert is reported once everything else is read back and the
    // dialog is closed.
    StepErrors errors;
    // Each read is a step of its own, so one bad stored value cannot keep the dialog open or leave
    // the live edits in place.
    errors.run([this] { ReadGeneral(); });
    errors.run([this] { Readtypes(); });
    errors.run([this] { ReadPub(); });
    // Stored attributes come back from their keys; those never stored from what they were when
    // the dialog was shown (loading skips what a key lacks).
    for (int h = 0; h < m_shownAttributes.size(); ++h) {
        for (const HighlighterAttribute &a : m_shownAttributes[h])
            m_highlighters.setAttribute(h, a.name, a.foreground, a.background, a.style);
    }
    // Comes after the snapshot so that stored values have the last word. An attribute changed from
    // red to blue returns to its stored colour if it has one, and to the red of the snapshot
    // otherwise.
    errors.run([this] { loadHighlighters(); });
    errors.run([this] { ReadAuto(); });
    errors.run([this] { Readspell(); });
    // Hidden before the report throws, so the dialog closes even when there are errors to show.
    hide();
    errors.report();
}

void TPrefform::highlighterChange(int index)
{
    // Looks the chosen name up in m_highlighterList for its index. The editor's lexer is the
    // page's only record of that choice, so it must be set before ReloadAttributes, which asks the
    // editor for it. A name without a match leaves the editor with no lexer and the page disabled.
    Editor &editor = m_host->editor();
    const QString name = highlighter->itemText(index);
    int found = -1;
    for (const auto &[language, chooserIndex] : m_highlighterList) {
        if (language == name)
            found = chooserIndex;
    }
    editor.setLexer(found >= 0 ? m_highlighters.lexer(found) : nullptr);
    for (QWidget *w : std::initializer_list<QWidget *>{selector, fore, back, bold, italic, underlined})
        w->setEnabled(found >= 0);
    ReloadAttributes();
}

void TPrefform::ReloadAttributes()
{
    const int h = currentHighlighter();
    if (h < 0)
        return;
    selector->clear();
    for (const HighlighterAttribute &a : m_highlighters.attributes(h))
        selector->addItem(a.name);
    // Setting the index from code does not emit activated, so selectorChange is called by hand to
    // show the first attribute.
    selector->setCurrentIndex(0);
    selectorChange(0);
}

int TPrefform::currentHighlighter() const
{
    return m_highlighters.indexOf(m_host->editor().lexer());
}

// Relies on the selector having been filled from the same list in the same order, so its row is
// the index into that list. With no row selected, or one past the end, the result is a default
// HighlighterAttribute.
HighlighterAttribute TPrefform::currentAttribute() const
{
    const QList<HighlighterAttribute> list = m_highlighters.attributes(currentHighlighter());
    const int i = selector->currentIndex();
    return i >= 0 && i < list.size() ? list[i] : HighlighterAttribute();
}

// The index is ignored because currentAttribute reads the selector itself; that lets
// ReloadAttributes call this directly. Setting the colours and boxes does not trigger the edit
// handlers.
void TPrefform::selectorChange(int index)
{
    Q_UNUSED(index);
    if (currentHighlighter() < 0)
        return;
    const HighlighterAttribute a = currentAttribute();
    fore->setColor(a.foreground);
    back->setColor(a.background);
    bold->setChecked(a.style & HighlighterAttribute::Bold);
    italic->setChecked(a.style & HighlighterAttribute::Italic);
    underlined->setChecked(a.style & HighlighterAttribute::Underline);
}

// The one place where the page's edits reach the highlighters. It replaces colours and style
// together, so a handler that changes one part must pass the others on from currentAttribute.
// Without a highlighter or a selected attribute it does nothing.
void TPrefform::setCurrentAttribute(TColor foreground, TColor background, int style)
{
    const int h = currentHighlighter();
    if (h < 0 || selector->currentIndex() < 0)
        return;
    m_highlighters.setAttribute(h, selector->currentText(), foreground, background, style);
    // Once the user has set an attribute it is taken out of m_unreadAttributes, whose keys pair
    // the highlighter's index with the attribute's name.
    m_unreadAttributes.remove({h, selector->currentText()});
}

void TPrefform::foreChange(TColor color)
{
    const HighlighterAttribute a = currentAttribute();
    setCurrentAttribute(color, a.background, a.style);
}

void TPrefform::backChange(TColor color)
{
    const HighlighterAttribute a = currentAttribute();
    setCurrentAttribute(a.foreground, color, a.style);
}

// Serves all three style boxes by rebuilding the style from their present state. With Bold and
// StrikeOut set, ticking Italic gives StrikeOut, Bold and Italic together.
void TPrefform::boldClick()
{
    const HighlighterAttribute a = currentAttribute();
    // Strike-out has no box here; it stays as it was.
    int style = a.style & HighlighterAttribute::StrikeOut;
    style |= bold->isChecked() ? HighlighterAttribute::Bold : 0;
    style |= italic->isChecked() ? HighlighterAttribute::Italic : 0;
    style |= underlined->isChecked() ? HighlighterAttribute::Underline : 0;
    setCurrentAttribute(a.foreground, a.background, style);
}

// Runs its body once in the dialog's life, at the first show; later shows keep the list as it is.
void TPrefform::listFonts()
{
    if (m_fontsListed)
        return;
    m_fontsListed = true;
    // Remembered because clear empties the box and would lose a font name put there before the
    // first show.
    const QString current = fontcombo->currentText();
    QStringList families = QFontDatabase::families();
    families.sort(Qt::CaseInsensitive);
    fontcombo->clear();
    fontcombo->addItems(families);
    // The match is exact, including case. A remembered font that is not installed gets an entry of
    // its own in front, so its name stays selected instead of turning into the first family of the
    // list.
    const int at = fontcombo->findText(current);
    if (at >= 0) {
        fontcombo->setCurrentIndex(at);
    } else if (!current.isEmpty()) {
        fontcombo->insertItem(0, current);
        fontcombo->setCurrentIndex(0);
    }
}
