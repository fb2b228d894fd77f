#include "TextBlocks.h"

#include "cTextBox.h"
#include "frmMainUi.h"
#include "platform/mChooseFontDlg.h"

#include <QGroupBox>
#include <QPushButton>

namespace TextBlocks {

void showFrame(frmMainUi& ui, Block block)
{
    QGroupBox* shown = block == Recipient ? ui.fraDestinataire : ui.fraExpediteur;
    QGroupBox* hidden = block == Recipient ? ui.fraExpediteur : ui.fraDestinataire;
    QPushButton* selected = block == Recipient ? ui.cmdDestinataire : ui.cmdExpediteur;
    QPushButton* other = block == Recipient ? ui.cmdExpediteur : ui.cmdDestinataire;
    if (!shown->isHidden())
        return;
    QFont regular = other->font();
    regular.setBold(false);
    regular.setPointSizeF(8);
    other->setFont(regular);
    QFont marked = selected->font();
    marked.setPointSizeF(10);
    marked.setBold(true);
    selected->setFont(marked);
    hidden->hide();
    shown->show();
    (block == Recipient ? ui.txtDestinataire : ui.txtExpediteur)->setFocus();
}

QString withoutCommas(const QString& text)
{
    QString t = text;
    t.remove(QLatin1Char(','));
    return t;
}

void removeCommas(frmMainUi& ui, int index)
{
    cTextBox* box = index == 0 ? ui.txtDestinataire : ui.txtExpediteur;
    const QString text = box->text();
    if (text.isEmpty() || !text.contains(QLatin1Char(',')))
        return;
    box->setText(withoutCommas(text));
}

void chooseFont(cTextBox* box)
{
    mChooseFontDlg::FontObject font = mChooseFontDlg::fromQFont(box->font());
    quint32 colour = 0;
    if (!mChooseFontDlg::ShowFontDialog(font, 0, false, false, true, false, false, colour, 0, 0))
        return;
    QFont f = box->font();
    f.setFamily(font.Name);
    f.setPointSizeF(font.Size);
    f.setBold(font.Bold);
    f.setItalic(font.Italic);
    box->setFont(f);
}

} // namespace TextBlocks
