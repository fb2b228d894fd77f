#pragma once

#include "core/EnvoloSettings.h"
#include "core/LabelModel.h"
#include "core/LabelSheet.h"

#include <QGroupBox>
#include <QList>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QRadioButton;
class QSpinBox;
class QWidget;

// "Imprimer sur : Enveloppes | Planche d'étiquettes" in the series window:
// with labels, the sheet's model, the label to start from on the first
// sheet (one already partly used), whether each label carries the sender
// stamp, and for "Personnalisée" the sheet's dimensions. What was chosen is
// read from [Étiquettes] of Envolo.ini and written back there.
class cLabelChoice : public QGroupBox
{
    Q_OBJECT
public:
    cLabelChoice(const EnvoloSettings& settings, QWidget* parent);

    QRadioButton* optEnveloppes = nullptr;
    QRadioButton* optEtiquettes = nullptr;
    QComboBox* cboModele = nullptr;
    QSpinBox* txtPremiere = nullptr;
    QCheckBox* chkTampon = nullptr;
    QWidget* fraPersonnalisee = nullptr;
    QSpinBox* txtColonnes = nullptr;
    QSpinBox* txtLignes = nullptr;
    // Largeur, Hauteur, MargeHaut, MargeGauche, PasHorizontal, PasVertical
    QList<QDoubleSpinBox*> txtDimensions;
    QLabel* lblPersonnalisee = nullptr;

    bool labels() const;
    // The sheet chosen (the custom one as its fields give it).
    LabelModel model() const;
    // The label sheet's setup from the series' own: style, stamp and shift.
    LabelSheet::Setup setup(const TextBlock& recipientStyle, const TextBlock& sender, const QPointF& shift) const;
    // What goes to [Étiquettes].
    EnvoloSettings::LabelKeys keys() const;

Q_SIGNALS:
    // Anything that changes how the addresses are laid out.
    void changed();

private:
    void build();
    void restore(const EnvoloSettings& settings);
    void showModel();
    // The user's own sheet as its fields give it.
    LabelModel custom() const;

    QList<LabelModel> m_models;
};
