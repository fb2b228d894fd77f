/*
 * Lets the user put each column of a CSV table on an address line, one table row per column with
 * its name, a sample value and a list of lines ("—" for none). m_order gives the file column shown
 * on each table row; the line lists stay on their table rows, so moving a row swaps the two lists'
 * choices and the two m_order entries, and fillRows rewrites names and samples to match. mapping()
 * reads the lists back in m_order's order into lines. ask passes the title choice and mapping back
 * to the caller only when the dialog is accepted; the check box sets m_table.hasTitles, which
 * changes the names and sample row.
 */
#include "series/cCsvColumns.h"

#include "core/DialogFont.h"
#include "system/widgets/AnswerableDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

cCsvColumns::cCsvColumns(const CsvTable& table, const CsvMapping& mapping, QWidget* owner)
    : QDialog(owner), m_table(table)
{
    setObjectName(QStringLiteral("cCsvColumns"));
    setWindowTitle(QStringLiteral("Colonnes du fichier CSV"));
    // The program's windows share one font.
    setFont(DialogFont::plain());
    auto* layout = new QVBoxLayout(this);
    auto* info = new QLabel(QStringLiteral("Indiquez sur quelle ligne de l'adresse va chaque colonne. Les colonnes "
                                           "d'une même ligne sont mises bout à bout, séparées par une espace, dans "
                                           "l'ordre de la liste (code postal puis ville) : « Monter » et "
                                           "« Descendre » changent cet ordre."),
                            this);
    info->setWordWrap(true);
    layout->addWidget(info);
    chkTitres = new QCheckBox(QStringLiteral("La première ligne du fichier donne les &titres des colonnes"), this);
    chkTitres->setObjectName(QStringLiteral("chkTitres"));
    chkTitres->setChecked(table.hasTitles);
    layout->addWidget(chkTitres);
    grdColonnes = new QTableWidget(this);
    grdColonnes->setObjectName(QStringLiteral("grdColonnes"));
    grdColonnes->setAccessibleName(QStringLiteral("Colonnes du fichier"));
    // Column 2 holds each row's line list as a cell widget; its item underneath only carries text
    // for screen readers.
    grdColonnes->setColumnCount(3);
    grdColonnes->setHorizontalHeaderLabels(
        {QStringLiteral("Colonne"), QStringLiteral("Exemple"), QStringLiteral("Ligne")});
    grdColonnes->verticalHeader()->hide();
    // Only the lists change anything; cells are not edited.
    grdColonnes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdColonnes->setSelectionMode(QAbstractItemView::SingleSelection);
    grdColonnes->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdColonnes->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    layout->addWidget(grdColonnes, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    cmdMonter = buttons->addButton(QStringLiteral("&Monter"), QDialogButtonBox::ActionRole);
    cmdMonter->setObjectName(QStringLiteral("cmdMonter"));
    cmdDescendre = buttons->addButton(QStringLiteral("&Descendre"), QDialogButtonBox::ActionRole);
    cmdDescendre->setObjectName(QStringLiteral("cmdDescendre"));
    // With no current row, currentRow() is -1 and moveRow does nothing.
    connect(cmdMonter, &QPushButton::clicked, this, [this] { moveRow(grdColonnes->currentRow(), -1); });
    connect(cmdDescendre, &QPushButton::clicked, this, [this] { moveRow(grdColonnes->currentRow(), +1); });
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    grdColonnes->setRowCount(table.columnCount());
    for (int row = 0; row < table.columnCount(); ++row) {
        auto* box = new QComboBox(grdColonnes);
        // Index 0 is "—", no line, so a list's index equals its line number.
        box->addItem(QStringLiteral("—"));
        // As many lines as columns, each column on a line of its own if need
        // be, up to more lines than any address has.
        for (int line = 1; line <= std::min(table.columnCount(), MaxLines); ++line)
            box->addItem(QStringLiteral("Ligne %1").arg(line));
        grdColonnes->setCellWidget(row, 2, box);
        // Rows change places by their contents: a list stays on its row.
        connect(box, &QComboBox::currentIndexChanged, this, [this, row] { describeLine(row); });
    }
    // setMapping fills m_order and the rows before the check box is connected, so the first fill
    // happens once.
    setMapping(mapping);
    // Toggling titles changes names and the sample row; the lines chosen stay on their rows.
    connect(chkTitres, &QCheckBox::toggled, this, [this](bool on) {
        m_table.hasTitles = on;
        fillRows();
    });
    resize(620, 420);
}

void cCsvColumns::fillRows()
{
    // value() gives an empty name for a column the titles do not reach.
    const QStringList names = m_table.columnNames();
    // The example is the first row that is an address.
    const int first = m_table.hasTitles ? 1 : 0;
    // With too few rows the samples are left blank.
    const CsvTable::Row example = first < m_table.rows.size() ? m_table.rows.at(first) : CsvTable::Row{};
    for (int row = 0; row < m_order.size(); ++row) {
        const int column = m_order.at(row);
        // setItem replaces the cell's previous item, so each fill rewrites the cells.
        grdColonnes->setItem(row, 0, new QTableWidgetItem(names.value(column)));
        grdColonnes->setItem(row, 1, new QTableWidgetItem(CsvTable::field(example, column).simplified()));
    }
    // Run after the names are set, so each list's accessible name uses its row's new name.
    for (int row = 0; row < m_order.size(); ++row)
        describeLine(row);
    grdColonnes->resizeColumnToContents(0);
    grdColonnes->resizeColumnToContents(2);
}

// A screen reader reads the table's cells, not the lists drawn over them:
// the line chosen is the cell's text too, and each list says whose line it is.
void cCsvColumns::describeLine(int row)
{
    auto* box = qobject_cast<QComboBox*>(grdColonnes->cellWidget(row, 2));
    if (!box)
        return;
    const QTableWidgetItem* name = grdColonnes->item(row, 0);
    box->setAccessibleName(QStringLiteral("Ligne de la colonne %1").arg(name ? name->text() : QString()));
    auto* cell = grdColonnes->item(row, 2);
    if (!cell)
        grdColonnes->setItem(row, 2, cell = new QTableWidgetItem);
    // Drawn under the list, which covers it.
    cell->setText(box->currentText());
    cell->setForeground(Qt::transparent);
}

QComboBox* cCsvColumns::lineBox(int column) const
{
    // indexOf gives -1 for a column not in m_order, so there is no list: lineOf then reports 0 and
    // setLineOf does nothing.
    return qobject_cast<QComboBox*>(grdColonnes->cellWidget(int(m_order.indexOf(column)), 2));
}

void cCsvColumns::moveRow(int row, int delta)
{
    const int to = row + delta;
    // Out-of-range moves, including the first row up or the last down, are ignored.
    if (row < 0 || to < 0 || row >= m_order.size() || to >= m_order.size())
        return;
    auto* from = qobject_cast<QComboBox*>(grdColonnes->cellWidget(row, 2));
    auto* other = qobject_cast<QComboBox*>(grdColonnes->cellWidget(to, 2));
    // The lists stay on their rows, so their choices are swapped to follow the columns; the swap
    // runs describeLine with the old names, and fillRows then corrects them.
    const int line = from->currentIndex();
    from->setCurrentIndex(other->currentIndex());
    other->setCurrentIndex(line);
    m_order.swapItemsAt(row, to);
    fillRows();
    // The selection follows the moved row, so repeated clicks keep moving the same column.
    grdColonnes->selectRow(to);
}

void cCsvColumns::moveColumn(int column, int delta)
{
    moveRow(int(m_order.indexOf(column)), delta);
}

int cCsvColumns::lineOf(int column) const
{
    const QComboBox* box = lineBox(column);
    // 0, no line, when the column has no list.
    return box ? box->currentIndex() : 0;
}

void cCsvColumns::setLineOf(int column, int line)
{
    // A line the list does not offer is ignored.
    if (QComboBox* box = lineBox(column); box && line >= 0 && line < box->count())
        box->setCurrentIndex(line);
}

CsvMapping cCsvColumns::mapping() const
{
    // Columns of one line in the order of the list.
    std::map<int, CsvMapping::Line> lines;
    for (const int column : m_order)
        if (const int line = lineOf(column); line > 0)
            lines[line].append(column);
    QList<CsvMapping::Line> ordered;
    for (const auto& [line, columns] : lines)
        ordered.append(columns);
    return CsvMapping(ordered);
}

void cCsvColumns::setMapping(const CsvMapping& mapping)
{
    // The mapped columns first, in the mapping's order, then the others in the file's.
    m_order.clear();
    for (const CsvMapping::Line& line : mapping.lines())
        for (const int column : line)
            if (column >= 0 && column < m_table.columnCount() && !m_order.contains(column))
                m_order.append(column);
    for (int column = 0; column < m_table.columnCount(); ++column)
        if (!m_order.contains(column))
            m_order.append(column);
    // The rows must exist before setLineOf, which finds each list through m_order.
    fillRows();
    // Every column is set to "—" first, so those missing from the mapping end up on no line.
    for (int column = 0; column < m_table.columnCount(); ++column)
        setLineOf(column, 0);
    // Line i of the mapping is list index i + 1; a line past what the list offers leaves its
    // columns on "—".
    for (int i = 0; i < mapping.lines().size(); ++i)
        for (const int column : mapping.lines().at(i))
            setLineOf(column, i + 1);
}

bool cCsvColumns::hasTitles() const
{
    return chkTitres->isChecked();
}

int cCsvColumns::exec()
{
    // What the dialog shows on opening goes to AnswerableDialog::exec along with the dialog.
    const Shown shown{windowTitle(), m_table.columnNames(), mapping().toText(), hasTitles()};
    return AnswerableDialog::exec(*this, shown);
}

bool cCsvColumns::ask(CsvTable& table, CsvMapping& mapping, QWidget* owner)
{
    // On cancel the caller's table and mapping are left untouched.
    cCsvColumns dialog(table, mapping, owner);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    table.hasTitles = dialog.hasTitles();
    mapping = dialog.mapping();
    return true;
}
