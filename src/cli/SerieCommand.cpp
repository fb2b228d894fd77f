#include "cli/SerieCommand.h"

#include "cli/SerieOptions.h"
#include "core/CsvMapping.h"
#include "core/CsvReader.h"
#include "core/DialogFont.h"
#include "core/EnvelopeFormats.h"
#include "core/EnvelopePage.h"
#include "core/EnvelopeState.h"
#include "core/EnvoloSettings.h"
#include "core/FileLocations.h"
#include "core/MainSettings.h"
#include "core/PdfDestination.h"
#include "core/SeriesJob.h"
#include "core/SeriesSource.h"
#include "core/SourceText.h"
#include "core/VCardReader.h"
#include "platform/IPrinter.h"
#include "platform/JobSink.h"
#include "platform/PrinterService.h"

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>
#include <QTimer>

#include <optional>

namespace {

using SerieCommand::ExitCode;

// What stops the command: its exit code and why.
struct Failure
{
    ExitCode code;
    QString message;
};

// The envelope as Envolo would print it: its window's defaults, then what
// its settings file keeps.
EnvelopeState envelopeFromSettings(const EnvoloSettings& settings)
{
    EnvelopeState state;
    state.setBlockStyle(BlockRole::Recipient, TextBlock{{}, QStringLiteral("Arial"), 9.75f, false, false, TextBlock::Left});
    const QFont dialog = DialogFont::plain();
    state.setBlockStyle(BlockRole::Sender, TextBlock{{}, dialog.family(), float(dialog.pointSizeF()), false, false,
                                                     TextBlock::Centred});
    MainSettings::restoreSenderText(state, settings);
    // A value the file garbles stops the restore there, as in the window.
    MainSettings::restoreFormatAndBlocks(state, settings);
    return state;
}

// A text file's lines, as a block holds them (CR LF between lines, none at the end).
QString blockText(const QByteArray& bytes)
{
    static const QRegularExpression lineBreak(QStringLiteral("\\r\\n|\\r|\\n"));
    QStringList lines = SourceText::decode(bytes).text.split(lineBreak);
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    return lines.join(QLatin1String("\r\n"));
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
    if (SeriesSource::kindOf(options.source, loaded.bytes) == SeriesSource::Kind::VCard) {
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
        EnvelopeState state;
        MainSettings::restorePrinter(state, printer, settings);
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

// Sends the job and waits for its fate.
int print(const SeriesJob& job, const QList<SeriesRecipient>& recipients, IPrinter& printer, QTextStream& out,
          QTextStream& err)
{
    std::optional<JobOutcome> outcome;
    QEventLoop loop;
    printer.setJobObserver([&outcome, &loop](const JobOutcome& o) {
        outcome = o;
        loop.quit();
    });
    const SeriesJob::Result sent = job.print(printer, recipients);
    if (sent == SeriesJob::Result::Sent && !outcome) {
        // The print server answers within its own time-outs; this is a last guard.
        QTimer::singleShot(120000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    printer.setJobObserver({});
    if (outcome && outcome->ok()) {
        out << SeriesJob::sentText(*outcome, int(recipients.size())) << '\n';
        return ExitCode::Ok;
    }
    err << "envolo-serie : "
        << (outcome ? SeriesJob::failureText(*outcome)
                    : QStringLiteral("Les enveloppes n'ont pas été imprimées : le serveur d'impression ne répond pas."))
        << '\n';
    return ExitCode::JobFailed;
}

} // namespace

namespace SerieCommand {

int run(const SerieOptions& options, const FileLocations& locations, IPrinter& printer, QTextStream& out,
        QTextStream& err, std::FILE* input)
{
    auto fail = [&err](const Failure& f) {
        err << "envolo-serie : " << f.message << '\n';
        return int(f.code);
    };
    const EnvoloSettings settings(locations);
    EnvelopeState envelope = envelopeFromSettings(settings);

    int format = envelope.format();
    if (!options.format.isEmpty()) {
        QString error;
        format = SerieOptions::formatIndex(options.format, error);
        if (format < 0)
            return fail({BadUsage, error});
    } else if (!EnvelopeFormats::isValid(format)) {
        return fail({BadUsage, QStringLiteral("aucun format d'enveloppe n'est choisi : indiquez --format")});
    }
    if (!options.sender.isEmpty()) {
        const SeriesSource::Loaded stamp = SeriesSource::readFile(options.sender);
        if (!stamp.ok())
            return fail({BadSource, QStringLiteral("tampon de l'expéditeur : %1").arg(stamp.error)});
        envelope.setBlockText(BlockRole::Sender, blockText(stamp.bytes));
    }

    QList<SeriesRecipient> recipients;
    QString note;
    if (const auto failure = readRecipients(options, settings, input, recipients, note))
        return fail(*failure);
    if (!note.isEmpty())
        err << "envolo-serie : " << note << '\n';
    if (!options.pdf.isEmpty())
        if (const auto failure = checkPdfDestination(options, locations, printer))
            return fail(*failure);
    if (const auto failure = choosePrinter(options, settings, printer, err))
        return fail(*failure);

    // The same place for the recipient, and the same calibration of the
    // printer and bin, as the program's own envelopes.
    const SeriesJob job({envelope.block(BlockRole::Recipient), envelope.block(BlockRole::Sender), format,
                         settings.recipientPlacement(), EnvelopePage::storedShift(printer, settings)});
    for (const SeriesRecipient& r : recipients)
        if (const SeriesJob::Fit fit = job.fit(r.text); !fit.fits)
            err << "envolo-serie : " << r.origin << " : l'adresse ne tient pas sur l'enveloppe (" << fit.reason
                << ")\n";
    return print(job, recipients, printer, out, err);
}

} // namespace SerieCommand
