#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

class QLineEdit;
class QListView;
class QStringListModel;

// A name field with its list always open below it: the user types a new
// name, or clicks one of the list, which then stands in the field. The
// arrow keys in the field walk the list.
class cSaveNameBox : public QWidget
{
    Q_OBJECT
public:
    explicit cSaveNameBox(QWidget* parent = nullptr);

    void setNames(const QStringList& names);
    QStringList names() const;

    QString text() const;
    void setText(const QString& text);

    // The list's selected row, -1 for none. Choosing a row puts its name in
    // the field and emits clicked.
    int currentIndex() const;
    void setCurrentIndex(int row);

    QLineEdit* field() const { return m_field; }
    QListView* list() const { return m_list; }

Q_SIGNALS:
    void clicked(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLineEdit* m_field = nullptr;
    QListView* m_list = nullptr;
    QStringListModel* m_model = nullptr;
};
