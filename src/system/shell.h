#pragma once

#include "system/IShellOpener.h"

#include <cstdint>

// The shell service: the result codes of an open, as the Windows shell
// gives them, and the opener in use.
namespace shell {

// Any value above LastError means the open started.
inline constexpr std::int32_t Opened = 42;
inline constexpr std::int32_t LastError = 32;

inline constexpr std::int32_t OutOfMemory = 0;
inline constexpr std::int32_t GeneralFailure = 1; // no more precise code applies
inline constexpr std::int32_t FileNotFound = 2;
inline constexpr std::int32_t PathNotFound = 3;
inline constexpr std::int32_t AccessDenied = 5;
inline constexpr std::int32_t NoAssociation = 31;

// The opener every open goes through: the desktop's (DesktopOpener) unless
// a test put another in its place.
IShellOpener& opener();

// Puts another opener in place for its own lifetime (for tests).
class OpenerOverride
{
public:
    explicit OpenerOverride(IShellOpener& replacement);
    ~OpenerOverride();
    OpenerOverride(const OpenerOverride&) = delete;
    OpenerOverride& operator=(const OpenerOverride&) = delete;

private:
    IShellOpener* m_previous;
};

} // namespace shell
