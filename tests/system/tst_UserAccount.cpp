/*
 * Checks UserAccount::fullNameFromGecos over a table of gecos fields: the name is the part before
 * the first comma, with no comma needed. A field holding only spaces or empty gives no name, and a
 * name one byte over MaxFullName gives an empty string, even when a comma follows.
 */
#include "system/UserAccount.h"

#include <gtest/gtest.h>

TEST(UserAccount, TheFullNameIsTheGecosFieldUpToItsFirstComma)
{
    const QByteArray longest(UserAccount::MaxFullName, 'a');
    const struct
    {
        QByteArray gecos;
        QString name;
    } cases[] = {
        {"Jean Dupont,Bureau 12,0102030405,", QStringLiteral("Jean Dupont")},
        {"Jean Dupont", QStringLiteral("Jean Dupont")},
        {"Zoé Lefèvre,,,", QStringLiteral("Zoé Lefèvre")},
        {",,,", QString()},
        {"", QString()},
        {"   ,", QString()},
        {longest, QString::fromLatin1(longest)},
        {longest + "a", QString()},
        {longest + "a,b", QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UserAccount::fullNameFromGecos(c.gecos), c.name) << c.gecos.constData();
}
