/*
 * Tests frmPosition, the dialog that sets where the recipient's address is placed, through its
 * static choose() and windowText(). choose() is driven by ModalAnswers callbacks that click the
 * radio buttons and then OK or Annuler. The settings are read back afterwards to see what was
 * kept. windowText() is checked against the exact text for each kind of format.
 */
#include "app/frmPosition.h"

#include "app/cMillimetreBox.h"
#include "core/EnvoloSettings.h"
#include "core/FileLocations.h"
#include "system/ModalAnswers.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include "common/TempFolder.h"
#include "TypeInto.h"

// The choice is made in the window and kept in the settings at once; the
// free position's fields only count (and only answer) for "Position libre".
TEST(frmPosition, TheChoiceIsKeptAtOnce)
{
    TempFolder folder;
    EnvoloSettings settings(FileLocations::besideProgram(folder.path()));

    // On fresh settings the first option is checked and the free fields are disabled. Option 2
    // enables them, and "12,5" typed with a comma is stored as 12.5.
    ModalAnswers::queue<frmPosition>([](frmPosition& d) {
        EXPECT_TRUE(d.optPosition[0]->isChecked());
        EXPECT_FALSE(d.txtPositionX->isEnabled());
        d.optPosition[2]->click();
        EXPECT_TRUE(d.txtPositionX->isEnabled());
        typeInto(d.txtPositionX, QStringLiteral("12,5"));
        typeInto(d.txtPositionY, QStringLiteral("60"));
        d.cmdOK->click();
    });
    // Format 0 is the one the expected window text calls DL.
    frmPosition::choose(0, settings, nullptr);
    ASSERT_EQ(ModalAnswers::shown<frmPosition>().size(), 1);
    // shown records the placement the dialog opened with, not the one chosen, so this first
    // opening shows the default.
    const frmPosition::Shown shown = ModalAnswers::shown<frmPosition>()[0];
    EXPECT_EQ(shown.title, "Position du destinataire");
    EXPECT_EQ(shown.placement, RecipientPlacement());
    EXPECT_EQ(shown.window, "Fenêtre du format DL : 100 × 45 mm, à 20 mm du bord droit et 15 mm du bord bas. "
                            "L'adresse s'y place à 5 mm de ses bords.");
    const RecipientPlacement free{RecipientPlacement::Free, {12.5, 60}};
    EXPECT_EQ(settings.recipientPlacement(), free);

    // Opened again on it; cancelled, nothing changes.
    ModalAnswers::queue<frmPosition>([](frmPosition& d) {
        d.optPosition[1]->click();
        d.cmdAnnuler->click();
    });
    // Cancelling after picking option 1 keeps the free placement saved by the first opening.
    frmPosition::choose(0, settings, nullptr);
    EXPECT_EQ(ModalAnswers::shown<frmPosition>()[1].placement, free);
    EXPECT_EQ(settings.recipientPlacement(), free);

    ModalAnswers::queue<frmPosition>([](frmPosition& d) {
        d.optPosition[1]->click();
        EXPECT_FALSE(d.txtPositionY->isEnabled());
        d.cmdOK->click();
    });
    frmPosition::choose(0, settings, nullptr);
    // Option 1 with OK stores the Window mode, and picking it disables the free fields again.
    EXPECT_EQ(settings.recipientPlacement().mode, RecipientPlacement::Window);
}

TEST(frmPosition, EachFormatsWindowIsTold)
{
    const struct
    {
        int format;
        const char* text;
    } cases[] = {
        {2, "Fenêtre du format C5 : 100 × 45 mm, à 20 mm du bord droit et 60 mm du bord bas. "
         "L'adresse s'y place à 5 mm de ses bords."},
        {4, "Fenêtre du format C65 : 100 × 45 mm, à 20 mm du bord droit et 15 mm du bord bas. "
         "L'adresse s'y place à 5 mm de ses bords."},
        {1, "Le format C4 n'a pas de fenêtre standard : l'adresse y est placée automatiquement."},
        {11, "Le format personnalisé n'a pas de fenêtre standard : l'adresse y est placée automatiquement."},
        {-1, "Aucun format d'enveloppe n'est choisi."},
    };
    // Covers formats with a window, one without, the custom format 11, and -1 for no format at
    // all.
    for (const auto& c : cases)
        EXPECT_EQ(frmPosition::windowText(c.format), QString::fromUtf8(c.text));
}
