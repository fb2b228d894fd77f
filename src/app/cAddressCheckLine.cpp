/*
 * Shows under a recipient box what AddressCheck finds in its text and alignment, using the towns
 * index once PostalTowns has one. recheck runs when the text changes, after each alignment toggle
 * and when the towns finish loading. It sets the label, its tip and the correction the button
 * offers. correct puts that correction into the box as one edit, and the edit's textChanged runs
 * recheck again.
 */
#include "app/cAddressCheckLine.h"

#include "app/cTextBox.h"
#include "core/AddressCheck.h"
#include "core/DialogFont.h"
#include "core/PostalCodeIndex.h"
#include "core/PostalTowns.h"
#include "core/Units.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

cAddressCheckLine::cAddressCheckLine(cTextBox* box, const std::array<QRadioButton*, 3>& alignment, PostalTowns& towns,
                                     QWidget* parent)
    : QWidget(parent), m_box(box), m_towns(towns)
{
    setObjectName(QStringLiteral("lblNormeLigne"));
    lblNorme = new QLabel(this);
    lblNorme->setObjectName(QStringLiteral("lblNorme"));
    lblNorme->setAccessibleName(QStringLiteral("Vérification de l'adresse"));
    lblNorme->setTextFormat(Qt::PlainText);
    // Two lines hold the longest finding.
    lblNorme->setWordWrap(true);
    cmdCorriger = new QPushButton(QStringLiteral("Corri&ger"), this);
    cmdCorriger->setObjectName(QStringLiteral("cmdCorriger"));
    // Not auto-default, so Enter does not press it when it has the focus.
    cmdCorriger->setAutoDefault(false);
    // Hidden until recheck finds a correction it can offer.
    cmdCorriger->hide();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lblNorme, 1);
    layout->addWidget(cmdCorriger);

    connect(m_box, &cTextBox::textChanged, this, &cAddressCheckLine::recheck);
    // Once the option has given the box its alignment.
    for (QRadioButton* option : alignment)
        connect(option, &QRadioButton::toggled, this, &cAddressCheckLine::recheck, Qt::QueuedConnection);
    connect(&m_towns, &PostalTowns::loaded, this, &cAddressCheckLine::recheck);
    connect(cmdCorriger, &QPushButton::clicked, this, &cAddressCheckLine::correct);
    // Checked once here so the line matches the box's text from the start.
    recheck();
}

cAddressCheckLine* cAddressCheckLine::under(cTextBox* box, const std::array<QRadioButton*, 3>& alignment,
                                            PostalTowns& towns)
{
    // Parented to the box's parent so its geometry is in the same coordinates as the box's.
    auto* line = new cAddressCheckLine(box, alignment, towns, box->parentWidget());
    line->setFont(DialogFont::plain());
    const QRect place = box->geometry();
    // The box gives up height pixels at its bottom; the line takes that strip less a 30-unit gap
    // at its top. Example: a box from y 100 to 399 with height 32 and a 2-pixel gap ends at 367,
    // and the line runs from 370 to 399.
    const int height = Units::pixels(480);
    box->setGeometry(place.adjusted(0, 0, 0, -height));
    line->setGeometry(place.left(), place.bottom() + 1 - height + Units::pixels(30), place.width(),
                      height - Units::pixels(30));
    // From the address, Tab reaches "Corriger" first.
    QWidget::setTabOrder(box, line->cmdCorriger);
    return line;
}

void cAddressCheckLine::recheck()
{
    const QString text = m_box->text();
    // The shared pointer copy keeps the index alive for the whole check, even if PostalTowns
    // replaces it meanwhile.
    const std::shared_ptr<const PostalCodeIndex> towns = m_towns.index();
    const AddressCheck::Result r = AddressCheck::check(text, m_box->alignment(), towns.get());
    QString first, all;
    if (!r.findings.isEmpty()) {
        first = r.findings.first().text;
        // Three findings show as the first one followed by " (+2)"; all three, one a line, go into
        // the tip and the accessible description.
        if (r.findings.size() > 1)
            first += QStringLiteral(" (+%1)").arg(r.findings.size() - 1);
        QStringList lines;
        for (const AddressCheck::Finding& f : r.findings)
            lines << f.text;
        all = lines.join(u'\n');
    }
    // Codes left unchecked are not passed over in silence.
    if (first.isEmpty() && m_towns.unreadable() && !text.trimmed().isEmpty())
        first = all = QStringLiteral("CP.dat est absent ou illisible : le code et la localité ne sont pas vérifiés.");
    lblNorme->setText(first);
    lblNorme->setToolTip(all);
    lblNorme->setAccessibleDescription(all);
    // A null string stands for no correction, and the button is shown only when there is one.
    m_corrected = r.canCorrect(text) ? r.corrected : QString();
    cmdCorriger->setVisible(!m_corrected.isNull());
    // Its tip, which screen readers say as its description, one line a line.
    cmdCorriger->setToolTip(m_corrected.isNull() ? QString()
                                                 : QStringLiteral("L'adresse deviendra :\n")
                                                       + QString(m_corrected).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void cAddressCheckLine::correct()
{
    if (m_corrected.isNull())
        return;
    // One step the user can undo (Ctrl+Z) in the box.
    const QString corrected = m_corrected;
    m_box->selectAll();
    // The box separates lines with \n, while the correction, like cTextBox::text, uses CR LF.
    m_box->insertPlainText(QString(corrected).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // The button hides: the address keeps the focus, and Ctrl+Z undoes.
    m_box->setFocus(Qt::OtherFocusReason);
}
