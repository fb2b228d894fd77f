/*
 * Shows one table's names in a list where several can be selected, beside a preview. Whenever the
 * current item of the list's selection model moves, by mouse or keys, that row of tbl is drawn in
 * picApercu, since list row n is record n. The names go in and out through one string-list model,
 * and the selection is read back sorted. exec first offers the dialog's state to ModalAnswers. An
 * answer replays a selection and a button press without the window being shown; otherwise the
 * dialog runs modally as usual.
 */
#include "addressbook/frmSupprAdresses.h"

#include "addressbook/cEntryPreview.h"
#include "controls/mTwipsLayout.h"
#include "system/ModalAnswers.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>

#include <algorithm>

using mTwipsLayout::place;

frmSupprAdresses::frmSupprAdresses(Recordset& tbl, QWidget* owner) : cAddressDialog(tbl, owner)
{
    setObjectName(QStringLiteral("frmSupprAdresses"));
    lisAdresses = new QListView(this);
    place(lisAdresses, "lisAdresses", 840, 720, 5055, 2790);
    m_model = new QStringListModel(this);
    lisAdresses->setModel(m_model);
    lisAdresses->setUniformItemSizes(true);
    lisAdresses->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lisAdresses->setSelectionMode(QAbstractItemView::ExtendedSelection);
    cmdGo->setText(QStringLiteral("&Supprimer"));
    setTabOrder(lisAdresses, cmdGo);
    setTabOrder(cmdGo, cmdAnnuler);
    // Whatever moves the focus rectangle, mouse or keys, previews that entry.
    connect(lisAdresses->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& index) {
                if (index.isValid())
                    picApercu->showRow(m_tbl, index.row());
            });
}

void frmSupprAdresses::showEvent(QShowEvent* event)
{
    cAddressDialog::showEvent(event);
    lisAdresses->setFocus();
}

void frmSupprAdresses::setNames(const QStringList& names)
{
    m_model->setStringList(names);
}

QStringList frmSupprAdresses::names() const
{
    return m_model->stringList();
}

void frmSupprAdresses::setCurrentRow(int row)
{
    // ClearAndSelect drops any earlier selection, so this row ends up the only one selected.
    // Moving the current item fires the currentChanged connection, which draws the preview.
    lisAdresses->selectionModel()->setCurrentIndex(m_model->index(row), QItemSelectionModel::ClearAndSelect);
}

int frmSupprAdresses::currentRow() const
{
    const QModelIndex index = lisAdresses->selectionModel()->currentIndex();
    return index.isValid() ? index.row() : -1;
}

QList<int> frmSupprAdresses::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex& index : lisAdresses->selectionModel()->selectedRows())
        rows << index.row();
    // The selection model can list rows in the order they were picked: Ctrl+click on row 5 and
    // then row 2 may give 5, 2. Sorting gives 2, 5.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void frmSupprAdresses::act(const Answer& answer)
{
    if (answer.select) {
        QItemSelectionModel* selection = lisAdresses->selectionModel();
        selection->clearSelection();
        // Select adds each row without clearing the others. Each call also moves the current item,
        // so the last row listed is the one previewed: rows {1, 4} select both and preview row 4.
        // An empty list leaves nothing selected and the current item where it was.
        for (int row : *answer.select) {
            const QModelIndex index = m_model->index(row);
            selection->setCurrentIndex(index, QItemSelectionModel::Select);
        }
    }
    switch (answer.press) {
    case Press::Go: cmdGo->click(); break;
    case Press::Cancel: cmdAnnuler->click(); break;
    case Press::CloseBox: pressCloseBox(); break;
    }
}

int frmSupprAdresses::exec()
{
    Shown s;
    s.title = windowTitle();
    s.info = lblInfo->text();
    s.names = names();
    s.selected = selectedRows();
    s.current = currentRow();
    s.preview = picApercu->hasEntry();
    s.previewEntry = picApercu->entry();
    // An answer is acted on instead of showing the window, and the result is whatever the pressed
    // button left.
    if (std::optional<Answer> answer = ModalAnswers::opening<frmSupprAdresses>(s)) {
        act(*answer);
        return result();
    }
    return QDialog::exec();
}
