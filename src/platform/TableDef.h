#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A table as it is described before it is added to a database: its fields,
// in order, and its indexes. The types are those the program's files were
// first designed with, under their old codes; Database::AppendTableDef gives
// each the rule the engine then enforces (a text's length, a byte's range).
enum class dbDataType {
    dbBoolean = 1, // true or false
    dbByte = 2,    // a whole number from 0 to 255
    dbInteger = 3, // a 16-bit whole number
    dbLong = 4,    // a 32-bit whole number
    dbDouble = 7,
    dbText = 10,   // text of 1 to Size characters
    dbMemo = 12,   // text of any non-zero length
};

struct Field
{
    QString Name;
    dbDataType Type = dbDataType::dbText;
    int Size = 0; // characters, for dbText
};

struct Index
{
    QString Name;
    QStringList Fields;
    bool Primary = false; // unique, and its fields never empty
    bool Unique = false;
};

struct TableDef
{
    QString Name;
    QList<Field> Fields;
    QList<Index> Indexes;

    static Field CreateField(const QString& name, dbDataType type, int size = 0) { return Field{name, type, size}; }
    static Index CreateIndex(const QString& name) { return Index{name, {}, false, false}; }
};
