#pragma once

#include <QString>

// The program's version information: what the About box shows and what the
// address file records as the version that wrote it. The numbers, the
// maker's web and mail addresses come from the build (one place, the
// top-level CMakeLists.txt).
namespace ProgramVersion {

int majorNumber();
int minorNumber();
int revisionNumber();
// "1.0.2": the three numbers in plain decimal, joined by ".".
QString text();

QString productName();     // "Envolo"
QString fileDescription(); // "Impression d'enveloppes"
QString copyright();
QString webAddress();
QString supportMail();

} // namespace ProgramVersion
