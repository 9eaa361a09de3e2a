#pragma once
// "Foaie matricola veche": the grades table an older version of the program
// kept under the student's "cod", shown beside the register editor through a
// cursor of its own, read-only, with the student's school years as its
// columns (the later years of the old table are not shown). Its "OK" makes
// the old rows the student's grades, after a confirmation, in one
// transaction; the old table itself is never changed.

#include <QStringList>
#include <functional>
#include <memory>

#include "platform/ui/form.h"

class QPlainTextEdit;
class QPushButton;

namespace vel::model {
class Tdm;
}
namespace vel::data {
class DataSource;
class Table;
}  // namespace vel::data
namespace vel::ui {
class DBGrid;
}

namespace vel::reg {

class Tfm_veche : public ui::Form {
    Q_OBJECT
public:
    // Opens the old table `oldTable`; `clase` are the student's school
    // years' classes in table order (the year columns).
    Tfm_veche(model::Tdm& dm, const QString& oldTable, const QStringList& clase, QWidget* parent = nullptr);
    ~Tfm_veche() override;

    ui::DBGrid* DBGrid2 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* Button1 = nullptr;

    const QString& oldTable() const { return tabela_; }
    data::Table& cursor() { return *t_; }
    // Shows the student's years again (after the school years changed).
    void arrangeControls(const QStringList& clase);

    void Button1Click();
    // After the old rows became the student's: the editor shows them.
    std::function<void()> dupaInlocuire;

protected:
    void formClose(ui::CloseAction& action) override { action = ui::CloseAction::Free; }

private:
    model::Tdm& dm_;
    QString tabela_;
    int ani_ = 0;
    std::unique_ptr<data::Table> t_;
    std::unique_ptr<data::DataSource> ds_;
};

// The old-sheet window, when open.
inline ui::FormRef<Tfm_veche> fm_veche;

// The old rows become the grades of the student whose table is `curenta`:
// the subject, its code and area (an old row without an area gets the one the
// subject had in older versions), the grades of the first `ani` years and the
// two marks. One transaction; the old table is only read.
void replaceWithOldSheet(model::Tdm& dm, const QString& veche, const QString& curenta, int ani);

}  // namespace vel::reg
