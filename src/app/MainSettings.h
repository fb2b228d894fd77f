#pragma once

#include <QString>

struct frmMainUi;
class IPrinter;

// What the main window restores from Envolo.ini when it opens and writes
// back when it closes. Each restore is a guarded stretch: it stops at its
// first failure and says so; what was set up to there stays set.
namespace MainSettings {

QString settingsPath(const QString& programFolder);

// The printer, its bin and the feeding pictures.
bool restorePrinter(frmMainUi& ui, IPrinter& printer, const QString& iniPath);
// The envelope format, then both blocks' alignment and font.
bool restoreFormatAndBlocks(frmMainUi& ui, const QString& iniPath);
// The format and both blocks' settings; never the printer or its bin.
void save(const frmMainUi& ui, const QString& iniPath);

} // namespace MainSettings
