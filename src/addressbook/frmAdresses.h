#pragma once

#include "addressbook/cAddressDialog.h"
#include "core/TextBlock.h"

#include <QString>
#include <QStringList>

class QComboBox;
class Recordset;
class cSaveNameBox;

// The name dialog: a name picked from the address file's list (pick mode,
// cboAdresses) or typed or picked to save under (save mode, cboAdressesSave,
// the field with its list open below it). Both lists lie on the same spot
// and start hidden; the opening command fills one, shows it, and sets the
// instruction and cmdGo's caption. Choosing a name in either list draws
// that row of the owner's record set, tbl, in the preview: list index n is
// row n.
//
// Tests answer it through ModalAnswers: the answer chooses a row of the
// shown list and types a name as a person would, then presses a button.
class frmAdresses : public cAddressDialog
{
    Q_OBJECT
public:
    frmAdresses(Recordset& tbl, QWidget* owner);

    QComboBox* cboAdresses = nullptr;
    cSaveNameBox* cboAdressesSave = nullptr;

    // The names of a list, in tbl's order.
    void setPickNames(const QStringList& names);
    void setSaveNames(const QStringList& names);

    int exec() override;

    enum class Press { Go, Cancel, CloseBox };
    struct Answer
    {
        Press press = Press::Go;
        int choose = -1; // a row of the shown list to choose first; -1: none
        QString name;    // save mode: typed into the field in place of what stands there; null: nothing typed

        static Answer pick(int row) { return {Press::Go, row, QString()}; }
        static Answer type(const QString& name) { return {Press::Go, -1, name}; }
        static Answer cancel() { return {Press::Cancel, -1, QString()}; }
        static Answer closeBox() { return {Press::CloseBox, -1, QString()}; }
    };
    struct Shown
    {
        QString title;
        QString info;
        QString goCaption;
        QString list; // the object name of the shown list
        QStringList names;
        int selected = -1;
        bool preview = false; // an entry drawn in the preview
        TextBlock previewEntry;
    };
    static constexpr const char* ModalKind = "frmAdresses";

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool saveMode() const;
    void act(const Answer& answer);
};
