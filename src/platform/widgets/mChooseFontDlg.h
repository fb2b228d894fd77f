#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QtGlobal>

#include <optional>

// The font dialog: fills a font-choice record from a font object, lets the
// user choose, and hands back a new font object with the choice.
//
// The records mirror the Windows CHOOSEFONT and LOGFONT structures so that the
// rules for filling them (flags, height in pixels, point size in tenths) and
// for reading the answer stay the same on every platform. The face name is
// the one exception: it is kept whole, as Qt names the family, where the
// Windows record holds 32 8-bit codes; a longer name cut there would be
// another font, or none. The dialog that reads them is Qt's own QFontDialog (never the
// native one), set up as the flags say.
//
// Answering the dialog from a test: ShowFontDialog records every opening under
// FontDialog in ModalAnswers and takes a queued answer in place of showing the
// window. A test of the real window instead schedules a QTimer::singleShot
// before the call; inside it, QApplication::activeModalWidget() is the dialog
// (a QFontDialog whose objectName is DialogObjectName), on which the test may
// call setCurrentFont() and then accept() or reject().
namespace mChooseFontDlg {

inline constexpr const char* DialogObjectName = "mChooseFontDlg";

// CHOOSEFONT flags, with their published values.
inline constexpr quint32 CF_SCREENFONTS = 0x00000001;
inline constexpr quint32 CF_PRINTERFONTS = 0x00000002;
inline constexpr quint32 CF_BOTH = 0x00000003;
inline constexpr quint32 CF_ENABLEHOOK = 0x00000008;
inline constexpr quint32 CF_INITTOLOGFONTSTRUCT = 0x00000040;
inline constexpr quint32 CF_EFFECTS = 0x00000100;
inline constexpr quint32 CF_LIMITSIZE = 0x00002000;
inline constexpr quint32 CF_FIXEDPITCHONLY = 0x00004000;
inline constexpr quint32 CF_NOSCRIPTSEL = 0x00800000;

// Font types reported back in the record's nFontType.
inline constexpr quint16 BOLD_FONTTYPE = 0x0100;
inline constexpr quint16 ITALIC_FONTTYPE = 0x0200;
inline constexpr quint16 REGULAR_FONTTYPE = 0x0400;
inline constexpr quint16 SCREEN_FONTTYPE = 0x2000;
inline constexpr quint16 PRINTER_FONTTYPE = 0x4000;

inline constexpr int FW_NORMAL = 400;
inline constexpr int FW_BOLD = 700;

// A font as the program's callers hold it.
struct FontObject
{
    QString Name;
    double Size = 0.0; // points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool Strikethrough = false;
    // Bold and Weight describe the same thing; when they disagree (a caller
    // set Bold without touching Weight), Bold wins: see effectiveWeight().
    int Weight = FW_NORMAL;
    int Charset = 0;

    bool operator==(const FontObject&) const = default;
};

// The weight a font object stands for: its Weight when that agrees with Bold
// (600 and above is bold), otherwise 700 for bold and 400 for regular.
int effectiveWeight(const FontObject& font);

// Qt has no character set on a font: Charset is neither set nor read.
QFont toQFont(const FontObject& font);
FontObject fromQFont(const QFont& font);

// LOGFONTA.
struct LogFontRecord
{
    int height = 0; // character height in screen pixels, negative
    int width = 0;
    int escapement = 0;
    int orientation = 0;
    int weight = 0;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int charset = 0;
    int outPrecision = 0;
    int clipPrecision = 0;
    int quality = 0;
    int pitchAndFamily = 0;
    QString faceName; // the family's whole name

    bool operator==(const LogFontRecord&) const = default;
};

// CHOOSEFONTA. The owner window and the hook are not values here: the dialog
// is owned by the program's active window and always centred over it.
struct ChooseFontRecord
{
    int structSize = 60;
    quint32 flags = 0;
    int pointSize = 0;         // tenths of a point
    bool hasPrinterDC = false; // fonts are listed for a printer's device context
    int deviceContext = 0;     // the caller's device context; 0 is the current printer's
    LogFontRecord logFont;
    quint32 colour = 0;
    quint16 fontType = 0; // set by the dialog
    int minSize = 0;      // points
    int maxSize = 0;

    bool operator==(const ChooseFontRecord&) const = default;
};

// The screen's vertical twips per pixel (15 at 96 dots per inch).
int screenTwipsPerPixelY();

// Fills the record as ShowFontDialog hands it to the dialog. font may be null:
// the dialog then starts from nothing and CF_INITTOLOGFONTSTRUCT is not set.
ChooseFontRecord buildRecord(const FontObject* font, int deviceContext, bool printerFontsOnly,
                             bool screenFontsOnly, bool noEffects, bool scriptSelection,
                             bool fixedPitchOnly, quint32 colour, int minSize, int maxSize,
                             int twipsPerPixelY = 15);

// The font the dialog starts from: the record's face, size, weight and style.
QFont initialFont(const ChooseFontRecord& record);

// The record the dialog hands back. shown is the font the dialog displayed at
// first and chosen the one the user confirmed; only what the user changed is
// taken from chosen, so a face the system substitutes (Arial shown as
// Liberation Sans) keeps its requested name, and an untouched size keeps the
// record's tenths. With CF_LIMITSIZE the size is kept within the limits.
ChooseFontRecord recordFromChoice(const ChooseFontRecord& given, const QFont& shown,
                                  const QFont& chosen, int twipsPerPixelY = 15);

// The new font object built from the dialog's answer.
FontObject fontFromResult(const ChooseFontRecord& result);

// Where the dialog goes over the active window: centred, not beyond the top
// or left of the screen. Rectangles are window rectangles, frame included.
// When the active window's right or bottom edge is not above 0 (no active
// window) the dialog stays where it is and *moved is false.
QPoint centeredPosition(const QRect& dialog, const QRect& active, bool* moved = nullptr);

// The window ShowFontDialog opens, as ModalAnswers knows it.
struct FontDialog
{
    // What the dialog opens with.
    struct Shown
    {
        QString title;
        QFont font;                   // the font it starts from, as the dialog shows it
        bool effects = false;         // underline and strike-out offered
        bool scriptSelection = false; // the script list offered
        bool fixedPitchOnly = false;  // only fixed-pitch faces listed
        int minSize = 0;              // points; 0 and 0: no limit
        int maxSize = 0;
        bool operator==(const Shown&) const = default;
    };
    // The font the user confirms, empty for "Annuler". The dialog is set to it
    // as a person would pick it, so it ends on the nearest font the dialog lists.
    using Answer = std::optional<QFont>;
    static constexpr const char* ModalKind = "mChooseFontDlg";
};

// Shows the font dialog for font. Returns true when the user confirmed: font is
// then replaced by the choice and colour by the record's colour (this dialog
// has no colour control, so it comes back as given). Cancel returns false and
// changes nothing. deviceContext 0 stands for the current printer; every
// scalable font is usable on screen and printer alike, so the three font-list
// choices list the same fonts.
bool ShowFontDialog(FontObject& font, int deviceContext, bool printerFontsOnly,
                    bool screenFontsOnly, bool noEffects, bool scriptSelection,
                    bool fixedPitchOnly, quint32& colour, int minSize, int maxSize);

} // namespace mChooseFontDlg
