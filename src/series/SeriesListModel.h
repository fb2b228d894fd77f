#pragma once

#include "core/SeriesJob.h"
#include "core/SeriesRecipient.h"

#include <QAbstractListModel>
#include <QList>

#include <functional>

// The recipients of a series as the window lists them: one row per address,
// on one line, with a check box (checked when added) and, for an address
// whose block does not fit the envelope, a warning and the reason.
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
    using Check = std::function<QString(const QString& text)>;
    bool add(const QList<SeriesRecipient>& recipients, const Check& check, const Progress& progress = {});
    bool add(const QList<SeriesRecipient>& recipients, const SeriesJob& job, const Progress& progress = {})
    {
        return add(recipients, [&job](const QString& text) { return job.fit(text).reason; }, progress);
    }
    // Every address checked again (the series goes on labels, or back on
    // envelopes); false when stopped, and nothing changes.
    bool recheck(const Check& check, const Progress& progress = {});
    void clear();
    // What the addresses are printed on, as the tips name it: "l'enveloppe" or "l'étiquette".
    void setMedium(const QString& medium) { m_medium = medium; }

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
    };
    QList<Row> m_rows;
    QString m_medium = QStringLiteral("l'enveloppe");
};
