#pragma once

#include "system/IShellOpener.h"

// Opens documents and addresses the way the desktop does: through xdg-open
// where there is one (its exit code tells a missing file or a missing
// program), else through Qt's desktop services. The target reaches the
// opener as one argument, never through a shell's command line.
//
// Some openers start the program themselves and stay until it ends; an open
// that has not failed within reportMsecs counts as started, and the opener
// is left to finish on its own.
class DesktopOpener : public IShellOpener
{
public:
    explicit DesktopOpener(int reportMsecs = 1500);
    std::int32_t open(const QString& target) override;

private:
    int m_reportMsecs;
};
