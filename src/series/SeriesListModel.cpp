/*
 * Keeps a series' recipients as rows in one flat list and serves them to a view as a one-line
 * text, a check box, a warning icon and a tooltip. Each row holds the recipient, its fit problem
 * (empty when it fits), its checked state and its postal-norm result. Rows are built only by
 * row(), which runs the given Fit and the stored Check, so add, correctChecked and undoCorrection
 * lay an address out the same way. add and recheck run every fit before touching m_rows, so a
 * progress callback that returns false leaves the list as it was. correctChecked records the rows
 * it replaces for undoCorrection, and every method that changes rows emits countsChanged.
 */
#include "series/SeriesListModel.h"

#include <QApplication>
#include <QStyle>

int SeriesListModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: only the invisible root has children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QString SeriesListModel::oneLine(const QString& text)
{
    // Only CRLF separates lines; simplified() then turns a bare LF or runs of spaces into one
    // space, and empty lines are dropped, so "Jean  Dupont\r\n\r\n12 rue X" becomes "Jean Dupont,
    // 12 rue X".
    QStringList lines = text.split(QStringLiteral("\r\n"));
    for (QString& line : lines)
        line = line.simplified();
    lines.removeAll(QString());
    return lines.join(QStringLiteral(", "));
}

QVariant SeriesListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row& row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole: {
        // Who first, then why, then the rest of the address, which the
        // list's edge may cut.
        const QString whole = oneLine(row.recipient.text);
        // The name is what comes before the first ", ", normally the join between the first two
        // lines, though a comma and space inside the first line splits there instead; a one-line
        // address is all name.
        const qsizetype comma = whole.indexOf(QStringLiteral(", "));
        const QString who = comma < 0 ? whole : whole.left(comma);
        const QString rest = comma < 0 ? QString() : QStringLiteral(" — ") + whole.mid(comma + 2);
        // A fit problem takes the place of any norm finding, and only the first finding is shown;
        // the tooltip gives them all.
        if (!row.problem.isEmpty())
            return QStringLiteral("%1 — Ne tient pas (%2)%3").arg(who, row.problem, rest);
        if (!row.norm.follows())
            return QStringLiteral("%1 — Norme postale : %2%3").arg(who, row.norm.findings.first().text, rest);
        return whole;
    }
    case Qt::CheckStateRole:
        return row.checked ? Qt::Checked : Qt::Unchecked;
    case Qt::DecorationRole:
        if (!row.problem.isEmpty() || !row.norm.follows())
            return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
        return {};
    case Qt::ToolTipRole: {
        // The tooltip starts with the origin line when there is one, then the full address with
        // CRLF turned into newlines, then the fit reason and every norm finding.
        QString tip = row.recipient.origin.isEmpty() ? QString() : row.recipient.origin + QLatin1Char('\n');
        tip += QString(row.recipient.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        if (!row.problem.isEmpty())
            tip += QStringLiteral("\n\nCette adresse ne tient pas sur %1 : %2.").arg(m_medium, row.problem);
        if (!row.norm.follows())
            tip += QStringLiteral("\n\nNorme postale :\n") + findings(index.row()).join(u'\n');
        return tip;
    }
    default:
        return {};
    }
}

bool SeriesListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::CheckStateRole)
        return false;
    // Any value but Qt::Checked unchecks; setChecked ignores rows out of range and states that do
    // not change.
    setChecked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags SeriesListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemNeverHasChildren;
}

bool SeriesListModel::add(const QList<SeriesRecipient>& recipients, const Fit& fit, const Progress& progress)
{
    // An empty list inserts nothing and emits nothing, which also avoids beginInsertRows with a
    // last row before the first.
    if (recipients.isEmpty())
        return true;
    // Rows are built apart, so a cancel part way through leaves m_rows untouched.
    QList<Row> rows;
    rows.reserve(recipients.size());
    const int total = int(recipients.size());
    for (const SeriesRecipient& recipient : recipients) {
        rows.append(row(recipient, fit, true));
        if (progress && !progress(int(rows.size()), total))
            return false;
    }
    // With 3 rows present and 2 added, rows 3 to 4 are announced.
    beginInsertRows(QModelIndex(), int(m_rows.size()), int(m_rows.size() + rows.size() - 1));
    m_rows.append(std::move(rows));
    endInsertRows();
    emit countsChanged();
    return true;
}

SeriesListModel::Row SeriesListModel::row(const SeriesRecipient& recipient, const Fit& fit, bool checked) const
{
    Row r{recipient, fit(recipient.text), checked, {}};
    // Without a Check, every row gets the default result built from its own text.
    r.norm = m_check ? m_check(recipient.text) : AddressCheck::Result{{}, recipient.text};
    return r;
}

QStringList SeriesListModel::findings(int row) const
{
    QStringList texts;
    for (const AddressCheck::Finding& f : m_rows.at(row).norm.findings)
        texts << f.text;
    return texts;
}

int SeriesListModel::checkedFindingCount() const
{
    return int(std::count_if(m_rows.begin(), m_rows.end(),
                             [](const Row& r) { return r.checked && !r.norm.follows(); }));
}

int SeriesListModel::checkedCorrectableCount() const
{
    return int(std::count_if(m_rows.begin(), m_rows.end(), [](const Row& r) {
        return r.checked && r.norm.canCorrect(r.recipient.text);
    }));
}

// Clearing first means only the latest correction can be undone.
int SeriesListModel::correctChecked(const Fit& fit)
{
    int changed = 0;
    m_beforeCorrection.clear();
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        Row& r = m_rows[i];
        if (!r.checked || !r.norm.canCorrect(r.recipient.text))
            continue;
        m_beforeCorrection.append({i, r.recipient});
        SeriesRecipient corrected = r.recipient;
        corrected.text = r.norm.corrected;
        // row() runs the fit and the norm check again on the corrected text; the row stays
        // checked.
        r = row(corrected, fit, true);
        ++changed;
        emit dataChanged(index(int(i)), index(int(i)));
    }
    if (changed > 0)
        emit countsChanged();
    return changed;
}

// Only the fit problems are recomputed; norm results and checked states stay as they are.
bool SeriesListModel::recheck(const Fit& fit, const Progress& progress)
{
    QStringList problems;
    problems.reserve(m_rows.size());
    const int total = int(m_rows.size());
    for (const Row& row : m_rows) {
        problems << fit(row.recipient.text);
        if (progress && !progress(int(problems.size()), total))
            return false;
    }
    // Problems are assigned only once all have been computed, then one dataChanged covers every
    // row.
    for (int i = 0; i < total; ++i)
        m_rows[i].problem = problems.at(i);
    if (total > 0)
        emit dataChanged(index(0), index(total - 1));
    emit countsChanged();
    return true;
}

bool SeriesListModel::undoCorrection(const Fit& fit)
{
    if (m_beforeCorrection.isEmpty())
        return false;
    // Rows are restored by position; a position past the end of the list is skipped.
    for (const auto& [i, before] : std::as_const(m_beforeCorrection)) {
        if (i >= m_rows.size())
            continue;
        // The row keeps its current checked state, and its fit and norm are computed anew with the
        // current Fit and Check.
        m_rows[i] = row(before, fit, m_rows[i].checked);
        emit dataChanged(index(int(i)), index(int(i)));
    }
    m_beforeCorrection.clear();
    emit countsChanged();
    return true;
}

void SeriesListModel::clear()
{
    beginResetModel();
    // The undo record refers to positions, so it has to go with the rows.
    m_beforeCorrection.clear();
    m_rows.clear();
    endResetModel();
    emit countsChanged();
}

void SeriesListModel::setChecked(int row, bool checked)
{
    // The guard keeps unchanged states from emitting signals.
    if (row < 0 || row >= m_rows.size() || m_rows[row].checked == checked)
        return;
    m_rows[row].checked = checked;
    const QModelIndex changed = index(row);
    emit dataChanged(changed, changed, {Qt::CheckStateRole});
    emit countsChanged();
}

int SeriesListModel::checkedCount() const
{
    return int(std::count_if(m_rows.begin(), m_rows.end(), [](const Row& r) { return r.checked; }));
}

int SeriesListModel::checkedProblemCount() const
{
    return int(std::count_if(m_rows.begin(), m_rows.end(),
                             [](const Row& r) { return r.checked && !r.problem.isEmpty(); }));
}

QList<SeriesRecipient> SeriesListModel::checkedRecipients() const
{
    QList<SeriesRecipient> list;
    for (const Row& row : m_rows)
        if (row.checked)
            list << row.recipient;
    return list;
}
