#pragma once

#include <cstdio>

class FileLocations;
class IPrinter;
class QTextStream;
struct SerieOptions;

// envolo-serie's work: the addresses read from the source, one envelope each
// laid out as Envolo lays one out (its settings file gives the format, the
// fonts, the alignments, the sender stamp, the printer and its bin, unless
// the options say otherwise), sent as one job; then the job's fate told.
// Nothing is printed when anything before the job fails.
namespace SerieCommand {

enum ExitCode { Ok = 0, BadUsage = 1, BadSource = 2, NoPrinter = 3, JobFailed = 4, Interrupted = 130 };

// Messages go to out (what was printed) and err (what went wrong, and
// warnings); input is read for the source "-". Waits for the print server's
// answer. With showProgress, a long series says how far it has gone on err
// (a terminal). Stopped by an interrupt request (Ctrl+C) while the job is
// made: nothing is printed or written, and the code is Interrupted.
int run(const SerieOptions& options, const FileLocations& locations, IPrinter& printer, QTextStream& out,
        QTextStream& err, std::FILE* input = stdin, bool showProgress = false);

} // namespace SerieCommand
