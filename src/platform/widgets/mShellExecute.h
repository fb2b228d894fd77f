#pragma once

#include <QString>

#include <cstdint>

class QWidget;

// Opens a document, a web address or a mail address with the program the
// desktop associates with it, and can tell the user in French why it could
// not.
namespace mShellExecute {

// The show command every caller passes: the system's default way of showing.
inline constexpr std::int32_t SW_SHOWDEFAULT = 10;

// Asks the shell to open fileName and returns its result: above 32 when the
// open started, else an error code (system/shell.h). With showErrors, an
// error is also shown in the system message box with the critical-stop icon,
// titled with the program's name, and the call returns once it is closed.
// The opened program is never waited for. operation ("open" from every
// caller), parameters, directory and showCommand are what the shell was
// handed on Windows; the desktop's opener takes none of them. ownerWindow
// owns the message box.
std::int32_t ShellOpenFile(const QString& fileName, const QString& operation, const QString& parameters,
                           const QString& directory, std::int32_t showCommand, QWidget* ownerWindow,
                           bool showErrors);

// What the user is told for a result of 32 or less.
QString errorMessage(std::int32_t result);

} // namespace mShellExecute
