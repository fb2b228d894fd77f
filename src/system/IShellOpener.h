#pragma once

#include <QString>

#include <cstdint>

// What opens a document, a web address or a mail address with the program
// the desktop associates with it.
class IShellOpener
{
public:
    virtual ~IShellOpener() = default;
    // Starts opening target (a path, or an address with its scheme) and
    // returns without waiting for the program that opens it. The result is
    // one of the shell's codes (shell.h): above 32 when the open started.
    virtual std::int32_t open(const QString& target) = 0;
};
