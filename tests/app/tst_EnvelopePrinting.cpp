/*
 * Tests EnvelopePrinting::print and the texts it shows. Most tests drive a RecordingPrinter, which
 * logs every setting call and every printed line with its position and font, so paper choice and
 * layout can be checked in millimetres without a device. Other tests print to the built-in PDF
 * printer through cPrinter and read the saved page back with printedpage, or send a job to a test
 * print server that stops answering. Dialog answers are queued in ModalAnswers before each print,
 * and what the dialogs showed is compared afterwards. The fixture composes both blocks in fixed
 * fonts and keeps a settings object over its own program folder.
 */
#include "app/EnvelopePrinting.h"

#include "core/Envelope.h"
#include "core/EnvoloSettings.h"
#include "core/FileLocations.h"
#include "core/PdfDestination.h"
#include "dialogs/frmMsgBox.h"
#include "platform/PrinterService.h"
#include "platform/cPrinter.h"
#include "system/ModalAnswers.h"
#include "system/widgets/SaveFileDialog.h"
#include "system/widgets/SystemMessageBox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QMap>
#include <QSet>

#include <gtest/gtest.h>
#include <memory>

#include <sys/stat.h>

#include "common/CupsTestServer.h"
#include "common/EventLoop.h"
#include "common/PrintedPage.h"
#include "common/QtPrint.h"
#include "common/TempFolder.h"

namespace {

// A printer with set metrics that records what the print command asks of it.
// Each line is as wide as the table says (else 1 mm a character) and 5 mm
// high, in millimetres once the scale is set (the test does not use others).
class RecordingPrinter : public IPrinter
{
public:
    // setPaperSize refuses any code not in this set; removing a size is how a refused envelope
    // size, and then the fallback, is brought about.
    QSet<int> sizes{27, 28, 30, 9}; // paper sizes it takes
    // When set, paperSize reports this value whatever was accepted, like a printer that keeps
    // another size.
    std::optional<int> readBack;    // a size it reports whatever was set
    // Returned as the landscape rotation; the layout shifts the page by it when the envelope size
    // is refused.
    int rotation = 90;
    // Matched against the first word of a logged call, so "scale" fails both "scale mm" and "scale
    // twips". textwidth and textheight are looked up directly.
    QSet<QString> failing;          // operations that fail
    // Millimetre widths of given lines; any other line is one millimetre per character.
    QMap<QString, double> widths;

    // Every call made through call(), in order, failed ones included.
    QStringList calls;
    struct Drawn
    {
        QString text;
        QPointF at;
        QString font;
        bool operator==(const Drawn&) const = default;
    };
    // Each printed line, with the position and font it was drawn at.
    QList<Drawn> drawn;
    // Counted on every endDoc, even one that fails.
    int ends = 0;
    int aborts = 0;

    QList<printing::PrinterEntry> printers() const override { return {{"Recorder", "test:"}}; }
    bool setCurrent(const QString& name) override { return name == "Recorder"; }
    bool hasCurrent() const override { return true; }
    QString deviceName() const override { return "Recorder"; }
    QString port() const override { return "test:"; }
    // Always reports bin 7, so a shift stored for bin 7 applies and one stored for another bin
    // does not.
    bool paperBin(int& code) const override
    {
        code = 7;
        return true;
    }
    bool setPaperBin(int) override { return true; }
    int landscapeRotation() const override { return rotation; }

    // The call is logged first, then fails if its first word is listed in failing.
    bool call(const QString& what)
    {
        calls << what;
        return !failing.contains(what.section(' ', 0, 0));
    }
    bool setOrientation(int o) override { return call(QStringLiteral("orientation %1").arg(o)); }
    // The request is logged before the size is checked, so refused sizes still appear in
    // paperCalls(), and m_paper changes only when the size is taken.
    bool setPaperSize(int code) override
    {
        if (!call(QStringLiteral("paper %1").arg(code)) || !sizes.contains(code))
            return false;
        m_paper = code;
        return true;
    }
    // readBack takes precedence over the size last accepted.
    bool paperSize(int& code) const override
    {
        code = readBack.value_or(m_paper);
        return true;
    }
    bool setScale(Scale s) override { return call(s == Scale::Millimetres ? "scale mm" : "scale twips"); }
    // The font is kept only when the call succeeds, so after a failing fontname the lines are
    // recorded with the earlier font, or with none.
    bool setFontName(const QString& n) override { return call("fontname " + n) && (m_font = n, true); }
    bool setFontSize(float p) override { return call(QStringLiteral("fontsize %1").arg(p)); }
    bool setFontBold(bool b) override { return call(QStringLiteral("bold %1").arg(int(b))); }
    bool setFontItalic(bool i) override { return call(QStringLiteral("italic %1").arg(int(i))); }
    // A block's width is that of its widest line; for kRecipient that is the 60 mm set for its
    // first line.
    bool textWidth(const QString& text, double& w) const override
    {
        if (failing.contains("textwidth"))
            return false;
        w = 0;
        for (const QString& l : text.split("\r\n"))
            w = std::max(w, widths.contains(l) ? widths[l] : double(l.size()));
        return true;
    }
    // Five millimetres per line with at least one line: the four-line recipient gives 20 mm, and
    // an empty text gives 5 mm.
    bool textHeight(const QString& text, double& h) const override
    {
        if (failing.contains("textheight"))
            return false;
        h = 5.0 * double(std::max<qsizetype>(1, lineCount(text)));
        return true;
    }
    bool setCurrentX(double x) override { return m_pos.setX(x), true; }
    bool setCurrentY(double y) override { return m_pos.setY(y), true; }
    // After each line the position goes back to x 0 and 5 mm down, so the printing code must set x
    // again for any alignment other than 0.
    bool printLine(const QString& line) override
    {
        drawn << Drawn{line, m_pos, m_font};
        m_pos = QPointF(0, m_pos.y() + 5);
        return true;
    }
    bool endDoc() override
    {
        ++ends;
        return call("end");
    }
    void abortDoc() override { ++aborts; }

    // Only orientation and paper requests, in the order they were made.
    QStringList paperCalls() const { return calls.filter(QRegularExpression("^(orientation|paper) ")); }

private:
    // A trailing CRLF adds no line: "a\r\n" counts 1, while "a\r\n\r\n" loses its last CRLF and
    // counts 2.
    static qsizetype lineCount(const QString& text)
    {
        QString t = text;
        if (t.endsWith("\r\n"))
            t.chop(2);
        return t.split("\r\n").size();
    }
    // Starts at 9, the size the fallback asks for.
    int m_paper = 9;
    QString m_font;
    QPointF m_pos;
};

// Lets gTest print a Drawn in failure messages instead of raw bytes.
[[maybe_unused]] void PrintTo(const RecordingPrinter::Drawn& d, std::ostream* os)
{
    *os << '"' << d.text.toStdString() << "\" at (" << d.at.x() << ", " << d.at.y() << ") in "
        << d.font.toStdString();
}

// Four lines, the widest 60 mm: a 60 x 20 mm block.
const QString kRecipient = QStringLiteral("Madame Alice MARTIN\r\n12 rue des Lilas\r\n\r\n75011 PARIS");
// Two lines measured by their characters: the first is 9 mm wide and the second 4 mm.
const QString kSender = QStringLiteral("J. Dupont\r\nLyon");

} // namespace

// The print rules on an envelope held without a window.
class EnvelopePrintingTest : public ::testing::Test
{
protected:
    // The display name is the title the expected message boxes carry, and the 60 mm width makes
    // the recipient block 60 by 20 mm.
    void SetUp() override
    {
        QApplication::setApplicationDisplayName(QStringLiteral("Envolo"));
        printer.widths[QStringLiteral("Madame Alice MARTIN")] = 60;
    }
    // Recipient in Arial 12 bold and sender in Courier New 9 italic, both with alignment 0; format
    // 0 and rotation 90 unless a test asks for others.
    static void compose(Envelope& state, const QString& recipient, const QString& sender, int format = 0,
                        int rotation = 90)
    {
        state.block(BlockRole::Recipient).Text = recipient;
        state.block(BlockRole::Sender).Text = sender;
        state.setStyle(BlockRole::Recipient, TextBlock{{}, QStringLiteral("Arial"), 12, true, false, 0});
        state.setStyle(BlockRole::Sender, TextBlock{{}, QStringLiteral("Courier New"), 9, false, true, 0});
        state.format = format;
        state.landscapeRotation = rotation;
    }
    // No owner widget is passed.
    void print(IPrinter& p) { EnvelopePrinting::print(state, p, settings, nullptr); }
    // The built-in PDF printer, current, and the two blocks composed.
    cPrinter& pdfPrinter()
    {
        // A new cPrinter on each call, made current on the PDF printer, with the blocks composed
        // again.
        m_pdf = std::make_unique<cPrinter>(m_printers);
        EXPECT_TRUE(m_pdf->setCurrent(PrinterService::PdfPrinterName));
        compose(state, kRecipient, kSender);
        return *m_pdf;
    }
    // The stored style is copied so that only its alignment changes.
    void setAlignment(BlockRole role, std::int16_t alignment)
    {
        TextBlock style = state.block(role);
        style.Alignment = alignment;
        state.setStyle(role, style);
    }

    TempFolder folder;
    RecordingPrinter printer;
    Envelope state;
    TempFolder programFolder;
    // Built on programFolder, so a second EnvoloSettings on the same folder reads what this one
    // saved.
    EnvoloSettings settings{FileLocations::besideProgram(programFolder.path())};

private:
    PrinterService m_printers;
    std::unique_ptr<cPrinter> m_pdf;
};

// Spaces alone and an empty text count as blank: the message is shown and not a single printer
// call is made.
TEST_F(EnvelopePrintingTest, BlankBlocksAreRefusedWithAMessage)
{
    compose(state, QStringLiteral("   "), QString());
    ModalAnswers::queue<SystemMessageBox>(SystemMessageBox::Ok);
    print(printer);
    const QList<SystemMessageBox::Shown> expected{
        {"Envolo", "Indiquez une adresse destinataire et/ou un tampon-expéditeur.", {"OK"}, SystemMessageBox::Icon::None}};
    EXPECT_EQ(ModalAnswers::shown<SystemMessageBox>(), expected);
    EXPECT_TRUE(printer.calls.isEmpty()) << printer.calls.join(", ").toStdString();

    // Line breaks are not blank: one empty line is printed.
    ModalAnswers::reset();
    // A line break makes the recipient not blank, so it prints as the single line " ", while the
    // sender of spaces is dropped.
    compose(state, QStringLiteral(" \r\n"), QStringLiteral("  "));
    print(printer);
    EXPECT_TRUE(ModalAnswers::shown<SystemMessageBox>().isEmpty());
    ASSERT_EQ(printer.drawn.size(), 1);
    EXPECT_EQ(printer.drawn[0].text, " ");
    EXPECT_EQ(printer.ends, 1);
}

TEST_F(EnvelopePrintingTest, WithoutAFormatNothingIsPrinted)
{
    // Format -1 means no format was chosen; it is refused before any printer call.
    compose(state, kRecipient, kSender, -1);
    ModalAnswers::queue<SystemMessageBox>(SystemMessageBox::Ok);
    print(printer);
    const QList<SystemMessageBox::Shown> expected{
        {"Envolo", "Choisissez un format d'enveloppe.", {"OK"}, SystemMessageBox::Icon::None}};
    EXPECT_EQ(ModalAnswers::shown<SystemMessageBox>(), expected);
    EXPECT_TRUE(printer.calls.isEmpty()) << printer.calls.join(", ").toStdString();
}

TEST_F(EnvelopePrintingTest, EnvelopeSizeOrA4ShiftedTheWayThePrinterTurnsPages)
{
    // Each row gives the format, the sizes the printer takes, a size it reports back, its
    // rotation, the paper requests expected, and where the first sender and first recipient lines
    // land. When size 27 is taken, the lines land at (10,10) and (116,63). When it is refused and
    // the printer turns by 90, by 0 or by an unknown rotation, everything moves 77 mm right;
    // turning by 270 moves it 100 mm down. A size reported back other than the one set counts as
    // refused. Format 1 asks for 30 and is never moved, and format 10 asks for 21 and, turned by
    // 270, moves 96 mm down.
    const struct
    {
        const char* what;
        int format;
        QSet<int> sizes;
        std::optional<int> readBack;
        int rotation;
        QStringList paperCalls;
        QPointF stamp, recipient;
    } cases[] = {
        {"DL taken", 0, {27, 9}, {}, 90, {"orientation 2", "paper 27"}, {10, 10}, {116, 63}},
        {"DL refused, turned by 90", 0, {9}, {}, 90, {"orientation 2", "paper 27", "paper 9"}, {87, 10}, {193, 63}},
        {"DL refused, turned by 270", 0, {9}, {}, 270, {"orientation 2", "paper 27", "paper 9"}, {10, 110}, {116, 163}},
        {"DL set but another size kept", 0, {27, 9}, 9, 270, {"orientation 2", "paper 27", "paper 9"}, {10, 110}, {116, 163}},
        {"no landscape: shifted right", 0, {9}, {}, 0, {"orientation 2", "paper 27", "paper 9"}, {87, 10}, {193, 63}},
        {"rotation unknown: shifted right", 0, {9}, {}, -1, {"orientation 2", "paper 27", "paper 9"}, {87, 10}, {193, 63}},
        {"C4 never shifts", 1, {9}, {}, 270, {"orientation 2", "paper 30", "paper 9"}, {10, 10}, {168, 130}},
        {"US 11 refused, turned by 270", 10, {9}, {}, 270, {"orientation 2", "paper 21", "paper 9"}, {10, 106}, {146, 162}},
    };
    // A fresh printer for each row, so its logs start empty; it takes the fixture's line widths.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingPrinter p;
        p.sizes = c.sizes;
        p.readBack = c.readBack;
        p.widths = printer.widths;
        compose(state, kRecipient, kSender, c.format, c.rotation);
        print(p);

        EXPECT_EQ(p.paperCalls(), c.paperCalls);
        ASSERT_EQ(p.drawn.size(), 6);
        EXPECT_EQ(p.drawn[0], (RecordingPrinter::Drawn{"J. Dupont", c.stamp, "Courier New"}));
        EXPECT_EQ(p.drawn[1], (RecordingPrinter::Drawn{"Lyon", c.stamp + QPointF(0, 5), "Courier New"}));
        EXPECT_EQ(p.drawn[2], (RecordingPrinter::Drawn{"Madame Alice MARTIN", c.recipient, "Arial"}));
        // The fourth recipient line lies three 5 mm steps below the first.
        EXPECT_EQ(p.drawn[5], (RecordingPrinter::Drawn{"75011 PARIS", c.recipient + QPointF(0, 15), "Arial"}));
        EXPECT_EQ(p.ends, 1);
    }
}

// The shift stored for the printer and its bin moves the whole page, on the
// envelope's size and on the A4 sheet alike; one stored for another bin of
// the same printer does not.
TEST_F(EnvelopePrintingTest, TheShiftOfThePrinterAndBinMovesEveryBlock)
{
    // Stored for bin 7, the bin RecordingPrinter reports.
    ASSERT_EQ(settings.setPrinterShift("Recorder", 7, QPointF(2, -1.5)), EnvoloSettings::Error::None);
    const struct
    {
        const char* what;
        QSet<int> sizes;
        int rotation;
        QPointF stamp, recipient;
    } cases[] = {
        {"DL taken", {27, 9}, 90, {12, 8.5}, {118, 61.5}},
        {"DL refused, turned by 270", {9}, 270, {12, 108.5}, {118, 161.5}},
        {"DL refused, turned by 90", {9}, 90, {89, 8.5}, {195, 61.5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingPrinter p;
        p.sizes = c.sizes;
        p.widths = printer.widths;
        compose(state, kRecipient, kSender, 0, c.rotation);
        print(p);
        ASSERT_EQ(p.drawn.size(), 6);
        EXPECT_EQ(p.drawn[0].at, c.stamp);
        EXPECT_EQ(p.drawn[2].at, c.recipient);
        EXPECT_EQ(p.drawn[5].at, c.recipient + QPointF(0, 15));
    }

    // Bin 7 is reset to no shift and a shift is stored for bin 15 instead, which must leave the
    // places unshifted.
    ASSERT_EQ(settings.setPrinterShift("Recorder", 7, QPointF()), EnvoloSettings::Error::None);
    ASSERT_EQ(settings.setPrinterShift("Recorder", 15, QPointF(2, -1.5)), EnvoloSettings::Error::None);
    compose(state, kRecipient, kSender);
    print(printer);
    ASSERT_EQ(printer.drawn.size(), 6);
    EXPECT_EQ(printer.drawn[0].at, QPointF(10, 10));
    EXPECT_EQ(printer.drawn[2].at, QPointF(116, 63));
}

// With a window envelope the address starts 5 mm inside the window; one that
// runs out of the window is told before anything is sent, and printed only
// when the user wants it all the same.
TEST_F(EnvelopePrintingTest, AWindowEnvelopeTakesTheAddressAtItsWindow)
{
    // The window placement puts the recipient at (105,55), and no question is asked.
    state.placement = {RecipientPlacement::Window, {}};
    compose(state, kRecipient, kSender);
    print(printer);
    EXPECT_TRUE(ModalAnswers::shown<frmMsgBox>().isEmpty());
    ASSERT_EQ(printer.drawn.size(), 6);
    EXPECT_EQ(printer.drawn[2].at, QPointF(105, 55));

    QStringList lines;
    // Fourteen lines make a 70 mm block, which runs out of the window at the bottom.
    for (int i = 1; i <= 14; ++i)
        lines << QStringLiteral("Ligne %1").arg(i);
    compose(state, lines.join("\r\n"), kSender);
    // Answer 2 drops the laid-out page through abortDoc, and answer 1 prints it anyway with one
    // endDoc.
    for (const int answer : {2, 1}) {
        SCOPED_TRACE(answer);
        RecordingPrinter p;
        ModalAnswers::reset();
        ModalAnswers::queue<frmMsgBox>(answer);
        print(p);
        ASSERT_EQ(ModalAnswers::shown<frmMsgBox>().size(), 1);
        const frmMsgBox::Shown shown = ModalAnswers::shown<frmMsgBox>()[0];
        EXPECT_TRUE(shown.message.startsWith("L'adresse ne tient pas dans la fenêtre de l'enveloppe, à 5 mm de ses "
                                             "bords : elle en dépasse de "))
            << shown.message.toStdString();
        EXPECT_TRUE(shown.message.contains(" lignes en bas.")) << shown.message.toStdString();
        EXPECT_TRUE(shown.message.endsWith("Imprimer l'enveloppe quand même ?"));
        EXPECT_EQ(shown.buttons, QStringList({"&Oui", "&Non"}));
        EXPECT_EQ(p.ends, answer == 1 ? 1 : 0);
        EXPECT_EQ(p.aborts, answer == 1 ? 0 : 1) << "the page laid out is dropped";
    }
}

// At a place the user gave, an address that runs off the envelope is told
// before anything is sent; one that fits prints without a word.
TEST_F(EnvelopePrintingTest, AFreePlaceOffTheEnvelopeIsToldFirst)
{
    compose(state, kRecipient, kSender);
    // A free place that fits is used as given, with no message.
    state.placement = {RecipientPlacement::Free, {120, 60}};
    print(printer);
    EXPECT_TRUE(ModalAnswers::shown<frmMsgBox>().isEmpty());
    ASSERT_EQ(printer.drawn.size(), 6);
    EXPECT_EQ(printer.drawn[2].at, QPointF(120, 60));

    // A block 60 mm wide placed 300 mm from the left runs off on the right, so the user is asked;
    // answering 2 drops the page.
    state.placement = {RecipientPlacement::Free, {300, 100}};
    RecordingPrinter p;
    ModalAnswers::queue<frmMsgBox>(2);
    print(p);
    ASSERT_EQ(ModalAnswers::shown<frmMsgBox>().size(), 1);
    const QString message = ModalAnswers::shown<frmMsgBox>()[0].message;
    EXPECT_TRUE(message.startsWith("À la position choisie, l'adresse ne tient pas sur l'enveloppe : dépasse de "))
        << message.toStdString();
    EXPECT_TRUE(message.contains(" mm à droite")) << message.toStdString();
    EXPECT_EQ(p.ends, 0);
    EXPECT_EQ(p.aborts, 1);
}

TEST_F(EnvelopePrintingTest, EachBlockInItsOwnFontAndAlignment)
{
    compose(state, kRecipient, kSender);
    setAlignment(BlockRole::Recipient, 1);
    setAlignment(BlockRole::Sender, 2);
    print(printer);

    // Size 27 is taken, so there is no fallback request. The scale is set once, then each block
    // sets font name, size, bold and italic before its lines, sender first, and end comes last.
    const QStringList expected{"orientation 2", "paper 27", "scale mm",
                               "fontname Courier New", "fontsize 9", "bold 0", "italic 1",
                               "fontname Arial", "fontsize 12", "bold 1", "italic 0", "end"};
    EXPECT_EQ(printer.calls, expected);
    ASSERT_EQ(printer.drawn.size(), 6);
    // Centred within "J. Dupont" (9 mm): "Lyon" (4 mm) 2.5 mm further right.
    EXPECT_EQ(printer.drawn[1].at, QPointF(12.5, 15));
    // Right-aligned within the 60 mm line.
    EXPECT_EQ(printer.drawn[3].at, QPointF(116 + 60 - 16, 68));
    // The empty line is 0 mm wide, so right alignment puts it at the right edge, 116 + 60 mm.
    EXPECT_EQ(printer.drawn[4].at, QPointF(116 + 60, 73)) << "the empty line";
}

TEST_F(EnvelopePrintingTest, OnlyTheBlocksThatHoldText)
{
    // With no recipient, only the two sender lines print and the recipient's font is never set.
    compose(state, QString(), kSender);
    print(printer);
    ASSERT_EQ(printer.drawn.size(), 2);
    EXPECT_EQ(printer.drawn[0].text, "J. Dupont");
    EXPECT_FALSE(printer.calls.contains("fontname Arial"));

    printer.drawn.clear();
    printer.calls.clear();
    // A sender of spaces prints nothing, and the recipient keeps its usual place.
    compose(state, kRecipient, QStringLiteral("  "));
    print(printer);
    ASSERT_EQ(printer.drawn.size(), 4);
    EXPECT_EQ(printer.drawn[0], (RecordingPrinter::Drawn{"Madame Alice MARTIN", {116, 63}, "Arial"}));
    EXPECT_FALSE(printer.calls.contains("fontname Courier New"));
}

TEST_F(EnvelopePrintingTest, FailedStepsAreSkipped)
{
    // No scale, no font name, no block height: what can still be done is done,
    // the recipient block at the envelope's corner as nothing placed it.
    compose(state, kRecipient, kSender);
    // Every operation whose first word is listed fails.
    printer.failing = {"scale", "fontname", "textheight", "end"};
    print(printer);
    EXPECT_TRUE(ModalAnswers::shown<SystemMessageBox>().isEmpty()) << "nothing is reported";
    ASSERT_EQ(printer.drawn.size(), 6);
    EXPECT_EQ(printer.drawn[0].at, QPointF(10, 10));
    EXPECT_EQ(printer.drawn[2].at, QPointF(0, 0));
    // A failed font name does not stop the font size from being sent.
    EXPECT_TRUE(printer.calls.contains("fontsize 12"));
    // endDoc is still called once, even though it fails.
    EXPECT_EQ(printer.ends, 1);
}

// The command on the built-in PDF printer: the saved page holds the blocks
// where the rules put them, measured in the fonts they are drawn in.
TEST_F(EnvelopePrintingTest, PrintsOnThePdfPrinter)
{
    // The save dialog is answered with this path; print() must then write the PDF there.
    cPrinter& pdf = pdfPrinter();
    const QString path = folder.file("envelope.pdf");
    ModalAnswers::queue<SaveFileDialog>(path);
    print(pdf);
    ASSERT_EQ(ModalAnswers::shown<SaveFileDialog>().size(), 1);

    const printedpage::Page page = printedpage::read(path);
    ASSERT_TRUE(page.ok);
    // The page is read back in millimetres, with 0.2 mm allowed for rounding in the file.
    EXPECT_NEAR(page.paper.width(), 220, 0.2);
    EXPECT_NEAR(page.paper.height(), 110, 0.2);
    const auto stamp = page.line("Dupont");
    ASSERT_TRUE(stamp) << page.text().toStdString();
    EXPECT_NEAR(stamp->box.left(), 10, 0.2);
    EXPECT_NEAR(stamp->box.top(), 10, 0.2);

    // The recipient block's size as drawn, and where the layout puts a block
    // of that size on a DL envelope.
    const auto first = page.line("MARTIN");
    const auto last = page.line("PARIS");
    ASSERT_TRUE(first && last);
    // The widest of the lines from the recipient's first line down, which leaves out the sender
    // printed above it.
    double widest = 0;
    for (const auto& l : page.lines)
        if (l.box.top() >= first->box.top() - 0.1)
            widest = std::max(widest, l.box.width());
    // The first and last tops are three line steps apart in a four-line block, so 4/3 of that gap
    // is the block height; a 15 mm gap gives 20 mm.
    const double height = 4 * (last->box.top() - first->box.top()) / 3;
    // The left and top must match one of the places printedpage::placesFor gives for a block of
    // the measured size.
    EXPECT_TRUE(printedpage::nearOneOf(first->box.left(), printedpage::placesFor(widest, 146, 210)))
        << first->box.left() << " for a block " << widest << " mm wide";
    EXPECT_TRUE(printedpage::nearOneOf(first->box.top(), printedpage::placesFor(height, 73, 100)))
        << first->box.top() << " for a block " << height << " mm high";
}

// Read back from the saved page: the address 5 mm inside the window, and
// nothing moved by a shift stored for the PDF printer (a file has no feed to
// be off; an earlier version let one be stored).
TEST_F(EnvelopePrintingTest, OnThePdfPrinterTheWindowHoldsAndNoShiftApplies)
{
    cPrinter& pdf = pdfPrinter();
    int bin = 0;
    // The bin is asked of the PDF printer itself, so the shift is stored under its own name and
    // bin.
    ASSERT_TRUE(pdf.paperBin(bin));
    state.placement = {RecipientPlacement::Window, {}};
    // The first pass stores no shift and the second stores (2, -1.5); both must give the same
    // page.
    for (const QPointF shift : {QPointF(), QPointF(2, -1.5)}) {
        SCOPED_TRACE(shift.x());
        ASSERT_EQ(settings.setPrinterShift(pdf.deviceName(), bin, shift), EnvoloSettings::Error::None);
        const QString path = folder.file(QStringLiteral("window%1.pdf").arg(shift.x()));
        ModalAnswers::queue<SaveFileDialog>(path);
        print(pdf);
        const printedpage::Page page = printedpage::read(path);
        ASSERT_TRUE(page.ok);
        const auto stamp = page.line("Dupont");
        const auto first = page.line("MARTIN");
        ASSERT_TRUE(stamp && first) << page.text().toStdString();
        EXPECT_NEAR(stamp->box.left(), 10, 0.2);
        EXPECT_NEAR(stamp->box.top(), 10, 0.2);
        // Up to 0.5 mm is allowed for the recipient, against 0.2 mm for the stamp.
        EXPECT_NEAR(first->box.left(), 100 + 5, 0.5);
        EXPECT_NEAR(first->box.top(), 50 + 5, 0.5);
    }
}

TEST_F(EnvelopePrintingTest, ThePdfPrinterAsksWhereToSave)
{
    cPrinter& pdf = pdfPrinter();
    // With no documents folder, the home folder is where the dialog is expected to start.
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QDir(documents).exists())
        documents = QDir::homePath();
    // The path suggested by the most recent save dialog.
    const auto suggested = [] { return ModalAnswers::shown<SaveFileDialog>().last().suggestedPath; };

    // The first time, in the documents folder; a cancel saves nothing and
    // remembers nothing.
    ModalAnswers::queue<SaveFileDialog>(QString());
    // An empty answer is a cancel.
    print(pdf);
    ASSERT_EQ(ModalAnswers::shown<SaveFileDialog>().size(), 1);
    const SaveFileDialog::Shown shown = ModalAnswers::shown<SaveFileDialog>().first();
    EXPECT_EQ(shown.title, "Enregistrer l'enveloppe");
    EXPECT_EQ(shown.filter, "Documents PDF (*.pdf)");
    EXPECT_EQ(shown.suggestedPath, QDir(documents).filePath("Enveloppe.pdf"));
    // The cancel wrote no file and stored no folder.
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(settings.pdfFolder().isEmpty());

    // A name without an extension gets ".pdf".
    ModalAnswers::queue<SaveFileDialog>(folder.file("envelope"));
    // The answer has no extension, and the file is saved as "envelope.pdf".
    print(pdf);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"envelope.pdf"});
    EXPECT_TRUE(printedpage::read(folder.file("envelope.pdf")).line("Dupont"));

    // Then in the folder last saved to, kept in the settings file, even by
    // another run of the program.
    ModalAnswers::queue<SaveFileDialog>(QString());
    print(pdf);
    EXPECT_EQ(suggested(), QDir(folder.path()).filePath("Enveloppe.pdf"));
    // A new settings object on the same program folder reads the folder back, so it was saved, not
    // only held in memory.
    EXPECT_EQ(EnvoloSettings(FileLocations::besideProgram(programFolder.path())).pdfFolder(), folder.path());

    TempFolder other;
    // The folder name holds accents, a semicolon, an equals sign, a backslash and non-Latin
    // characters, to show it goes into settings and back unchanged.
    const QString odd = QDir(other.path()).filePath(QStringLiteral("Été; a=b \\ 東京"));
    ASSERT_TRUE(QDir().mkpath(odd));
    ModalAnswers::queue<SaveFileDialog>(QDir(odd).filePath("lettre.pdf"));
    print(pdf);
    ModalAnswers::queue<SaveFileDialog>(QString());
    print(pdf);
    EXPECT_EQ(suggested(), QDir(odd).filePath("Enveloppe.pdf"));

    // A remembered folder that is gone: the documents folder again.
    ASSERT_TRUE(QDir(odd).removeRecursively());
    ModalAnswers::queue<SaveFileDialog>(QString());
    // The remembered folder was deleted, so the documents folder is suggested again.
    print(pdf);
    EXPECT_EQ(suggested(), QDir(documents).filePath("Enveloppe.pdf"));
}

// The print server stops answering, or goes away, once the printer is known:
// the command returns at once, the window goes on answering while the job
// waits, and the user is told.
TEST_F(EnvelopePrintingTest, APrintServerThatStopsAnsweringIsToldWithoutFreezingTheWindow)
{
    // The test is skipped, with the reason, when no test print server is available.
    const QString reason = cupstest::unavailableReason();
    if (!reason.isEmpty())
        GTEST_SKIP() << reason.toStdString();
    PrinterService printers;
    cPrinter cups(printers);
    ASSERT_TRUE(cups.setCurrent(cupstest::defaultQueue()));
    // Asked now, while the real server still answers, because the later print may need it.
    cups.landscapeRotation(); // what the printer offers is asked while its server answers
    compose(state, kRecipient, kSender);

    const cupstest::SilentServer silent;
    const QByteArray server = qgetenv("CUPS_SERVER");
    for (const QByteArray& gone : {silent.address(), QByteArray("127.0.0.1:9")}) {
        SCOPED_TRACE(gone.toStdString());
        ModalAnswers::reset();
        ModalAnswers::queue<SystemMessageBox>(SystemMessageBox::Ok);
        qputenv("CUPS_SERVER", gone); // read by the thread that sends the job
        print(cups);
        // print() returns before the failure is known; the message comes later from the event
        // loop.
        EXPECT_TRUE(ModalAnswers::shown<SystemMessageBox>().isEmpty()) << "the job is still on its way";

        // Runs the event loop until the message is shown; ticks counts the turns it took.
        const int ticks = eventloop::runUntil([] { return !ModalAnswers::shown<SystemMessageBox>().isEmpty(); });
        // The variable is restored before the assertions, so an early return cannot leave it
        // pointing at the dead server.
        qputenv("CUPS_SERVER", server);
        ASSERT_EQ(ModalAnswers::shown<SystemMessageBox>().size(), 1);
        EXPECT_EQ(ModalAnswers::shown<SystemMessageBox>().first().text,
                  "L'enveloppe n'a pas été imprimée : le serveur d'impression ne répond pas.");
        if (gone == silent.address()) {
            // More than ten turns means events were handled while the job was waiting.
            EXPECT_GT(ticks, 10) << "the window answered while the server kept the job waiting";
        }
    }
}

// None gives an empty text; each other failure names the printer or, for FileNotWritten, the file
// and the disk reason.
TEST(EnvelopePrintingFailures, EachFailureIsToldInFrench)
{
    using Failure = JobOutcome::Failure;
    const struct
    {
        Failure failure;
        const char* text;
    } cases[] = {
        {Failure::None, ""},
        {Failure::PrinterGone, "L'enveloppe n'a pas été imprimée : l'imprimante « Envelopes » n'existe plus."},
        {Failure::NotAccepting,
         "L'enveloppe n'a pas été imprimée : l'imprimante « Envelopes » n'accepte pas de travaux pour le moment."},
        {Failure::Refused, "L'enveloppe n'a pas été imprimée : le serveur d'impression a refusé le travail."},
        {Failure::FileNotWritten,
         "L'enveloppe n'a pas été enregistrée : le fichier « /lecture-seule/Enveloppe.pdf » n'a pas pu être écrit car "
         "le disque est en lecture seule."},
    };
    for (const auto& c : cases) {
        // Every field is filled in each row, so each text must pick only the fields that belong to
        // it.
        JobOutcome outcome;
        outcome.failure = c.failure;
        outcome.printer = QStringLiteral("Envelopes");
        outcome.file = QStringLiteral("/lecture-seule/Enveloppe.pdf");
        outcome.fileProblem.error = outputFile::Error::ReadOnlyDisk;
        EXPECT_EQ(EnvelopePrinting::failureText(outcome), QString::fromUtf8(c.text));
    }
}

// Why a PDF document was not written, for every reason there is.
TEST(EnvelopePrintingFailures, APdfNotWrittenSaysWhy)
{
    using Error = outputFile::Error;
    // Every outputFile::Error is listed, and each row fills the same sentence with a different
    // reason. Guarded quotes fileProblem.guard, and WriteFailed quotes fileProblem.detail.
    const struct
    {
        Error error;
        const char* why;
    } cases[] = {
        {Error::Link, "est un lien symbolique, qu'Envolo ne suit pas pour écrire"},
        {Error::Folder, "est un dossier"},
        {Error::Device, "est un périphérique et non un fichier ordinaire"},
        {Error::Pipe, "est un tube nommé (FIFO) et non un fichier ordinaire"},
        {Error::Socket, "est une socket et non un fichier ordinaire"},
        {Error::Guarded, "est le carnet d'adresses d'Envolo, qu'Envolo ne remplace pas par un document"},
        {Error::ReadOnlyFile, "est en lecture seule"},
        {Error::MissingFolder, "n'a pas pu être écrit car son dossier n'existe pas"},
        {Error::PathNotFolder, "n'a pas pu être écrit car son chemin passe par un fichier qui n'est pas un dossier"},
        {Error::FolderDenied, "n'a pas pu être écrit car vous n'avez pas le droit d'écrire dans son dossier"},
        {Error::ReadOnlyDisk, "n'a pas pu être écrit car le disque est en lecture seule"},
        {Error::DiskFull, "n'a pas pu être écrit car le disque est plein"},
        {Error::WriteFailed, "n'a pas pu être écrit (erreur du système : Input/output error)"},
    };
    for (const auto& c : cases) {
        JobOutcome outcome;
        outcome.failure = JobOutcome::Failure::FileNotWritten;
        outcome.file = QStringLiteral("/tmp/Enveloppe.pdf");
        outcome.fileProblem.error = c.error;
        outcome.fileProblem.guard = QStringLiteral("le carnet d'adresses d'Envolo");
        outcome.fileProblem.detail = QStringLiteral("Input/output error");
        EXPECT_EQ(EnvelopePrinting::failureText(outcome),
                  QStringLiteral("L'enveloppe n'a pas été enregistrée : le fichier « /tmp/Enveloppe.pdf » %1.")
                      .arg(QString::fromUtf8(c.why)));
    }
}

// A save into a folder that does not exist is told in a box that gives the full path.
TEST_F(EnvelopePrintingTest, APdfThatCannotBeWrittenIsTold)
{
    cPrinter& pdf = pdfPrinter();
    const QString path = folder.file("no-such-folder/envelope.pdf");
    ModalAnswers::queue<SaveFileDialog>(path);
    ModalAnswers::queue<SystemMessageBox>(SystemMessageBox::Ok);
    print(pdf);
    ASSERT_EQ(ModalAnswers::shown<SystemMessageBox>().size(), 1);
    EXPECT_EQ(ModalAnswers::shown<SystemMessageBox>().first().text,
              QStringLiteral("L'enveloppe n'a pas été enregistrée : le fichier « %1 » n'a pas pu être écrit car son "
                             "dossier n'existe pas.")
                  .arg(path));
}

// The save dialog takes no path the document may not go to: it says why and
// opens again; what lies there is left as it was.
TEST_F(EnvelopePrintingTest, TheSaveDialogRefusesALinkADeviceOrTheProgramsFiles)
{
    cPrinter& pdf = pdfPrinter();
    // The guarded files are those of the program folder, which holds the address book written just
    // below.
    pdf.setGuardedFiles(PdfDestination::programFiles(FileLocations::besideProgram(programFolder.path())));
    programFolder.write("Envolo.dat", "the address book");
    folder.write("cible.txt", "another user's file");
    ASSERT_TRUE(QFile::link(folder.file("cible.txt"), folder.file("lien.pdf")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder.file("tube.pdf")).constData(), 0644), 0);
    ASSERT_TRUE(QDir(folder.path()).mkdir("dossier.pdf"));
    const struct
    {
        QString path;
        QString why;
    } refused[] = {
        {folder.file("lien.pdf"), "est un lien symbolique, qu'Envolo ne suit pas pour écrire"},
        {folder.file("tube.pdf"), "est un tube nommé (FIFO) et non un fichier ordinaire"},
        {programFolder.file("Envolo.dat"), "est le carnet d'adresses d'Envolo, qu'Envolo ne remplace pas par un document"},
        {folder.file("dossier.pdf"), "est un dossier"},
    };
    // One path and one acknowledgement are queued for each refused target, then a good path. The
    // dialog opens again after each refusal, so the answers are used in this order.
    for (const auto& r : refused) {
        ModalAnswers::queue<SaveFileDialog>(r.path);
        ModalAnswers::queue<SystemMessageBox>(SystemMessageBox::Ok);
    }
    ModalAnswers::queue<SaveFileDialog>(folder.file("enveloppe.pdf"));
    print(pdf);

    const auto boxes = ModalAnswers::shown<SystemMessageBox>();
    ASSERT_EQ(boxes.size(), qsizetype(std::size(refused)));
    for (qsizetype i = 0; i < boxes.size(); ++i)
        EXPECT_EQ(boxes[i].text, QStringLiteral("Le fichier « %1 » %2.\nChoisissez un autre fichier.")
                                     .arg(refused[i].path, refused[i].why));
    // One dialog for each refusal, plus the one that was accepted.
    EXPECT_EQ(ModalAnswers::shown<SaveFileDialog>().size(), qsizetype(std::size(refused)) + 1);
    // The link's target, the address book and the pipe are untouched, and the PDF went to the
    // accepted path.
    EXPECT_EQ(folder.read("cible.txt"), "another user's file");
    EXPECT_EQ(programFolder.read("Envolo.dat"), "the address book");
    struct stat st{};
    ASSERT_EQ(::lstat(QFile::encodeName(folder.file("tube.pdf")).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_TRUE(printedpage::read(folder.file("enveloppe.pdf")).line("Dupont"));
}

// A print queue lists the job by the recipient's first line that holds text,
// spaces tidied and cut short; a stamp alone is an envelope without a name.
TEST(EnvelopePrintingJobs, EachJobIsNamedAfterItsRecipient)
{
    // Each row gives a recipient text and the job title expected. The title takes the first line
    // with text, trimmed and with each run of spaces and tabs reduced to one space. A blank
    // recipient gives the bare title, and 100 characters are cut to 80.
    const struct
    {
        QString recipient;
        QString title;
    } cases[] = {
        {kRecipient, QStringLiteral("Enveloppe – Madame Alice MARTIN")},
        {QStringLiteral("\r\n  \r\n  Jean \t DUPONT \r\nLyon"), QStringLiteral("Enveloppe – Jean DUPONT")},
        {QStringLiteral(" \r\n "), QStringLiteral("Enveloppe")},
        {QString(100, QLatin1Char('x')), QStringLiteral("Enveloppe – ") + QString(80, QLatin1Char('x'))},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EnvelopePrinting::jobTitle(c.recipient), c.title) << c.recipient.toStdString();

    // The confirmation text gives the printer name and the job number.
    JobOutcome sent;
    sent.printer = QStringLiteral("Bureau");
    sent.jobId = 14;
    EXPECT_EQ(EnvelopePrinting::sentText(sent), QStringLiteral("Enveloppe envoyée à « Bureau » (travail 14)."));
}

// A page that arrived is told to the caller's line, not in a box; one that
// did not is told in a box, and not on the line.
TEST_F(EnvelopePrintingTest, ASavedEnvelopeIsToldWithoutABox)
{
    cPrinter& pdf = pdfPrinter();
    QStringList told;
    // Gathers what print() tells the caller's status line.
    const auto tell = [&told](const QString& text) { told << text; };
    QWidget owner;
    ModalAnswers::queue<SaveFileDialog>(folder.file("Dupont.pdf"));
    EnvelopePrinting::print(state, pdf, settings, &owner, tell);
    // The saved path is given with native separators.
    EXPECT_EQ(told, QStringList{QStringLiteral("Enveloppe enregistrée dans « %1 ».")
                                    .arg(QDir::toNativeSeparators(folder.file("Dupont.pdf")))});
    EXPECT_TRUE(ModalAnswers::shown<SystemMessageBox>().isEmpty());

    told.clear();
    ModalAnswers::queue<SaveFileDialog>(folder.file("no-such-folder/Dupont.pdf"));
    ModalAnswers::queue<SystemMessageBox>(SystemMessageBox::Ok);
    EnvelopePrinting::print(state, pdf, settings, &owner, tell);
    // A failed save shows only the box, and nothing goes to the line.
    EXPECT_TRUE(told.isEmpty());
    EXPECT_EQ(ModalAnswers::shown<SystemMessageBox>().size(), 1);
}
