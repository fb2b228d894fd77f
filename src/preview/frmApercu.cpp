#include "preview/frmApercu.h"

#include "core/Envelope.h"
#include "core/EnvelopeWindow.h"
#include "core/SettingsText.h"
#include "core/Units.h"
#include "preview/PreviewSheet.h"
#include "system/PageDescription.h"
#include "system/widgets/AnswerableDialog.h"
#include "system/widgets/SystemMessageBox.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QMenuBar>
#include <QPixmap>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <optional>

// When the sheet is drawn and first shown, for the benchmarks:
// QT_LOGGING_RULES="envolo.preview.debug=true".
Q_LOGGING_CATEGORY(lcPreview, "envolo.preview", QtWarningMsg)

namespace {

// The sheet's margin from the client area's corner, in twips.
constexpr int kMargin = 200;
// The client area as designed, in the program's twips.
constexpr int kDesignClientWidth = 11265;
constexpr int kDesignClientHeight = 9360;

} // namespace

frmApercu::frmApercu(const Envelope& envelope, const FileLocations& locations, QWidget* owner,
                     const QPointF& shift)
    : QDialog(owner), m_settings(locations)
{
    buildParts();
    const int format = envelope.format;
    PreviewSheet::Marks marks;
    if (envelope.placement.mode == RecipientPlacement::Window)
        marks.window = EnvelopeWindow::rect(format);
    marks.shift = shift;
    const auto sizeMm = envelope.sizeMm();
    const QSize sheet = sizeMm ? PreviewSheet::sizeTwips(*sizeMm) : PreviewSheet::sizeTwips(format);
    load(sheet, [&envelope, sheet, marks](double pixelsPerTwip, double devicePixelRatio) {
        return PreviewSheet::draw(envelope, sheet, pixelsPerTwip, devicePixelRatio, marks);
    });
}

frmApercu::frmApercu(const PageDescription& page, const FileLocations& locations, QWidget* owner)
    : QDialog(owner), m_settings(locations)
{
    buildParts();
    const QSize sheet = PreviewSheet::sizeTwips(page.paper());
    load(sheet, [&page, sheet](double pixelsPerTwip, double devicePixelRatio) {
        return PreviewSheet::drawPage(page, sheet, pixelsPerTwip, devicePixelRatio);
    });
}

frmApercu::~frmApercu() = default;

void frmApercu::buildParts()
{
    setObjectName(QStringLiteral("frmAperçu"));
    setWindowTitle(QStringLiteral("Aperçu avant impression"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);

    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    mnuClose = menuBar->addAction(QStringLiteral("&Fermer"));
    mnuClose->setObjectName(QStringLiteral("mnuClose"));
    connect(mnuClose, &QAction::triggered, this, &QDialog::reject);

    bars = new QAbstractScrollArea(this);
    bars->setObjectName(QStringLiteral("bars"));
    bars->setFrameShape(QFrame::NoFrame);
    // Keys go to the window, which moves the sheet a page at a time.
    bars->setFocusPolicy(Qt::NoFocus);
    QWidget* client = bars->viewport();
    client->setBackgroundRole(QPalette::Window);
    client->setAutoFillBackground(true);
    // The sheet lies on the workspace's colour.
    QPalette palette = client->palette();
    palette.setColor(QPalette::Window, QGuiApplication::palette().color(QPalette::Active, QPalette::Dark));
    client->setPalette(palette);

    picApercu = new QLabel(client);
    picApercu->setObjectName(QStringLiteral("picAperçu"));
    picApercu->setFrameShape(QFrame::NoFrame);
    if (lcPreview().isDebugEnabled())
        picApercu->installEventFilter(this);

    const int menuHeight = menuBar->sizeHint().height();
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // About the smallest window the system allows: its menu and its bars.
    setMinimumSize(112, menuHeight + 2 * extent);
    resize(Units::pixels(kDesignClientWidth), Units::pixels(kDesignClientHeight) + menuHeight);
    placeParts();
}

void frmApercu::load(const QSize& sheetTwips, const std::function<QImage(double, double)>& draw)
{
    m_msb.Create(bars);
    m_msb.setSmallChange(1, 100);
    m_msb.setLargeChange(1, 1300);
    m_msb.setSmallChange(0, 100);
    m_msb.setLargeChange(0, 1000);
    m_msb.setBarVisible(3, true);
    connect(&m_msb, &cScrollBar::Change, this, &frmApercu::moveSheet);

    applyStoredSize();

    const QScreen* screen = homeScreen();
    m_pixelsPerTwip = PreviewSheet::physicalDpi(screen) / 1440;
    m_sheetTwips = sheetTwips;
    m_sheet = draw(m_pixelsPerTwip, screen ? screen->devicePixelRatio() : 1.0);
    qCDebug(lcPreview, "sheet drawn: %d x %d pixels at %.1f dpi", m_sheet.width(), m_sheet.height(),
            m_pixelsPerTwip * 1440);
    picApercu->setPixmap(QPixmap::fromImage(m_sheet));
    picApercu->setGeometry(pixels(kMargin), pixels(kMargin), pixels(m_sheetTwips.width()),
                           pixels(m_sheetTwips.height()));

    placeParts();
    computeScrollRanges();
    if (screen)
        move(screen->availableGeometry().center() - rect().center());
    m_loaded = true;
}

namespace {

// The largest window side any desktop takes, in pixels.
constexpr int kLargestSide = 32767;

// A stored side in twips as pixels, when it can be one of a window no
// smaller than least: a plain number (the settings file is edited by hand
// too: "abc", "nan", "-5000", "1.5e9" are no size). Anything else is
// ignored, so that the design's size is used and then written back in its
// place, never the smallest window.
std::optional<int> storedSide(const QString& text, int least)
{
    static const QRegularExpression plain(QStringLiteral(R"(^\s*\+?\d{1,9}(\.\d*)?\s*$)"));
    if (!plain.match(text).hasMatch())
        return std::nullopt;
    const int pixels = Units::pixels(SettingsText::leadingNumber(text));
    if (pixels < least || pixels > kLargestSide)
        return std::nullopt;
    return pixels;
}

} // namespace

void frmApercu::applyStoredSize()
{
    // The outer size as stored, within what the screen can show.
    const QScreen* screen = homeScreen();
    const QSize most = screen ? screen->availableVirtualSize() : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    QSize size = this->size();
    if (const std::optional<int> width = storedSide(m_settings.previewWidth(), minimumWidth()))
        size.setWidth(std::min(*width, most.width()));
    if (const std::optional<int> height = storedSide(m_settings.previewHeight(), minimumHeight()))
        size.setHeight(std::min(*height, most.height()));
    resize(size.expandedTo(minimumSize()));
}

QScreen* frmApercu::homeScreen() const
{
    // Not shown yet, the window opens where its owner is.
    return parentWidget() ? parentWidget()->screen() : screen();
}

int frmApercu::pixels(double twips) const
{
    return int(std::lround(twips * m_pixelsPerTwip));
}

QSizeF frmApercu::clientTwips() const
{
    const QSize client = bars->viewport()->size();
    return QSizeF(client.width() / m_pixelsPerTwip, client.height() / m_pixelsPerTwip);
}

void frmApercu::placeParts()
{
    const int menuHeight = std::max(menuBar->heightForWidth(width()), menuBar->sizeHint().height());
    menuBar->setGeometry(0, 0, width(), menuHeight);
    bars->setGeometry(0, menuHeight, width(), std::max(0, height() - menuHeight));
    // The client area takes its size now, shown or not, so that the scroll
    // ranges can be read from it.
    QEvent layOut(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(bars, &layOut);
}

void frmApercu::computeScrollRanges()
{
    const QSizeF client = clientTwips();
    const auto maximum = [](double sheet, double client) {
        const double m = std::nearbyint(sheet - client + 2 * kMargin);
        return m < 1 ? 0 : int(std::min<double>(m, std::numeric_limits<std::int32_t>::max()));
    };

    const int vertical = maximum(m_sheetTwips.height(), client.height());
    m_msb.setMax(1, vertical);
    if (m_msb.Value(1) > vertical)
        m_msb.setValue(1, vertical);
    // A third of what the client area shows below the sheet's top; at least
    // a twip, so that Page Down never moves the sheet the wrong way in a
    // window too low to show the sheet at all.
    const double top = kMargin - m_msb.Value(1);
    m_msb.setLargeChange(1, std::max(1, int(std::floor((client.height() - top) / 3))));

    const int horizontal = maximum(m_sheetTwips.width(), client.width());
    m_msb.setMax(0, horizontal);
    if (m_msb.Value(0) > horizontal)
        m_msb.setValue(0, horizontal);
}

void frmApercu::moveSheet(int bar)
{
    if (bar == 1)
        picApercu->move(picApercu->x(), pixels(kMargin - m_msb.Value(1)));
    else
        picApercu->move(pixels(kMargin - m_msb.Value(0)), picApercu->y());
}

void frmApercu::keyPressEvent(QKeyEvent* event)
{
    const auto step = [this](int bar, int sign) {
        const long long next = (long long)m_msb.Value(bar) + (long long)sign * m_msb.LargeChange(bar);
        m_msb.setValue(bar, int(sign > 0 ? std::min<long long>(next, m_msb.Max(bar)) : std::max<long long>(next, 0)));
    };
    switch (event->key()) {
    case Qt::Key_PageDown:
        step(1, +1);
        break;
    case Qt::Key_PageUp:
        step(1, -1);
        break;
    case Qt::Key_Right:
        step(0, +1);
        break;
    case Qt::Key_Left:
        step(0, -1);
        break;
    default:
        QDialog::keyPressEvent(event);
        return;
    }
    event->accept();
}

void frmApercu::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    placeParts();
    if (m_loaded && !isMinimized())
        computeScrollRanges();
}

bool frmApercu::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == picApercu && event->type() == QEvent::Paint) {
        picApercu->removeEventFilter(this);
        qCDebug(lcPreview, "sheet shown");
    }
    return QDialog::eventFilter(watched, event);
}

int frmApercu::exec()
{
    return AnswerableDialog::exec(*this, Shown{windowTitle(), m_sheetTwips, size() * Units::TwipsPerPixel},
                                  [this] { return !m_unloaded; });
}

void frmApercu::done(int result)
{
    unload();
    QDialog::done(result);
}

void frmApercu::unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    // Whatever size the window has now, maximised or minimised too.
    const QSize outer = size() * Units::TwipsPerPixel;
    const auto error = m_settings.setPreviewSize(outer.width(), outer.height());
    if (error != EnvoloSettings::Error::None)
        SystemMessageBox::show(this, m_settings.previewSizeNotSavedMessage(error));
}

void frmApercu::preview(const Envelope& envelope, const FileLocations& locations, QWidget* owner,
                        const QPointF& shift)
{
    frmApercu window(envelope, locations, owner, shift);
    window.exec();
}

void frmApercu::previewPage(const PageDescription& page, const FileLocations& locations, QWidget* owner)
{
    frmApercu window(page, locations, owner);
    window.exec();
}
