#pragma once

#include "system/PageDescription.h"

#include <QWidget>

// A page drawn small: the sheet in white with a thin border, as large as the
// control allows and centred in it, and the page's text and rules in black.
class cPagePicture : public QWidget
{
    Q_OBJECT
public:
    explicit cPagePicture(QWidget* parent = nullptr);

    void setPage(const PageDescription& page);
    const PageDescription& page() const { return m_page; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PageDescription m_page;
};
