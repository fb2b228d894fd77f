/*
 * Turns envolo-serie's argument list into a SerieOptions in one pass, using a table that ties each
 * option taking a value to the field it fills. The conflicts between options are checked only
 * after every argument is read. formatIndex and firstLabel read the --format and --premiere texts
 * later: formats against the envelope list (0 to CustomEnvelope::Index), labels against a sheet's
 * count. helpText lists the same formats and label models. Every failure gives a French message
 * through error, never an exception.
 */
#include "cli/SerieOptions.h"

#include "core/CustomEnvelope.h"
#include "core/EnvelopeFormats.h"
#include "core/LabelModel.h"

#include <QRegularExpression>

#include <algorithm>
#include <iterator>

namespace {

// The options that take a value, and where it goes.
struct ValueOption
{
    // Matched exactly against the argument, after any "=value" has been cut off.
    const char* name;
    // A pointer to the SerieOptions member, so that parse stores every value option the same way
    // through o.*field.
    QString SerieOptions::*field;
};

// An argument starting with "--" that is none of these, nor one of the flags tested before, is an
// unknown option.
const ValueOption kValueOptions[] = {
    {"--imprimante", &SerieOptions::printer}, {"--pdf", &SerieOptions::pdf},
    {"--format", &SerieOptions::format},      {"--bac", &SerieOptions::bin},
    {"--expediteur", &SerieOptions::sender},  {"--etiquettes", &SerieOptions::labels},
    {"--premiere", &SerieOptions::first},
};

// "DL" for "DL (110 x 220 mm)"; "Personnalisé" for the user's own size.
QString formatName(int index)
{
    // The user's own size has no list text to cut, so its name is fixed here.
    if (index == CustomEnvelope::Index)
        return QStringLiteral("Personnalisé");
    // Keeps what comes before the first " (": "DL (110 x 220 mm)" gives "DL"; a text without " ("
    // is kept whole.
    return EnvelopeFormats::listText(index).section(QStringLiteral(" ("), 0, 0);
}

// What a format is found by: its list text, or its name for the user's own size.
QString formatText(int index)
{
    // The user's own size is searched by its name, so "perso" still finds it as a prefix.
    return index == CustomEnvelope::Index ? formatName(index) : EnvelopeFormats::listText(index);
}

} // namespace

SerieOptions SerieOptions::parse(const QStringList& arguments, QString& error)
{
    SerieOptions o;
    // Cleared first, so an empty error after the call means the command line is good; main relies
    // on that.
    error.clear();
    // Once "--" is seen, every later argument, even "--help" or "-x", is taken as the source.
    bool onlySource = false; // after "--"
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString arg = arguments.at(i);
        // Returns at once, so arguments after it are never checked; an error found before it has
        // already ended the parse.
        if (!onlySource && (arg == QLatin1String("-h") || arg == QLatin1String("--help") || arg == QLatin1String("--aide"))) {
            o.help = true;
            return o;
        }
        if (!onlySource && arg == QLatin1String("--version")) {
            o.version = true;
            return o;
        }
        if (!onlySource && arg == QLatin1String("--normaliser")) {
            o.normalise = true;
            continue;
        }
        if (!onlySource && arg == QLatin1String("--detail")) {
            o.detail = true;
            continue;
        }
        if (!onlySource && arg == QLatin1String("--")) {
            onlySource = true;
            continue;
        }
        if (!onlySource && arg.startsWith(QLatin1String("--"))) {
            // --name=value or --name value
            QString value;
            // The first '=' splits: "--pdf=a=b.pdf" gives the option "--pdf" and the value
            // "a=b.pdf".
            const qsizetype eq = arg.indexOf(QLatin1Char('='));
            const bool inline_ = eq > 0;
            if (inline_) {
                value = arg.mid(eq + 1);
                // The name alone is kept, for the table lookup and for the messages.
                arg = arg.left(eq);
            }
            const auto option = std::find_if(std::begin(kValueOptions), std::end(kValueOptions),
                                             [&arg](const ValueOption& v) { return arg == QLatin1String(v.name); });
            if (option == std::end(kValueOptions)) {
                error = QStringLiteral("option inconnue : %1").arg(arg);
                return o;
            }
            if (!inline_) {
                if (i + 1 >= arguments.size()) {
                    error = QStringLiteral("l'option %1 attend une valeur").arg(arg);
                    return o;
                }
                // The next argument is taken whatever it looks like, so "--pdf -" stores "-" as
                // the document's name.
                value = arguments.at(++i);
            }
            // An empty value is refused in both spellings: "--format=" and "--format ''".
            if (value.isEmpty()) {
                error = QStringLiteral("l'option %1 attend une valeur").arg(arg);
                return o;
            }
            // A repeated option overwrites the earlier value: the last one given wins.
            o.*(option->field) = value;
            continue;
        }
        // A lone "-" is the source read from standard input; any other argument starting with '-'
        // is refused.
        if (!onlySource && arg.startsWith(QLatin1Char('-')) && arg != QLatin1String("-")) {
            error = QStringLiteral("option inconnue : %1").arg(arg);
            return o;
        }
        // A second source is refused, even one given after "--".
        if (!o.source.isEmpty()) {
            error = QStringLiteral("une seule source à la fois (%1, puis %2)").arg(o.source, arg);
            return o;
        }
        o.source = arg;
    }
    // Reached only once every argument is read. The checks run in this order, and only the first
    // conflict found is reported.
    if (!o.printer.isEmpty() && !o.pdf.isEmpty())
        error = QStringLiteral("--imprimante et --pdf ne vont pas ensemble");
    else if (!o.labels.isEmpty() && !o.format.isEmpty())
        error = QStringLiteral("--etiquettes et --format ne vont pas ensemble");
    else if (o.labels.isEmpty() && !o.first.isEmpty())
        error = QStringLiteral("--premiere ne va qu'avec --etiquettes");
    else if (o.source.isEmpty())
        error = QStringLiteral("indiquez la source : un fichier .csv ou .vcf, ou - pour l'entrée standard");
    return o;
}

int SerieOptions::formatIndex(const QString& text, QString& error)
{
    // simplified trims the text and collapses inner runs of blanks: "  US   10 " becomes "US 10".
    const QString wanted = text.simplified();
    // Digits only: "+3" or "-1" are not numbers here and go on to the name search.
    static const QRegularExpression number(QStringLiteral("^\\d+$"));
    if (number.match(wanted).hasMatch()) {
        bool ok = false;
        const int index = wanted.toInt(&ok);
        // toInt fails on a number too long for an int, so "99999999999" gets the out-of-range
        // message, like "11" past the last index.
        if (ok && index >= 0 && index <= CustomEnvelope::Index)
            return index;
        error = QStringLiteral("le format %1 n'existe pas : les formats vont de 0 à %2")
                    .arg(wanted)
                    .arg(CustomEnvelope::Index);
        return -1;
    }
    QList<int> starting;
    // An empty text skips the search and so gets the "aucun format" message.
    for (int i = 0; i <= CustomEnvelope::Index && !wanted.isEmpty(); ++i) {
        // An exact name returns at once, even when longer names start with it: "C6" is taken
        // before "C65" is counted.
        if (formatName(i).compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
        if (formatText(i).startsWith(wanted, Qt::CaseInsensitive))
            starting << i;
    }
    // A single entry starting with the text is enough: "us" alone matches when only one entry
    // starts with "US".
    if (starting.size() == 1)
        return starting.first();
    if (starting.isEmpty()) {
        // The message quotes the text as typed, not its simplified form.
        error = QStringLiteral("aucun format ne s'appelle « %1 » (envolo-serie --help donne la liste)").arg(text);
    } else {
        QStringList names;
        for (const int i : starting)
            names << formatName(i);
        error = QStringLiteral("« %1 » désigne plusieurs formats : %2").arg(text, names.join(QStringLiteral(", ")));
    }
    return -1;
}

int SerieOptions::firstLabel(const QString& text, int count, QString& error)
{
    // Without --premiere the sheet starts at its first label.
    if (text.isEmpty())
        return 1;
    // Digits alone, as the number is written: " 3" or "+3" is a typing slip
    // (a quote misplaced in a script) to be told, not guessed at.
    const bool digits = std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    bool ok = false;
    // Leading zeros are digits, so "03" gives 3; toInt fails past an int's range, which leaves ok
    // false.
    const int first = digits ? text.toInt(&ok) : 0;
    // On a sheet of 24, "24" is taken, while "0" and "25" are refused.
    if (ok && first >= 1 && first <= count)
        return first;
    error = QStringLiteral("--premiere %1 : la planche a %2 étiquettes, numérotées de 1 à %2").arg(text).arg(count);
    // 0 signals the error, since labels are numbered from 1.
    return 0;
}

QString SerieOptions::helpText()
{
    QString formats;
    // The fixed formats are numbered 0 to Count - 1; the user's own size is added after them with
    // its own index.
    for (int i = 0; i < EnvelopeFormats::Count; ++i)
        formats += QStringLiteral("  %1  %2\n").arg(i, 2).arg(EnvelopeFormats::listText(i));
    formats += QStringLiteral("  %1  %2 : la taille réglée dans Envolo\n")
                   .arg(CustomEnvelope::Index, 2)
                   .arg(formatName(CustomEnvelope::Index));
    QString labels;
    for (const LabelModel& m : LabelModels::standard())
        labels += QStringLiteral("  %1  %2\n").arg(m.reference, -6).arg(m.listText());
    labels += QStringLiteral("  %1  les dimensions réglées dans Envolo\n").arg(LabelModel::CustomName);
    // %1 and %2 are filled in one pass, so a "%2" inside a format's list text is not replaced in
    // turn.
    return QStringLiteral(
               "Usage : envolo-serie [options] SOURCE\n"
               "\n"
               "Imprime une enveloppe par adresse d'un fichier CSV ou vCard, en un seul travail\n"
               "d'impression, avec le format, les polices, les alignements et le tampon de\n"
               "l'expéditeur réglés dans Envolo (Envolo.ini).\n"
               "\n"
               "SOURCE                  un fichier .csv ou .vcf, ou - pour l'entrée standard\n"
               "                        (un vCard y est reconnu à sa ligne BEGIN:VCARD)\n"
               "\n"
               "Options :\n"
               "  --imprimante NOM      imprime sur cette imprimante (par défaut : celle\n"
               "                        d'Envolo, sinon celle du système)\n"
               "  --pdf FICHIER         écrit les enveloppes dans ce document PDF au lieu\n"
               "                        de les imprimer (jamais à travers un lien, dans un\n"
               "                        périphérique ni à la place de la source, du tampon\n"
               "                        ou des fichiers d'Envolo)\n"
               "  --format INDEX|NOM    le format d'enveloppe : son numéro dans la liste\n"
               "                        ci-dessous ou le début de son nom (DL, C5, \"US 10\")\n"
               "  --bac CODE            le bac d'alimentation, par son code (4 : manuel,\n"
               "                        5 : enveloppes, 7 : automatique...)\n"
               "  --expediteur FICHIER  le tampon de l'expéditeur, lu dans ce fichier texte\n"
               "                        (UTF-8) ; par défaut celui d'Envolo\n"
               "  --normaliser          imprime les adresses corrigées selon la norme postale\n"
               "                        (trois dernières lignes en capitales sans accents ni\n"
               "                        ponctuation, localité et code postal vérifiés, pays\n"
               "                        « France » retiré)\n"
               "  --detail              dit les écarts à la norme postale adresse par\n"
               "                        adresse, même quand beaucoup d'adresses en ont\n"
               "  --etiquettes MODELE   imprime sur des planches d'étiquettes A4 de ce modèle\n"
               "                        (voir ci-dessous) au lieu d'enveloppes : une adresse\n"
               "                        par étiquette\n"
               "  --premiere N          commence à l'étiquette n° N de la première planche\n"
               "                        (une planche déjà entamée) ; par défaut la première\n"
               "  -h, --help            affiche cette aide\n"
               "  --version             affiche la version\n"
               "\n"
               "Formats :\n"
               "%1"
               "\n"
               "Planches d'étiquettes (A4) :\n"
               "%2"
               "\n"
               "Un fichier CSV peut être séparé par des points-virgules, des virgules ou des\n"
               "tabulations, en UTF-8 ou en Windows-1252 ; les colonnes de l'adresse sont\n"
               "celles choisies dans Envolo pour un fichier aux mêmes colonnes, sinon celles\n"
               "que nomment ses titres (Nom, Prénom, Adresse, Code postal, Ville...).\n"
               "Rien n'est imprimé quand la source a une erreur : la ligne en est indiquée.\n"
               "Chaque adresse est vérifiée selon la norme postale (CP.dat) : ce qui s'en\n"
               "écarte est signalé, avec sa ligne ou sa fiche, et imprimé tel quel sauf\n"
               "avec --normaliser. Quand 20 adresses ou plus s'en écartent, chaque sorte\n"
               "d'écart est dite une fois, avec son nombre et ses premières lignes, après\n"
               "ce qui n'a pas pu être imprimé (--detail les dit toutes).\n"
               "\n"
               "Codes de sortie :\n"
               "  0  les enveloppes sont imprimées (le travail est accepté) ou enregistrées\n"
               "  1  commande incorrecte (option, format, bac)\n"
               "  2  source ou tampon illisible, ou erreur dans la source\n"
               "  3  imprimante introuvable, ou serveur d'impression qui ne répond pas\n"
               "  4  impression refusée ou échouée, ou document PDF refusé ou non écrit\n")
        .arg(formats, labels);
}
