#include "cli/SerieCommand.h"

#include "cli/ProgressLine.h"
#include "cli/SerieOptions.h"
#include "core/AddressCheck.h"
#include "core/CsvMapping.h"
#include "core/CsvReader.h"
#include "core/CustomEnvelope.h"
#include "core/EnvelopeFormats.h"
#include "core/EnvelopePage.h"
#include "core/Envelope.h"
#include "core/EnvoloSettings.h"
#include "core/FileLocations.h"
#include "core/LabelSheet.h"
#include "core/SettingsText.h"
#include "core/MainSettings.h"
#include "core/PdfDestination.h"
#include "core/PostalCodeIndex.h"
#include "core/SeriesJob.h"
#include "core/SeriesSource.h"
#include "core/StampFile.h"
#include "core/VCardReader.h"
#include "platform/IPrinter.h"
#include "platform/JobSink.h"
#include "platform/PrinterService.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QMap>
#include <QScopeGuard>
#include <QTextStream>
#include <QTimer>

#include <functional>
#include <optional>

namespace {

using SerieCommand::ExitCode;

const QString kInterrupted = QStringLiteral("interrompu : rien n'a été imprimé ni enregistré");

// What stops the command: its exit code and why.
struct Failure
{
    ExitCode code;
    QString message;
};

// The envelope as Envolo would print it: its window's defaults, then what
// its settings file keeps.
Envelope envelopeFromSettings(const EnvoloSettings& settings)
{
    Envelope envelope = Envelope::designed();
    envelope.placement = settings.recipientPlacement();
    MainSettings::restoreSenderText(envelope, settings);
    // A value the file garbles stops the restore there, as in the window.
    MainSettings::restoreFormatAndBlocks(envelope, settings);
    return envelope;
}

QString sourceName(const QString& source)
{
    return source == QLatin1String("-") ? QStringLiteral("l'entrée standard") : QDir::toNativeSeparators(source);
}

// The recipients of the source, or why there are none.
std::optional<Failure> readRecipients(const SerieOptions& options, const EnvoloSettings& settings, std::FILE* input,
                                      QList<SeriesRecipient>& recipients, QString& note)
{
    const bool standardInput = options.source == QLatin1String("-");
    const SeriesSource::Loaded loaded = standardInput ? SeriesSource::readStream(input, sourceName(options.source))
                                                      : SeriesSource::readFile(options.source);
    if (!loaded.ok())
        return Failure{ExitCode::BadSource, loaded.error};
    const QString name = sourceName(options.source);
    QStringList skipped;
    if (SeriesSource::kindOf(loaded.bytes) == SeriesSource::Kind::VCard) {
        const VCardReader::Result r = VCardReader::read(loaded.bytes);
        if (!r.ok())
            return Failure{ExitCode::BadSource, QStringLiteral("%1, %2").arg(name, r.error.text())};
        recipients = VCardReader::recipients(r.cards, &skipped);
    } else {
        const CsvReader::Result r = CsvReader::read(loaded.bytes);
        if (!r.ok())
            return Failure{ExitCode::BadSource, QStringLiteral("%1, %2").arg(name, r.error.text())};
        const CsvMapping mapping = CsvMapping::remembered(settings, r.table).value_or(CsvMapping::guess(r.table));
        recipients = mapping.recipients(r.table, &skipped);
    }
    note = SeriesRecipient::skippedNote(skipped);
    if (recipients.isEmpty())
        return Failure{ExitCode::BadSource,
                       note.isEmpty() ? QStringLiteral("%1 ne contient aucune adresse").arg(name)
                                      : QStringLiteral("%1 ne contient aucune adresse postale (%2)").arg(name, note)};
    if (const SourceError e = SeriesRecipient::checkLimits(recipients); e.isError())
        return Failure{ExitCode::BadSource, QStringLiteral("%1, %2").arg(name, e.text())};
    return std::nullopt;
}

// Makes the printer the options name, or Envolo's, or the system's, current,
// with its bin.
std::optional<Failure> choosePrinter(const SerieOptions& options, const EnvoloSettings& settings, IPrinter& printer,
                                     QTextStream& err)
{
    if (!options.pdf.isEmpty()) {
        printer.setCurrent(PrinterService::PdfPrinterName);
        printer.setOutputFile(QFileInfo(options.pdf).absoluteFilePath());
        return std::nullopt;
    }
    // A server that took the question and never answered is no proof that
    // the printer is missing.
    const bool silent = printer.server() == printing::Server::Silent;
    const QString silence = QStringLiteral("le serveur d'impression ne répond pas");
    if (!options.printer.isEmpty()) {
        if (PrinterService::isPdfPrinter(options.printer) || !printer.setCurrent(options.printer))
            return Failure{ExitCode::NoPrinter, silent ? QStringLiteral("imprimante introuvable : « %1 » : %2")
                                                             .arg(options.printer, silence)
                                                       : QStringLiteral("imprimante introuvable : « %1 »")
                                                             .arg(options.printer)};
        // Envolo's bin goes with Envolo's printer only.
        if (options.printer == settings.printer() && options.bin.isEmpty()) {
            bool ok = false;
            const int bin = settings.paperBin().toInt(&ok);
            if (ok && printer.hasPaperBin(bin))
                printer.setPaperBin(bin);
        }
    } else {
        Envelope found;
        MainSettings::restorePrinter(found, printer, settings);
        const QString remembered = settings.printer();
        if (!silent && !remembered.isEmpty() && printer.deviceName() != remembered &&
            !PrinterService::isPdfPrinter(remembered))
            err << QStringLiteral("envolo-serie : l'imprimante d'Envolo, « %1 », est introuvable : impression sur « %2 »\n")
                       .arg(remembered, printer.deviceName());
    }
    if (!printer.hasCurrent() || printer.printsToFile()) {
        // The PDF printer needs a file, which only --pdf names.
        const QString why = PrinterService::isPdfPrinter(settings.printer()) && options.printer.isEmpty()
                                ? QStringLiteral("Envolo imprime dans un fichier PDF")
                            : silent ? silence
                                     : QStringLiteral("aucune imprimante n'est installée");
        return Failure{ExitCode::NoPrinter,
                       QStringLiteral("imprimante introuvable : %1 (--pdf FICHIER écrit un document PDF)").arg(why)};
    }
    if (!options.bin.isEmpty()) {
        bool ok = false;
        const int bin = options.bin.toInt(&ok);
        if (!ok || bin <= 0 || !printer.hasPaperBin(bin))
            return Failure{ExitCode::BadUsage, QStringLiteral("l'imprimante « %1 » n'a pas de bac « %2 »")
                                                   .arg(printer.deviceName(), options.bin)};
        printer.setPaperBin(bin);
    }
    return std::nullopt;
}

// The PDF document's destination, looked at before anything is made: never a
// link, a device, a folder, the source, the stamp or the program's own files.
std::optional<Failure> checkPdfDestination(const SerieOptions& options, const FileLocations& locations,
                                           IPrinter& printer)
{
    QList<outputFile::Guard> guards = PdfDestination::programFiles(locations);
    if (options.source != QLatin1String("-"))
        guards << PdfDestination::sourceFile(options.source);
    if (!options.sender.isEmpty())
        guards << PdfDestination::stampFile(options.sender);
    // Looked at again as the document is written.
    printer.setGuardedFiles(guards);
    JobOutcome refused;
    refused.failure = JobOutcome::Failure::FileNotWritten;
    refused.file = QFileInfo(options.pdf).absoluteFilePath();
    refused.fileProblem = outputFile::check(refused.file, guards);
    if (refused.fileProblem.ok())
        return std::nullopt;
    return Failure{ExitCode::JobFailed, SeriesJob::failureText(refused)};
}

// Findings of many addresses, one line a kind: its count and its first
// addresses, so that what matters is not buried under thousands of lines.
QString summed(const QList<std::pair<QString, AddressCheck::Finding>>& findings)
{
    QMap<AddressCheck::Rule, QStringList> byRule;
    for (const auto& [origin, f] : findings)
        if (QStringList& origins = byRule[f.rule]; origins.isEmpty() || origins.last() != origin)
            origins << origin;
    QString text;
    for (auto it = byRule.cbegin(); it != byRule.cend(); ++it)
        text += QStringLiteral("envolo-serie : norme postale : %1 : %2 (%3%4)\n")
                    .arg(AddressCheck::ruleTitle(it.key()),
                         it->size() == 1 ? QStringLiteral("1 adresse") : QStringLiteral("%1 adresses").arg(it->size()))
                    .arg(it->mid(0, 5).join(QStringLiteral(", ")), it->size() > 5 ? QStringLiteral(", …") : QString());
    return text + QStringLiteral("envolo-serie : --detail les dit adresse par adresse\n");
}

// Each address against the postal norm, its findings told; with
// --normaliser the addresses are corrected first, and what is left told.
// Findings of 20 addresses or more are summed (each with --detail); the sum
// is returned, to be told after what could not be printed.
QString checkAddresses(const SerieOptions& options, const FileLocations& locations, int alignment,
                       QList<SeriesRecipient>& recipients, QTextStream& err)
{
    // Without the postal-code file the writing is checked, not the codes;
    // the user is told, rather than left to think they were.
    dbResult<std::shared_ptr<PostalCodeIndex>> opened = PostalCodeIndex::open(locations.postalCodeFile());
    const PostalCodeIndex* towns = opened ? opened.value().get() : nullptr;
    if (!towns && !recipients.isEmpty())
        err << "envolo-serie : CP.dat est absent ou illisible : les codes postaux et les localités ne sont pas vérifiés.\n";
    int corrected = 0, flagged = 0;
    QList<std::pair<QString, AddressCheck::Finding>> findings;
    for (SeriesRecipient& r : recipients) {
        AddressCheck::Result result = AddressCheck::check(r.text, alignment, towns);
        if (options.normalise && result.canCorrect(r.text)) {
            r.text = result.corrected;
            ++corrected;
            result = AddressCheck::check(r.text, alignment, towns);
        }
        flagged += result.findings.isEmpty() ? 0 : 1;
        for (const AddressCheck::Finding& f : result.findings)
            findings.append({r.origin, f});
    }
    if (options.normalise)
        err << "envolo-serie : " << (corrected == 1 ? QStringLiteral("1 adresse corrigée")
                                                   : QStringLiteral("%1 adresses corrigées").arg(corrected))
            << '\n';
    constexpr int kOneByOne = 20;
    if (!options.detail && flagged >= kOneByOne)
        return summed(findings);
    for (const auto& [origin, f] : findings)
        err << "envolo-serie : " << origin << " : " << f.text << '\n';
    return {};
}

// What a series is printed as: envelopes or labels, and how it is told.
struct Series
{
    std::function<SeriesJob::Result(IPrinter&, const QList<SeriesRecipient>&, const SeriesJob::Progress&)> send;
    std::function<QString(const JobOutcome&, int)> sentText;
    std::function<QString(const JobOutcome&)> failureText;
    QString notAnswered;
};

// Sends the job and waits for its fate; Ctrl+C stops it while it is made.
int print(const Series& series, const QList<SeriesRecipient>& recipients, IPrinter& printer, QTextStream& out,
          QTextStream& err, ProgressLine& progress)
{
    std::optional<JobOutcome> outcome;
    QEventLoop loop;
    printer.setJobObserver([&outcome, &loop](const JobOutcome& o) {
        outcome = o;
        loop.quit();
    });
    const SeriesJob::Result sent = series.send(printer, recipients, [&progress](int done, int total) {
        // Each page is laid out, then rendered.
        return done <= total / 2 ? progress.step(QStringLiteral("mise en page"), done, total / 2)
                                 : progress.step(QStringLiteral("impression"), done - total / 2, total / 2);
    });
    progress.clear();
    if (sent == SeriesJob::Result::Cancelled) {
        err << "envolo-serie : " << kInterrupted << '\n';
        return ExitCode::Interrupted;
    }
    if (sent == SeriesJob::Result::Sent && !outcome) {
        // The print server answers within its own time-outs; this is a last guard.
        QTimer::singleShot(120000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    printer.setJobObserver({});
    if (outcome && outcome->ok()) {
        out << series.sentText(*outcome, int(recipients.size())) << '\n';
        return ExitCode::Ok;
    }
    err << "envolo-serie : " << (outcome ? series.failureText(*outcome) : series.notAnswered) << '\n';
    return ExitCode::JobFailed;
}

// The series on envelopes; an address that does not fit is told as its page
// is laid out, before the job goes.
Series envelopes(const SeriesJob& job, QTextStream& err)
{
    auto send = [&job, &err](IPrinter& p, const QList<SeriesRecipient>& r, const SeriesJob::Progress& progress) {
        return job.print(p, r, progress, [&](int index, const SeriesJob::Fit& fit) {
            if (!fit.fits)
                err << "envolo-serie : " << r.at(index).origin << " : l'adresse ne tient pas sur l'enveloppe ("
                    << fit.reason << ")\n";
        });
    };
    return {send, &SeriesJob::sentText, &SeriesJob::failureText,
            QStringLiteral("Les enveloppes n'ont pas été imprimées : le serveur d'impression ne répond pas.")};
}

// The label sheet the options name, and the label to start from.
std::optional<Failure> labelSetup(const SerieOptions& options, const EnvoloSettings& settings, LabelSheet::Setup& setup)
{
    const std::optional<LabelModel> model = LabelModels::find(options.labels, settings);
    if (!model)
        return Failure{ExitCode::BadUsage,
                       QStringLiteral("aucun modèle d'étiquettes ne s'appelle « %1 » (envolo-serie --help donne la liste)")
                           .arg(options.labels)};
    // The user's own sheet as Envolo.ini keeps it: never another in its place.
    if (model->isCustom())
        if (const QString fault = LabelModels::customFault(settings); !fault.isEmpty())
            return Failure{ExitCode::BadUsage,
                           QStringLiteral("la planche personnalisée de [Étiquettes] ne convient pas : %1").arg(fault)};
    QString error;
    setup.model = *model;
    setup.first = SerieOptions::firstLabel(options.first, model->count(), error);
    if (setup.first == 0)
        return Failure{ExitCode::BadUsage, error};
    setup.stamp = SettingsText::toBoolean(settings.labelSheet().stamp).value_or(false);
    return std::nullopt;
}

// The series on label sheets, each address that does not fit its label named.
int printLabels(LabelSheet::Setup setup, const Envelope& envelope, const QList<SeriesRecipient>& recipients,
                const EnvoloSettings& settings, IPrinter& printer, QTextStream& out, QTextStream& err,
                ProgressLine& progress)
{
    setup.recipientStyle = envelope.recipient;
    setup.sender = envelope.sender;
    setup.shift = EnvelopePage::storedShift(printer, settings);
    const LabelSheet sheet(setup);
    const int total = int(recipients.size());
    for (int i = 0; i < total; ++i) {
        if (!progress.step(QStringLiteral("taille des adresses"), i + 1, total)) {
            progress.clear();
            err << "envolo-serie : " << kInterrupted << '\n';
            return ExitCode::Interrupted;
        }
        if (const LabelSheet::Fit fit = sheet.fit(recipients.at(i).text); !fit.fits) {
            progress.clear();
            err << "envolo-serie : " << recipients.at(i).origin << " : l'adresse ne tient pas sur l'étiquette, même en "
                << fit.points << " points (" << fit.reason << ")\n";
        }
    }
    const Series series{[&sheet](IPrinter& p, const QList<SeriesRecipient>& r, const SeriesJob::Progress& step) {
                            return sheet.print(p, r, step);
                        },
                        &LabelSheet::sentText, &LabelSheet::failureText,
                        QStringLiteral("Les étiquettes n'ont pas été imprimées : le serveur d'impression ne répond pas.")};
    return print(series, recipients, printer, out, err, progress);
}

// Whether the settings' Enveloppe value is the format the envelope has.
bool namesAFormat(const QString& stored, const Envelope& envelope)
{
    bool number = false;
    const int index = stored.toInt(&number);
    return number && index == envelope.format && index >= 0 && index <= EnvelopeFormats::Count;
}

} // namespace

namespace SerieCommand {

int run(const SerieOptions& options, const FileLocations& locations, IPrinter& printer, QTextStream& out,
        QTextStream& err, std::FILE* input, bool showProgress)
{
    ProgressLine progress(err, showProgress);
    auto fail = [&err](const Failure& f) {
        err << "envolo-serie : " << f.message << '\n';
        return int(f.code);
    };
    const EnvoloSettings settings(locations);
    Envelope envelope = envelopeFromSettings(settings);

    std::optional<LabelSheet::Setup> labels;
    if (!options.labels.isEmpty()) {
        labels.emplace();
        if (const auto failure = labelSetup(options, settings, *labels))
            return fail(*failure);
    } else if (!options.format.isEmpty()) {
        QString error;
        envelope.format = SerieOptions::formatIndex(options.format, error);
        if (envelope.format < 0)
            return fail({BadUsage, error});
        if (!envelope.sizeMm())
            return fail({BadUsage, QStringLiteral("aucune taille personnalisée n'est réglée : choisissez "
                                                  "« Personnalisé… » dans la liste des formats d'Envolo")});
    } else if (!envelope.sizeMm()) {
        return fail({BadUsage, QStringLiteral("aucun format d'enveloppe n'est choisi : indiquez --format")});
    } else if (const QString stored = settings.envelope().trimmed(); !stored.isEmpty() && !namesAFormat(stored, envelope)) {
        // The format the settings fall back to may not be the one meant.
        err << "envolo-serie : Enveloppe=" << stored << " dans Envolo.ini ne désigne aucun format : "
            << (envelope.format < EnvelopeFormats::Count ? EnvelopeFormats::listText(envelope.format)
                                                         : CustomEnvelope::listText(envelope.customMm))
            << " est utilisé (indiquez --format)\n";
    }
    if (!options.sender.isEmpty()) {
        const StampFile::Read stamp = StampFile::read(options.sender);
        if (!stamp.ok())
            return fail({BadSource, QStringLiteral("tampon de l'expéditeur : %1").arg(stamp.error)});
        envelope.sender.Text = stamp.text;
    }

    QList<SeriesRecipient> recipients;
    QString note;
    if (const auto failure = readRecipients(options, settings, input, recipients, note))
        return fail(*failure);
    if (!note.isEmpty())
        err << "envolo-serie : " << note << '\n';
    const QString findings =
        checkAddresses(options, locations, envelope.block(BlockRole::Recipient).Alignment, recipients, err);
    // What could not be printed first, in full; then the findings summed.
    const auto tellFindings = qScopeGuard([&] {
        out.flush();
        err << findings;
    });
    if (!options.pdf.isEmpty())
        if (const auto failure = checkPdfDestination(options, locations, printer))
            return fail(*failure);
    if (const auto failure = choosePrinter(options, settings, printer, err))
        return fail(*failure);

    if (labels)
        return printLabels(*labels, envelope, recipients, settings, printer, out, err, progress);
    // The same place for the recipient, and the same calibration of the
    // printer and bin, as the program's own envelopes.
    const SeriesJob job({envelope, EnvelopePage::storedShift(printer, settings)});
    return print(envelopes(job, err), recipients, printer, out, err, progress);
}

} // namespace SerieCommand
