#pragma once
// The entry form of a document family. Every family edits its documents with
// the same mechanics: the classes and students registered in the family (per
// class, or every student by name with "!"), one Edit/Post/Cancel over the
// tables the form edits with the data tabs locked outside an edit, the print
// offsets in 0.5 mm steps and the font sizes in whole points with their
// initial values, the ">" buttons that copy a value to the whole list and
// the number continuation, the save prompt on close, the main window given
// back its data mode, and the grid export window.
//
// A family's form is its family row (datamodel/families) plus a short
// declaration of its own: its tabs, the fields on them, its up-down rows, its
// ">" buttons and its other buttons. The family's unit adds only what is its
// own (a print of its own, a published method the data module calls).

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

#include "datamodel/dm_host.h"
#include "datamodel/families.h"
#include "deliverylists/list_context.h"
#include "formbase/form_helpers.h"
#include "platform/ui/form.h"
#include "platform/ui/excel_export_grid.h"
#include "platform/workbook/workbook.h"
#include "printing/dispatch.h"

class QLabel;
class QPushButton;
class QWidget;

class QFontMetrics;

namespace vel::model {
class Tdm;
}
namespace vel::data {
class DataSet;
class DataSource;
class Field;
class Table;
}  // namespace vel::data
namespace vel::report {
class PreviewPane;
}
namespace vel::ui {
class DBGrid;
class DBImage;
class DBNavigator;
class PageControl;
class UpDown;
enum class NavButton;
}  // namespace vel::ui

namespace vel::forms {

class EntryForm;

// A data source of the data module; nullptr stands for the family's own
// document row.
using SourceRef = data::DataSource model::Tdm::*;
using TableRef = data::Table model::Tdm::*;
inline constexpr SourceRef kDocument = nullptr;

// What a ">" button copies to every student of the list.
enum class CopyFrom {
    Current,       // the current student's value of the same field(s)
    OwnUnic,       // each student's own "unic" (the single registration number)
    // The current value, increased by one for each following student. The
    // start must be a whole number and the last number must fit the field,
    // else nothing is written; a student whose row refuses its number keeps
    // his own and is named at the end.
    Continuation,
    Numbering = Continuation,  // the same rule, by its older name
};

struct CopyButton {
    QString name;  // "Button8"; empty: no button
    QString hint;
    CopyFrom from = CopyFrom::Current;
    // More fields of the same row copied with the control's own (an issue
    // date copies its day, month, year and its check box together).
    QStringList alsoFields;
    // Run for each student after the fields are set, before the row is
    // stored (an average computed again from the copied values).
    std::function<void(EntryForm&)> afterSet;
    // afterSet reads only the row it completes (and settings, which follow
    // no student): only that row's table is moved to each student.
    bool afterSetReadsRowOnly = false;
    // Written instead of the current student's values, one per field (the
    // control's, then alsoFields): a button that sets the usual names.
    QList<QVariant> fixedValues;
};

enum class FieldKind {
    Edit,
    ReadOnlyEdit,
    Memo,
    Check,
    List,       // pick-only drop-down of fixed items
    TypedList,  // drop-down whose text may also be typed
    SchoolList, // pick-only drop-down of our school and every other school, filled at opening
    Radio,
    TypedSchoolList,  // the school list, whose text may also be typed
    Lookup,     // stores a key of another table and shows that row's field (listSource, keyField, listField)
    Plain,      // an edit bound to no field (its text is the form's own)
    // The same list of schools, storing a school's "cod" in a number field:
    // 0 for our school (item 0), otherwise the "cod" each item keeps with
    // it (two schools may share a name). The family positions it on the
    // row's code.
    SchoolCode,
    // A text of the tab bound to nothing (a column heading): its caption.
    Label,
};

struct FieldSpec {
    FieldKind kind = FieldKind::Edit;
    QString name;     // object name of the control ("DBEdit3", "scoala_elib")
    QString caption;  // the label beside it, or the check box's / radio group's own caption
    SourceRef source = kDocument;
    QString field;
    QStringList items;   // lists and radio groups
    QStringList values;  // radio groups: what each item stores
    QString group;       // the group box it stands in on its tab; empty: none. Two groups of one
                         // caption on a tab are told apart by a suffix from '#' on, not shown.
    QString hint;
    CopyButton copy;
    bool upperCase = false;
    // Lookup lists: the rows offered, the key stored and the field shown.
    SourceRef listSource = nullptr;
    QString keyField, listField;
    bool hidden = false;  // carried for the other controls' sake, never shown
    // Run after the user changed the control and the change reached its
    // field: an edit's text, a check box's or radio group's click, a pick
    // from a list (the averages computed again, a field that follows).
    std::function<void(EntryForm&)> changed;
    // A mark edit: a change stores its text as a number before `changed`
    // runs, while its row is edited: an empty text is 0, a text the parser
    // refuses leaves the field as it was. Outside an edit nothing runs.
    std::function<std::optional<double>(const QString&)> markValue;
    // A check box's followers: enabled in the window colour while it is
    // ticked, disabled in the button-face colour while it is clear; set at
    // opening and at each click.
    QStringList follows;
    // On a tab open outside an edit (or beside the lists): enabled only
    // while a record is edited.
    bool editOnly = false;
};

// A read-only edit of a setting that only its up-down changes. The field
// holds position x unit: 0.5 mm for the print offsets, 1 point for sizes.
struct UpDownSpec {
    QString name;  // "UpDown1"
    QString caption;
    SourceRef source;
    QString field;
    int min = 0, max = 100;
    double unit = 1;
    QString upLabel, downLabel;  // the arrows' captions, when the row has them
    double initial = -1;         // written by "Valori iniţiale"; below 0: none
    QString group;
    // The value waits for Post: a click (and "Valori iniţiale") writes only
    // the edit beside the up-down; Post stores what the edit shows, Cancel
    // drops it. Otherwise a click writes the field at once.
    bool atPost = false;
    // Loaded and reset with the others, never shown.
    bool hidden = false;
};

struct ButtonSpec {
    QString name;
    QString caption;
    QString hint;
    std::function<void(EntryForm&)> click;
    QString group;  // on a tab: the group box it stands in
    QString text;   // a read-only text shown before it on its row
    bool hidden = false;
    bool editOnly = false;  // enabled only while a record is edited
};

struct TabSpec {
    QString caption;
    bool lockedAtOpen = true;  // enabled only while a record is edited
    QList<FieldSpec> fields;
    QList<UpDownSpec> upDowns;
    QList<ButtonSpec> buttons;
    bool initialValuesButton = false;  // "Valori iniţiale" (Button2) writes every up-down's initial value
    QString initialValuesName = QStringLiteral("Button2");
    // "Valori iniţiale" resets the up-downs of its own tab only (a form with
    // a front's and a back's font tab, each with its button).
    bool initialValuesOwnTab = false;
    bool hidden = false;               // its controls are carried for their options, never shown
    // Told in an information box each time the tab comes to the front.
    QString shownInfo;
    // Its group boxes are enabled only while a record is edited (a tab open
    // outside an edit, whose values are read but not typed then).
    bool groupsEditOnly = false;
    // Group boxes of a tab open outside an edit, by their group names: those
    // enabled only while a record is edited, and those enabled only outside
    // an edit (prints that read the stored rows).
    QStringList editOnlyGroups;
    QStringList browseOnlyGroups;
};

struct OpenTable {
    TableRef table;
    QString name;  // as the warning names it: "elevi"
};

struct EntryFormSpec {
    QString familyCode;  // the row of datamodel/families
    QString objectName;  // the global form name: "lic"
    QString caption;
    // Opened in this order at creation (a failure is told and the opening
    // goes on), closed at close.
    QList<OpenTable> tables;
    // The rows one Edit puts in edit mode, in order; Post stores and Cancel
    // discards them in postOrder.
    QList<TableRef> editOrder;
    QList<TableRef> postOrder;
    QList<TabSpec> tabs;
    QList<ButtonSpec> buttons;  // beside the lists: search, export, print, exit …
    // While the form is open its family's front prints the issuing school
    // as the list "scoala_elib" shows it and the issue date as the check box
    // "DBCheckBox2" says, rather than as the document row holds them.
    bool frontFromForm = false;
    QList<FieldSpec> headerFields;  // controls beside the lists, outside the tabs
    // "!" switches between the list per class and every student by name; a
    // family that always lists one class has no such button.
    bool alphabeticMode = true;
    // The grid export window of the family: the query's SQL and its columns.
    QString exportSql;
    QList<workbook::ExportColumn> exportColumns;
    // The lists' titles: the class, its form of study (none: the class list
    // has no such column) and the student's name.
    QString classTitle = QStringLiteral("Clasa"), formTitle = QStringLiteral("Forma"),
            studentTitle = QStringLiteral("Nume elev");
    // The "!" button of the display mode: its object name and hint.
    QString toggleButton = QStringLiteral("Button10");
    QString toggleHint = QStringLiteral("Afisare elevi alfabetic sau pe clase");
    // A table that cannot be opened ends the opening (after its warning)
    // instead of leaving the form over a closed table; openFailed() tells it.
    bool abortOnMissingTable = false;
    // Run first at opening, before the lists are filtered and opened.
    std::function<void(model::Tdm&)> beforeOpen;
    // Run last at closing, once the form's lists are closed and its host told.
    std::function<void(model::Tdm&)> afterClose;
    // The form's own preview pane, on the tab of that caption: previewLayout
    // shows the pages there (and brings the tab forward) instead of in the
    // modal window. Empty: the form has none.
    QString previewTab;
    QString previewName = QStringLiteral("VRPreview1");
    QString previewCaption;
    // The object name of the grid export window ("excel_ccl1"); empty: none.
    QString exportName;
    // More lists filtered with the family's filter while the form is open
    // (the classes and students of an earlier year offered for a copy).
    QList<TableRef> alsoFiltered;
    // The save question at closing during an edit, and the warning of a
    // table that cannot be opened ("%1" is the table), for a family whose
    // texts are written with their diacritics; empty: the base's wording.
    QString closeQuestion;
    QString tableMissingText;
};

// Puts a list back on the row of that "cod"; a row gone (or an invalid key)
// leaves the cursor where it is, and nothing is thrown.
void returnToCode(data::DataSet& ds, const QVariant& cod) noexcept;

class EntryForm;
// The entry form of the current document code while it is open, or nullptr.
EntryForm* openEntryForm();

class EntryForm : public ui::Form, public NamedControls {
    Q_OBJECT
public:
    // What the form needs of the main window around it.
    struct Host {
        // The print toolbar of the current mode and the menus "Utilitare",
        // "Vizualizare" and "Imprimare": disabled while a record is edited.
        std::function<void(bool)> printingEnabled;
        // A command of the program by name.
        std::function<void(const QString& name, const QString& description)> command;
        // The form closed: the main window goes back to its data mode.
        std::function<void()> closed;
    };

    EntryForm(model::Tdm& dm, EntryFormSpec spec, Host host, QWidget* parent = nullptr);
    ~EntryForm() override;

    model::Tdm& dm() const { return dm_; }
    const model::DocumentFamily& family() const { return *family_; }
    const EntryFormSpec& spec() const { return spec_; }
    const Host& host() const { return host_; }

    // The data set behind a source reference (kDocument: the family's row).
    data::DataSet& dataSet(SourceRef source) const;
    data::DataSource& dataSource(SourceRef source) const;

    // --- Published behaviour -------------------------------------------------
    void FormCreate();
    void FormActivate();
    void FormClose(ui::CloseAction& action);
    void Button10Click();  // "!": by class / alphabetic
    void editAction(ui::NavButton b);  // Edit, Post, Cancel of the five-table edit
    // A pending edit stored before a walk over the list and taken up again
    // after it; the window stays in its edit meanwhile (its tabs, navigators
    // and print menu are not switched off and on again). False when nothing
    // was in edit; a refused store leaves the edit as Post does and throws.
    bool pauseEdit();
    void resumeEdit();
    bool editing() const { return editing_; }
    bool anyEditing() const;
    void initializare_margini_tiparire();  // the offset up-downs from their settings
    void initializare_fonturi();           // the font up-downs from their settings
    void initialValues();                  // "Valori iniţiale"
    void initialValues(const QString& tab);  // the same for the up-downs of one tab
    void upDownClicked(const UpDownSpec& u);
    // The text an up-down that waits for Post has written beside it, not yet
    // in its field; empty when none waits.
    QString pendingUpDown(const QString& name) const;
    // A ">" button: copy the control's value (or each student's own "unic")
    // to every student of the list, or continue the number for the students
    // after the current one.
    void copyToList(const FieldSpec& f);
    void exportExcel();  // the family's grid export window, modal
    // A grid export window of the family's other than its usual one.
    // A design size, when given, is the window's own (the shared one else).
    void exportExcel(const QString& sql, const QList<workbook::ExportColumn>& columns, const QString& name,
                     QSize designSize = {});
    // The status bar's class and family counts, under the students' filter.
    void writeStatus();
    // Runs perStudent on every student of the list (or on those after the
    // current one), in one transaction, and returns to the current student;
    // a pending edit is stored first and taken up again. Refuses a view-only
    // user. False when refused or the list is empty. The lists and the
    // navigators are switched off while it runs: the lists, the controls and
    // the rows that follow the student are brought up to date once, at the
    // end. A walk that fails stores nothing, the list goes back to the
    // student of before and the error goes on.
    bool walkList(const std::function<void()>& perStudent, bool fromNext = false);
    // The same walk over every student of the list.
    bool walkListQuietly(const std::function<void()>& perStudent);
    // For a command that writes the listed students' rows in a few statements
    // of its own rather than walking them: refused to a view-only user and
    // on an empty list as a walk is, a pending edit stored first and taken up
    // again after, `work` in one transaction; then the list shows what was
    // written, standing where it stood.
    bool writeListed(const std::function<void()>& work);
    // The same walk, where each student's step reads and writes only `rows`
    // (one of the tables that follow the students): only that table is
    // moved to each student, unless its own handlers may read others.
    bool walkRowsOf(const data::DataSet& rows, const std::function<void()>& perStudent);
    // What the user's change of a control runs (FieldSpec::markValue,
    // follows and changed), as if he had just changed it.
    void controlChanged(const QString& control);
    // The declaration of a control of the tabs or beside the lists, or nullptr.
    const FieldSpec* fieldSpec(const QString& control) const;
    // "Azi": today's date, dd.mm.yyyy, into the field of that edit.
    void writeToday(const QString& edit);
    // A command of the program through the main window (see Host::command).
    void runCommand(const QString& name, const QString& description) const;
    // "+" and "-" beside the student's photo, while his row is edited: a
    // picture file loaded into it, or the photo cleared (and marked cleared
    // for the students' window).
    void loadPhoto();
    void clearPhoto();
    // The first steps of a workbook import: the instructions (OK goes on),
    // the workbook chosen with that filter from the current folder, its
    // first sheet read (a file that cannot be read is told) and the question
    // whether its data overwrite the program's ("%1" is the file). Nothing
    // when the user stops or the file cannot be read.
    std::optional<workbook::Sheet> importSheet(const QString& instructions, const QString& filter,
                                               const QString& overwriteQuestion);
    // A school-code list put on a code: item 0 for 0, else the item of the
    // school with that "cod". False, and the list left as it was, when no
    // school has it.
    bool showSchoolCode(const QString& control, qint64 code);
    // Ctrl+Delete in the student grid, or in the class grid: the student (or
    // the class with its students) leaves the whole school year, with the
    // rows every family keeps of them, once the user has agreed to that and
    // to the data module's own questions, in one transaction. Refused to a
    // view-only user. True when something was deleted.
    bool deleteStudent();
    bool deleteClass();
    // The opening ended at a table that could not be opened.
    bool openFailed() const { return openFailed_; }
    // A filled layout of the family (an attestation) in the modal preview,
    // under the title given; its save offers pdfName. A layout that cannot be
    // prepared is told, and nothing is shown.
    // With a preview pane of its own (EntryFormSpec::previewTab), the form
    // shows the pages in it instead.
    // PreviewIn::Window keeps a paper the form shows modally even so.
    enum class PreviewIn { Pane, Window };
    void previewLayout(const printing::FillResult& filled, const QString& title, const QString& pdfName = {},
                       PreviewIn where = PreviewIn::Pane);
    // A filled layout printed at once on the default printer, without a
    // preview or a printer dialog, as the print job jobName. A layout that
    // cannot be prepared, or a printer that is missing or refuses, is told.
    void printLayout(const printing::FillResult& filled, const QString& jobName);
    // Before a paper is shown or printed, the data its fill found missing
    // (a mark left unset that would print as 0) asked about with the
    // question the blanks ask: false when the user answers no. Nothing is
    // asked when nothing is missing.
    static bool missingDataAccepted(QWidget* parent, const printing::FillResult& filled);
    // The form's own preview pane, or nullptr.
    report::PreviewPane* previewPane() const { return previewPane_; }
    // The lists follow a check box: enabled and in the window colour while it
    // is ticked, disabled in the button-face colour while it is clear.
    void listsFollowCheck(const QString& check, const QStringList& lists);
    // The same for a check box whose followers its declaration names.
    void followCheck(const QString& check);
    // What a drop-down shows (empty when absent) and whether a check box is ticked.
    QString shownText(const QString& control) const;
    bool isTicked(const QString& control) const;
    // What the form's family front reads from it (frontFromForm).
    QString issuingSchool() const { return shownText(QStringLiteral("scoala_elib")); }
    bool printIssueDate() const { return isTicked(QStringLiteral("DBCheckBox2")); }
    // What the family's delivery list reads from it: a form with an appeal
    // filter, a year or a row box of its list says so; by default nothing,
    // and the list takes the family's stored session.
    virtual deliverylists::FormContext deliveryListContext() const { return {}; }

    // --- Controls --------------------------------------------------------------
    QWidget* control(const QString& name) const;
    template <class T>
    T* control(const QString& name) const { return qobject_cast<T*>(control(name)); }
    ui::UpDown* upDown(const QString& name) const;
    QPushButton* button(const QString& name) const;
    ui::PageControl* pages() const { return pages_; }
    ui::DBNavigator* studentNavigator() const { return nav1_; }
    ui::DBNavigator* editNavigator() const { return nav2_; }
    ui::DBGrid* classGrid() const { return classGrid_; }
    ui::DBGrid* studentGrid() const { return studentGrid_; }

    // The export window is given its pages and workbook through these in
    // tests; by default the modal windows.
    std::function<void(ui::ExcelExportGrid&)> exportWindowHook;
    // Likewise the preview of previewLayout: given the pages and the title.
    std::function<void(const report::PreparedReport&, const QString& title)> previewHook;
    // And the printer of printLayout: given the pages and the job's name.
    std::function<void(const report::PreparedReport&, const QString& jobName)> printHook;

    // The data module's answers (DmWindow): "clasa" is the class label of the
    // alphabetic mode; a family adds its published methods with addMethod.
    void call(const QString& method) override;
    void setControlText(const QString& control, const QString& text) override;
    void addMethod(const QString& name, std::function<void()> f) { methods_.insert(name, std::move(f)); }

protected:
    // After Edit (Edit), Post or Cancel of the row edit: a family locks and
    // unlocks what the base's tabs do not cover. A cancel has already shown
    // the restored row through the family's row methods.
    virtual void editStateChanged(ui::NavButton) {}
    // A view-only user is told he may not, and true is returned.
    bool refuseReadOnly();

    void formActivate() override { FormActivate(); }
    void formClose(ui::CloseAction& action) override { FormClose(action); }

private:
    void build();
    // `width`: the tab's room across in the window at its design size.
    QWidget* buildTab(const TabSpec& tab, int width);
    QWidget* makeControl(const FieldSpec& f, QWidget* parent);
    void openTables();
    void fillSchoolLists();
    void lockTabs(bool editing);
    void showFirstDataTab();
    static int radioColumns(const QFontMetrics& fm, const QStringList& items);
    void editTables();  // the edit order's tables into edit; none stays in edit on failure
    void holdEditStates(bool on);
    void fieldChanged(const FieldSpec& f);
    void setListsEnabled(bool on);
    void schoolCodePicked(const FieldSpec& f, int index);
    void number(const FieldSpec& f, data::DataSet& target);
    void showUpDownValue(const UpDownSpec& u, int pos);
    const TabSpec* tabOf(const UpDownSpec& u) const;
    void showOnly(const UpDownSpec& u, int pos);
    void showStoredAgain();
    void storePendingUpDowns();
    void updateEditAvailability();
    void setClassMode(bool byClass);
    // `only`: the one table of the rows that follow the students which the
    // walk reads or writes (the students themselves: none); only its rows are
    // moved to each student, the others stay with the student the walk
    // returns to. nullptr: every follower is moved.
    void forEachListed(const std::function<void()>& perStudent, bool fromNext = false,
                       const data::DataSet* only = nullptr);
    bool confirmWholeFamily();
    bool deleteFromGrid(data::Table& table, const QString& question, const QString& cascade);

    model::Tdm& dm_;
    const model::DocumentFamily* family_;
    EntryFormSpec spec_;
    Host host_;
    model::WindowRegistration registration_;

    ui::DBGrid* classGrid_ = nullptr;
    ui::DBGrid* studentGrid_ = nullptr;
    QLabel* alphaLabel_ = nullptr;  // "Elevii sortati alfabetic"
    QLabel* classLabel_ = nullptr;  // "clasa"
    ui::DBImage* photo_ = nullptr;
    ui::DBNavigator* nav1_ = nullptr;
    ui::DBNavigator* nav2_ = nullptr;
    ui::PageControl* pages_ = nullptr;
    report::PreviewPane* previewPane_ = nullptr;
    QHash<QString, QPointer<QWidget>> controls_;
    QHash<QString, ui::UpDown*> upDowns_;
    QHash<QString, int> pendingUpDowns_;  // up-downs waiting for Post: their positions
    QStringList shownOnly_;  // up-downs clicked outside an edit: shown, never stored
    QHash<QString, std::function<void()>> methods_;
    QList<const FieldSpec*> copyFields_;
    QHash<QString, const FieldSpec*> fieldSpecs_;
    QStringList editOnly_;
    QList<data::DataSource*> quiet_;
    bool editing_ = false;
    bool scaled_ = false;
    bool closing_ = false;
    bool openFailed_ = false;
};

}  // namespace vel::forms
