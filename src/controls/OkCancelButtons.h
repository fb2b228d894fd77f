#pragma once

class QDialog;
class QDialogButtonBox;
class QPushButton;

// A dialog's "OK" and "Annuler" row: OK the default button, their object
// names cmdOK and cmdAnnuler, accepted and rejected wired to the dialog.
struct OkCancelButtons
{
    QDialogButtonBox* box = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;

    static OkCancelButtons make(QDialog* dialog);
};
