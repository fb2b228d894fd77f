/*
 * Builds and runs the "Imprimer sur" group: envelopes or a label sheet, the sheet's model, the
 * label to start at, the stamp, and fields for the user's own sheet. The constructor builds the
 * widgets, fills them from the settings' label keys, then calls showModel so that enabling,
 * visibility and the first label's range match what was restored. Every edit that alters the
 * layout ends in changed, either directly or through showModel. The last entry of m_models is read
 * throughout as the user's own sheet.
 */
#include "series/cLabelChoice.h"

#include "core/SettingsText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Object names of the six dimension boxes. This order must match kDimensionCaptions and the
// six-value arrays in restore and custom, or a value lands in the wrong field.
const char* const kDimensionNames[] = {"txtLargeur", "txtHauteur", "txtMargeHaut", "txtMargeGauche",
                                       "txtPasHorizontal", "txtPasVertical"};
const char* const kDimensionCaptions[] = {"&Largeur :", "&Hauteur :", "Marge du &haut :", "Marge de &gauche :",
                                          "Pas ho&rizontal :", "Pas &vertical :"};

// Makes a field's caption and ties it to the field, so the caption's &-letter moves focus there.
QLabel* caption(const char* text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setBuddy(buddy);
    // The screen reader says the field by its caption, without the mnemonic's mark.
    buddy->setAccessibleName(label->text().remove(QLatin1Char('&')).remove(QStringLiteral(" :")));
    return label;
}

} // namespace

// m_models is filled before build, which lists it in the combo box. The last call sets the shown
// state even when restoring changed nothing that would have reached showModel.
cLabelChoice::cLabelChoice(const EnvoloSettings& settings, QWidget* parent)
    : QGroupBox(QStringLiteral("Imprimer sur"), parent), m_models(LabelModels::all(settings))
{
    setObjectName(QStringLiteral("fraImprimerSur"));
    build();
    restore(settings);
    showModel();
}

void cLabelChoice::build()
{
    optEnveloppes = new QRadioButton(QStringLiteral("&Enveloppes"), this);
    optEnveloppes->setObjectName(QStringLiteral("optEnveloppes"));
    optEtiquettes = new QRadioButton(QStringLiteral("Planche d'é&tiquettes"), this);
    optEtiquettes->setObjectName(QStringLiteral("optÉtiquettes"));
    cboModele = new QComboBox(this);
    cboModele->setObjectName(QStringLiteral("cboModèle"));
    for (const LabelModel& m : m_models)
        cboModele->addItem(m.isCustom() ? LabelModel::CustomName : m.listText());
    txtPremiere = new QSpinBox(this);
    txtPremiere->setObjectName(QStringLiteral("txtPremière"));
    chkTampon = new QCheckBox(QStringLiteral("Tampon de l'expéditeur sur chaque étiquette"), this);
    chkTampon->setObjectName(QStringLiteral("chkTampon"));

    auto* layout = new QVBoxLayout(this);
    auto* kind = new QHBoxLayout;
    kind->addWidget(optEnveloppes);
    kind->addWidget(optEtiquettes);
    kind->addStretch();
    layout->addLayout(kind);
    auto* sheet = new QFormLayout;
    sheet->addRow(caption("&Modèle :", cboModele, this), cboModele);
    sheet->addRow(caption("Commencer à l'étiquette &n° :", txtPremiere, this), txtPremiere);
    sheet->addRow(chkTampon);
    layout->addLayout(sheet);

    fraPersonnalisee = new QWidget(this);
    fraPersonnalisee->setObjectName(QStringLiteral("fraPersonnalisée"));
    auto* grid = new QGridLayout(fraPersonnalisee);
    grid->setContentsMargins(0, 0, 0, 0);
    txtColonnes = new QSpinBox(fraPersonnalisee);
    txtColonnes->setObjectName(QStringLiteral("txtColonnes"));
    txtColonnes->setRange(1, 20);
    txtLignes = new QSpinBox(fraPersonnalisee);
    txtLignes->setObjectName(QStringLiteral("txtLignes"));
    txtLignes->setRange(1, 40);
    grid->addWidget(caption("&Colonnes :", txtColonnes, fraPersonnalisee), 0, 0);
    grid->addWidget(txtColonnes, 0, 1);
    grid->addWidget(caption("L&ignes :", txtLignes, fraPersonnalisee), 0, 2);
    grid->addWidget(txtLignes, 0, 3);
    // Three rows of two caption-and-box pairs below the counts. For i = 3 (Marge de gauche) the
    // row is 1 + 3 / 2 = 2, the caption goes in column (3 % 2) * 2 = 2 and the box in column 3.
    for (int i = 0; i < 6; ++i) {
        auto* box = new QDoubleSpinBox(fraPersonnalisee);
        box->setObjectName(QString::fromUtf8(kDimensionNames[i]));
        box->setRange(0, LabelModel::PaperHeightMm);
        box->setDecimals(2);
        box->setSuffix(QStringLiteral(" mm"));
        txtDimensions << box;
        grid->addWidget(caption(kDimensionCaptions[i], box, fraPersonnalisee), 1 + i / 2, (i % 2) * 2);
        grid->addWidget(box, 1 + i / 2, (i % 2) * 2 + 1);
    }
    lblPersonnalisee = new QLabel(fraPersonnalisee);
    lblPersonnalisee->setObjectName(QStringLiteral("lblPersonnalisée"));
    lblPersonnalisee->setStyleSheet(QStringLiteral("color: #b00000"));
    grid->addWidget(lblPersonnalisee, 4, 0, 1, 4);
    layout->addWidget(fraPersonnalisee);

    // The medium, model, counts and dimensions go through showModel, which may change what is
    // shown. The first label and the stamp change neither, so they emit changed directly.
    for (QRadioButton* o : {optEnveloppes, optEtiquettes})
        connect(o, &QRadioButton::toggled, this, &cLabelChoice::showModel);
    connect(cboModele, &QComboBox::currentIndexChanged, this, &cLabelChoice::showModel);
    connect(txtPremiere, &QSpinBox::valueChanged, this, &cLabelChoice::changed);
    connect(chkTampon, &QCheckBox::toggled, this, &cLabelChoice::changed);
    // A value counts once typed in full (Enter, Tab, or the arrows), not
    // at each key: "6" on the way to "60" is no label width.
    for (QSpinBox* s : {txtPremiere, txtColonnes, txtLignes})
        s->setKeyboardTracking(false);
    for (QDoubleSpinBox* d : txtDimensions)
        d->setKeyboardTracking(false);
    for (QSpinBox* s : {txtColonnes, txtLignes})
        connect(s, &QSpinBox::valueChanged, this, &cLabelChoice::showModel);
    for (QDoubleSpinBox* d : txtDimensions)
        connect(d, &QDoubleSpinBox::valueChanged, this, &cLabelChoice::showModel);
}

// An empty or unknown model key finds no match, so index stays 0 and Enveloppes is checked. A
// stamp text that cannot be read counts as unchecked. The custom fields are filled from the last
// model whatever was chosen, so the user's own sheet keeps its saved values.
void cLabelChoice::restore(const EnvoloSettings& settings)
{
    const EnvoloSettings::LabelKeys keys = settings.labelSheet();
    const std::optional<LabelModel> chosen = LabelModels::find(keys.model, settings);
    int index = 0;
    for (int i = 0; chosen && i < m_models.size(); ++i)
        if (m_models[i].reference == chosen->reference)
            index = i;
    cboModele->setCurrentIndex(index);
    (chosen ? optEtiquettes : optEnveloppes)->setChecked(true);
    chkTampon->setChecked(SettingsText::toBoolean(keys.stamp).value_or(false));
    const LabelModel& own = m_models.last();
    txtColonnes->setValue(own.columns);
    txtLignes->setValue(own.rows);
    const double dimensions[] = {own.widthMm, own.heightMm, own.topMm, own.leftMm, own.pitchXMm, own.pitchYMm};
    for (int i = 0; i < 6; ++i)
        txtDimensions[i]->setValue(dimensions[i]);
}

bool cLabelChoice::labels() const
{
    return optEtiquettes->isChecked();
}

LabelModel cLabelChoice::model() const
{
    // Combo entries follow m_models one for one, so the combo's index is the list's index. The
    // default gives the first model when there is no current entry (-1). The custom entry is
    // replaced by what its fields hold now.
    const LabelModel m = m_models.value(cboModele->currentIndex(), m_models.first());
    return m.isCustom() ? custom() : m;
}

LabelModel cLabelChoice::custom() const
{
    // Starts from the last model so that what the fields do not cover, such as its reference,
    // carries over.
    LabelModel m = m_models.last();
    m.columns = txtColonnes->value();
    m.rows = txtLignes->value();
    double* fields[] = {&m.widthMm, &m.heightMm, &m.topMm, &m.leftMm, &m.pitchXMm, &m.pitchYMm};
    for (int i = 0; i < 6; ++i)
        *fields[i] = txtDimensions[i]->value();
    return m;
}

// The custom frame, and with it the warning inside it, needs both labels and the custom model. The
// first label runs from 1 to the model's count, kept at least 1 so the range stays valid. QSpinBox
// pulls a value above a new maximum down to it, so 30 on a 24-label model becomes 24.
void cLabelChoice::showModel()
{
    const bool on = labels();
    const LabelModel m = model();
    for (QWidget* w : std::initializer_list<QWidget*>{cboModele, txtPremiere, chkTampon})
        w->setEnabled(on);
    fraPersonnalisee->setVisible(on && m.isCustom());
    lblPersonnalisee->setText(m.isSheet() ? QString()
                                          : QStringLiteral("Ces dimensions ne font pas une planche A4 : des étiquettes "
                                                           "se chevauchent ou dépassent de la feuille."));
    txtPremiere->setRange(1, std::max(1, m.count()));
    emit changed();
}

// Takes model, stamp and first label from the widgets as they stand. Whether the sheet fits A4 is
// not checked here.
LabelSheet::Setup cLabelChoice::setup(const TextBlock& recipientStyle, const TextBlock& sender,
                                      const QPointF& shift) const
{
    LabelSheet::Setup s;
    s.model = model();
    s.recipientStyle = recipientStyle;
    s.sender = sender;
    s.stamp = chkTampon->isChecked();
    s.first = txtPremiere->value();
    s.shift = shift;
    return s;
}

EnvoloSettings::LabelKeys cLabelChoice::keys() const
{
    // The user's own sheet is kept whichever is chosen.
    const LabelModel own = custom();
    EnvoloSettings::LabelKeys k;
    // An empty model key is what restore reads as envelopes. The stamp goes out as True or False
    // text.
    k.model = labels() ? model().reference : QString();
    k.stamp = chkTampon->isChecked() ? QStringLiteral("True") : QStringLiteral("False");
    k.columns = QString::number(own.columns);
    k.rows = QString::number(own.rows);
    k.width = SettingsText::millimetresText(own.widthMm);
    k.height = SettingsText::millimetresText(own.heightMm);
    k.top = SettingsText::millimetresText(own.topMm);
    k.left = SettingsText::millimetresText(own.leftMm);
    k.pitchX = SettingsText::millimetresText(own.pitchXMm);
    k.pitchY = SettingsText::millimetresText(own.pitchYMm);
    return k;
}
