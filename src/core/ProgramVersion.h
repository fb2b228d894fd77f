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
// The desktop's name for the program, reverse-DNS: its desktop entry (with
// ".desktop"), its icon and its AppStream data are named so.
QString applicationId();
// What "command --version" prints: "envolo-serie (Envolo) 1.0.2" and a line end.
QString versionLine(const QString& command);

} // namespace ProgramVersion
