#pragma once

#include <QString>
#include <QStringList>

// The command line of envolo-serie:
//   envolo-serie [--imprimante NOM | --pdf FICHIER] [--format INDEX|NOM]
//                [--bac CODE] [--expediteur FICHIER] SOURCE.csv|SOURCE.vcf|-
struct SerieOptions
{
    QString printer; // --imprimante: a print queue's name
    QString pdf;     // --pdf: the PDF document to write instead of printing
    QString format;  // --format, as given
    QString bin;     // --bac, as given
    QString sender;  // --expediteur: a text file holding the sender stamp
    QString source;  // a file, or "-" for standard input
    bool help = false;

    // The options, or error (in French) when the command line is wrong.
    static SerieOptions parse(const QStringList& arguments, QString& error);

    // The help shown by --help, in French.
    static QString helpText();

    // A format given as its index in the list (0 to 10) or as the start of
    // its entry ("DL", "c5", "US 10"), ignoring case; an entry that is the
    // name exactly wins over longer ones ("C6" is not "C65"). -1 with error
    // set when it names none, or several.
    static int formatIndex(const QString& text, QString& error);
};
