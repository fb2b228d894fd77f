/*
 * Combines a text field with the list of existing names below it. Picking a row writes its name
 * into the field and emits clicked with the row. The field keeps the keyboard focus, and its Up
 * and Down keys move the list's current row. What text() returns is the field's text, not the
 * list's selection.
 */
#include "addressbook/cSaveNameBox.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QStringListModel>

#include <algorithm>

cSaveNameBox::cSaveNameBox(QWidget* parent) : QWidget(parent)
{
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("txtNom"));
    m_list = new QListView(this);
    m_list->setObjectName(QStringLiteral("lisNoms"));
    m_model = new QStringListModel(this);
    m_list->setModel(m_model);
    // Every row the same height: a long list lays out at once.
    m_list->setUniformItemSizes(true);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // The list never takes focus, so typing always goes to the field, which is also the widget's
    // focus proxy.
    m_list->setFocusPolicy(Qt::NoFocus);
    setFocusProxy(m_field);
    m_field->installEventFilter(this);
    const auto choose = [this](const QModelIndex& index) {
        if (!index.isValid())
            return;
        m_field->setText(m_model->data(index).toString());
        Q_EMIT clicked(index.row());
    };
    // A change of current row from a click, a key or setCurrentIndex goes through choose.
    connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this, choose);
    // A click on the row already chosen puts its name back in the field.
    connect(m_list, &QAbstractItemView::clicked, this, [this, choose](const QModelIndex& index) {
        // A click on the current row does not change the current index, so this is the only path
        // that refills the field after the user has typed over it.
        if (m_field->text() != m_model->data(index).toString())
            choose(index);
    });
}

void cSaveNameBox::resizeEvent(QResizeEvent*)
{
    // The field takes its preferred height at the top, and the list fills the rest of the widget's
    // height.
    const int fieldHeight = m_field->sizeHint().height();
    m_field->setGeometry(0, 0, width(), fieldHeight);
    m_list->setGeometry(0, fieldHeight, width(), height() - fieldHeight);
}

void cSaveNameBox::setNames(const QStringList& names)
{
    m_model->setStringList(names);
}

QStringList cSaveNameBox::names() const
{
    return m_model->stringList();
}

QString cSaveNameBox::text() const
{
    return m_field->text();
}

void cSaveNameBox::setText(const QString& text)
{
    m_field->setText(text);
}

int cSaveNameBox::currentIndex() const
{
    const QModelIndex index = m_list->currentIndex();
    return index.isValid() ? index.row() : -1;
}

void cSaveNameBox::setCurrentIndex(int row)
{
    const QModelIndex index = m_model->index(row);
    // A row outside the list, such as -1, is ignored, and the current row stays as it is.
    if (!index.isValid())
        return;
    m_list->setCurrentIndex(index);
    m_list->scrollTo(index);
}

bool cSaveNameBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Down || key == Qt::Key_Up) && m_model->rowCount() > 0) {
            // With no current row, either key selects row 0. Otherwise the row moves by one and is
            // clamped: Down on the last row stays there, and Up on row 0 stays at 0.
            const int row = currentIndex() < 0 ? 0 : currentIndex() + (key == Qt::Key_Down ? 1 : -1);
            setCurrentIndex(std::clamp(row, 0, m_model->rowCount() - 1));
            // The key is consumed, so the field does not also move its cursor.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
