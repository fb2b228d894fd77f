/*
 * Binds the main window's two text blocks, their three alignment options and the format list to
 * the envelope, and copies the envelope back into those controls. connectControls sets up the
 * writes from the controls into m_envelope, and the show methods go the other way. Both directions
 * pick the recipient's or the sender's controls by role through box and options. The printer, bin
 * and rotation are shown in labels and their "tag" properties, and printerShown reads them back
 * from the labels rather than from the envelope.
 */
#include "app/EnvelopeView.h"

#include "app/EnvelopeSketch.h"
#include "app/cTextBox.h"
#include "app/frmMainUi.h"
#include "core/CustomEnvelope.h"
#include "core/PaperBins.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

namespace {

// Any role other than Recipient gets the sender's box.
cTextBox* box(frmMainUi& ui, BlockRole role)
{
    return role == BlockRole::Recipient ? ui.txtDestinataire : ui.txtExpediteur;
}

const std::array<QRadioButton*, 3>& options(const frmMainUi& ui, BlockRole role)
{
    return role == BlockRole::Recipient ? ui.optAlignement : ui.optAlignementExpediteur;
}

} // namespace

void EnvelopeView::connectControls()
{
    for (const BlockRole role : {BlockRole::Recipient, BlockRole::Sender}) {
        cTextBox* b = box(m_ui, role);
        // Each change replaces the block's whole text. b and role are captured by value, so each
        // lambda keeps writing to its own block.
        connect(b, &cTextBox::textChanged, this, [this, b, role] { m_envelope.block(role).Text = b->text(); });
        for (int i = 0; i < 3; ++i) {
            // The option's position in the array is the alignment code: 0, 1 or 2.
            const auto alignment = static_cast<std::int16_t>(i);
            connect(options(m_ui, role)[i], &QRadioButton::toggled, this, [this, b, role, alignment](bool on) {
                // Unchecking the previous option in a group also emits toggled. Skipping that call
                // leaves only the newly checked option to write its code.
                if (!on)
                    return;
                m_envelope.block(role).Alignment = alignment;
                b->setAlignment(alignment);
            });
        }
    }
    // The envelope of the user's own size is taken once its size is given
    // (frmMain asks for it).
    connect(m_ui.cboFormat, &QComboBox::currentIndexChanged, this, [this](int index) {
        // With format 3 in force, picking the custom entry leaves m_envelope.format at 3 here.
        if (index != CustomEnvelope::Index)
            m_envelope.format = index;
    });
}

void EnvelopeView::showComposition()
{
    showFormat();
    showBlock(BlockRole::Recipient);
    showBlock(BlockRole::Sender);
}

void EnvelopeView::showBlock(BlockRole role)
{
    // The values shown come from this copy, so a write back into the envelope while the controls
    // change does not alter them.
    const TextBlock block = m_envelope.block(role);
    cTextBox* b = box(m_ui, role);
    QFont f = b->font();
    f.setFamily(block.FontName);
    // A size of zero or less keeps the box's current point size.
    if (block.FontSize > 0)
        f.setPointSizeF(block.FontSize);
    f.setBold(block.FontBold);
    f.setItalic(block.FontItalic);
    b->setFont(f);
    b->setAlignment(block.Alignment);
    // An alignment outside 0..2 still goes to the box but checks no option, so the previously
    // checked one stays checked.
    if (block.Alignment >= 0 && block.Alignment < 3)
        options(m_ui, role)[block.Alignment]->setChecked(true);
    // Left alone when it is the same, so the cursor stays where it was.
    if (b->text() != block.Text)
        b->setText(block.Text);
}

void EnvelopeView::showFormat()
{
    // The custom entry reads as its plain prompt until the envelope has a size, then lists that
    // size.
    m_ui.cboFormat->setItemText(CustomEnvelope::Index, m_envelope.customMm.isEmpty()
                                                           ? CustomEnvelope::entryText()
                                                           : CustomEnvelope::listText(m_envelope.customMm));
    // The sketch gets the custom size even when another format is selected, so it is ready once
    // the custom index is shown.
    m_ui.picEnv->setCustomSize(m_envelope.customMm);
    m_ui.cboFormat->setCurrentIndex(m_envelope.format);
    m_ui.picEnv->showFormat(m_envelope.format);
}

void EnvelopeView::showPrinter()
{
    m_ui.lblImprimante->setText(m_envelope.printer);
    // Without a bin, the label keeps its previous text and tag.
    if (m_envelope.paperBin) {
        m_ui.lblPaperBin->setProperty("tag", QString::number(*m_envelope.paperBin));
        m_ui.lblPaperBin->setText(PaperBins::PaperBinName(static_cast<std::int16_t>(*m_envelope.paperBin)));
    }
    m_ui.lblServeur->hide();
    m_ui.lblPaperBin->show();
}

void EnvelopeView::showFeedPictures()
{
    const int degrees = m_envelope.landscapeRotation;
    // Only exactly 270 shows the 270 pair; 0, 90 or any other value shows the 90 pair.
    const bool turned = degrees == 270;
    m_ui.imaSup90->setVisible(!turned);
    m_ui.imaInf90->setVisible(!turned);
    m_ui.imaSup270->setVisible(turned);
    m_ui.imaInf270->setVisible(turned);
    // Stored as decimal text, e.g. "270".
    m_ui.lblImprimante->setProperty("tag", QString::number(degrees));
}

void EnvelopeView::showFeedingInstructions()
{
    for (int i = 0; i < 3; ++i)
        m_ui.lblInfo[i]->show();
}

QString EnvelopeView::printerShown() const
{
    // For printer "P" and bin "Bac supérieur" this gives "P, Bac supérieur". A blank or all-space
    // bin gives just "P".
    const QString bin = m_ui.lblPaperBin->text().trimmed();
    return bin.isEmpty() ? m_ui.lblImprimante->text() : QStringLiteral("%1, %2").arg(m_ui.lblImprimante->text(), bin);
}
