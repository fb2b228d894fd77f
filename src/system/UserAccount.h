#pragma once

#include <QByteArray>
#include <QString>

// The account the program runs under, as the system's user database knows it.
namespace UserAccount {

// The longest full name given out; a longer one is not a name.
inline constexpr int MaxFullName = 255;

// The user's full name: the comment (GECOS) field of the password entry up
// to its first comma. Empty when the account has none, or none that fits.
QString fullName();

// The full name a GECOS field gives ("Jean Dupont,Bureau 12,," gives
// "Jean Dupont"): empty when the field names nobody or the name is longer
// than MaxFullName characters.
QString fullNameFromGecos(const QByteArray& gecos);

} // namespace UserAccount
