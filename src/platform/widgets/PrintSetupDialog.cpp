/*
 * Builds and runs the print and print-setup dialog. The constructor lays out the printer group,
 * builds both the setup part (paper, orientation) and the print part (range, copies), shows only
 * the part for its kind, fills the controls from the starting Settings and then shows the chosen
 * printer. Printer details come from factsFor, which asks the service once per printer name and
 * caches the answer in m_facts; showPrinter refills the labels and the source and size lists each
 * time the selection changes. While the dialog is open, PrinterDiscovery feeds addFound, and
 * choosing a found printer disables OK until onPrepared reports back. exec offers the opening
 * state to ModalAnswers before it falls back to the real window.
 */
#include "platform/widgets/PrintSetupDialog.h"

#include "platform/PrinterDiscovery.h"
#include "platform/PrinterService.h"
#include "system/ModalAnswers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// A row caption; given a buddy, the label's & mnemonic moves focus to that control.
QLabel* caption(const QString& text, QWidget* buddy = nullptr)
{
    auto* label = new QLabel(text);
    if (buddy)
        label->setBuddy(buddy);
    return label;
}

// A label that shows one printer detail, named so tests can find it; its text cannot be selected
// or focused.
QLabel* valueLabel(const char* name)
{
    auto* label = new QLabel;
    label->setObjectName(QString::fromUtf8(name));
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}

// A sheet with a large "A" on it, upright or on its side, as the orientation
// group shows it.
QPixmap orientationPicture(bool landscape, qreal ratio)
{
    // Drawn at the 40×40 logical size of imaOrientation on a pixmap scaled by the device pixel
    // ratio, so it stays sharp: a ratio of 2 gives an 80×80 pixmap.
    const QSize logical(40, 40);
    QPixmap pixmap(logical * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The sheet is centred in the 40×40 square, 25 wide and 35 high, with width and height swapped
    // for landscape.
    const QRectF sheet = landscape ? QRectF(2.5, 8.5, 35, 25) : QRectF(8.5, 2.5, 25, 35);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawRect(sheet);
    QFont font = QApplication::font();
    font.setPixelSize(18);
    font.setBold(true);
    p.setFont(font);
    p.drawText(sheet, Qt::AlignCenter, QStringLiteral("A"));
    return pixmap;
}

// The texts of a combo box in list order, for the Shown record that exec builds.
QStringList itemTexts(const QComboBox* box)
{
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list << box->itemText(i);
    return list;
}

} // namespace

// The order matters: the two build calls must come before the start values are applied, because
// they create the controls. cboNom's currentIndexChanged is connected only after the first printer
// has been shown, so setCurrentIndex(first) does not run showPrinter a second time.
PrintSetupDialog::PrintSetupDialog(Kind kind, const PrinterService& service,
                                   const QList<printing::PrinterEntry>& printers, const Settings& start, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                         | Qt::MSWindowsFixedSizeDialogHint),
      m_kind(kind), m_service(service), m_printers(printers)
{
    // Parented to the dialog, but deleted explicitly in the destructor.
    m_discovery = new PrinterDiscovery(service, this);
    connect(m_discovery, &PrinterDiscovery::found, this, &PrintSetupDialog::addFound);
    connect(m_discovery, &PrinterDiscovery::prepared, this, &PrintSetupDialog::onPrepared);
    setObjectName(QStringLiteral("PrintSetupDialog"));
    setWindowTitle(kind == Kind::Setup ? QStringLiteral("Configuration de l'impression") : QStringLiteral("Imprimer"));

    auto* layout = new QVBoxLayout(this);

    auto* fraImprimante = new QGroupBox(QStringLiteral("Imprimante"), this);
    fraImprimante->setObjectName(QStringLiteral("fraImprimante"));
    auto* grid = new QGridLayout(fraImprimante);
    cboNom = new QComboBox;
    cboNom->setObjectName(QStringLiteral("cboNom"));
    cboNom->setMinimumWidth(260);
    // Index i in cboNom matches m_printers[i]; addFound keeps this true by inserting into both at
    // the same position.
    for (const auto& entry : printers)
        cboNom->addItem(entry.deviceName);
    lblEtat = valueLabel("lblEtat");
    lblType = valueLabel("lblType");
    lblOu = valueLabel("lblOu");
    lblCommentaire = valueLabel("lblCommentaire");
    grid->addWidget(caption(QStringLiteral("&Nom :"), cboNom), 0, 0);
    grid->addWidget(cboNom, 0, 1, 1, 2);
    grid->addWidget(caption(QStringLiteral("État :")), 1, 0);
    grid->addWidget(lblEtat, 1, 1, 1, 2);
    grid->addWidget(caption(QStringLiteral("Type :")), 2, 0);
    grid->addWidget(lblType, 2, 1, 1, 2);
    grid->addWidget(caption(QStringLiteral("Où :")), 3, 0);
    grid->addWidget(lblOu, 3, 1, 1, 2);
    grid->addWidget(caption(QStringLiteral("Commentaire :")), 4, 0);
    grid->addWidget(lblCommentaire, 4, 1);
    chkFichier = new QCheckBox(QStringLiteral("Imprimer dans un &fichier"));
    chkFichier->setObjectName(QStringLiteral("chkFichier"));
    grid->addWidget(chkFichier, 4, 2, Qt::AlignRight);
    grid->setColumnStretch(1, 1);
    layout->addWidget(fraImprimante);

    auto* row = new QHBoxLayout;
    buildSetupPart(this, row);
    buildPrintPart(this, row);
    layout->addLayout(row);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdOK = new QPushButton(QStringLiteral("OK"));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdAnnuler = new QPushButton(QStringLiteral("Annuler"));
    cmdAnnuler->setObjectName(QStringLiteral("cmdAnnuler"));
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdAnnuler);
    layout->addLayout(buttons);
    connect(cmdOK, &QPushButton::clicked, this, &PrintSetupDialog::chooseCurrent);
    connect(cmdAnnuler, &QPushButton::clicked, this, &QDialog::reject);

    // The values the window opens with.
    chkFichier->setVisible(kind == Kind::Print && start.printToFileShown);
    chkFichier->setEnabled(start.printToFileEnabled);
    chkFichier->setChecked(start.printToFile);
    // Any orientation other than 2 counts as portrait.
    optPortrait->setChecked(start.orientation != 2);
    optPaysage->setChecked(start.orientation == 2);
    // No page limits given (or none that make sense): any page number.
    const int minPage = start.minPage;
    // Example: minPage 1 and maxPage 0 give 1..65535; minPage 5 and maxPage 3 give 5..65535. The
    // spin boxes clamp fromPage and toPage into that range.
    const int maxPage = start.maxPage > 0 && start.maxPage >= start.minPage ? start.maxPage : 0xFFFF;
    txtDe->setRange(minPage, maxPage);
    txtA->setRange(minPage, maxPage);
    txtDe->setValue(start.fromPage);
    txtA->setValue(start.toPage);
    optPages->setEnabled(start.pagesEnabled);
    optSelection->setEnabled(start.selectionEnabled);
    (start.range == 2 ? optSelection : start.range == 1 ? optPages : optTout)->setChecked(true);
    txtCopies->setValue(start.copies);
    chkAssemblees->setChecked(start.collate);
    // Both updates are called directly because the toggled signals fire only on a change. With
    // portrait, optPaysage never changes state, so no picture would be drawn otherwise.
    updateRange();
    updateOrientationPicture();

    // A printer that is not listed (findText gives -1) falls back to the first entry; with an
    // empty list, showPrinter returns at once.
    const int first = qMax(0, cboNom->findText(start.printer, Qt::MatchExactly | Qt::MatchCaseSensitive));
    cboNom->setCurrentIndex(first);
    showPrinter(first);
    // showPrinter has just selected the printer's default source; this replaces it with the
    // starting bin when that bin is listed.
    selectBin(start.paperBin);
    // A size the printer does not offer leaves the default that showPrinter chose.
    const int paper = factsFor(first).paperIndex(start.paperSize, start.paperWidth, start.paperLength);
    if (paper >= 0)
        cboTaille->setCurrentIndex(paper);
    connect(cboNom, &QComboBox::currentIndexChanged, this, &PrintSetupDialog::showPrinter);
    cboNom->setFocus();
    // The fixed size comes from the layout hint, in which the hidden groups take no room.
    setFixedSize(sizeHint());
}

PrintSetupDialog::~PrintSetupDialog()
{
    // The search stops before the controls it fills go.
    delete m_discovery;
}

// The paper and orientation controls exist for both kinds, because the constructor, showPrinter
// and settings() use them unconditionally; only Setup places the groups in the row.
void PrintSetupDialog::buildSetupPart(QWidget* parent, QHBoxLayout* row)
{
    auto* fraPapier = new QGroupBox(QStringLiteral("Papier"), parent);
    fraPapier->setObjectName(QStringLiteral("fraPapier"));
    auto* grid = new QGridLayout(fraPapier);
    cboTaille = new QComboBox;
    cboTaille->setObjectName(QStringLiteral("cboTaille"));
    cboAlimentation = new QComboBox;
    cboAlimentation->setObjectName(QStringLiteral("cboAlimentation"));
    cboTaille->setMinimumWidth(190);
    cboAlimentation->setMinimumWidth(190);
    grid->addWidget(caption(QStringLiteral("&Taille :"), cboTaille), 0, 0);
    grid->addWidget(cboTaille, 0, 1);
    grid->addWidget(caption(QStringLiteral("&Alimentation :"), cboAlimentation), 1, 0);
    grid->addWidget(cboAlimentation, 1, 1);
    grid->setColumnStretch(1, 1);

    auto* fraOrientation = new QGroupBox(QStringLiteral("Orientation"), parent);
    fraOrientation->setObjectName(QStringLiteral("fraOrientation"));
    auto* box = new QHBoxLayout(fraOrientation);
    imaOrientation = new QLabel;
    imaOrientation->setObjectName(QStringLiteral("imaOrientation"));
    imaOrientation->setFixedSize(40, 40);
    optPortrait = new QRadioButton(QStringLiteral("P&ortrait"));
    optPortrait->setObjectName(QStringLiteral("optPortrait"));
    optPaysage = new QRadioButton(QStringLiteral("Pa&ysage"));
    optPaysage->setObjectName(QStringLiteral("optPaysage"));
    auto* options = new QVBoxLayout;
    options->addWidget(optPortrait);
    options->addWidget(optPaysage);
    box->addWidget(imaOrientation);
    box->addLayout(options);
    // Only optPaysage is connected: in an exclusive pair, its toggled signal fires on every switch
    // between the two buttons.
    connect(optPaysage, &QRadioButton::toggled, this, &PrintSetupDialog::updateOrientationPicture);

    if (m_kind == Kind::Setup) {
        row->addWidget(fraPapier, 1);
        row->addWidget(fraOrientation);
    } else {
        // The print dialog carries the paper settings along without showing them.
        fraPapier->hide();
        fraOrientation->hide();
    }
}

// The range and copies controls likewise exist for both kinds; only Print places their groups in
// the row.
void PrintSetupDialog::buildPrintPart(QWidget* parent, QHBoxLayout* row)
{
    auto* fraEtendue = new QGroupBox(QStringLiteral("Étendue de pages"), parent);
    fraEtendue->setObjectName(QStringLiteral("fraEtendue"));
    auto* grid = new QGridLayout(fraEtendue);
    optTout = new QRadioButton(QStringLiteral("&Tout"));
    optTout->setObjectName(QStringLiteral("optTout"));
    optPages = new QRadioButton(QStringLiteral("Pa&ges"));
    optPages->setObjectName(QStringLiteral("optPages"));
    optSelection = new QRadioButton(QStringLiteral("&Sélection"));
    optSelection->setObjectName(QStringLiteral("optSelection"));
    txtDe = new QSpinBox;
    txtDe->setObjectName(QStringLiteral("txtDe"));
    txtA = new QSpinBox;
    txtA->setObjectName(QStringLiteral("txtA"));
    // optTout and optSelection span all five columns; optPages shares row 1 with the from and to
    // fields.
    grid->addWidget(optTout, 0, 0, 1, 5);
    grid->addWidget(optPages, 1, 0);
    grid->addWidget(caption(QStringLiteral("de :"), txtDe), 1, 1);
    grid->addWidget(txtDe, 1, 2);
    grid->addWidget(caption(QStringLiteral("à :"), txtA), 1, 3);
    grid->addWidget(txtA, 1, 4);
    grid->addWidget(optSelection, 2, 0, 1, 5);
    // A switch between options emits toggled twice, once on and once off; updateRange reads the
    // current state, so the repeat is harmless.
    for (QRadioButton* option : {optTout, optPages, optSelection})
        connect(option, &QRadioButton::toggled, this, &PrintSetupDialog::updateRange);

    auto* fraCopies = new QGroupBox(QStringLiteral("Copies"), parent);
    fraCopies->setObjectName(QStringLiteral("fraCopies"));
    auto* copies = new QGridLayout(fraCopies);
    txtCopies = new QSpinBox;
    txtCopies->setObjectName(QStringLiteral("txtCopies"));
    // A start.copies value outside 1..9999 is clamped by the spin box.
    txtCopies->setRange(1, 9999);
    chkAssemblees = new QCheckBox(QStringLiteral("Copies ass&emblées"));
    chkAssemblees->setObjectName(QStringLiteral("chkAssemblees"));
    copies->addWidget(caption(QStringLiteral("Nombre de &copies :"), txtCopies), 0, 0);
    copies->addWidget(txtCopies, 0, 1);
    copies->addWidget(chkAssemblees, 1, 0, 1, 2);
    copies->setRowStretch(2, 1);

    if (m_kind == Kind::Print) {
        row->addWidget(fraEtendue, 1);
        row->addWidget(fraCopies, 1);
    } else {
        fraEtendue->hide();
        fraCopies->hide();
    }
}

// An out-of-range index yields a default-constructed entry through QList::value. The first request
// for a name asks the service, unless the printer still needs its queue; in that case the cached
// facts carry only the entry.
const PrinterFacts& PrintSetupDialog::factsFor(int index) const
{
    const printing::PrinterEntry entry = m_printers.value(index);
    auto it = m_facts.find(entry.deviceName);
    if (it == m_facts.end()) {
        // A printer without its queue yet cannot be asked: nothing to offer.
        PrinterFacts facts;
        facts.entry = entry;
        if (!m_service.needsPreparing(entry.deviceName))
            facts = m_service.facts(entry);
        // std::map keeps its elements in place on insert, so references handed out earlier stay
        // valid.
        it = m_facts.emplace(entry.deviceName, facts).first;
    }
    return it->second;
}

// A name that is already listed is ignored. Otherwise the printer goes at the end, or just before
// a last entry that is the PDF printer: [A, B, PDF] becomes [A, B, X, PDF].
void PrintSetupDialog::addFound(const cupsDiscovery::Found& printer)
{
    for (const auto& entry : m_printers)
        if (entry.deviceName == printer.name)
            return;
    int at = int(m_printers.size());
    if (at > 0 && PrinterService::isPdfPrinter(m_printers.last().deviceName))
        --at;
    m_printers.insert(at, printing::PrinterEntry{printer.name, printer.deviceUri});
    // Inserting before the current item shifts the current index; with signals blocked, that shift
    // does not run showPrinter, which would reset the paper and source.
    const QSignalBlocker quiet(cboNom); // the printer shown stays shown
    cboNom->insertItem(at, printer.name);
}

// The labels come from the discovery record rather than from a queue; OK stays usable because
// choosing the printer starts its preparation.
void PrintSetupDialog::showDiscovered(const cupsDiscovery::Found& printer)
{
    lblEtat->setText(QStringLiteral("Sur le réseau : sa file d'impression sera créée si vous la choisissez"));
    lblType->setText(PrinterFacts::typeText(printer.makeAndModel));
    lblOu->setText(printer.deviceUri);
    lblCommentaire->setText(printer.info);
    cmdOK->setEnabled(true);
}

// The OK handler: a printer that is ready is accepted at once; otherwise the dialog prepares it
// and accepts later, in onPrepared.
void PrintSetupDialog::chooseCurrent()
{
    if (!m_service.needsPreparing(cboNom->currentText())) {
        accept();
        return;
    }
    m_acceptWhenPrepared = true;
    prepare(cboNom->currentText());
}

// The printer shown as found (showDiscovered) is made a queue.
void PrintSetupDialog::prepare(const QString& name)
{
    // OK stays disabled while the queue is being made, so a second click cannot start another
    // preparation.
    lblEtat->setText(QStringLiteral("Préparation de l'imprimante..."));
    cmdOK->setEnabled(false);
    m_discovery->prepare(name);
}

void PrintSetupDialog::onPrepared(const QString& name, bool ok)
{
    // Reports for any printer other than the selected one are dropped; a change of selection has
    // already cleared the pending accept in showPrinter.
    if (name != cboNom->currentText())
        return;
    // The flag is read before showPrinter runs, because showPrinter clears it.
    const bool accepting = m_acceptWhenPrepared;
    m_acceptWhenPrepared = false;
    // On failure, OK is enabled again so the user can retry or cancel.
    if (!ok) {
        lblEtat->setText(QStringLiteral("Imprimante injoignable"));
        cmdOK->setEnabled(true);
        return;
    }
    // The cached facts and the service's knowledge of the name are dropped, so factsFor asks again
    // and gets the new queue's details. Clearing m_shownPrinter means showPrinter finds no
    // previous paper to keep.
    m_facts.erase(name);
    m_service.forget(name);
    m_shownPrinter.clear();
    showPrinter(cboNom->currentIndex());
    if (accepting)
        accept();
}

// With an empty list the index is -1, and factsFor returns facts for a default entry.
const PrinterFacts& PrintSetupDialog::currentFacts() const
{
    return factsFor(cboNom->currentIndex());
}

void PrintSetupDialog::showPrinter(int index)
{
    // An index of -1 arrives when the combo box is emptied.
    if (index < 0 || index >= m_printers.size())
        return;
    // The paper size stays when the newly chosen printer has it; the source
    // becomes the printer's own default.
    const QString name = m_printers[index].deviceName;
    // The previous paper is read through the old printer's cached facts before m_shownPrinter
    // changes; cboTaille's indexes match those facts' papers because it was filled from them.
    const auto shown = m_facts.find(m_shownPrinter);
    const PrinterFacts::Paper previous = shown != m_facts.end() && cboTaille->currentIndex() >= 0
                                             ? shown->second.papers.value(cboTaille->currentIndex())
                                             : PrinterFacts::Paper();
    m_shownPrinter = name;
    const PrinterFacts& facts = factsFor(index);
    // Enabled on every switch, which also lifts the disabling left by a preparation of another
    // printer.
    cmdOK->setEnabled(true);
    lblEtat->setText(facts.stateText());
    lblType->setText(PrinterFacts::typeText(facts.makeAndModel));
    lblOu->setText(facts.location.isEmpty() ? facts.entry.port : facts.location);
    lblCommentaire->setText(facts.info);

    cboAlimentation->clear();
    for (const auto& source : facts.sources)
        cboAlimentation->addItem(source.name, source.binCode);
    cboAlimentation->setEnabled(!facts.sources.isEmpty());
    // selectBin works from currentFacts, that is from cboNom's current index, so cboNom must
    // already point at index; both callers ensure this.
    selectBin(facts.defaultBin);

    cboTaille->clear();
    for (const auto& paper : facts.papers)
        cboTaille->addItem(paper.name, int(paper.code));
    cboTaille->setEnabled(!facts.papers.isEmpty());
    const int kept = facts.paperIndex(previous.code, previous.width, previous.length);
    // Example: A4 at position 3 in the new printer's list gives 3; a size the new printer lacks
    // gives its defaultPaper.
    cboTaille->setCurrentIndex(kept >= 0 ? kept : facts.defaultPaper);
    // Changing printer cancels any accept still waiting for a preparation.
    m_acceptWhenPrepared = false;
    if (m_service.needsPreparing(name))
        showDiscovered(m_service.discovered(name));
}

// setCurrentIndex signals only when the index differs, so selecting the printer already shown does
// not refresh it.
bool PrintSetupDialog::selectPrinter(const QString& name)
{
    const int index = cboNom->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0)
        return false;
    cboNom->setCurrentIndex(index);
    return true;
}

// Example: with codes [1, 7, 15] listed, bin 4 and default 7, index 1 is selected and false is
// returned. When the default is not listed either, the first source is selected; with no sources,
// the index is -1 and the selection is cleared.
bool PrintSetupDialog::selectBin(int binCode)
{
    const PrinterFacts& facts = currentFacts();
    int index = facts.sourceIndex(binCode);
    const bool found = index >= 0;
    if (!found)
        index = facts.sourceIndex(facts.defaultBin);
    if (index < 0 && !facts.sources.isEmpty())
        index = 0;
    cboAlimentation->setCurrentIndex(index);
    return found;
}

void PrintSetupDialog::updateOrientationPicture()
{
    // Uses the application's device pixel ratio, not that of the screen the dialog is on.
    imaOrientation->setPixmap(orientationPicture(optPaysage->isChecked(), qApp->devicePixelRatio()));
}

// The from and to fields are editable only while Pages is checked.
void PrintSetupDialog::updateRange()
{
    txtDe->setEnabled(optPages->isChecked());
    txtA->setEnabled(optPages->isChecked());
}

// With no size selected, or an index past the facts' papers, the paper fields keep their Settings
// defaults of 0. minPage and maxPage come from txtDe's range, so a substituted 0xFFFF comes back
// as 65535.
PrintSetupDialog::Settings PrintSetupDialog::settings() const
{
    Settings s;
    const PrinterFacts& facts = currentFacts();
    s.printer = cboNom->currentText();
    // With no source selected, the printer's default bin is reported.
    s.paperBin = cboAlimentation->currentIndex() >= 0 ? cboAlimentation->currentData().toInt() : facts.defaultBin;
    const int paper = cboTaille->currentIndex();
    if (paper >= 0 && paper < facts.papers.size()) {
        s.paperSize = facts.papers[paper].code;
        s.paperWidth = facts.papers[paper].width;
        s.paperLength = facts.papers[paper].length;
    }
    s.orientation = optPaysage->isChecked() ? 2 : 1;
    s.copies = txtCopies->value();
    s.collate = chkAssemblees->isChecked();
    // Mirrors the mapping the constructor applies to start.range.
    s.range = optSelection->isChecked() ? 2 : optPages->isChecked() ? 1 : 0;
    s.fromPage = txtDe->value();
    s.toPage = txtA->value();
    s.minPage = txtDe->minimum();
    s.maxPage = txtDe->maximum();
    s.printToFile = chkFichier->isChecked();
    s.pagesEnabled = optPages->isEnabled();
    s.selectionEnabled = optSelection->isEnabled();
    s.printToFileEnabled = chkFichier->isEnabled();
    // isHidden reflects the explicit hide, so the value is right even while the dialog itself is
    // not shown.
    s.printToFileShown = !chkFichier->isHidden();
    return s;
}

// Browsing starts before either path. The snapshot is taken after the constructor has settled, so
// it shows what the window would open with.
int PrintSetupDialog::exec()
{
    m_discovery->browse();
    Shown s;
    s.title = windowTitle();
    s.kind = m_kind;
    s.printers = itemTexts(cboNom);
    s.printer = cboNom->currentText();
    s.sources = itemTexts(cboAlimentation);
    s.source = cboAlimentation->currentText();
    s.papers = itemTexts(cboTaille);
    s.paper = cboTaille->currentText();
    s.buttons = QStringList{cmdOK->text(), cmdAnnuler->text()};

    if (const std::optional<Answer> answer = ModalAnswers::opening<PrintSetupDialog>(s)) {
        // The answer works on this live dialog; done sets the result code, which is then returned
        // without showing the window.
        done((*answer)(*this) ? QDialog::Accepted : QDialog::Rejected);
        return result();
    }
    return QDialog::exec();
}

// The captured values outlive the call. selectBin's result is ignored, so an unlisted bin still
// answers OK with the fallback source.
PrintSetupDialog::Answer PrintSetupDialog::choose(const QString& printer, int paperBin)
{
    return [printer, paperBin](PrintSetupDialog& dialog) {
        if (!dialog.selectPrinter(printer))
            return false;
        dialog.selectBin(paperBin);
        return true;
    };
}

PrintSetupDialog::Answer PrintSetupDialog::cancel()
{
    // Leaves every control untouched and returns false, which exec turns into Rejected.
    return [](PrintSetupDialog&) { return false; };
}
