#include "platform/widgets/mChooseFontDlg.h"

#include "system/ModalAnswers.h"
#include "system/rounding.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>

#include <climits>
#include <cmath>

namespace mChooseFontDlg {

namespace {

constexpr int kBoldThreshold = 600; // FW_SEMIBOLD: from here on a weight counts as bold

// The record's character height: negative, in screen pixels.
int pixelHeight(double points, int twipsPerPixelY)
{
    return -static_cast<int>(roundHalfEven(points * 1440.0 / 72.0 / twipsPerPixelY));
}

quint16 fontTypeOf(const ChooseFontRecord& record)
{
    quint16 type = SCREEN_FONTTYPE;
    if (record.hasPrinterDC)
        type |= PRINTER_FONTTYPE;
    type |= record.logFont.weight >= kBoldThreshold ? BOLD_FONTTYPE : REGULAR_FONTTYPE;
    if (record.logFont.italic)
        type |= ITALIC_FONTTYPE;
    return type;
}

// Qt's font dialog, centred over the window that owns it once it has its
// final size, just before it appears (where the hook of the Windows dialog
// moved it on WM_INITDIALOG).
class CenteredFontDialog : public QFontDialog
{
public:
    explicit CenteredFontDialog(QWidget* owner)
        : QFontDialog(owner), m_owner(owner)
    {
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        // QDialog places itself here; the centring must come after it.
        QFontDialog::showEvent(event);
        if (event->spontaneous())
            return;
        const QRect active = m_owner ? m_owner->frameGeometry() : QRect();
        bool moved = false;
        const QPoint pos = centeredPosition(frameGeometry(), active, &moved);
        if (moved)
            move(pos);
    }

private:
    QPointer<QWidget> m_owner;
};

// QFontDialog gives its controls no names: the effects box is the group box
// holding check boxes (underline, strike-out), the script list the only combo box.
void hideEffects(QFontDialog& dialog)
{
    for (QGroupBox* box : dialog.findChildren<QGroupBox*>())
        if (!box->findChildren<QCheckBox*>().isEmpty())
            box->hide();
}

void hideScriptList(QFontDialog& dialog)
{
    const auto combos = dialog.findChildren<QComboBox*>();
    for (QComboBox* combo : combos)
        combo->hide();
    for (QLabel* label : dialog.findChildren<QLabel*>())
        if (label->buddy() && combos.contains(qobject_cast<QComboBox*>(label->buddy())))
            label->hide();
}

// The sample box's line edit is sized by nothing but the room left to it,
// which is none once the effects and the script list are hidden: it is
// given the room for a line of the starting font, and never less than three
// lines of the dialog's own text.
void keepSampleVisible(QFontDialog& dialog, const QFont& font)
{
    for (QGroupBox* box : dialog.findChildren<QGroupBox*>()) {
        if (!box->findChildren<QCheckBox*>().isEmpty())
            continue;
        for (QLineEdit* sample : box->findChildren<QLineEdit*>())
            sample->setMinimumHeight(qMax(3 * QFontMetrics(dialog.font()).height(), QFontMetrics(font).height() + 8));
    }
}

// The window the dialog belongs to: the active one, or, where no window
// manager makes one active, the one window on screen.
QWidget* ownerWindow()
{
    if (QWidget* active = QApplication::activeWindow())
        return active;
    QWidget* shown = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || w->windowType() != Qt::Window)
            continue;
        if (shown)
            return nullptr;
        shown = w;
    }
    return shown;
}

// The dialog only finds families it lists; a requested face the system
// substitutes (Arial drawn with Liberation Sans) is shown as the substitute,
// otherwise the dialog would fall back to a default face and lose the style.
QFont asListed(const QFont& font)
{
    if (QFontDatabase::families().contains(font.family()))
        return font;
    QFont listed = font;
    listed.setFamily(QFontInfo(font).family());
    return listed;
}

} // namespace

int effectiveWeight(const FontObject& font)
{
    if (font.Weight > 0 && (font.Weight >= kBoldThreshold) == font.Bold)
        return font.Weight;
    return font.Bold ? FW_BOLD : FW_NORMAL;
}

QFont toQFont(const FontObject& font)
{
    QFont qfont(font.Name);
    if (font.Size > 0)
        qfont.setPointSizeF(font.Size);
    qfont.setWeight(static_cast<QFont::Weight>(qBound(1, effectiveWeight(font), 1000)));
    qfont.setItalic(font.Italic);
    qfont.setUnderline(font.Underline);
    qfont.setStrikeOut(font.Strikethrough);
    return qfont;
}

FontObject fromQFont(const QFont& qfont)
{
    FontObject font;
    font.Name = qfont.family();
    font.Size = qfont.pointSizeF() > 0 ? qfont.pointSizeF() : 0.0;
    font.Weight = qfont.weight();
    font.Bold = font.Weight >= kBoldThreshold;
    font.Italic = qfont.italic();
    font.Underline = qfont.underline();
    font.Strikethrough = qfont.strikeOut();
    return font;
}

int screenTwipsPerPixelY()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 0.0;
    return dpi > 0 ? qMax(1, qRound(1440.0 / dpi)) : 15;
}

ChooseFontRecord buildRecord(const FontObject* font, int deviceContext, bool printerFontsOnly,
                             bool screenFontsOnly, bool noEffects, bool scriptSelection,
                             bool fixedPitchOnly, quint32 colour, int minSize, int maxSize,
                             int twipsPerPixelY)
{
    ChooseFontRecord record;
    quint32 flags = CF_ENABLEHOOK;
    if (!noEffects)
        flags |= CF_EFFECTS;
    if (!scriptSelection)
        flags |= CF_NOSCRIPTSEL;
    if (fixedPitchOnly)
        flags |= CF_FIXEDPITCHONLY;
    if (minSize != 0 || maxSize != 0)
        flags |= CF_LIMITSIZE;

    if (font) {
        flags |= CF_INITTOLOGFONTSTRUCT;
        record.logFont.height = pixelHeight(font->Size, twipsPerPixelY > 0 ? twipsPerPixelY : 15);
        record.pointSize = static_cast<int>(roundHalfEven(font->Size * 10.0));
        record.logFont.weight = effectiveWeight(*font);
        record.logFont.italic = font->Italic;
        record.logFont.underline = font->Underline;
        record.logFont.strikeOut = font->Strikethrough;
        record.logFont.faceName = font->Name;
    }

    if (printerFontsOnly || !screenFontsOnly) {
        flags |= printerFontsOnly ? CF_PRINTERFONTS : CF_BOTH;
        record.hasPrinterDC = true;
        record.deviceContext = deviceContext > 0 ? deviceContext : 0;
    } else {
        flags |= CF_SCREENFONTS;
    }

    record.colour = colour;
    record.minSize = minSize;
    record.maxSize = maxSize;
    record.flags = flags;
    return record;
}

QFont initialFont(const ChooseFontRecord& record)
{
    if (!(record.flags & CF_INITTOLOGFONTSTRUCT))
        return QApplication::font();
    QFont font(record.logFont.faceName);
    if (record.pointSize > 0)
        font.setPointSizeF(record.pointSize / 10.0);
    // Weight 0 is the platform's "don't care", which draws as regular.
    const int weight = record.logFont.weight > 0 ? record.logFont.weight : FW_NORMAL;
    font.setWeight(static_cast<QFont::Weight>(qBound(1, weight, 1000)));
    font.setItalic(record.logFont.italic);
    font.setUnderline(record.logFont.underline);
    font.setStrikeOut(record.logFont.strikeOut);
    return font;
}

ChooseFontRecord recordFromChoice(const ChooseFontRecord& given, const QFont& shown,
                                  const QFont& chosen, int twipsPerPixelY)
{
    ChooseFontRecord result = given;
    LogFontRecord& lf = result.logFont;
    const bool fromGiven = given.flags & CF_INITTOLOGFONTSTRUCT;
    const int tpp = twipsPerPixelY > 0 ? twipsPerPixelY : 15;

    if (!fromGiven || chosen.family() != shown.family())
        lf.faceName = chosen.family();
    if (!fromGiven || chosen.pointSizeF() != shown.pointSizeF())
        result.pointSize = static_cast<int>(roundHalfEven(qMax(0.0, chosen.pointSizeF()) * 10.0));
    if (!fromGiven || chosen.weight() != shown.weight())
        lf.weight = chosen.weight();
    if (!fromGiven || chosen.italic() != shown.italic())
        lf.italic = chosen.italic();
    if (!fromGiven || chosen.underline() != shown.underline())
        lf.underline = chosen.underline();
    if (!fromGiven || chosen.strikeOut() != shown.strikeOut())
        lf.strikeOut = chosen.strikeOut();

    if (given.flags & CF_LIMITSIZE) {
        const int low = qMax(0, given.minSize) * 10;
        const int high = given.maxSize > 0 ? given.maxSize * 10 : INT_MAX;
        result.pointSize = qBound(low, result.pointSize, qMax(low, high));
    }
    if (result.pointSize != given.pointSize || !fromGiven)
        lf.height = pixelHeight(result.pointSize / 10.0, tpp);

    result.fontType = fontTypeOf(result);
    return result;
}

FontObject fontFromResult(const ChooseFontRecord& result)
{
    FontObject font;
    font.Name = result.logFont.faceName;
    font.Bold = result.fontType & BOLD_FONTTYPE;
    font.Weight = result.logFont.weight;
    font.Italic = result.logFont.italic;
    font.Strikethrough = result.logFont.strikeOut;
    font.Underline = result.logFont.underline;
    font.Size = result.pointSize / 10.0;
    font.Charset = result.logFont.charset;
    return font;
}

QPoint centeredPosition(const QRect& dialog, const QRect& active, bool* moved)
{
    // Window rectangles as the system gives them: right and bottom lie just
    // past the last pixel.
    const int activeRight = active.x() + active.width();
    const int activeBottom = active.y() + active.height();
    const bool move = activeRight > 0 && activeBottom > 0;
    if (moved)
        *moved = move;
    if (!move)
        return dialog.topLeft();
    // C++ integer division drops the remainder towards zero, as wanted.
    int x = (active.width() - dialog.width()) / 2 + active.x();
    int y = (active.height() - dialog.height()) / 2 + active.y();
    return QPoint(qMax(0, x), qMax(0, y));
}

bool ShowFontDialog(FontObject& font, int deviceContext, bool printerFontsOnly,
                    bool screenFontsOnly, bool noEffects, bool scriptSelection,
                    bool fixedPitchOnly, quint32& colour, int minSize, int maxSize)
{
    const int twipsPerPixelY = screenTwipsPerPixelY();
    const ChooseFontRecord record =
        buildRecord(&font, deviceContext, printerFontsOnly, screenFontsOnly, noEffects,
                    scriptSelection, fixedPitchOnly, colour, minSize, maxSize, twipsPerPixelY);

    QWidget* owner = ownerWindow();
    CenteredFontDialog dialog(owner);
    dialog.setObjectName(QString::fromLatin1(DialogObjectName));
    // A dialog is a window of its own and does not take its owner's font;
    // it is given it, so its captions look like the rest of the program.
    if (owner)
        dialog.setFont(owner->font());
    // Only outline fonts: they are the ones that print as they show.
    QFontDialog::FontDialogOptions options =
        QFontDialog::DontUseNativeDialog | QFontDialog::ScalableFonts;
    if (record.flags & CF_FIXEDPITCHONLY)
        options |= QFontDialog::MonospacedFonts;
    dialog.setOptions(options);
    // Setting the font also refills the family list under the options above.
    dialog.setCurrentFont(asListed(initialFont(record)));
    if (!(record.flags & CF_EFFECTS))
        hideEffects(dialog);
    if (record.flags & CF_NOSCRIPTSEL)
        hideScriptList(dialog);
    const QFont shown = dialog.currentFont();
    keepSampleVisible(dialog, shown);

    const FontDialog::Shown opening{dialog.windowTitle(),
                                    shown,
                                    bool(record.flags & CF_EFFECTS),
                                    !(record.flags & CF_NOSCRIPTSEL),
                                    bool(record.flags & CF_FIXEDPITCHONLY),
                                    record.minSize,
                                    record.maxSize};
    QFont chosen;
    if (const std::optional<FontDialog::Answer> answer = ModalAnswers::opening<FontDialog>(opening)) {
        if (!answer->has_value())
            return false;
        // Set as a person would pick it, so the choice is one the dialog lists.
        dialog.setCurrentFont(**answer);
        chosen = dialog.currentFont();
    } else {
        if (dialog.exec() != QDialog::Accepted)
            return false;
        chosen = dialog.selectedFont();
    }

    const ChooseFontRecord result = recordFromChoice(record, shown, chosen, twipsPerPixelY);
    font = fontFromResult(result);
    colour = result.colour;
    return true;
}

} // namespace mChooseFontDlg
