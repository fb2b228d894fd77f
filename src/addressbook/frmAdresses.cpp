#include "addressbook/frmAdresses.h"

#include "addressbook/cEntryPreview.h"
#include "addressbook/cSaveNameBox.h"
#include "controls/mTwipsLayout.h"
#include "system/ModalAnswers.h"

#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QProxyStyle>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringListModel>

using mTwipsLayout::place;

namespace {

// The list drops down below the field, as a drop-down list does, rather
// than popping up over it: a pop-up measures every name first to fit its
// width, which a list of 100,000 names makes a wait of a second.
class cDropDownStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override
    {
        if (hint == QStyle::SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

} // namespace

frmAdresses::frmAdresses(Recordset& tbl, QWidget* owner) : cAddressDialog(tbl, owner)
{
    setObjectName(QStringLiteral("frmAdresses"));
    cboAdresses = new QComboBox(this);
    place(cboAdresses, "cboAdresses", 480, 720, 5055, 315);
    cboAdresses->setEditable(false);
    // The list's width is the control's: never measured over every name.
    cboAdresses->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    auto* dropDown = new cDropDownStyle;
    dropDown->setParent(cboAdresses);
    cboAdresses->setStyle(dropDown);
    cboAdresses->hide();
    cboAdressesSave = new cSaveNameBox(this);
    place(cboAdressesSave, "cboAdressesSave", 480, 720, 5055, 2910);
    cboAdressesSave->hide();
    setTabOrder(cboAdresses, cboAdressesSave);
    setTabOrder(cboAdressesSave, cmdGo);
    setTabOrder(cmdGo, cmdAnnuler);

    connect(cboAdresses, &QComboBox::currentIndexChanged, this, [this](int row) {
        if (row >= 0)
            picApercu->showRow(m_tbl, row);
    });
    connect(cboAdressesSave, &cSaveNameBox::clicked, this, [this](int row) { picApercu->showRow(m_tbl, row); });
}

void frmAdresses::showEvent(QShowEvent* event)
{
    cAddressDialog::showEvent(event);
    // The shown list has the focus: the user types a name or walks the names.
    if (saveMode())
        cboAdressesSave->setFocus();
    else if (!cboAdresses->isHidden())
        cboAdresses->setFocus();
}

void frmAdresses::setPickNames(const QStringList& names)
{
    // One model for the whole list rather than one item at a time: a long
    // list fills in one step.
    // Nothing chosen yet: the opening command chooses, which draws the preview.
    const QSignalBlocker quiet(cboAdresses);
    auto* view = new QListView(cboAdresses);
    view->setUniformItemSizes(true);
    cboAdresses->setView(view);
    cboAdresses->setModel(new QStringListModel(names, cboAdresses));
    cboAdresses->setCurrentIndex(-1);
}

void frmAdresses::setSaveNames(const QStringList& names)
{
    cboAdressesSave->setNames(names);
}

bool frmAdresses::saveMode() const
{
    return !cboAdressesSave->isHidden();
}

void frmAdresses::act(const Answer& answer)
{
    if (answer.choose >= 0) {
        if (saveMode())
            cboAdressesSave->setCurrentIndex(answer.choose);
        else
            cboAdresses->setCurrentIndex(answer.choose);
    }
    if (!answer.name.isNull())
        cboAdressesSave->setText(answer.name);
    switch (answer.press) {
    case Press::Go: cmdGo->click(); break;
    case Press::Cancel: cmdAnnuler->click(); break;
    case Press::CloseBox: pressCloseBox(); break;
    }
}

int frmAdresses::exec()
{
    Shown s;
    s.title = windowTitle();
    s.info = lblInfo->text();
    s.goCaption = cmdGo->text();
    if (saveMode()) {
        s.list = cboAdressesSave->objectName();
        s.names = cboAdressesSave->names();
        s.selected = cboAdressesSave->currentIndex();
    } else if (!cboAdresses->isHidden()) {
        s.list = cboAdresses->objectName();
        if (const auto* model = qobject_cast<const QStringListModel*>(cboAdresses->model()))
            s.names = model->stringList();
        s.selected = cboAdresses->currentIndex();
    }
    s.preview = picApercu->hasEntry();
    s.previewEntry = picApercu->entry();
    // An answer that leaves the window open (a refused name) takes the next one.
    for (std::optional<Answer> answer = ModalAnswers::opening<frmAdresses>(s); answer;
         answer = ModalAnswers::take<frmAdresses>()) {
        act(*answer);
        if (!Tag().isEmpty())
            return result();
    }
    return QDialog::exec();
}
