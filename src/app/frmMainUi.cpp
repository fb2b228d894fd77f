/*
 * Builds the main window's whole widget tree in code and keeps pointers to its controls in
 * frmMainUi's fields, which frmMain and its view then connect and fill. Each control is positioned
 * by mTwipsLayout::place with four fixed numbers and given an object name. Some names carry an
 * index in parentheses or accents, such as "fraMain(0)" or "lblRésultat", while the fields drop
 * the accents. The layout is a fixed-size client area holding a printer frame, a format frame, two
 * switch buttons, two block frames stacked in the same place with one hidden, three bottom buttons
 * and a menu bar. The pictures, the info labels and the server line start hidden and are left to
 * be shown elsewhere.
 */
#include "frmMainUi.h"

#include "core/DialogFont.h"
#include "core/CustomEnvelope.h"
#include "core/EnvelopeFormats.h"
#include "EnvelopeSketch.h"
#include "FeedPictures.h"
#include "cOutcomeLine.h"
#include "cTextBox.h"
#include "controls/cFrame.h"
#include "controls/mTwipsLayout.h"
#include "controls/tvxCommonCommand.h"
#include "core/Units.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

namespace {

using mTwipsLayout::place;

// The window's own font, the classic dialog font.
QFont plainFont()
{
    return DialogFont::plain();
}

QFont sansSerif(double points, bool bold)
{
    return DialogFont::sized(points, bold);
}

// Frames are cFrame group boxes with a bold 8.25-point caption font.
QGroupBox* frame(QWidget* parent, const char* name, const QString& caption, int l, int t, int w, int h)
{
    auto* box = place(new cFrame(caption, parent), name, l, t, w, h);
    box->setFont(sansSerif(8.25, true));
    return box;
}

QLabel* label(QWidget* parent, const char* name, const QString& text, int l, int t, int w, int h, bool centred = false)
{
    // Labels wrap and stick to the top; centred only moves the text to the horizontal centre.
    auto* lbl = place(new QLabel(text, parent), name, l, t, w, h);
    lbl->setFont(plainFont());
    lbl->setWordWrap(true);
    lbl->setAlignment(centred ? Qt::AlignHCenter | Qt::AlignTop : Qt::AlignLeft | Qt::AlignTop);
    return lbl;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text, int l, int t, int w, int h)
{
    auto* b = place(new QPushButton(text, parent), name, l, t, w, h);
    b->setFont(plainFont());
    return b;
}

// The program's own push button: raised, its caption on one line, centred.
tvxCommonCommand* command(QWidget* parent, const char* name, const QString& caption, int l, int t, int w, int h)
{
    auto* b = place(new tvxCommonCommand(parent), name, l, t, w, h);
    b->setFont(plainFont());
    b->setHasBorder(true);
    b->setMultiLine(false);
    b->setAlignment(2);
    b->setCaption(caption);
    return b;
}

QLabel* picture(QWidget* parent, const char* name, int l, int t)
{
    // Each picture is 480 by 480 and starts hidden. It takes its pixmap by its object name, so the
    // name must be one FeedPictures::forControl knows.
    auto* ima = place(new QLabel(parent), name, l, t, 480, 480);
    ima->setPixmap(FeedPictures::forControl(ima->objectName()));
    ima->hide();
    return ima;
}

} // namespace

void frmMainUi::setupUi(QMainWindow* window)
{
    window->setObjectName(QStringLiteral("frmMain"));
    window->setWindowTitle(QStringLiteral("Envolo"));
    auto* client = new QWidget(window);
    client->setObjectName(QStringLiteral("client"));
    // The client area has a fixed size, so the window cannot be resized around its fixed-position
    // controls.
    client->setFixedSize(Units::pixels(9780), Units::pixels(8280));
    window->setCentralWidget(client);
    window->setFont(plainFont());

    // Printer frame, a line taller than the controls above it need: the last
    // envelope's outcome is told on that line.
    fraMain[0] = frame(client, "fraMain(0)", QStringLiteral("Imprimante"), 0, 120, 9735, 1905);
    QWidget* f0 = fraMain[0];
    lblImprimante = label(f0, "lblImprimante", QStringLiteral("Pas d'imprimante disponible"), 240, 360, 3735, 255);
    lblPaperBin = label(f0, "lblPaperBin", QStringLiteral("Pas de bac d'alimentation disponible"), 240, 720, 3855, 255);
    // Stays empty and hidden until frmMain reports a silent print server. It overlaps lblPaperBin,
    // which is hidden at that point.
    lblServeur = label(f0, "lblServeur", QString(), 240, 615, 4800, 450);
    lblServeur->hide();
    tvxImprimante = command(f0, "tvxImprimante", QStringLiteral("Changer d'imprimante ou de &bac d'alimentation"), 960, 1080, 3735, 495);
    // The object name keeps the accent that the field drops.
    lblResultat = place(new cOutcomeLine(f0), "lblRésultat", 240, 1605, 4935, 240);
    lblResultat->setFont(plainFont());
    lblResultat->setAccessibleDescription(QStringLiteral("Résultat de la dernière impression"));
    lblInfo[0] = label(f0, "lblInfo(0)",
                       QStringLiteral("Positionnez les enveloppes comme indiqué ci-dessous selon le type d'imprimante sélectionnée:"),
                       5280, 240, 4215, 495, true);
    lblInfo[1] = label(f0, "lblInfo(1)", QStringLiteral("Face vers le haut"), 5760, 840, 1575, 255, true);
    lblInfo[2] = label(f0, "lblInfo(2)", QStringLiteral("Face vers le bas"), 7200, 840, 1575, 255, true);
    // The three instruction labels start hidden, like the pictures.
    for (int i = 0; i < 3; ++i)
        lblInfo[i]->hide();
    // The two face-up pictures share a place, as do the two face-down ones.
    imaSup90 = picture(f0, "imaSup90", 6360, 1080);
    imaSup270 = picture(f0, "imaSup270", 6360, 1080);
    imaInf90 = picture(f0, "imaInf90", 7680, 1080);
    imaInf270 = picture(f0, "imaInf270", 7680, 1080);
    // Each picture says which way the envelope goes in.
    for (QLabel* ima : {imaSup90, imaSup270})
        ima->setAccessibleName(QStringLiteral("Enveloppe face vers le haut"));
    for (QLabel* ima : {imaInf90, imaInf270})
        ima->setAccessibleName(QStringLiteral("Enveloppe face vers le bas"));

    // Format frame
    fraMain[1] = frame(client, "fraMain(1)", QStringLiteral("Format d'enveloppes"), 0, 2040, 9735, 1575);
    cboFormat = place(new QComboBox(fraMain[1]), "cboFormat", 600, 600, 3975, 315);
    cboFormat->setFont(plainFont());
    cboFormat->setEditable(false);
    // One row for each standard format plus the custom entry, so the whole list shows without
    // scrolling.
    cboFormat->setMaxVisibleItems(EnvelopeFormats::Count + 1);
    for (int i = 0; i < EnvelopeFormats::Count; ++i)
        cboFormat->addItem(EnvelopeFormats::listText(i));
    // The custom entry is added last, after all EnvelopeFormats::Count entries.
    cboFormat->addItem(CustomEnvelope::entryText());
    // No format is selected until the settings are restored.
    cboFormat->setCurrentIndex(-1);
    cboFormat->setAccessibleName(QStringLiteral("Format d'enveloppes"));
    picEnv = place(new EnvelopeSketch(fraMain[1]), "picEnv", 5640, 240, 2895, 1215);

    // Block switches
    cmdDestinataire = button(client, "cmdDestinataire", QStringLiteral("Destinataire"), 240, 3840, 4455, 375);
    cmdDestinataire->setFont(sansSerif(9.75, true));
    cmdExpediteur = button(client, "cmdExpéditeur", QStringLiteral("Tampon-Expéditeur"), 5040, 3840, 4455, 375);
    // One of the two is the block being edited: a screen reader says which.
    auto* blocks = new QButtonGroup(client);
    for (QPushButton* b : {cmdDestinataire, cmdExpediteur}) {
        b->setCheckable(true);
        blocks->addButton(b);
    }
    cmdDestinataire->setChecked(true);

    // The two block frames, on the same place
    struct BlockFrame
    {
        // Object names for the frame and its controls; the optAlignement names hold a %1 for the
        // option's index.
        const char *frame, *text, *edit, *save, *font, *opt, *virgule;
        QString caption, hint, editCaption, saveCaption, fontCaption, virguleCaption;
        // The recipient's longer hint gets a taller label, 495 against 255.
        int hintHeight;
    };
    const BlockFrame frames[2] = {
        {"fraDestinataire", "txtDestinataire", "tvxEdit", "tvxSave", "cmdFont", "optAlignement(%1)", "cmdVirgule(0)",
         QStringLiteral("Destinataire"),
         QStringLiteral("Coller une adresse (venant du presse-papier) ou saisir directement une adresse ou récupérer une adresse enregistrée."),
         QStringLiteral("&Récupérer une adresse enregistrée"), QStringLiteral("&Enregistrer cette adressse"),
         QStringLiteral("&Police..."), QStringLiteral("Supprimer les virgules de l'adresse"), 495},
        {"fraExpéditeur", "txtExpéditeur", "tvxEditExpéditeur", "tvxSaveExpéditeur", "cmdFontExpéditeur",
         "optAlignementExpéditeur(%1)", "cmdVirgule(1)", QStringLiteral("Expéditeur"),
         QStringLiteral("Ce tampon figurera en haut à gauche de l'enveloppe"),
         QStringLiteral("Récupérer &un tampon enregistré"), QStringLiteral("E&nregistrer ce tampon"),
         QStringLiteral("P&olice..."), QStringLiteral("Supprimer les virgules du tampon"), 255},
    };
    const QString alignCaptions[3] = {QStringLiteral("Aligné à gauche"), QStringLiteral("Aligné à droite"),
                                      QStringLiteral("Justifié")};
    // Pass 0 builds the recipient frame and pass 1 the sender's, both in the same place; which one
    // shows is decided afterwards.
    for (int b = 0; b < 2; ++b) {
        const BlockFrame& d = frames[b];
        QGroupBox* fra = frame(client, d.frame, d.caption, 0, 4320, 9735, 3015);
        lblInfo[3 + b] = label(fra, b == 0 ? "lblInfo(3)" : "lblInfo(4)", d.hint, 120, 360, 4695, d.hintHeight, true);
        cTextBox* txt = place(new cTextBox(fra), d.text, 240, 840, 4575, 2055);
        tvxCommonCommand* edit = command(fra, d.edit, d.editCaption, 5520, 240, 3735, 495);
        tvxCommonCommand* save = command(fra, d.save, d.saveCaption, 5520, 840, 3735, 495);
        QPushButton* font = button(fra, d.font, d.fontCaption, 5520, 1560, 1215, 375);
        auto& opts = b == 0 ? optAlignement : optAlignementExpediteur;
        for (int i = 0; i < 3; ++i) {
            // For i = 0, "optAlignement(%1)" becomes "optAlignement(0)"; the round trip through
            // UTF-8 keeps the accented sender names intact.
            const QByteArray name = QString::fromUtf8(d.opt).arg(i).toUtf8();
            // The three options stack 240 apart, starting at 1560.
            opts[i] = place(new QRadioButton(alignCaptions[i], fra), name.constData(), 7080, 1560 + 240 * i, 1695, 255);
            opts[i]->setFont(plainFont());
        }
        cmdVirgule[b] = button(fra, d.virgule, d.virguleCaption, 5520, 2520, 2775, 255);
        if (b == 0) {
            // The comma operator makes these assignments in order, storing the local pointers in
            // the fields frmMain uses.
            fraDestinataire = fra, txtDestinataire = txt, tvxEdit = edit, tvxSave = save, cmdFont = font;
        } else {
            fraExpediteur = fra, txtExpediteur = txt, tvxEditExpediteur = edit, tvxSaveExpediteur = save,
            cmdFontExpediteur = font;
        }
    }
    QFont arial = plainFont();
    arial.setFamily(QStringLiteral("Arial"));
    arial.setPointSizeF(9.75);
    // The recipient starts in 9.75-point Arial, left-aligned, with its first alignment option
    // checked.
    txtDestinataire->setFont(arial);
    txtDestinataire->setAlignment(TextBlock::Left);
    optAlignement[0]->setChecked(true);
    // The sender starts in the window font, centred, with its third option checked.
    txtExpediteur->setFont(plainFont());
    txtExpediteur->setAlignment(TextBlock::Centred);
    optAlignementExpediteur[2]->setChecked(true);
    // Hiding the sender frame matches cmdDestinataire being checked; frmMain::showFrame swaps the
    // two frames later.
    fraExpediteur->hide();
    // The address is what the user types first.
    txtDestinataire->setFocus();

    cmdApercu = button(client, "cmdAperçu", QStringLiteral("&Aperçu avant impression"), 480, 7560, 2535, 495);
    cmdImprimer = button(client, "cmdImprimer", QStringLiteral("&Imprimer"), 3660, 7560, 2535, 495);
    cmdQuit = button(client, "cmdQuit", QStringLiteral("&Quitter"), 6840, 7560, 2535, 495);

    // Menu bar. No two menus or buttons of the window share an access key:
    // a shared one only moves the focus between them.
    QMenuBar* bar = window->menuBar();
    mnuCP = bar->addAction(QStringLiteral("&Codes postaux"));
    mnuCP->setObjectName(QStringLiteral("mnuCP"));
    // This menu holds both deletion actions; frmMain greys its whole menu action when the address
    // file cannot be used.
    mnuInutilise[0] = bar->addMenu(QStringLiteral("Supprimer &des adresses"));
    mnuInutilise[0]->setObjectName(QStringLiteral("mnuInutilisé(0)"));
    // Index 0 deletes addresses and index 1 deletes stamps, matching the recipient and sender
    // roles frmMain gives them.
    mnuAdresses[0] = mnuInutilise[0]->addAction(QStringLiteral("&Supprimer des adresses"));
    mnuAdresses[0]->setObjectName(QStringLiteral("mnuAdresses(0)"));
    mnuAdresses[1] = mnuInutilise[0]->addAction(QStringLiteral("Supprimer des &tampons"));
    mnuAdresses[1]->setObjectName(QStringLiteral("mnuAdresses(1)"));
    mnuSerie = bar->addAction(QStringLiteral("&Série"));
    mnuSerie->setObjectName(QStringLiteral("mnuSérie"));
    mnuOptions = bar->addMenu(QStringLiteral("Op&tions"));
    mnuOptions->setObjectName(QStringLiteral("mnuOptions"));
    // A greyed command says why in its tip.
    mnuOptions->setToolTipsVisible(true);
    // frmMain sets this action's enabled state and tips each time the Options menu opens.
    mnuCalage = mnuOptions->addAction(QStringLiteral("&Calage de l'imprimante..."));
    mnuCalage->setObjectName(QStringLiteral("mnuCalage"));
    mnuPosition = mnuOptions->addAction(QStringLiteral("&Position du destinataire..."));
    mnuPosition->setObjectName(QStringLiteral("mnuPosition"));
    // The help menu, holding the help and about actions.
    mnuInutilise[1] = bar->addMenu(QStringLiteral("&?"));
    mnuInutilise[1]->setObjectName(QStringLiteral("mnuInutilisé(1)"));
    mnuAide[0] = mnuInutilise[1]->addAction(QStringLiteral("&Aide sur Envolo"));
    mnuAide[0]->setObjectName(QStringLiteral("mnuAide(0)"));
    mnuAide[1] = mnuInutilise[1]->addAction(QStringLiteral("A &propos de ..."));
    mnuAide[1]->setObjectName(QStringLiteral("mnuAide(1)"));
}
