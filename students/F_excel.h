#pragma once
// The spreadsheet holder (Texcel, global `excel`): a window that is never
// shown, holding one workbook. The student imports load the user's workbook
// into it and read its active sheet cell by cell; the exports write their
// cells into its output book and save it. One holder lives for one operation.
//
// Also the frame every student import of the students form runs in (the
// display-mode check, the instructions, the file dialog, loading, the
// confirmation and the closing steps), and the rules the imports share for
// matching a row to a student by CNP and for writing a student's fields.

#include <QString>
#include <functional>
#include <optional>

#include "platform/ui/form.h"
#include "platform/workbook/spreadsheet_holder.h"
#include "platform/workbook/xlsx_writer.h"

class QWidget;

namespace vel::data {
class DataSet;
}
namespace vel::model {
class Tdm;
}
namespace vel::ui {
struct FileDialog;
}

namespace vel::students {

class Texcel : public ui::Form {
    Q_OBJECT
public:
    explicit Texcel(QWidget* parent = nullptr);
    ~Texcel() override;

    // cxSpreadSheetBook1: the workbook read.
    workbook::SpreadsheetHolder& book() { return book_; }
    const workbook::SpreadsheetHolder& book() const { return book_; }

    // Before loading: the book's single empty page, named (the imports call
    // it "elevi"). A loaded workbook keeps its own sheet names.
    void captionFirstPage(const QString& caption);
    QString activeSheetCaption() const { return book_.activeSheet().name(); }
    // Loads the workbook; WorkbookError (with a message for the user) when
    // the file is no workbook or is damaged, and the book stays as it was.
    void LoadFromFile(const QString& path) { book_.loadFromFile(path); }
    // The text of a cell of the active sheet, row and column from 0 (column 0
    // is A); an empty or missing cell reads as the empty text.
    QString cell(int row, int column) const { return book_.text(row, column); }
    int rowCount() const { return book_.rowCount(); }

    // The book the exports write into (workbook::saveExport writes it).
    workbook::WorkbookWriter& output() { return output_; }

protected:
    void formClose(ui::CloseAction& action) override { action = ui::CloseAction::Free; }

private:
    workbook::SpreadsheetHolder book_;
    workbook::WorkbookWriter output_;
};

// The holder of the operation under way; empty once it closed.
inline ui::FormRef<Texcel> excel;

// ---------------------------------------------------------------- the import frame

inline const QString kAlphabeticDisplayWarning =
    QStringLiteral("Elevii trebuie să fie în modul de afişare \"pe clase\", nu alfabetic!");

enum class ImportOutcome {
    WrongDisplay,  // the students list is alphabetic: only the warning
    Cancelled,     // Cancel in the instructions box or in the file dialog
    Unreadable,    // the file is no workbook or is damaged: its message, nothing imported
    Declined,      // No to the confirmation: nothing written
    Imported,      // the rows were read
};

struct ImportFrame {
    model::Tdm& dm;
    ui::FileDialog& openDialog;  // the main window's workbook dialog
    QWidget* form = nullptr;     // the students form: owner of the boxes
};

// The rows of one import, read from the loaded holder into the work cursors
// t_i1_elevi and t_i_clase, each student record posted by itself.
using ImportRows = std::function<void(Texcel& holder)>;

// Runs one student import in its frame. The closing steps run on every way
// out once the holder exists: it is freed, a student record left half
// written by a failing row is dropped rather than stored, the work cursors
// are closed and the form's students table is read again. An error of a row
// reaches the caller after them; the rows stored before it stay stored.
ImportOutcome runStudentImport(const ImportFrame& frame, const QString& instructions, const ImportRows& rows);

// ---------------------------------------------------------------- shared rules

// The first student of the cursor, in its order, whose "cnp" is exactly the
// text (no trimming): the cursor stands on it. False when there is none.
bool locateStudentByCnp(data::DataSet& students, const QString& cnp);

// A row's student: the one with that CNP put in edit, or a new one
// appended; then "cnp", the sex and birth date read from it and "cod clasa"
// (so a student found in another class moves to the row's class).
void beginStudentRow(data::DataSet& students, const QString& cnp, qint64 classKey);

// A field written from a cell only when the cell is not empty: an empty
// cell never clears stored data.
void setFieldFromCell(data::DataSet& students, const QString& field, const QString& cell);

// "nume elev" composed again from the record as it stands: "nume" "it" "pren".
void composeStudentName(data::DataSet& students);

}  // namespace vel::students
