#pragma once
// "Schimbare clasa": the current student of the students form moved to
// another class of the school year, with every family membership carried
// (the class marks follow). The classes are chosen in a list of the window's
// own, so the students form stays where it was until the move is made.

#include <memory>

#include "platform/ui/form.h"

class QLineEdit;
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

namespace vel::students {

// The class list the two dialogs choose from: every class of the year in the
// class sort order, or only those of one level.
class ClassChoice {
public:
    ClassChoice(model::Tdm& dm, const QString& filter = {});
    ~ClassChoice();
    data::Table& table() { return *table_; }
    data::DataSource& source() { return *source_; }
    qint64 currentKey();  // -1 when the list is empty

private:
    std::unique_ptr<data::Table> table_;
    std::unique_ptr<data::DataSource> source_;
};

// The header texts: the student's name, the class as "clasa", three blanks, "nivel".
QString classHeader(model::Tdm& dm);

class Tschimbclasa : public ui::Form {
    Q_OBJECT
public:
    explicit Tschimbclasa(model::Tdm& dm, QWidget* parent = nullptr);
    ~Tschimbclasa() override;

    QLineEdit* Edit1 = nullptr;  // the student
    QLineEdit* Edit2 = nullptr;  // the old class
    ui::DBGrid* DBGrid1 = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    ClassChoice& classes() { return classes_; }

    void FormActivate();
    void OKBtnClick();
    void CancelBtnClick();

protected:
    void formActivate() override { FormActivate(); }
    void formClose(ui::CloseAction& action) override { action = ui::CloseAction::Free; }

private:
    model::Tdm& dm_;
    ClassChoice classes_;
    qint64 student_ = -1;
};

}  // namespace vel::students
