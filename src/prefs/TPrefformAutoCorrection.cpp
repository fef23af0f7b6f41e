// The Auto Correction page: the pairs, their list and the sound of a correction.

#include "prefs/TPrefform.h"

#include "base/FileDialogs.h"
#include "base/Host.h"
#include "base/SkinInputDialog.h"
#include "base/SkinMessage.h"
#include "editing/Editor.h"
#include "prefs/AutoCorrect.h"
#include "prefs/TAsSoundInfo.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

// Edits to the pairs go straight into the AutoCorrectList, and fillPairs then rebuilds the list
// widget from it, so a widget row doubles as an index into pairs(). lbxItemsClick ties Edit and
// Delete to the current row, while chkPlaySoundClick hands on to rboBeepClick so that the file
// controls follow both the check box and the radio buttons. When a correction happens,
// acrAutoCorrectCorrected reads the sound widgets rather than the store, so a changed choice
// counts before saveauto writes it.
void TPrefform::chkPlaySoundClick()
{
    gbxSound->setEnabled(chkPlaySound->isChecked());
    rboBeepClick();
}

void TPrefform::rboBeepClick()
{
    // Both conditions matter: with the file button checked but sound switched off, the path, its
    // label and Browse stay disabled.
    const bool file = rboFile->isChecked() && chkPlaySound->isChecked();
    lblFile->setEnabled(file);
    edtFile->setEnabled(file);
    btnBrowse->setEnabled(file);
}

void TPrefform::btnBrowseClick()
{
    const std::unique_ptr<QFileDialog> created = FileDialog::create(this, tr("Open Sound..."), QString());
    QFileDialog &dialog = *created;
    dialog.setObjectName(QStringLiteral("diaOpen"));
    dialog.setDefaultSuffix(QStringLiteral("wav"));
    dialog.setNameFilters({tr("Sound Files (*.wav *.wave)"), tr("All Files (*)")});
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        edtFile->setText(dialog.selectedFiles().constFirst());
}

void TPrefform::fillPairs()
{
    // Taken before clear(), which drops the current row. After deleting row 1 of 3, row 1 is
    // selected again and holds the next pair; after deleting row 2, 2 < 2 fails and no row is
    // reselected.
    const int row = lbxItems->currentRow();
    lbxItems->clear();
    for (const AutoCorrectList::Pair &pair : m_autoCorrect.list().pairs()) {
        // The delegate paints the two columns; the row's own text is what assistive technology reads.
        auto *item = new QListWidgetItem(pair.original + QStringLiteral(" \u2192 ") + pair.correction);
        // The two texts are kept apart from the row's text, which could not be split reliably if a
        // pair itself contained the arrow.
        item->setData(Qt::UserRole, pair.original);
        item->setData(Qt::UserRole + 1, pair.correction);
        lbxItems->addItem(item);
    }
    if (row >= 0 && row < lbxItems->count())
        lbxItems->setCurrentRow(row);
    // Called directly so that the buttons are right even when no row was reselected.
    lbxItemsClick();
}

void TPrefform::lbxItemsClick()
{
    const bool selected = lbxItems->currentRow() >= 0;
    btnDelete->setEnabled(selected);
    btnEdit->setEnabled(selected);
}

void TPrefform::btnAddClick()
{
    SkinInputDialog &input = m_host->bsSkinInputDialog1();
    QString original;
    if (!input.inputQuery(tr("Add..."), tr("Original:"), original))
        return;
    QString correction;
    if (!input.inputQuery(tr("Add..."), tr("Correction:"), correction))
        return;
    // Checked only after both prompts; cancelling either one leaves the pairs untouched.
    if (original.isEmpty()) {
        m_host->bsSkinMessage1().error(tr("The text to be replaced cannot be empty."));
        return;
    }
    if (m_autoCorrect.list().add(original, correction)) {
        fillPairs();
        lbxItems->setCurrentRow(lbxItems->count() - 1);
    }
    lbxItemsClick();
}

void TPrefform::btnEditClick()
{
    const int row = lbxItems->currentRow();
    // Keeps -1 from reaching at() below, which needs a valid index.
    if (row < 0) {
        m_host->bsSkinMessage1().error(tr("Please select an item before executing this command!"));
        return;
    }
    const AutoCorrectList::Pair old = m_autoCorrect.list().pairs().at(row);
    SkinInputDialog &input = m_host->bsSkinInputDialog1();
    QString original = old.original;
    if (!input.inputQuery(tr("Edit..."), tr("Original:"), original))
        return;
    QString correction = old.correction;
    if (!input.inputQuery(tr("Edit..."), tr("Correction:"), correction))
        return;
    if (original.isEmpty() || correction.isEmpty()) {
        m_host->bsSkinMessage1().error(original.isEmpty() ? tr("The text to be replaced cannot be empty.")
                                                          : tr("The correction cannot be empty."));
        return;
    }
    // The row is still valid as an index here, and fillPairs selects it again afterwards.
    m_autoCorrect.list().replace(row, original, correction);
    fillPairs();
}

void TPrefform::btnDeleteClick()
{
    const int row = lbxItems->currentRow();
    if (row < 0) {
        m_host->bsSkinMessage1().error(tr("Please select an item before executing this command!"));
        return;
    }
    m_autoCorrect.list().remove(row);
    fillPairs();
}

void TPrefform::acrAutoCorrectCorrected()
{
    // Comes before the sound check, so the text counts as modified even when corrections are
    // silent.
    m_host->editor().setModified(true);
    if (!chkPlaySound->isChecked())
        return;
    TAsSoundInfo sound;
    // With neither radio button checked, the file branch is taken.
    if (rboBeep->isChecked()) {
        sound.SoundType = TAsSoundInfo::asstBeep;
    } else {
        sound.SoundType = TAsSoundInfo::asstFileName;
        sound.FileName = edtFile->text();
    }
    // Reported here: the correction is made from inside the editor component, which would
    // swallow an error passing through it.
    m_host->runGuarded([&] { sound.Play(); });
}
