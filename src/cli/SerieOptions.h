#pragma once

#include <QString>
#include <QStringList>

// The command line of envolo-serie:
//   envolo-serie [--imprimante NOM | --pdf FICHIER] [--format INDEX|NOM]
//                [--bac CODE] [--expediteur FICHIER] [--normaliser] [--detail]
//                [--etiquettes MODELE [--premiere N]] SOURCE.csv|SOURCE.vcf|-
struct SerieOptions
{
    QString printer; // --imprimante: a print queue's name
    QString pdf;     // --pdf: the PDF document to write instead of printing
    QString format;  // --format, as given
    QString bin;     // --bac, as given
    QString sender;  // --expediteur: a text file holding the sender stamp
    QString labels;  // --etiquettes: a label sheet's model, in place of envelopes
    QString first;   // --premiere: the first label used on the first sheet
    QString source;  // a file, or "-" for standard input
    bool help = false;
    bool version = false; // --version
    bool normalise = false; // --normaliser: print the addresses as the check corrects them
    bool detail = false;    // --detail: each address's findings, however many addresses have some

    // The options, or error (in French) when the command line is wrong.
    static SerieOptions parse(const QStringList& arguments, QString& error);

    // The help shown by --help, in French.
    static QString helpText();

    // A format given as its index in the list (0 to 10) or as the start of
    // its entry ("DL", "c5", "US 10"), ignoring case; an entry that is the
    // name exactly wins over longer ones ("C6" is not "C65"). -1 with error
    // set when it names none, or several.
    static int formatIndex(const QString& text, QString& error);

    // --premiere on a sheet of that many labels: 1 to count, in digits alone; 0 with error
    // set for anything else. Without the option, the first label.
    static int firstLabel(const QString& text, int count, QString& error);
};
