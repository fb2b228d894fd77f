#pragma once

#include <QIcon>
#include <QWidget>

// An image control: shows one picture over its whole area, nothing when it is
// empty. The picture is kept as a QIcon so that drawn pictures (the stock
// icons) are rendered at the screen's real resolution instead of scaled up.
class cImageBox : public QWidget
{
    Q_OBJECT
public:
    explicit cImageBox(QWidget* parent = nullptr);

    QIcon Picture() const { return m_picture; }
    void setPicture(const QIcon& picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QIcon m_picture;
};
