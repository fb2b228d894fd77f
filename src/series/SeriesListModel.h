#pragma once

#include "core/AddressCheck.h"
#include "core/SeriesJob.h"
#include "core/SeriesRecipient.h"

#include <QAbstractListModel>
#include <QList>

#include <functional>

// The recipients of a series as the window lists them: one row per address,
// on one line, with a check box (checked when added) and, for an address
// whose block does not fit the envelope, a warning and the reason; the same
// for an address that departs from the postal norm (AddressCheck), with its
// first finding.
class SeriesListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit SeriesListModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Adds addresses at the end, checked, each checked against the job's
    // envelope. progress(done, total) is called as they are checked; false
    // stops, and none is added.
    using Progress = std::function<bool(int done, int total)>;
    // Why an address does not fit what it is printed on; empty when it fits.
    using Fit = std::function<QString(const QString& text)>;
    bool add(const QList<SeriesRecipient>& recipients, const Fit& fit, const Progress& progress = {});
    bool add(const QList<SeriesRecipient>& recipients, const SeriesJob& job, const Progress& progress = {})
    {
        return add(recipients, [&job](const QString& text) { return job.fit(text).reason; }, progress);
    }
    // Every address checked again (the series goes on labels, or back on
    // envelopes); false when stopped, and nothing changes.
    bool recheck(const Fit& fit, const Progress& progress = {});
    void clear();
    // What the addresses are printed on, as the tips name it: "l'enveloppe" or "l'étiquette".
    void setMedium(const QString& medium) { m_medium = medium; }

    // How addresses are checked against the postal norm, from the next
    // added on; none by default.
    using Check = std::function<AddressCheck::Result(const QString& text)>;
    void setCheck(Check check) { m_check = std::move(check); }
    // The address's findings against the postal norm, in order.
    QStringList findings(int row) const;
    // Checked addresses with findings; those of them a correction changes.
    int checkedFindingCount() const;
    int checkedCorrectableCount() const;
    // Corrects the checked addresses that can be, laid out and checked
    // again against what they are printed on; how many changed.
    int correctChecked(const Fit& fit);
    // Puts back the addresses the last correction changed, as they were
    // (laid out again); false when there is none to undo.
    bool undoCorrection(const Fit& fit);
    bool canUndoCorrection() const { return !m_beforeCorrection.isEmpty(); }

    const SeriesRecipient& recipient(int row) const { return m_rows.at(row).recipient; }
    bool isChecked(int row) const { return m_rows.at(row).checked; }
    void setChecked(int row, bool checked);
    // The reason an address does not fit; empty when it fits.
    QString problem(int row) const { return m_rows.at(row).problem; }

    int checkedCount() const;
    // Checked addresses that do not fit.
    int checkedProblemCount() const;
    QList<SeriesRecipient> checkedRecipients() const;

    // The address on one line, as listed.
    static QString oneLine(const QString& text);

Q_SIGNALS:
    void countsChanged();

private:
    struct Row
    {
        SeriesRecipient recipient;
        QString problem;
        bool checked = true;
        AddressCheck::Result norm;
    };
    Row row(const SeriesRecipient& recipient, const Fit& fit, bool checked) const;

    QList<Row> m_rows;
    // The last correction's rows as they were, by their place in the list.
    QList<std::pair<qsizetype, SeriesRecipient>> m_beforeCorrection;
    Check m_check;
    QString m_medium = QStringLiteral("l'enveloppe");
};
