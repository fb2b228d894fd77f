#pragma once

class FileLocations;

// The commands of the main window's "?" menu.
namespace HelpCommands {

// Asks the desktop to open the help document. Nothing is shown when it
// cannot (no document, no program to read it).
void openHelp(const FileLocations& locations);

// Shows the About box, modally and without an owner.
void showAbout();

} // namespace HelpCommands
