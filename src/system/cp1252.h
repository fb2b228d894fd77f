#pragma once

#include <QByteArray>
#include <QString>

// Windows-1252, the 8-bit code page the settings file is stored in.
// Characters outside it become '?', as the 8-bit profile functions do.
namespace cp1252 {
QByteArray encode(const QString& text);
QString decode(const QByteArray& bytes);
}
