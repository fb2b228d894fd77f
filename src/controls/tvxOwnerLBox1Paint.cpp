#include "controls/tvxOwnerLBox1Paint.h"

#include "platform/IRecordset.h"
#include "platform/mSubClass.h"

#include <cstdlib>
#include <iterator>

namespace lb = listBoxControl;

namespace {

constexpr std::uint32_t kHighlight = 0x8000000D;
constexpr std::uint32_t kHighlightText = 0x8000000E;

// A drawing step whose failure is passed over.
template <class Step>
void step(Step&& s)
{
    try {
        s();
    } catch (...) {
    }
}

} // namespace

namespace tvxOwnerLBox1Paint {

int rowHeight()
{
    gdi::DeviceContext screen = gdi::DeviceContext::screen();
    gdi::Rect r;
    return gdi::DrawText(screen, QStringLiteral("Essai"), r, gdi::CalcRect | gdi::VCenter) + 1;
}

QString codeText(const QVariant& value)
{
    bool number = false;
    const qlonglong code = value.toLongLong(&number);
    if (!number)
        return value.toString() + u' ';
    const QString digits = QStringLiteral("%1").arg(std::llabs(code), 5, 10, QLatin1Char('0'));
    return (code < 0 ? QStringLiteral("-") : QString()) + digits + u' ';
}

void drawRow(const lb::DrawItemStruct& request, IRecordset* rows, const Look& look)
{
    gdi::DeviceContext& dc = *request.hDC;
    step([&] {
        if (rows)
            rows->setAbsolutePosition(int(request.itemID));
    });
    gdi::Rect row = request.rcItem;
    row.bottom -= 1;
    step([&] {
        if (request.itemState & lb::StateSelected) {
            const gdi::Brush highlight = gdi::CreateSolidBrush(mSubClass::TranslateColor(kHighlight));
            gdi::FillRect(dc, row, highlight);
            gdi::DeleteObject(highlight);
            gdi::SetTextColor(dc, mSubClass::TranslateColor(kHighlightText));
        } else {
            gdi::FillRect(dc, row, look.background);
            gdi::SetTextColor(dc, mSubClass::TranslateColor(look.foreColor));
        }
    });
    if (request.itemState & lb::StateFocus)
        gdi::DrawFocusRect(dc, row);
    gdi::Rect separator{row.left, row.bottom, row.right, row.bottom + 1};
    gdi::DrawEdge(dc, separator, gdi::SunkenOuter, gdi::SideTop);
    gdi::SetBkMode(dc, gdi::NewTransparent);

    static const QString fields[] = {QStringLiteral("CP"), QStringLiteral("Ville"), QStringLiteral("Département")};
    int left = row.left;
    for (std::size_t column = 0; column < std::size(fields); ++column) {
        const int width = look.columnWidths[column];
        gdi::Rect cell{left + 2, row.top, left + width, row.bottom};
        step([&] {
            const QVariant value = rows ? rows->Fields(fields[column]) : QVariant();
            const QString text = column == 0 ? codeText(value) : value.toString();
            gdi::DrawText(dc, text, cell, column == 0 ? gdi::Right | gdi::VCenter : gdi::Left | gdi::VCenter);
        });
        gdi::DrawEdge(dc, cell, gdi::SunkenInner, gdi::SideRight);
        left += width;
    }
}

} // namespace tvxOwnerLBox1Paint
