#pragma once

#include <QString>
#include <QVariant>

// The rows of a query as a list reads them: how many there are, and the
// fields of any one of them, reached by moving to it by its number. A list
// that draws rows as they are shown reads nothing else, so a set of any
// size shows at once.
class IRecordset
{
public:
    virtual ~IRecordset() = default;

    // Every row; 0 exactly when there is none.
    virtual int RecordCount() const = 0;
    virtual void MoveFirst() = 0;
    virtual void MoveLast() = 0;
    // Makes row (from 0) the current one; false, and the current row
    // unchanged, when there is no such row.
    virtual bool setAbsolutePosition(int row) = 0;
    // A field of the current row, by name (letter case ignored); an invalid
    // value when there is no current row or no such field.
    virtual QVariant Fields(const QString& name) const = 0;
};
