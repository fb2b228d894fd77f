#pragma once

#include "core/CsvMapping.h"
#include "core/CsvTable.h"

#include <QDialog>
#include <QList>
#include <QStringList>

#include <functional>

class QCheckBox;
class QComboBox;
class QPushButton;
class QTableWidget;

// "Colonnes du fichier CSV": which columns make each line of the address.
// One row per column of the file, with its title and an example taken from
// the first address; the user gives each column the address line it goes on
// ("Ligne 1", "Ligne 2"... or none). Columns on the same line are joined by a
// space in the list's order, which the user may change (postal code before
// town: "75011 PARIS"). A check box says whether the first row holds the
// titles.
//
// Tests answer it through ModalAnswers: the queued function acts on the
// window as a person would, then presses a button (or not: Cancel).
class cCsvColumns : public QDialog
{
    Q_OBJECT
public:
    static constexpr int MaxLines = CsvMapping::MaxLines;

    cCsvColumns(const CsvTable& table, const CsvMapping& mapping, QWidget* owner);

    QCheckBox* chkTitres = nullptr;
    QTableWidget* grdColonnes = nullptr;
    QPushButton* cmdMonter = nullptr;
    QPushButton* cmdDescendre = nullptr;

    // The line (from 1; at most as many as columns, and MaxLines) a column goes on; 0 for none.
    int lineOf(int column) const;
    void setLineOf(int column, int line);
    // Moves a column up (-1) or down (+1) the list, as "Monter" and
    // "Descendre" do: columns of one line are joined in the list's order.
    void moveColumn(int column, int delta);
    // The mapping the table shows; empty when no column is on a line.
    CsvMapping mapping() const;
    void setMapping(const CsvMapping& mapping);
    // Whether the first row is taken as titles.
    bool hasTitles() const;

    int exec() override;

    struct Shown
    {
        QString title;
        QStringList columns; // as listed
        QString mapping;     // CsvMapping's text, as first shown
        bool titles = false;
    };
    using Answer = std::function<void(cCsvColumns&)>;
    static constexpr const char* ModalKind = "cCsvColumns";

    // Asks for the mapping of the table, offering mapping. false when the
    // user cancels; else the table's titles flag and mapping are the user's.
    static bool ask(CsvTable& table, CsvMapping& mapping, QWidget* owner);

private:
    void fillRows();
    void describeLine(int row);
    void moveRow(int row, int delta);
    QComboBox* lineBox(int column) const;

    CsvTable m_table;
    QList<int> m_order; // the file's column shown on each row
};
