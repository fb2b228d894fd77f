/*
 * Implements IEnvelopeState by reading and writing the main window's controls directly. The text
 * boxes hold the blocks, the format list and sketch hold the format, and the labels hold the
 * printer, the bin name and the bin code. Only the landscape rotation is also kept in a member, so
 * landscapeRotation returns the last value set, and 0 before any value is set. Each role other
 * than Recipient maps to the sender's controls.
 */
#include "app/MainWindowState.h"

#include "app/EnvelopeSketch.h"
#include "app/cTextBox.h"
#include "app/frmMainUi.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

namespace {

cTextBox* box(frmMainUi& ui, BlockRole role)
{
    return role == BlockRole::Recipient ? ui.txtDestinataire : ui.txtExpediteur;
}

} // namespace

TextBlock MainWindowState::block(BlockRole role) const
{
    return box(m_ui, role)->block();
}

void MainWindowState::setBlockText(BlockRole role, const QString& text)
{
    box(m_ui, role)->setText(text);
}

void MainWindowState::setBlockStyle(BlockRole role, const TextBlock& style)
{
    cTextBox* b = box(m_ui, role);
    QFont f = b->font();
    f.setFamily(style.FontName);
    // A size of zero or less keeps the box's current point size.
    if (style.FontSize > 0)
        f.setPointSizeF(style.FontSize);
    f.setBold(style.FontBold);
    f.setItalic(style.FontItalic);
    b->setFont(f);
    b->setAlignment(style.Alignment);
    const auto& options = role == BlockRole::Recipient ? m_ui.optAlignement : m_ui.optAlignementExpediteur;
    // An alignment outside 0..2 still reaches the box but leaves the checked option as it was.
    if (style.Alignment >= 0 && style.Alignment < 3)
        options[style.Alignment]->setChecked(true);
}

int MainWindowState::format() const
{
    return m_ui.cboFormat->currentIndex();
}

void MainWindowState::setFormat(int index)
{
    m_ui.cboFormat->setCurrentIndex(index);
    // The sketch is told the same index directly, alongside the list.
    m_ui.picEnv->showFormat(index);
}

QString MainWindowState::printerText() const
{
    return m_ui.lblImprimante->text();
}

void MainWindowState::setPrinterText(const QString& text)
{
    m_ui.lblImprimante->setText(text);
    // A notice about the print server is about the printer it came with.
    m_ui.lblServeur->hide();
    m_ui.lblPaperBin->show();
}

QString MainWindowState::paperBinTag() const
{
    // Empty when the tag was never set, because an unset property converts to an empty string.
    return m_ui.lblPaperBin->property("tag").toString();
}

void MainWindowState::setPaperBinTag(const QString& tag)
{
    m_ui.lblPaperBin->setProperty("tag", tag);
}

QString MainWindowState::paperBinText() const
{
    return m_ui.lblPaperBin->text();
}

void MainWindowState::setPaperBinText(const QString& text)
{
    m_ui.lblPaperBin->setText(text);
}

void MainWindowState::setLandscapeRotation(int degrees)
{
    // landscapeRotation returns this member, not the label's tag.
    m_rotation = degrees;
    // Only exactly 270 shows the 270 pair; any other value shows the 90 pair.
    const bool turned = degrees == 270;
    m_ui.imaSup90->setVisible(!turned);
    m_ui.imaInf90->setVisible(!turned);
    m_ui.imaSup270->setVisible(turned);
    m_ui.imaInf270->setVisible(turned);
    m_ui.lblImprimante->setProperty("tag", QString::number(degrees));
}

void MainWindowState::showFeedingInstructions()
{
    for (int i = 0; i < 3; ++i)
        m_ui.lblInfo[i]->show();
}
