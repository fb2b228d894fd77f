#pragma once

#include "addressbook/cAddressDialog.h"
#include "core/TextBlock.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QListView;
class QStringListModel;
class Recordset;

// The deletion dialog: the names of one table in lisAdresses, any number of
// them selected (click, Shift+click, Ctrl+click and their keys), the entry
// that has the focus drawn in the preview from the owner's record set tbl.
//
// Tests answer it through ModalAnswers: the answer selects rows as a
// person would, then presses a button.
class frmSupprAdresses : public cAddressDialog
{
    Q_OBJECT
public:
    frmSupprAdresses(Recordset& tbl, QWidget* owner);

    QListView* lisAdresses = nullptr;

    void setNames(const QStringList& names);
    QStringList names() const;
    // Makes row the list's current item, selected, and previews it.
    void setCurrentRow(int row);
    int currentRow() const;
    // The selected rows, in increasing order.
    QList<int> selectedRows() const;

    int exec() override;

    enum class Press { Go, Cancel, CloseBox };
    struct Answer
    {
        Press press = Press::Go;
        std::optional<QList<int>> select; // the rows selected in place of the selection shown

        static Answer rows(const QList<int>& rows) { return {Press::Go, rows}; }
        static Answer confirm() { return {Press::Go, std::nullopt}; }
        static Answer cancel() { return {Press::Cancel, std::nullopt}; }
        static Answer closeBox() { return {Press::CloseBox, std::nullopt}; }
    };
    struct Shown
    {
        QString title;
        QString info;
        QStringList names;
        QList<int> selected;
        int current = -1;
        bool preview = false;
        TextBlock previewEntry;
    };
    static constexpr const char* ModalKind = "frmSupprAdresses";

protected:
    void showEvent(QShowEvent* event) override;

private:
    void act(const Answer& answer);

    QStringListModel* m_model = nullptr;
};
