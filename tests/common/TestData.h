#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>

// The sample files of tests/data, as exports from other programs write them.
namespace testdata {

inline QString path(const QString& name)
{
    return QDir(qEnvironmentVariable("ENVOLO_SOURCE_DIR")).filePath(QStringLiteral("tests/data/") + name);
}

// A file of the build's program folder (ENVOLO_BIN_DIR, as ctest sets it;
// else bin/ beside the tests' folder): "CP.dat", "envolo".
inline QString built(const QString& name)
{
    QString bin = qEnvironmentVariable("ENVOLO_BIN_DIR");
    if (bin.isEmpty())
        bin = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin");
    return QDir(bin).filePath(name);
}

inline QByteArray read(const QString& name)
{
    QFile file(path(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The password of the address files the tests make.
inline const QString kPassword = QStringLiteral("730415 Rimbo");

} // namespace testdata
