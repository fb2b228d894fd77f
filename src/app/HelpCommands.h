#pragma once

class FileLocations;
class QWidget;

// The commands of the main window's "?" menu.
namespace HelpCommands {

// Asks the desktop to open the help document. When it cannot (no document,
// no program to show it), says so in the program's message box over owner,
// with the document's path.
void openHelp(const FileLocations& locations, QWidget* owner = nullptr);

// Shows the About box, modally and without an owner.
void showAbout();

} // namespace HelpCommands
