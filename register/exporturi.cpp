/*
 * Writes student registers into a workbook, for a whole class or for one student, then saves it
 * and opens it. A class run picks an ExportClasa, builds the matching Foaie and walks the student
 * list: each student's identity is written first, then his register as SheetReader returns it. The
 * sheet classes match subjects by name and average grades with AverageValue, over the study years
 * their rule keeps. Export owns the workbook window for the run and stores pending edits first,
 * because the registers are read from the tables. Small guard objects put cursors, editor and
 * print tab back even when a run fails.
 */
#include "exporturi.h"

#include <QFileInfo>
#include <QPointer>
#include <memory>

#include "F_matricol.h"
#include "campuri_foaie.h"
#include "datamodel/M_dm.h"
#include "datamodel/cnp.h"
#include "datamodel/templates.h"
#include "platform/data/errors.h"
#include "platform/ui/application.h"
#include "platform/ui/builders.h"
#include "platform/ui/controls.h"
#include "platform/ui/export_file.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/wait_cursor.h"
#include "platform/workbook/grid_export.h"
#include "printing/ro_spelling.h"
#include "printing/whole_class.h"
#include "registru.h"
#include "students/F_excel.h"

namespace vel::reg {

using workbook::Border;
using workbook::CellFormat;
using workbook::HAlign;
using workbook::SheetWriter;
using workbook::VAlign;

namespace {

// ------------------------------------------------------------------ looks and texts

const QString kTimes = QStringLiteral("Times New Roman");
// The fonts come before the formats below, which are built from them at start-up: within one file
// such constants are initialized in the order they are written.
const QString kTahoma = QStringLiteral("Tahoma");
// Built-in format 37 of the workbook formats: whole numbers with thousands
// separators, negatives in brackets; a text keeps showing as it is.
const QString kFormat37 = QStringLiteral("#,##0 ;(#,##0)");

// Vertical centring is common to all cells made here. Wrapping is on unless the caller turns it
// off, as the titles of the single-student export do.
CellFormat celula(const QString& font, double size, bool bold, HAlign h, bool borders, bool wrap = true)
{
    CellFormat f = CellFormat().withFont(font, size).withBold(bold).withAlign(h, VAlign::Center).withWrap(wrap);
    if (borders) f.withBorders(Border::Thin);
    return f;
}

// The averages of a class: headings and data cells.
const CellFormat kAntet = celula(kTimes, 12, true, HAlign::Center, true);
const CellFormat kDate = celula(kTimes, 11, false, HAlign::Center, true);

// A CNP after a no-break space stays a text of 13 digits in the spreadsheet.
QString cnpText(const QString& cnp) { return QChar(0x00A0) + cnp; }

// Padded to two digits: 3 gives "an03_b" and 13 gives "an13_b".
QString yearFieldName(int k) { return QStringLiteral("an%1_b").arg(k, 2, 10, QLatin1Char('0')); }

// Subject names compared as the register's users type them: exactly,
// except for the two spellings of ş and ţ.
struct Disciplina {
    QString text;  // as stored
    QString ro;    // in the cedilla spelling
    // The cedilla form is worked out once per subject, because one row is compared with many
    // names. The name passed to este or contine is converted in the same way, so either spelling
    // matches on either side.
    explicit Disciplina(const QString& s) : text(s), ro(printing::cedillaRo(s)) {}
    bool este(const QString& name) const { return ro == printing::cedillaRo(name); }
    bool contine(const QString& part) const { return ro.contains(printing::cedillaRo(part)); }
};

bool intre(const QString& clasa, std::initializer_list<const char*> clase)
{
    // Exact comparison: a class stored with a letter after the numeral, or in lower case, matches
    // none of the lists.
    for (const char* c : clase)
        if (clasa == QLatin1String(c)) return true;
    return false;
}
bool highSchoolClass(const QString& c) { return intre(c, {"IX", "X", "XI", "XII", "XIII"}); }
bool lowerSecondaryClass(const QString& c) { return intre(c, {"V", "VI", "VII", "VIII"}); }

// The average of a grades row over the study years a rule keeps.
Valoare rowAverage(const SheetRow& rand, const ExportSheet& foaie, const std::function<bool(int k)>& numara)
{
    // Study years count from 1 and the grades array from 0. The rules passed in look up the class
    // of year k, so k must stay within yearsWithGrades. For the classes VIII, IX, X and the rule
    // highSchoolClass, only years 2 and 3 are averaged.
    AverageValue m;
    for (int k = 1; k <= foaie.yearsWithGrades(); ++k)
        if (numara(k)) m.addGrade(rand.ani[size_t(k - 1)]);
    return m.valoare();
}

// The mother tongue as a subject: "LIMBA " + M, with "ŞI LITERATURA" and
// "MATERNĂ" or without.
bool motherTongueOf(const Disciplina& s, const QString& m)
{
    for (const QString& name : {QStringLiteral("LIMBA ") + m, QStringLiteral("LIMBA ") + m + QStringLiteral(" MATERNĂ"),
                                QStringLiteral("LIMBA ŞI LITERATURA ") + m,
                                QStringLiteral("LIMBA ŞI LITERATURA ") + m + QStringLiteral(" MATERNĂ")})
        if (s.este(name)) return true;
    return false;
}

// ------------------------------------------------------------------ what the exports read

struct ClassData {
    QString clasa, forma, filiera, profil, specializare, domeniu, calificare;
};

ClassData readClass(model::Tdm& dm)
{
    // The trade comes from another cursor than the rest. While t_meserii is closed textField
    // returns an empty text, so a run that needs the qualification must open it before calling
    // this.
    data::Table& c = dm.t_clase;
    return {textField(c, "clasa"),        textField(c, "forma inv"), textField(c, "filiera"),
            textField(c, "profil"),       textField(c, "specializare"), textField(c, "domeniu"),
            textField(dm.t_meserii, "nume meserie")};
}

struct StudentEntry {
    // Kept apart because the two fixed-column exports draw on different ones: the lower-secondary
    // sheet uses materna1, moderna1 and moderna2, the baccalaureate sheet materna and moderna.
    QString nume, cnp;
    // The languages of the student's record, and those of his competence
    // certificates (empty without a certificate row).
    QString materna1, moderna1, moderna2, materna, moderna;
};

StudentEntry currentStudent(model::Tdm& dm)
{
    // Takes the rows the three cursors stand on at the moment of the call, so during a walk it has
    // to be called anew after each move of the list.
    data::Table& e = dm.t_elevi;
    return {textField(e, "nume elev"), textField(e, "cnp"),          textField(e, "materna1"),
            textField(e, "moderna1"),  textField(e, "moderna2"),     textField(dm.t_ccl2, "materna"),
            textField(dm.t_ccl3, "moderna")};
}

// The two tables of a student read through cursors of the run's own, so
// that the editor's cursors stay on its student.
class SheetReader {
public:
    explicit SheetReader(model::Tdm& dm)
        : dm_(dm), note_(QStringLiteral("export_note"), &dm.foimatricole), ani_(QStringLiteral("export_ani"), &dm.foimatricole)
    {
        // Grades rows are read in the order of this index, and the exports write the subjects in
        // the order they are read.
        note_.setIndexName(QStringLiteral("i_cod"));
    }

    // Through the reading put in place of the tables' when there is one.
    std::optional<ExportSheet> citeste(const QString& cnp)
    {
        // The replacement is looked up for each student, so one put in place takes effect at the
        // next read.
        if (const CitireFoaie& alta = sheetRead()) return alta(dm_, cnp);
        return fromTables(cnp);
    }

    std::optional<ExportSheet> fromTables(const QString& cnp)
    {
        // An empty result means there is no register to read: an unusable CNP, or either of the
        // two tables missing. A table that exists but cannot be read throws instead, and the class
        // runs report that student by name.
        if (!model::isCnpShape(cnp)) return std::nullopt;
        data::Database& db = dm_.foimatricole;
        const QString numeAni = model::schoolYearsTableName(cnp), numeNote = model::gradesTableName(cnp);
        if (!db.tableExists(numeAni) || !db.tableExists(numeNote)) return std::nullopt;
        // Declared before the first open, so both cursors are closed even if the second table
        // fails to open. They must be closed because the next student's table names are set on
        // these same cursors.
        struct Closer {
            data::Table& a;
            data::Table& b;
            ~Closer()
            {
                a.close();
                b.close();
            }
        } inchide{ani_, note_};

        ExportSheet out;
        ani_.setTableName(numeAni);
        ani_.open();
        // Field objects are fetched once and follow the cursor, which saves a lookup by name for
        // each row.
        data::Field& clasa = ani_.fieldByName(QStringLiteral("Clasa"));
        for (ani_.first(); !ani_.eof(); ani_.next()) out.clase << clasa.asString();

        note_.setTableName(numeNote);
        note_.open();
        data::Field& disc = note_.fieldByName(QStringLiteral("Disc"));
        data::Field& ac = note_.fieldByName(QStringLiteral("AC"));
        data::Field& opt = note_.fieldByName(QStringLiteral("opt"));
        data::Field& tip = note_.fieldByName(QStringLiteral("tip"));
        std::array<data::Field*, kAniNote> ani{};
        // The columns An1, An2 and so on go to entries 0, 1 and on, hence the k - 1.
        for (int k = 1; k <= kAniNote; ++k) ani[size_t(k - 1)] = &note_.fieldByName(QStringLiteral("An%1").arg(k));
        out.randuri.reserve(size_t(note_.recordCount()));
        for (note_.first(); !note_.eof(); note_.next()) {
            SheetRow r{disc.asString(), ac.asString(), opt.asString(), tip.asString(), {}};
            for (int k = 0; k < kAniNote; ++k) r.ani[size_t(k)] = ani[size_t(k)]->asString();
            out.randuri.push_back(std::move(r));
        }
        return out;
    }

private:
    model::Tdm& dm_;
    data::Table note_, ani_;
};

// A cursor opened for the run is closed after it; one open before stays open.
class OpenForExport {
public:
    // Whether the cursor was closed is noted in the initializer, before the body opens it; asked
    // afterwards, the answer would be the same for each cursor and one already in use would be
    // closed at the end.
    explicit OpenForExport(data::Table& t) : t_(t), deschisa_(!t.active())
    {
        if (deschisa_) t_.open();
    }
    ~OpenForExport()
    {
        if (deschisa_) t_.close();
    }
    OpenForExport(const OpenForExport&) = delete;
    OpenForExport& operator=(const OpenForExport&) = delete;

private:
    data::Table& t_;
    bool deschisa_;
};

// ------------------------------------------------------------------ the sheets

// One class export's sheet: what it writes before the walk, for each
// student (his identity first, then his register, or what a student without
// one keeps), and its widths.
class Foaie {
public:
    explicit Foaie(SheetWriter& s) : s_(s) {}
    // Needed because the run deletes the sheet through a pointer to this base. The calls come in a
    // fixed order: headingList once, then for each student elev followed by foaie or withoutSheet,
    // and applyColumnWidths after the walk.
    virtual ~Foaie() = default;
    virtual void headingList() {}
    virtual void elev(const StudentEntry& e) = 0;
    virtual void foaie(const StudentEntry& e, const ExportSheet& f) = 0;
    // The student has no register, or it could not be read.
    virtual void withoutSheet() {}
    virtual void applyColumnWidths() = 0;

protected:
    SheetWriter& s_;
};

// The exports of one row per student: identity in columns 0 to 6 of row k.
class SheetRows : public Foaie {
public:
    SheetRows(SheetWriter& s, const ClassData& c, bool spl) : Foaie(s), c_(c), spl_(spl) {}

    void headingList() override
    {
        // The lists differ in columns 3 and 4: trade domain and qualification for the vocational
        // export, profile and specialization for the others. The order here must match the order
        // of the values in elev.
        const QStringList headingList =
            spl_ ? QStringList{QStringLiteral("Clasa"), QStringLiteral("Forma inv"), QStringLiteral("Filiera"),
                               QStringLiteral("Domeniu"), QStringLiteral("Calificare"), QStringLiteral("Nume şi prenume"),
                               QStringLiteral("CNP")}
                 : QStringList{QStringLiteral("Clasa"), QStringLiteral("Forma inv"), QStringLiteral("Filiera"),
                               QStringLiteral("Profil"), QStringLiteral("Specializare"), QStringLiteral("Nume si prenume"),
                               QStringLiteral("CNP")};
        for (int c = 0; c < headingList.size(); ++c) s_.setText(0, c, headingList[c], kAntet);
    }
    void elev(const StudentEntry& e) override
    {
        // Moves to the student's row before anything is written: k_ starts at 0, the heading row,
        // so the first student lands on row 1. The later calls to valoare rely on this step. A
        // student without a register keeps his row with the identity alone.
        ++k_;
        const QStringList date =
            spl_ ? QStringList{c_.clasa, c_.forma, c_.filiera, c_.domeniu, c_.calificare, e.nume, cnpText(e.cnp)}
                 : QStringList{QStringLiteral("Clasa ") + c_.clasa, c_.forma, c_.filiera, c_.profil, c_.specializare,
                               e.nume, cnpText(e.cnp)};
        for (int c = 0; c < date.size(); ++c) s_.setText(k_, c, date[c], kDate);
    }
    void applyColumnWidths() override
    {
        // One width for each identity column. The subject columns share a single width, and the
        // vocational export sizes more of them, because it gives each subject a column of its own.
        static const int kLatimi[] = {150, 80, 120, 250, 250, 250, 110};
        for (int c = 0; c < 7; ++c) s_.setColumnWidthPixels(c, kLatimi[c]);
        for (int c = 7; c <= (spl_ ? 160 : 100); ++c) s_.setColumnWidthPixels(c, 160);
    }

protected:
    // A heading, rewritten by every student whose subject matches it.
    void antet(int c, const QString& text) { s_.setText(0, c, text, kAntet); }
    void valoare(int c, const QString& text) { s_.setText(k_, c, text, kDate); }

    ClassData c_;
    bool spl_;
    int k_ = 0;
};

const QString kRomana = QStringLiteral("LIMBA ŞI LITERATURA ROMÂNĂ");
const QString kTic = QStringLiteral("TEHNOLOGIA INFORMAŢIEI ŞI A COMUNICAŢIILOR");

// Fixed columns after the identity: 7 Romanian, 8 mother tongue, 9 and 10 the modern language and
// its average, 11 the computing subject, 12 the general average. The languages compared are those
// of the competence certificates, so without certificate rows no language is filled in.
class BacSheet : public SheetRows {
public:
    using SheetRows::SheetRows;
    void foaie(const StudentEntry& e, const ExportSheet& f) override
    {
        for (const SheetRow& rand : f.randuri) {
            const Disciplina s(rand.disc);
            const bool tic = s.este(kTic);
            const Valoare a = rowAverage(rand, f, [&](int k) {
                const QString& cls = f.clase[k - 1];
                // The computing subject is averaged over classes IX and X only, the others over
                // all upper-secondary classes. A student with lower-secondary years in the same
                // register has those left out here.
                return tic ? intre(cls, {"IX", "X"}) : highSchoolClass(cls);
            });
            // The first match decides the column. If two rows of a student match the same column,
            // the later one overwrites the earlier.
            int c = -1;
            if (s.este(kRomana)) c = 7;
            else if (motherTongueOf(s, e.materna)) c = 8;
            else if (s.este(QStringLiteral("LIMBA ") + e.moderna)) c = 9;
            else if (tic) c = 11;
            else if (s.contine(QStringLiteral("GENERALĂ"))) c = 12;
            if (c < 0) continue;
            const QString ani = tic ? QStringLiteral(" (IX-X)") : QStringLiteral(" (IX-XII/XIII)");
            // The modern language takes two cells: its name in 9 and the average in 10, since
            // students of one class may learn different languages and a heading could not name
            // them all.
            if (c == 9) {
                antet(9, QStringLiteral("LIMBA"));
                antet(10, QStringLiteral("MODERNĂ") + QStringLiteral(" (IX-XII/XIII)"));
                valoare(10, averageAsText(a));
                valoare(9, e.moderna);
            } else {
                antet(c, s.text + ani);
                valoare(c, averageAsText(a));
            }
        }
    }
};

// Fixed columns again: 7 Romanian, 8 mother tongue, 9 and 10 the first modern language, 11 and 12
// the second, 13 to 19 the subjects of the table below. Languages come from the student's own
// record, not from certificates.
class LowerSecondarySheet : public SheetRows {
public:
    using SheetRows::SheetRows;
    void foaie(const StudentEntry& e, const ExportSheet& f) override
    {
        struct GradeRule {
            int c;
            const char* contine;
        };
        // These are looked for inside the subject name, so a longer name still matches, and the
        // first rule that fits wins.
        static const GradeRule kContine[] = {{13, "EDUCAŢIE MUZICALĂ"}, {14, "EDUCAŢIE VIZUALĂ"}, {15, "EDUCAŢIE PLASTICĂ"},
                                          {16, "EDUCAŢIE FIZICĂ ŞI SPORT"}, {17, "RELIGIE"}, {18, "PURTARE"},
                                          {19, "GENERALĂ"}};
        const QString ani = QStringLiteral(" (V-VIII)");
        for (const SheetRow& rand : f.randuri) {
            const Disciplina s(rand.disc);
            // Years outside classes V to VIII do not count, for instance when the register also
            // holds upper-secondary years.
            const Valoare a = rowAverage(rand, f, [&](int k) { return lowerSecondaryClass(f.clase[k - 1]); });
            const bool l1 = s.este(QStringLiteral("LIMBA ") + e.moderna1);
            const bool l2 = s.este(QStringLiteral("LIMBA ") + e.moderna2);
            int c = -1;
            if (s.este(kRomana)) c = 7;
            else if (motherTongueOf(s, e.materna1)) c = 8;
            else if (l1) c = 9;
            else if (l2) c = 11;
            else
                for (const GradeRule& r : kContine)
                    if (s.contine(QString::fromUtf8(r.contine))) {
                        c = r.c;
                        break;
                    }
            if (c < 0) continue;
            // A modern language: its name in column c, the average beside it.
            int inLucru = c;
            // For a modern language this heading is replaced just below. A first language has c =
            // 9, so its name goes under 9 and its average under 10; a second one has c = 11 and
            // uses 11 and 12.
            antet(c, s.text + ani);
            if (l1) {
                antet(c, QStringLiteral("LIMBA MODERNĂ 1"));
                inLucru = c + 1;
                antet(inLucru, QStringLiteral("NOTA LIMBA MODERNĂ 1") + ani);
            }
            if (l2) {
                antet(inLucru, QStringLiteral("LIMBA MODERNĂ 2"));
                antet(c + 1, QStringLiteral("NOTA LIMBA MODERNĂ 2") + ani);
            }
            // Must agree with the headings above: the average moves one column to the right for a
            // modern language and stays in c for any other subject.
            valoare(l1 || l2 ? c + 1 : c, averageAsText(a));
            if (l1) valoare(c, e.moderna1);
            if (l2) valoare(c, e.moderna2);
        }
    }
};

class VocationalSheet : public SheetRows {
public:
    // Passing true selects the vocational identity columns and the larger number of sized columns.
    VocationalSheet(SheetWriter& s, const ClassData& c) : SheetRows(s, c, true) {}
    void foaie(const StudentEntry&, const ExportSheet& f) override
    {
        // Columns go by the subject's position in the register, not by its name, and each student
        // rewrites the headings. Values and headings therefore agree only while the students of
        // the class have the same subjects in the same order.
        int c = 7;
        for (const SheetRow& rand : f.randuri) {
            antet(c, rand.disc);
            // All study years count here, and a subject without an average shows "0".
            valoare(c, averageAsText(rowAverage(rand, f, [](int) { return true; }), QStringLiteral("0")));
            ++c;
        }
    }
};

// Every subject of every student, one block each: name, CNP, a heading row
// of the study years the export keeps and "Med", the grades rows.
class AllSheets : public Foaie {
public:
    AllSheets(SheetWriter& s, ExportClasa fel, const std::array<bool, kAniNote + 1>& bifati)
        : Foaie(s), fel_(fel), bifati_(bifati)
    {
    }

    void elev(const StudentEntry& e) override
    {
        static const CellFormat nume = celula(kTimes, 14, true, HAlign::Left, false);
        // r_ is the first row of the student's block and is not moved here; foaie and withoutSheet
        // count on from it.
        s_.setText(r_, 0, e.nume, nume);
        s_.setText(r_ + 1, 0, QStringLiteral("CNP: ") + e.cnp, nume);
    }
    void foaie(const StudentEntry&, const ExportSheet& f) override
    {
        static const CellFormat antet = celula(kTimes, 12, true, HAlign::Center, true);
        static const CellFormat disc = celula(kTimes, 10, false, HAlign::Left, true);
        static const CellFormat nota = celula(kTimes, 10, false, HAlign::Center, true);
        // One list of years serves the headings, the grades and the average, so the columns line
        // up and "Med" covers exactly the grades shown.
        std::vector<int> ani;
        for (int k = 1; k <= f.yearsWithGrades(); ++k)
            if (keptValue(k, f.clase[k - 1])) ani.push_back(k);
        int row = r_ + 3, c = 0;
        s_.setText(row, c++, QStringLiteral("Disciplina"), antet);
        s_.setText(row, c++, QStringLiteral("AC"), antet);
        for (int k : ani) s_.setText(row, c++, f.clase[k - 1], antet);
        s_.setText(row, c, QStringLiteral("Med"), antet);
        for (const SheetRow& rand : f.randuri) {
            ++row;
            c = 0;
            s_.setText(row, c++, rand.disc, disc);
            s_.setText(row, c++, rand.ac, nota);
            AverageValue m;
            for (int k : ani) {
                const QString& g = rand.ani[size_t(k - 1)];
                s_.setText(row, c++, g, nota);
                m.addGrade(g);
            }
            s_.setText(row, c, averageAsText(m.valoare()), nota);
        }
        // Leaves one empty row between blocks. With r_ = 0 and 10 subjects, the headings are on
        // row 3, the subjects on rows 4 to 13, and the next block starts on row 15.
        r_ = row + 2;
    }
    // Steps over the name and CNP rows and two empty ones, so the next student does not overwrite
    // them.
    void withoutSheet() override { r_ += 4; }
    void applyColumnWidths() override
    {
        s_.setColumnWidthPixels(0, 500);
        for (int c = 1; c <= 14; ++c) s_.setColumnWidthPixels(c, 80);
    }

private:
    bool keptValue(int k, const QString& clasa) const
    {
        // The two level exports go by the class of the year and ignore the ticked boxes; the boxes
        // decide only for the remaining kind.
        switch (fel_) {
        case ExportClasa::ToateGim: return lowerSecondaryClass(clasa);
        case ExportClasa::ToateLic: return highSchoolClass(clasa);
        default: return bifati_[size_t(k)];
        }
    }

    ExportClasa fel_;
    std::array<bool, kAniNote + 1> bifati_;
    int r_ = 0;
};

// ------------------------------------------------------------------ the run

// The study years ticked for printing in the settings (entry k, 1..13).
std::array<bool, kAniNote + 1> checkedYears(model::Tdm& dm)
{
    // Entry 0 stays false and unused, so that the index is the year number itself. If the settings
    // cursor is closed or lacks a field, boolField gives false and that year counts as not ticked.
    std::array<bool, kAniNote + 1> out{};
    for (int k = 1; k <= kAniNote; ++k) out[size_t(k)] = boolField(dm.t_diverse, yearFieldName(k).toLatin1().constData());
    return out;
}

// Every student of the editor's list, under the progress window when the
// export has one; the list stands on its student again afterwards.
void forEveryStudent(data::Table& elevi, const QString& progres, const std::function<void()>& elev)
{
    // Without a progress text the walk is done here, with the position kept by hand. The
    // vocational export has none in its description, and the last-year export passes an empty one.
    if (!progres.isEmpty()) {
        ui::walkWithProgress(elevi, printing::wholeClassLabels(progres), elev);
        return;
    }
    if (!elevi.active()) return;
    const data::Bookmark pozitie = elevi.bookmark();
    auto inapoi = [&] {
        // The bookmark is checked again because the list may have been closed or changed during
        // the walk.
        if (pozitie.valid() && elevi.active() && elevi.bookmarkValid(pozitie)) elevi.gotoBookmark(pozitie);
    };
    try {
        for (elevi.first(); !elevi.eof(); elevi.next()) elev();
    } catch (...) {
        inapoi();
        throw;
    }
    inapoi();
}

// The editor hidden for the run and shown again however it ends.
class HiddenEditor {
public:
    explicit HiddenEditor(Tmatricol& f) : f_(f), vizibil_(f.isVisible())
    {
        if (vizibil_) f_.hide();
    }
    ~HiddenEditor() { arata(); }
    void arata()
    {
        // May be called more than once: the flag is cleared after the first call, so the
        // destructor does nothing if the run has already shown the editor. An editor that was
        // hidden from the start stays hidden.
        if (vizibil_) f_.show();
        vizibil_ = false;
    }

private:
    Tmatricol& f_;
    bool vizibil_;
};

// One export's run: what was being typed into the editor's grids stored
// first (the export reads the register as stored), the hourglass, and the
// hidden workbook window with its one page, freed after the run.
class Export {
public:
    Export(Tmatricol& f, const QString& pagina) : f_(f)
    {
        // The grids are finished first, since the registers are read through other cursors, which
        // do not see what is still being typed.
        ui::finishEdit(f.dm().t_matricol);
        ui::finishEdit(f.dm().t_matricol_a);
        asteptare_.emplace();
        holder_ = new students::Texcel(nullptr);
        students::excel = holder_.data();
        sheet_ = &holder_->output().addSheet(pagina);
    }
    ~Export()
    {
        // The window is held by a QPointer, which turns null if the window has been destroyed
        // meanwhile; in that case there is nothing left to close.
        if (holder_) holder_->close();
    }
    Export(const Export&) = delete;
    Export& operator=(const Export&) = delete;
    SheetWriter& sheet() { return *sheet_; }

    // Saves the workbook where every export goes, under its name or a
    // numbered one beside a file the user kept, and opens it in the
    // spreadsheet program. A workbook that cannot be saved is told, naming
    // it, and nothing is opened.
    void saveAndOpen(const QString& fisier)
    {
        // The hourglass ends before a message box or the spreadsheet program can appear.
        asteptare_.reset();
        QString path;
        try {
            // The path returned is the one to open, since it may carry a number that fisier lacks.
            path = workbook::saveExport(holder_->output(), fisier);
        } catch (const std::exception& e) {
            ui::MsgBox::warning(&f_, {}, errorMessageText(e));
            return;
        }
        ui::openExport(path, &f_);
    }

private:
    Tmatricol& f_;
    std::optional<ui::WaitCursor> asteptare_;
    QPointer<students::Texcel> holder_;
    SheetWriter* sheet_ = nullptr;
};

}  // namespace

// ------------------------------------------------------------------ the public parts

ExportClasa pickClassExport(const QString& exportul, const QString& nivel, const QString& bac, const QString& gimnaziu)
{
    // The export setting must agree with the class's level. "liceu" with LIC and "doar_bac" gives
    // CovidBac, while "liceu" with GIM, or with an unknown bac setting, falls through to the last
    // line and gives Toate. "tehnic" is accepted at any level.
    if (exportul == QLatin1String("liceu") && nivel == QLatin1String("LIC")) {
        if (bac == QLatin1String("doar_bac")) return ExportClasa::CovidBac;
        if (bac == QLatin1String("toate")) return ExportClasa::ToateLic;
    }
    if (exportul == QLatin1String("gimnaziu") && nivel == QLatin1String("GIM")) {
        if (gimnaziu == QLatin1String("doar_gimnaziu")) return ExportClasa::CovidGim;
        if (gimnaziu == QLatin1String("toate")) return ExportClasa::ToateGim;
    }
    if (exportul == QLatin1String("tehnic")) return ExportClasa::CovidSpl;
    return ExportClasa::Toate;
}

const ExportDescription& exportDescription(ExportClasa e)
{
    // Indexed by the number of the enum value, so the rows must stand in the order in which
    // ExportClasa declares its values, and a new value needs its row at the same place. The table
    // is static, so the reference returned stays valid.
    static const ExportDescription kExporturi[] = {
        {"covid_bac", QStringLiteral("Exportul clasei COVID BAC"), QStringLiteral("excel_COVID_BAC.xls")},
        {"covid_gim", QStringLiteral("Exportul clasei COVID GIM"), QStringLiteral("excel_COVID_GIM.xls")},
        {"covid_spl", QString(), QStringLiteral("excel_SPL_TOATE.xls")},
        {"covid_toate", QStringLiteral("Exportul clasei COVID TOATE MATERIILE"), QStringLiteral("excel_COVID_TOATE.xls")},
        {"covid_toate_gim", QStringLiteral("Exportul clasei COVID TOATE MATERIILE GIMNAZIU"),
         QStringLiteral("excel_COVID_TOATE_GIM.xls")},
        {"covid_toate_lic", QStringLiteral("Exportul clasei COVID TOATE MATERIILE LICEU"),
         QStringLiteral("excel_COVID_TOATE_LIC.xls")},
    };
    return kExporturi[int(e)];
}

std::optional<ExportSheet> readExportSheet(model::Tdm& dm, const QString& cnp)
{
    SheetReader c(dm);
    // Goes straight to the tables and not through citeste, so a replacement put into sheetRead can
    // call this function without ending up in itself.
    return c.fromTables(cnp);
}

CitireFoaie& sheetRead()
{
    // Returned by reference, so assigning to the result installs a replacement. While it is empty,
    // citeste reads the tables.
    static CitireFoaie citire;
    return citire;
}

void AverageValue::addGrade(const QString& nota)
{
    // A text that is not a grade is left out of the count as well as the sum, so it does not pull
    // the average down.
    const std::optional<Valoare> v = gradeValue(nota);
    if (!v) return;
    milionimi_ += v->milionimi;
    // Remembers that at least one grade carried a remainder, which the sum of millionths alone
    // would lose.
    rest_ = rest_ || v->rest;
    ++numar_;
}

Valoare AverageValue::valoare() const
{
    // Without any counted grade the division would be by zero, so an empty value is returned
    // instead.
    if (numar_ == 0) return {};
    // The sum is in millionths, so the divisor is too: grades 9 and 10 give 19000000 / 2000000,
    // that is 9.5. The remainder of the division is then joined with that of the grades.
    const Valoare v = Valoare::fractionOf(milionimi_, qint64(numar_) * 1000000);
    return {v.milionimi, v.rest || rest_};
}

// The caller chooses what a zero average looks like, so a subject without grades need not show as
// a number with two decimals.
QString averageAsText(const Valoare& v, const QString& zero) { return v.zero() ? zero : twoDecimalsText(v); }

QString studentNotExportedMessage(const QString& numeElev)
{
    return QStringLiteral("Pentru elevul ") + numeElev +
           QStringLiteral(" nu s-au exportat mediile.\nAr putea fi o problemă cu foaia matricolă.");
}

void exportWholeClass(Tmatricol& f)
{
    data::Table& c = f.dm().t_clase;
    // A closed or empty class cursor gives four empty texts, for which pickClassExport returns
    // Toate.
    exportWholeClass(f, pickClassExport(textField(c, "export"), textField(c, "nivel"), textField(c, "bac"), textField(c, "gimnaziu")));
}

void exportWholeClass(Tmatricol& f, ExportClasa fel)
{
    model::Tdm& dm = f.dm();
    const ExportDescription& d = exportDescription(fel);
    // Declared first and so destroyed last: the run's cursors are closed, the editor is shown and
    // its tab restored before the workbook window goes.
    Export run(f, fel == ExportClasa::CovidSpl ? QStringLiteral("clasa") : QStringLiteral("Clasa"));
    SheetWriter& sheet = run.sheet();

    // The editor comes back on its student's print settings, without the
    // averages question, however the run ends.
    struct BackToSheet {
        Tmatricol& f;
        ~BackToSheet()
        {
            Registru& r = registru();
            // Set only around the change of tab, so that the page's own handler can see it, and
            // emptied straight after so that later changes by the user are not affected.
            r.incarca_tab = QStringLiteral("NU");
            if (f.PageControl1 && f.TabSheet3) ui::guarded([&] { f.PageControl1->setCurrentWidget(f.TabSheet3); });
            r.incarca_tab.clear();
        }
    } inapoi{f};
    HiddenEditor ascuns(f);

    // The certificates give the upper-secondary languages, the trade the
    // vocational qualification.
    std::optional<OpenForExport> ccl2, ccl3, meserii;
    // Opened before the walk because currentStudent reads both for each student; closed cursors
    // would give empty languages and no language column would match.
    if (fel == ExportClasa::CovidBac) {
        ccl2.emplace(dm.t_ccl2);
        ccl3.emplace(dm.t_ccl3);
    }
    // Has to come before readClass, which reads the qualification once for the whole class.
    if (fel == ExportClasa::CovidSpl) meserii.emplace(dm.t_meserii);

    const ClassData clasa = readClass(dm);
    std::unique_ptr<Foaie> foaie;
    switch (fel) {
    case ExportClasa::CovidBac: foaie = std::make_unique<BacSheet>(sheet, clasa, false); break;
    case ExportClasa::CovidGim: foaie = std::make_unique<LowerSecondarySheet>(sheet, clasa, false); break;
    case ExportClasa::CovidSpl: foaie = std::make_unique<VocationalSheet>(sheet, clasa); break;
    // The three exports of all subjects share one sheet class; the kind passed along tells it
    // which years to keep.
    default: foaie = std::make_unique<AllSheets>(sheet, fel, checkedYears(dm)); break;
    }
    foaie->headingList();

    SheetReader cititor(dm);
    forEveryStudent(dm.t_elevi, d.progres, [&] {
        const StudentEntry e = currentStudent(dm);
        foaie->elev(e);
        // The guard is per student, so one unreadable register costs only that student's grades. A
        // missing register takes the same withoutSheet path but without a message.
        try {
            if (const std::optional<ExportSheet> fe = cititor.citeste(e.cnp)) foaie->foaie(e, *fe);
            else foaie->withoutSheet();
        } catch (const std::exception&) {
            // The cells written so far stay; the walk goes on.
            foaie->withoutSheet();
            ui::MsgBox::warning(nullptr, {}, studentNotExportedMessage(e.nume));
        }
    });
    foaie->applyColumnWidths();

    // The editor returns before saving, because saveAndOpen uses it as the parent of its message
    // box.
    ascuns.arata();
    run.saveAndOpen(d.fisier);
}

void exportStudent(Tmatricol& f)
{
    model::Tdm& dm = f.dm();
    Export run(f, QStringLiteral("Foaia matricola"));
    SheetWriter& s = run.sheet();
    const StudentEntry e = currentStudent(dm);
    const ClassData clasa = readClass(dm);
    SheetReader cititor(dm);
    // Without a register the sheet is empty, and the workbook still gets the name, the class and
    // the headings. A read that throws is not caught here and ends the export.
    const ExportSheet foaie = cititor.citeste(e.cnp).value_or(ExportSheet{});
    const std::array<bool, kAniNote + 1> bifati = checkedYears(dm);

    s.setColumnWidthPixels(0, 250);
    for (int c = 1; c <= 14; ++c) s.setColumnWidthPixels(c, 40);

    // The grid's columns: the subject, its area, one per school year (titled
    // with its class), "Opt." and "Tip.". The years exported are those whose
    // box is shown (the student has the year) and ticked; a column beyond
    // the boxes always is.
    struct Coloana {
        QString titlu;
        std::function<QString(const SheetRow&)> text;
        bool exportata;
    };
    const int n = foaie.yearsWithGrades();
    auto exportata = [&](int p) {
        // Positions 0 and 1 are the subject and its area, and 2 to 14 stand for years 1 to 13.
        // With 5 years, "Opt." and "Tip." are at 7 and 8, which count as years 6 and 7, beyond n,
        // and stay out; with 13 years they are at 15 and 16 and are exported.
        if (p <= 1 || p >= 15) return true;
        const int an = p - 1;  // the year box of the position
        return an <= n && bifati[size_t(an)];
    };
    std::vector<Coloana> grila;
    grila.push_back({QStringLiteral("Disciplina"), [](const SheetRow& r) { return r.disc; }, true});
    grila.push_back({QStringLiteral("AC"), [](const SheetRow& r) { return r.ac; }, true});
    // k is captured by value, since the function is called long after the loop has ended. The
    // false given here and below is a placeholder that the next loop replaces.
    for (int k = 1; k <= n; ++k) grila.push_back({foaie.clase[k - 1], [k](const SheetRow& r) { return r.ani[size_t(k - 1)]; }, false});
    grila.push_back({QStringLiteral("Opt."), [](const SheetRow& r) { return r.opt; }, false});
    grila.push_back({QStringLiteral("Tip."), [](const SheetRow& r) { return r.tip; }, false});
    for (int p = 0; p < int(grila.size()); ++p) grila[size_t(p)].exportata = exportata(p);

    const CellFormat baza = celula(kTahoma, 10, false, HAlign::General, false);
    // The plain background goes first, so that the texts written afterwards replace it together
    // with their own formats.
    for (int p = 0; p < int(grila.size()); ++p)
        for (int row = 0; row < 50; ++row) s.setBlank(row, p, baza);
    s.setText(0, 0, e.nume, celula(kTahoma, 12, true, HAlign::Left, false, false).withUnderline());
    // The specialization is added after a dash only when there is one, which avoids a dangling
    // dash.
    s.setText(0, 4, clasa.specializare.isEmpty() ? clasa.clasa : clasa.clasa + QLatin1Char('-') + clasa.specializare,
              celula(kTahoma, 9, true, HAlign::Left, false, false).withUnderline().withNumberFormat(kFormat37));

    const CellFormat antet = celula(kTahoma, 11, true, HAlign::Center, true);
    // c counts the columns written and p, further down, the columns of the grid; they part as soon
    // as a year is left out. "M" takes the first free column after the exported ones.
    int c = 0;
    for (const Coloana& col : grila)
        if (col.exportata) s.setText(2, c++, col.titlu, antet);
    s.setText(2, c, QStringLiteral("M"), antet);

    const CellFormat stanga = celula(kTahoma, 9, false, HAlign::Left, true);
    const CellFormat centru = celula(kTahoma, 9, false, HAlign::Center, true);
    const CellFormat dreapta = celula(kTahoma, 9, false, HAlign::Right, true);
    int row = 3;
    for (const SheetRow& rand : foaie.randuri) {
        AverageValue m;
        c = 0;
        for (int p = 0; p < int(grila.size()); ++p) {
            // A skipped year enters neither the sheet nor the average. With 4 years and year 2 not
            // ticked, years 1, 3 and 4 fill columns 2, 3 and 4, and the average goes in column 5.
            if (!grila[size_t(p)].exportata) continue;
            // Position p holds year p - 1, kept in entry p - 2; the test keeps "Opt." and "Tip."
            // out of the average.
            if (p >= 2 && p <= n + 1) m.addGrade(rand.ani[size_t(p - 2)]);
            s.setText(row, c, grila[size_t(p)].text(rand), c == 0 ? stanga : c == 1 ? centru : dreapta);
            ++c;
        }
        s.setText(row, c, averageAsText(m.valoare()), dreapta);
        ++row;
    }

    // The admission into grade XI, when the last averages run computed it.
    const Registru& rg = registru();
    if (!rg.medie_admitere.isEmpty()) {
        const CellFormat eticheta = celula(kTahoma, 9, true, HAlign::Left, true);
        // Leaves an empty row between the subjects and the admission averages.
        ++row;
        const std::pair<QString, QString> speciale[] = {
            {QStringLiteral("Media la disciplinele de specialitate"), rg.medie_specialitate},
            {QStringLiteral("Media generala a claselor IX-X"), rg.medie_clase_ix_x},
            {QStringLiteral("Media de admitere în clasa a XI-a"), rg.medie_admitere},
        };
        for (const auto& [text, medie] : speciale) {
            s.setText(row, 0, text, eticheta);
            s.setText(row, 3, medie, dreapta);
            ++row;
        }
    }
    run.saveAndOpen(QStringLiteral("excel.xls"));
}

void exportLastYear(Tmatricol& f)
{
    model::Tdm& dm = f.dm();
    Export run(f, QStringLiteral("clasa"));
    SheetWriter& s = run.sheet();
    const ClassData clasa = readClass(dm);
    const CellFormat chenar = CellFormat().withBorders(Border::Thin);
    const CellFormat chenar37 = CellFormat(chenar).withNumberFormat(kFormat37);
    const QStringList headingList = {QStringLiteral("Clasa"),        QStringLiteral("Forma inv"),       QStringLiteral("Filiera"),
                                QStringLiteral("Profil"),       QStringLiteral("Specializare"),    QStringLiteral("Nume si prenume"),
                                QStringLiteral("CNP")};
    for (int c = 0; c < headingList.size(); ++c) s.setText(0, c, headingList[c], chenar);

    SheetReader cititor(dm);
    int row = 1;
    forEveryStudent(dm.t_elevi, {}, [&] {
        const StudentEntry e = currentStudent(dm);
        // Counted up before writing, so the first student stands on row 2 and row 1 stays empty
        // under the headings.
        ++row;
        s.setText(row, 0, clasa.clasa, chenar37);
        const QString identitate[] = {clasa.forma, clasa.filiera, clasa.profil, clasa.specializare, e.nume};
        for (int c = 0; c < 5; ++c) s.setText(row, 1 + c, identitate[c], chenar);
        s.setText(row, 6, cnpText(e.cnp), chenar37);
        try {
            const std::optional<ExportSheet> foaie = cititor.citeste(e.cnp);
            // Leaves only this student's turn: the identity cells stay and the walk goes on with
            // the next one.
            if (!foaie) return;
            // The last school year's grade; a year beyond the 13th has no
            // grades column, so nothing is recorded for it.
            const int n = int(foaie->clase.size());
            int k = 0;
            for (const SheetRow& rand : foaie->randuri) {
                AverageValue m;
                // A single grade passes through the average so that it gets the same number format
                // as the other exports. With 4 school years it is entry 3; an unreadable or
                // missing grade ends as "0".
                if (n >= 1 && n <= kAniNote) m.addGrade(rand.ani[size_t(n - 1)]);
                // Each subject takes two columns, name and grade: the first uses 7 and 8, the
                // second 9 and 10. They go by position, which is why the name is repeated for each
                // student.
                s.setText(row, 7 + 2 * k, rand.disc, chenar);
                s.setText(row, 8 + 2 * k, averageAsText(m.valoare(), QStringLiteral("0")), chenar);
                ++k;
            }
        } catch (const std::exception&) {
            ui::MsgBox::warning(nullptr, {}, studentNotExportedMessage(e.nume));
        }
    });
    run.saveAndOpen(QStringLiteral("excel.xls"));
}

// ------------------------------------------------------------------ the editor's own

void Tmatricol::Button10Click() { exportWholeClass(*this); }
void Tmatricol::Button8Click() { exportStudent(*this); }
void Tmatricol::Button20Click() { exportLastYear(*this); }
// These six name their export directly, whatever the class settings say; only Button10Click lets
// the settings choose.
void Tmatricol::covid_bac() { exportWholeClass(*this, ExportClasa::CovidBac); }
void Tmatricol::covid_gim() { exportWholeClass(*this, ExportClasa::CovidGim); }
void Tmatricol::covid_spl() { exportWholeClass(*this, ExportClasa::CovidSpl); }
void Tmatricol::covid_toate() { exportWholeClass(*this, ExportClasa::Toate); }
void Tmatricol::covid_toate_gim() { exportWholeClass(*this, ExportClasa::ToateGim); }
void Tmatricol::covid_toate_lic() { exportWholeClass(*this, ExportClasa::ToateLic); }

}  // namespace vel::reg
