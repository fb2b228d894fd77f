/*
 * Holds raw pointers to the main window's controls and menu entries, with fixed-size arrays where
 * the window has an indexed set of one kind. Every pointer starts null and only setupUi fills them
 * in, so any member read before setupUi has run for a window is null. The struct has no destructor
 * and so frees nothing.
 */
#pragma once

#include <QtGlobal>
#include <array>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QMainWindow;
class QMenu;
class QPushButton;
class QRadioButton;
class QWidget;
class cTextBox;
class tvxCommonCommand;
class EnvelopeSketch;
class cOutcomeLine;

// The main window's controls, placed as designed (positions in twips).
struct frmMainUi
{
    // Two frames, indexed 0 and 1.
    std::array<QGroupBox*, 2> fraMain{};
    QLabel* lblImprimante = nullptr;
    QLabel* lblPaperBin = nullptr;
    QLabel* lblServeur = nullptr; // why only the PDF printer is offered, in the paper bin's place
    tvxCommonCommand* tvxImprimante = nullptr;
    cOutcomeLine* lblResultat = nullptr; // how the last envelope printed went
    std::array<QLabel*, 5> lblInfo{};
    QLabel* imaSup90 = nullptr;
    QLabel* imaSup270 = nullptr;
    QLabel* imaInf90 = nullptr;
    QLabel* imaInf270 = nullptr;
    QComboBox* cboFormat = nullptr;
    EnvelopeSketch* picEnv = nullptr;
    QPushButton* cmdDestinataire = nullptr;
    QPushButton* cmdExpediteur = nullptr;
    QGroupBox* fraDestinataire = nullptr;
    QGroupBox* fraExpediteur = nullptr;
    cTextBox* txtDestinataire = nullptr;
    cTextBox* txtExpediteur = nullptr;
    tvxCommonCommand* tvxEdit = nullptr;
    tvxCommonCommand* tvxEditExpediteur = nullptr;
    tvxCommonCommand* tvxSave = nullptr;
    tvxCommonCommand* tvxSaveExpediteur = nullptr;
    QPushButton* cmdFont = nullptr;
    QPushButton* cmdFontExpediteur = nullptr;
    // One radio button for each of the three alignments of the recipient block; the sender block
    // has its own three below.
    std::array<QRadioButton*, 3> optAlignement{};
    std::array<QRadioButton*, 3> optAlignementExpediteur{};
    std::array<QPushButton*, 2> cmdVirgule{};
    QPushButton* cmdApercu = nullptr;
    QPushButton* cmdImprimer = nullptr;
    QPushButton* cmdQuit = nullptr;

    QAction* mnuCP = nullptr;
    std::array<QMenu*, 2> mnuInutilise{};
    std::array<QAction*, 2> mnuAdresses{};
    QAction* mnuSerie = nullptr;
    QMenu* mnuOptions = nullptr;
    QAction* mnuCalage = nullptr;
    QAction* mnuPosition = nullptr;
    std::array<QAction*, 2> mnuAide{};

    // Creates the controls for window and stores each one in its member here. Call it before any
    // member is read.
    void setupUi(QMainWindow* window);
};
