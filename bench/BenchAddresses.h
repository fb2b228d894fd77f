#pragma once

#include <QByteArray>
#include <QString>

// A CSV file of count French addresses, as a mailing list holds them: a few
// streets and towns in turn, names and numbers that differ.
inline QByteArray benchAddresses(int count)
{
    static const char* streets[] = {"rue des Lilas", "avenue Jean Médecin", "place Bellecour", "quai des Chartrons",
                                    "boulevard de la République", "allée des Érables", "chemin des Œillets"};
    static const char* towns[] = {"75011 PARIS", "06000 NICE", "69002 LYON", "33000 BORDEAUX", "06400 CANNES",
                                  "44000 NANTES", "74600 SEYNOD"};
    QByteArray csv = "Prénom;Nom;Adresse;Ville\r\n";
    for (int i = 0; i < count; ++i)
        csv += QStringLiteral("Prénom%1;NOM-%2;%3 %4;%5\r\n")
                   .arg(i)
                   .arg(i * 7919 % 100000)
                   .arg(1 + i % 120)
                   .arg(QString::fromUtf8(streets[i % 7]), QString::fromUtf8(towns[i % 7]))
                   .toUtf8();
    return csv;
}
