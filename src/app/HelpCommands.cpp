#include "app/HelpCommands.h"

#include "core/FileLocations.h"
#include "dialogs/frmAbout.h"
#include "platform/widgets/mShellExecute.h"

namespace HelpCommands {

void openHelp(const FileLocations& locations)
{
    mShellExecute::ShellOpenFile(locations.helpFile(), QStringLiteral("open"), QString(), QString(),
                                 mShellExecute::SW_SHOWDEFAULT, nullptr, false);
}

void showAbout()
{
    frmAbout about;
    about.exec();
}

} // namespace HelpCommands
