/*
 * Builds the row as a child of the dialog, so the dialog owns the box and its two buttons. Their
 * texts and object names replace the platform's defaults, and the box's accepted and rejected
 * signals close the dialog.
 */
#include "controls/OkCancelButtons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

OkCancelButtons OkCancelButtons::make(QDialog* dialog)
{
    OkCancelButtons row;
    row.box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    row.ok = row.box->button(QDialogButtonBox::Ok);
    row.ok->setText(QStringLiteral("OK"));
    row.ok->setObjectName(QStringLiteral("cmdOK"));
    row.ok->setDefault(true);
    row.cancel = row.box->button(QDialogButtonBox::Cancel);
    row.cancel->setText(QStringLiteral("Annuler"));
    row.cancel->setObjectName(QStringLiteral("cmdAnnuler"));
    QObject::connect(row.box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(row.box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return row;
}
