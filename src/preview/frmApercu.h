#pragma once

#include "core/EnvoloSettings.h"
#include "preview/cScrollBar.h"

#include <QDialog>
#include <QImage>
#include <QPointF>
#include <QSize>
#include <QString>

#include <functional>

class FileLocations;
class PageDescription;
struct Envelope;
class QAbstractScrollArea;
class QAction;
class QLabel;
class QMenuBar;
class QScreen;

// "Aperçu avant impression": the envelope at its real size, a sheet of the
// envelope's format with the sender stamp and the recipient drawn on it as
// they are printed, on the workspace-coloured client area. The sheet lies
// 200 twips from the client area's corner and is moved by the window's two
// scroll bars and by Page Up / Page Down (vertically) and the left / right
// arrows (horizontally), a page step at a time.
//
// The window reads the main window's envelope (format and both blocks) once,
// as it loads, and never changes it; the sheet is drawn then, once, and
// scrolling only moves it. Its size comes from [Aperçu] Width and Height of
// Envolo.ini (its outer size in twips: menu bar, scroll bars and client area)
// and goes back there when it closes, however it closes.
//
// Inside the client area a twip is 1/1440 of a real inch on the screen the
// window opens on: the sheet, its 200-twip margin, the scroll values and
// steps. The window's own size is in the program's twips (15 to a pixel).
//
// It is modal. Tests answer it through ModalAnswers: a queued answer is run
// with the window loaded and shown, in place of waiting for a person; the
// window is closed afterwards if the answer left it open.
class frmApercu : public QDialog
{
    Q_OBJECT
public:
    // shift: the calibration of the printer the envelope goes to, outlined
    // on the sheet, as is the window the envelope's placement puts the
    // recipient in.
    frmApercu(const Envelope& envelope, const FileLocations& locations, QWidget* owner = nullptr,
              const QPointF& shift = QPointF());
    // A page as it is printed, at its real size (a sheet of labels).
    frmApercu(const PageDescription& page, const FileLocations& locations, QWidget* owner = nullptr);
    ~frmApercu() override;

    // Opens the preview of the envelope over its owner; returns once closed.
    static void preview(const Envelope& envelope, const FileLocations& locations, QWidget* owner,
                        const QPointF& shift = QPointF());
    static void previewPage(const PageDescription& page, const FileLocations& locations, QWidget* owner);

    int exec() override;
    void done(int result) override;

    // What one opening showed.
    struct Shown
    {
        QString title;
        QSize sheetTwips;
        QSize sizeTwips;
    };
    using Answer = std::function<void(frmApercu&)>;
    static constexpr const char* ModalKind = "frmAperçu";

    // The parts, for tests that work the window as a user would.
    QMenuBar* menuBar = nullptr;
    QAction* mnuClose = nullptr;
    // The client area (its viewport) and the window's two bars, which msb
    // drives.
    QAbstractScrollArea* bars = nullptr;
    QLabel* picApercu = nullptr;
    cScrollBar& msb() { return m_msb; }

    QSize sheetTwips() const { return m_sheetTwips; }
    double pixelsPerTwip() const { return m_pixelsPerTwip; }
    // The client area, in the sheet's twips.
    QSizeF clientTwips() const;
    // The sheet as it was drawn at load.
    QImage sheetImage() const { return m_sheet; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildParts();
    // The sheet of that size, drawn once by draw(pixelsPerTwip, devicePixelRatio).
    void load(const QSize& sheetTwips, const std::function<QImage(double, double)>& draw);
    void applyStoredSize();
    void placeParts();
    void computeScrollRanges();
    void moveSheet(int bar);
    void unload();
    QScreen* homeScreen() const;
    int pixels(double twips) const;

    EnvoloSettings m_settings;
    cScrollBar m_msb;
    QSize m_sheetTwips;
    double m_pixelsPerTwip = 1.0 / 15;
    QImage m_sheet;
    bool m_loaded = false;
    bool m_unloaded = false;
};
