/*
 * Wraps a student import around a caller's row reader and supplies the helpers such a reader needs
 * to find and fill a student record. runStudentImport creates the holder, loads the chosen
 * workbook into it and calls the reader only after the user confirms; two stack objects handle the
 * mouse cursor and the closing steps on the ways out. beginStudentRow leaves the record in edit or
 * append state and the field helpers write into it. None of them posts, so the reader must post
 * each record itself.
 */
#include "F_excel.h"

#include <QApplication>
#include <QDir>

#include "datamodel/M_dm.h"
#include "datamodel/cnp.h"
#include "datamodel/globals.h"
#include "platform/data/dataset.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/msgbox.h"
#include "platform/workbook/grid_export.h"

namespace vel::students {

using ui::MsgBox;
using ui::MsgButtons;
using ui::MsgIcon;

Texcel::Texcel(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("excel"));
    setCaption(QStringLiteral("excel"));
    resize(1001, 740);
    centreOnScreen();
    setCloseAction(ui::CloseAction::Free);
}

Texcel::~Texcel() = default;

void Texcel::captionFirstPage(const QString& caption)
{
    // Replaces the whole book, so it is done only while nothing is loaded; after a load the call
    // has no effect.
    if (!book_.isLoaded()) book_ = workbook::SpreadsheetHolder(caption);
}

// ---------------------------------------------------------------- the import frame

namespace {

// The hourglass while the import works; the normal cursor on every way out.
class WaitCursor {
public:
    WaitCursor() { on(); }
    ~WaitCursor() { off(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
    void on()
    {
        // Qt stacks override cursors, so shown_ pairs each set with one restore even when on() or
        // off() is called twice running.
        if (!shown_) QApplication::setOverrideCursor(Qt::WaitCursor);
        shown_ = true;
    }
    void off()
    {
        if (shown_) QApplication::restoreOverrideCursor();
        shown_ = false;
    }

private:
    bool shown_ = false;
};

void repaint(QWidget* w)
{
    if (w) w->repaint();
}

// Step 11: whatever happened since the holder was made.
class ClosingSteps {
public:
    ClosingSteps(const ImportFrame& f, Texcel* holder) : f_(f), holder_(holder) {}
    ~ClosingSteps()
    {
        try {
            run();
        } catch (...) {
            // Closing must not hide the error that ended the import.
        }
    }
    ClosingSteps(const ClosingSteps&) = delete;
    ClosingSteps& operator=(const ClosingSteps&) = delete;

private:
    void run()
    {
        // The holder has no parent and is freed by its Free close action; the QPointer reads as
        // null if it was already destroyed.
        if (holder_) holder_->close();
        model::Tdm& dm = f_.dm;
        // A row that failed half way must not be stored by the close.
        for (data::DataSet* ds : {static_cast<data::DataSet*>(&dm.t_i1_elevi), static_cast<data::DataSet*>(&dm.t_i_clase)}) {
            if (ds->editing()) ds->cancel();
            ds->close();
        }
        if (dm.t_elevi.active()) dm.t_elevi.refresh();
        repaint(f_.form);
    }

    const ImportFrame& f_;
    QPointer<Texcel> holder_;
};

}  // namespace

ImportOutcome runStudentImport(const ImportFrame& f, const QString& instructions, const ImportRows& rows)
{
    if (!afisare_pe_clase) {
        MsgBox::warning(f.form, {}, kAlphabeticDisplayWarning);
        return ImportOutcome::WrongDisplay;
    }

    auto* holder = new Texcel(nullptr);
    excel = holder;
    WaitCursor wait;
    // Declared after wait and so destroyed before it: the tables are closed and refreshed first,
    // then the cursor is restored.
    ClosingSteps closing(f, holder);
    holder->captionFirstPage(QStringLiteral("elevi"));
    f.openDialog.folder = QDir::currentPath();

    if (!MsgBox::ask(f.form, MsgIcon::Information, MsgButtons::OkCancel, {}, instructions)) return ImportOutcome::Cancelled;
    repaint(f.form);
    wait.off();
    const QString path = f.openDialog.open(f.form);
    if (path.isEmpty()) return ImportOutcome::Cancelled;

    wait.on();
    repaint(f.form);
    f.dm.t_i1_elevi.open();
    f.dm.t_i_clase.open();

    // Loading comes before the question, so that a file that is no workbook
    // is told at once, and nothing of it is read.
    try {
        holder->LoadFromFile(path);
    } catch (const workbook::WorkbookError& e) {
        wait.off();
        MsgBox::error(f.form, {}, e.message() + QStringLiteral("\n\nNu s-a importat nimic."));
        return ImportOutcome::Unreadable;
    }
    wait.off();
    const bool go = MsgBox::ask(f.form, MsgIcon::Warning, MsgButtons::YesNo, {},
                                workbook::SpreadsheetHolder::confirmationText(path));
    if (!go) return ImportOutcome::Declined;

    repaint(f.form);
    wait.on();
    // An empty function is skipped, since calling it would throw; the outcome is still Imported.
    if (rows) rows(*holder);
    return ImportOutcome::Imported;
}

// ---------------------------------------------------------------- shared rules

bool locateStudentByCnp(data::DataSet& students, const QString& cnp)
{
    // One Field reference serves the whole scan, as it reads the record the cursor stands on. A
    // failed search leaves the cursor at the end.
    data::Field& f = students.fieldByName(QStringLiteral("cnp"));
    for (students.first(); !students.eof(); students.next())
        if (f.asString() == cnp) return true;
    return false;
}

void beginStudentRow(data::DataSet& students, const QString& cnp, qint64 classKey)
{
    // edit() acts on the record where the search stopped, so nothing may move the cursor in
    // between.
    if (locateStudentByCnp(students, cnp)) students.edit();
    else students.append();
    students.fieldByName(QStringLiteral("cnp")).setAsString(cnp);
    const model::CnpBirth birth = model::DataNastereDinCnp(cnp);
    // When the code yields no sex the stored one stays, while the birth text is written in either
    // case.
    if (birth.sex) students.fieldByName(QStringLiteral("sex")).setAsString(*birth.sex);
    students.fieldByName(QStringLiteral("data nastere")).setAsString(birth.birthText);
    students.fieldByName(QStringLiteral("cod clasa")).setAsInteger(classKey);
}

void setFieldFromCell(data::DataSet& students, const QString& field, const QString& cell)
{
    // A cell holding only spaces is not empty here and is written as it stands.
    if (!cell.isEmpty()) students.fieldByName(field).setAsString(cell);
}

void composeStudentName(data::DataSet& students)
{
    // Reads the values now in the record, so the three parts must be written first. Nothing is
    // trimmed: "A", an empty "it" and "C" give "A  C" with two spaces.
    auto text = [&](const char* name) { return students.fieldByName(QLatin1String(name)).asString(); };
    students.fieldByName(QStringLiteral("nume elev"))
        .setAsString(text("nume") + QLatin1Char(' ') + text("it") + QLatin1Char(' ') + text("pren"));
}

}  // namespace vel::students
