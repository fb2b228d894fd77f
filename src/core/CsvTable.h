#pragma once

#include "core/SourceText.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

// A CSV file read into rows of fields, with what was found out about it:
// the field separator, the encoding, and whether its first row holds the
// columns' titles.
struct CsvTable
{
    // A row keeps its fields as one text and where each ends: a file of many
    // short fields costs about its own size, not an object per field.
    class Row
    {
    public:
        Row() = default;
        explicit Row(int line, const QStringList& fields = {});

        int line = 0; // the source line the row starts on, from 1

        qsizetype size() const { return m_ends.size(); }
        bool isEmpty() const { return m_ends.isEmpty(); }
        QString at(qsizetype i) const;
        QStringList fields() const;
        void append(const QString& field);

    private:
        QString m_text;
        QList<int> m_ends;
    };

    QList<Row> rows;
    QChar delimiter = QLatin1Char(',');
    SourceText::Encoding encoding = SourceText::Encoding::Utf8;
    // The first row looks like titles ("Nom", "Prénom", "Ville"...) rather
    // than an address; the user may say otherwise.
    bool hasTitles = false;

    // The number of fields of the widest row.
    int columnCount() const;
    // The name of each column: the first row's field when it holds titles
    // (or "Colonne N" for an empty one), else "Colonne 1", "Colonne 2"...
    QStringList columnNames() const;
    // The field of a row at a column; empty past the row's end.
    static QString field(const Row& row, int column);
};
