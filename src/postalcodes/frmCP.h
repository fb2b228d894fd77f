#pragma once

#include "postalcodes/PostalCodeSearch.h"

#include <QDialog>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class FileLocations;
class PostalCodeIndex;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class tvxOwnerLBox1;

// "Codes Postaux": finds the postal code of a town from part of its name, or
// the towns of a postal code, in the postal-code file CP.dat, and lists
// them sorted by postal code with their département and their count. The
// file is opened, read-only, as the window loads and closed as it goes; when
// it cannot be opened the window says so and "Chercher" stays disabled.
//
// "Insérer dans l'adresse" (or a double-click on a row) chooses the postal
// line of the row selected, or else of the row the keys are on, "35400 ST
// MALO" (a locality's line 5 above it: "TOURLAVILLE" CR LF "50110 CHERBOURG
// EN COTENTIN"), for the recipient block and closes the window; lookUp hands
// it to the caller. It is greyed while there is no such row.
//
// Searches run from "Chercher" only: the window has no default or cancel
// button, and closes from "Quitter" or its close box. Switching between the
// two kinds of search empties the field and keeps the results shown.
//
// It is modal. Tests answer it through ModalAnswers: a queued answer is run
// with the window loaded and shown, in place of waiting for a person; the
// window is closed afterwards if the answer left it open.
class frmCP : public QDialog
{
    Q_OBJECT
public:
    // towns: the postal-code file's towns when the program has read them
    // already; without them the window reads the file itself.
    frmCP(const FileLocations& locations, QWidget* owner = nullptr,
          std::shared_ptr<const PostalCodeIndex> towns = nullptr);
    ~frmCP() override;

    // Opens the window over its owner; returns once it is closed, with the
    // postal line chosen for the address (empty when none was).
    static QString lookUp(const FileLocations& locations, QWidget* owner,
                          std::shared_ptr<const PostalCodeIndex> towns = nullptr);
    // The postal line chosen, code and routing name, a line 5 above it.
    QString chosenLine() const { return m_chosen; }

    int exec() override;
    void done(int result) override;

    struct Shown
    {
        QString title;
        bool searchEnabled = false; // false when CP.dat could not be opened
    };
    using Answer = std::function<void(frmCP&)>;
    static constexpr const char* ModalKind = "frmCP";

    // The parts, for tests that work the window as a user would.
    std::array<QRadioButton*, 2> optChoix{};
    QLabel* lblCherche = nullptr;
    QLineEdit* txtCherche = nullptr;
    QPushButton* cmdCherche = nullptr;
    QLabel* lblFound = nullptr;
    tvxOwnerLBox1* tvxCherche = nullptr;
    QPushButton* cmdQuit = nullptr;
    QPushButton* cmdInserer = nullptr; // "Insérer dans l'adresse"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildParts();
    void load(const QString& path, std::shared_ptr<const PostalCodeIndex> towns);
    void chooseMode(int index);
    void search();
    void insert();
    // The row "Insérer" takes, or -1.
    int currentRow() const;
    void unload();

    std::optional<PostalCodeSearch> m_dbCP;
    bool m_unloaded = false;
    QString m_chosen;
};
