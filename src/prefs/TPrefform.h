#pragma once

#include "document/HighlighterAttributes.h"
#include "settings/Color.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <QSet>

class AutoCorrect;
class ColorChooser;
class Highlighters;
class Host;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

// The preferences dialog "Veltrano Preferences": six pages over the settings store. Created
// hidden at start-up; its creation (FormCreate) applies every stored preference to the editor and
// the highlighters. While it is shown the main window is disabled. Highlighter and auto-correction
// edits act at once; Ok saves and applies everything, Cancel (and closing the frame) reads
// everything back.
class TPrefform : public QDialog
{
    Q_OBJECT

public:
    TPrefform(Host *host, Highlighters &highlighters, AutoCorrect &autoCorrect, QWidget *parent);

    // The creation steps in their order. A value that does not convert is left as stored and
    // every other value still loads; the messages are thrown together (ConvertError) at the end.
    void FormCreate();

    void ReadGeneral();
    void ApplyGeneral();
    void SaveGeneral();
    void Readtypes();
    void SaveTypes();
    void ReadPub();
    void SavePub();
    void ReadAuto();
    void saveauto();
    void Readspell();
    void savespell();
    void Applyspell();
    void ReloadAttributes();

    // Ok and Cancel; Ok refuses a value that does not convert (the error names it) and then
    // neither closes nor saves anything.
    void bsSkinButton1Click();
    void bsSkinButton2Click();

    void highlighterChange(int index);
    void selectorChange(int index);
    void foreChange(TColor color);
    void backChange(TColor color);
    void boldClick();
    void chkPlaySoundClick();
    void rboBeepClick();
    void btnBrowseClick();
    void btnAddClick();
    void btnEditClick();
    void btnDeleteClick();
    void lbxItemsClick();
    void acrAutoCorrectCorrected();

    // The sorted language names with their chooser indexes in Highlighters.
    const QList<QPair<QString, int>> &HighlighterList() const { return m_highlighterList; }
    QString LastDictionary() const { return m_lastDictionary; }

signals:
    // ApplyGeneral's flags of the main window.
    void generalApplied(bool backupEnabled, bool previewInPlace);

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void fillGeneralPage(QWidget *page);
    QWidget *createHighlightPage();
    QWidget *createFileTypesPage();
    QWidget *createPublishPage();
    QWidget *createAutoCorrectionPage();
    QWidget *createSpellPage();
    void FormShow();
    void FormClose();
    void listFonts();
    void loadHighlighters();
    void saveHighlighters();
    void fillPairs();
    int currentHighlighter() const;
    HighlighterAttribute currentAttribute() const;
    void setCurrentAttribute(TColor foreground, TColor background, int style);
    void validate();

    Host *m_host;
    Highlighters &m_highlighters;
    AutoCorrect &m_autoCorrect;
    QList<QPair<QString, int>> m_highlighterList;
    QString m_lastDictionary;
    // What the Highlight page may change, as it was when the dialog was shown.
    QList<QList<HighlighterAttribute>> m_shownAttributes;
    int m_shownLexer = -1;
    // Attributes whose stored values do not all convert: left as stored until the user sets them.
    QSet<QPair<int, QString>> m_unreadAttributes;
    bool m_fontsListed = false;

    QTabWidget *m_pages = nullptr;
    QComboBox *fontcombo = nullptr;
    QLineEdit *sizeedit = nullptr;
    ColorChooser *fontcolorcombo = nullptr;
    ColorChooser *colorcombo = nullptr;
    ColorChooser *guttercombo = nullptr;
    QCheckBox *numberscheck = nullptr;
    QCheckBox *bak = nullptr;
    QCheckBox *pvir = nullptr;
    QCheckBox *livephpcheck = nullptr;
    QComboBox *unilancombo = nullptr;

    QComboBox *highlighter = nullptr;
    QComboBox *selector = nullptr;
    ColorChooser *fore = nullptr;
    ColorChooser *back = nullptr;
    QCheckBox *bold = nullptr;
    QCheckBox *italic = nullptr;
    QCheckBox *underlined = nullptr;

    QList<QCheckBox *> m_typeBoxes;

    QLineEdit *www = nullptr;
    QLineEdit *local = nullptr;
    QCheckBox *prevpath = nullptr;
    QLineEdit *timelimit = nullptr;

    QCheckBox *chkEnabled = nullptr;
    QCheckBox *chkIgnoreCase = nullptr;
    QCheckBox *chkMaintainCase = nullptr;
    QCheckBox *chkCorrectOnMouseDown = nullptr;
    QCheckBox *chkPlaySound = nullptr;
    QGroupBox *gbxSound = nullptr;
    QRadioButton *rboFile = nullptr;
    QRadioButton *rboBeep = nullptr;
    QLabel *lblFile = nullptr;
    QLineEdit *edtFile = nullptr;
    QPushButton *btnBrowse = nullptr;
    QListWidget *lbxItems = nullptr;
    QPushButton *btnAdd = nullptr;
    QPushButton *btnDelete = nullptr;
    QPushButton *btnEdit = nullptr;

    QCheckBox *autdic = nullptr;
    QComboBox *diccombo = nullptr;
};
