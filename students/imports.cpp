/*
 * Imports students from a spreadsheet into the students table and its companion table in two
 * stages. A plan function first checks the headings, then turns each row into a RowWrite or a skip
 * with its reason, writing nothing. StudentWriter then indexes what is recorded, matches rows to
 * students by CNP and writes the whole plan in one transaction. A bad row met while planning is
 * only skipped, but an error while writing ends the import. runImport ties this to the window:
 * instructions first, the import, then one message with the result.
 */
#include "imports.h"

#include <QHash>
#include <QPair>
#include <QSet>

#include "datamodel/M_dm.h"
#include "datamodel/cnp.h"
#include "formbase/import_headings.h"
#include "platform/data/database.h"
#include "platform/data/dataset.h"
#include "platform/ui/msgbox.h"
#include "platform/workbook/workbook.h"
#include "student_rules.h"
#include "students/membership.h"

namespace vel::students {

using ui::MsgBox;
using workbook::Sheet;

namespace {

// The column letters in this text must agree with the zero-based numbers in planGeneral: BC is 54
// and BF is 57. The warning about identical spelling is there because ClassIndex compares level
// and name exactly.
const QString kInstrGeneral = QStringLiteral(
    "Pentru a putea importa datele generale ale elevilor parcurgeţi următoarele etape:\n\n"
    "    În urma acestei operaţii se vor importa datele generale ale elevului, adică cele aflate în\n    raportul SIIIR 401 \"***Export complet elevi (asoc. unitate active)\". Mai exact, vor fi \n    importate următoarele date:\n    CNP, NUME, INIŢIALA TATĂLUI, PRENUME1, PRENUME2, PRENUME3, SEX, DATĂ NAŞTERE, LOC NAŞTERE, \n    JUD NAŞTERE, NAŢIONALITATE, VOLUM MATRICOL, NR. MATRICOL, PAGINĂ MATRICOL.\n\n"
    "    1. Creaţi din fereastra \"Date generale clase\" clasele respective (dacă acestea nu există).\n\n"
    "    2. În aplicaţia SIIIR, din modulul \"Managementul elevului\", secţiunea \"Rapoarte\", alegeţi raportul 401\n        \"***Export complet elevi (asoc. unitate active)\".\n\n"
    "    3. Deschideţi fişierul creat anterior şi salvaţi-l cu opţiunea \"Save As\", în formatul Excel 2003. Extensia\n        nu va mai fi \"xlsx\", ci \"xls\".\n\n"
    "    4. Selectaţi toate celulele din fişier, faceţi click-dreapta, apoi alegeţi opţiunea \"Format Cells...\" şi selectaţi\n        \"Text\". În felul acesta toate datele vor fi de tip text.\n\n"
    "    5. Sortaţi datele în funcţie de coloanele BC (NIVEL ÎNVĂŢĂMÂNT) şi BF (NUME CLASĂ).\n\n"
    "    6. Editaţi coloana BC (NIVEL ÎNVĂŢĂMÂNT) astfel: veţi introduce nivelul clasei EXACT aşa cum l-aţi introdus \n       în aplicaţia Velmora (de exemplu PRE, PRI, GIM, LIC etc.).\n\n"
    "    7. Editaţi coloana BF (NUME CLASĂ) astfel: veţi introduce numele clasei EXACT aşa cum l-aţi introdus \n       în aplicaţia Velmora (de exemplu 00A, 00B, 08A, 12B etc.).\n\n"
    "    8. Selectaţi toate celulele din fişier, faceţi click-dreapta, apoi alegeţi opţiunea \"Format Cells...\" şi selectaţi\n        \"Text\". În felul acesta toate datele vor fi de tip text.\n\n"
    "    ATENŢIE: Nivelul (Coloana BC) şi numele clasei (Coloana BF) trebuie să fie identice (litere mari sau mici) cu cele\n                     din baza de date.\n\n"
    "    Dacă aţi parcurs etapele de mai sus apăsaţi OK, altfel apăsaţi Renunţă.");
// Step 2 sends the user to the general import first because planSpecific never creates a student;
// a CNP not yet recorded is reported as not found.
const QString kInstrSpecific = QStringLiteral(
    "Pentru a putea importa datele specifice ale elevilor parcurgeţi următoarele etape:\n\n"
    "    În urma acestei operaţii se vor importa datele specifice ale elevului, adică cele aflate în\n    raportul SIIIR 406 \"***Export adrese elevi (cu asoc. formatiuni an selectat)\". Mai exact, vor fi \n    importate următoarele date:\n    JUDEŢ, LOCALITATE, STRADĂ, NUMĂR, COD POŞTAL, BLOC, SCARĂ, ETAJ, APARTAMENT.\n\n"
    "    1. Creaţi din fereastra \"Date generale clase\" clasele respective (dacă acestea nu există).\n\n"
    "    2. Dacă elevii nu au fost introduşi în clase, importaţi datele generale ale elevilor folosind\n        butonul \"Import date generale\".\n\n"
    "    3. În aplicaţia SIIIR, din modulul \"Managementul elevului\", secţiunea \"Rapoarte\", alegeţi \n       raportul 406 \"***Export adrese elevi (cu asoc. formatiuni an selectat)\".\n\n"
    "    4. Deschideţi fişierul creat anterior şi salvaţi-l cu opţiunea \"Save As\", în formatul Excel 2003. Extensia\n        nu va mai fi \"xlsx\", ci \"xls\".\n\n"
    "    5. Selectaţi toate celulele din fişier, faceţi click-dreapta, apoi alegeţi opţiunea \"Format Cells...\" şi selectaţi\n        \"Text\". În felul acesta toate datele vor fi de tip text.\n\n"
    "    Dacă aţi parcurs etapele de mai sus apăsaţi OK, altfel apăsaţi Renunţă.");

// Kept apart from the column list because importInstructions puts a sentence about the sample
// workbook between the two.
const QString kInstrWorkbookHead = QStringLiteral(
    "    Pentru a putea importa datele generale ale elevilor parcurgeţi următoarele etape:\n\n    1. Creaţi din fereastra \"Date generale clase\" clasele respective (dacă acestea nu există).\n\n    2. Creaţi o tabelă Excel (.xls) cu următoarele coloane:\n");
// The letters must agree with the numbers in planWorkbook, where A is 0 and AS is 44. Sex and
// birth date (M and N) are not read from the sheet: the writer derives them from the CNP. The full
// name (E) is composed from its parts.
const QString kInstrWorkbookColumns = QStringLiteral(
    "       - NIVEL INVATAMANT (coloana A)           - CLASA(coloana B)\n       - CNP (coloana C)                        - FORMA INVATAMANT (coloana D)\n       - NUME COMPLET (coloana E)               - NUME ELEV (coloana F)\n       - INITIALA TATA ELEV (coloana G)         - PRENUME ELEV (coloana H)\n       - MAMA (coloana I)                       - CNP MAMA (coloana J)\n       - TATA (coloana K)                       - CNP TATA (coloana L)\n       - SEX M/F (coloana M)                    - DATA NASTERII (coloana N)\n       - LOCALITATE NASTERE (coloana O)         - JUDET NASTERE (coloana P)\n       - NATIONALITATE (coloana Q)              - RELIGIE(coloana R)\n       - MEDIU (URBAN/RURAL) (coloana S)\n       - DOMICILIU ELEV (coloana T)             - DOMICILIU PARINTI (coloana U)\n       - STR. ELEV (coloana V)                  - NR. ELEV (coloana W)\n       - BL. ELEV (coloana X)                   - SC. ELEV (coloana Y)\n       - ET. ELEV (coloana Z)                   - AP. ELEV (coloana AA)\n       - LOC. ELEV (coloana AB)                 - JUD. ELEV (coloana AC)\n       - TARA ELEV (coloana AD)                 - COD POSTAL ELEV (coloana AE)\n       - STR. PARINTI (coloana AF)              - NR. PARINTI (coloana AG)\n       - BL. PARINTI (coloana AH)               - SC. PARINTI (coloana AI)\n       - ET. PARINTI (coloana AJ)               - AP. PARINTI (coloana AK)\n       - LOC. PARINTI (coloana AL)              - JUD. PARINTI (coloana AM)\n       - TARA PARINTI (coloana AN)              - COD POSTAL PARINTI (coloana AO)\n       - NR. MATRICOL ELEV (coloana AP)\n       - REGISTRU/VOLUM MATRICOL ELEV (coloana AQ)\n       - PAGINA MATRICOL ELEV (coloana AR)\n       - NR. UNIC (coloana AS)\n    3. Completaţi tabelul cu datele elevilor.\n\n");
const QString kInstrWorkbookEnd = QStringLiteral("    Dacă aţi parcurs etapele de mai sus apăsaţi OK, altfel apăsaţi Renunţă.");

// One row of the sheet, checked, as it will be written.
struct RowWrite {
    // Messages show row + 1, the number the spreadsheet itself displays.
    int row = 0;  // of the sheet, from 0
    QString cnp;
    // At -1 the writer also leaves the student's CNP, sex and birth date alone, not just the
    // class.
    qint64 classKey = -1;  // -1: the row names no class (addresses only)
    bool create = true;    // a CNP that matches no student gives a new one
    // When set, "nume elev" is rebuilt from "nume", "it" and "pren" after the row's fields have
    // been written.
    bool composeName = false;
    // An empty cell is left out instead of being written as empty text, so an import can't erase a
    // value already recorded.
    QList<QPair<QString, QString>> fields;  // non-empty cells only, in column order
    QString cnpMama, cnpTata;               // of the companion row, when not empty
};

// Skips found while planning travel with the rows, so that the final summary can list them beside
// those found while writing.
struct Plan {
    QList<RowWrite> rows;
    QList<forms::ImportSkip> skipped;
};

// The classes of the school year by level and name, exactly as stored; the
// first of two equal ones wins, as a walk from the first record finds it.
class ClassIndex {
public:
    explicit ClassIndex(data::Table& clase)
    {
        // Remembers who opened the table: one that was closed is closed again at the end, one
        // already open stays open.
        const bool opened = !clase.active();
        // A table left open elsewhere may hold old rows, so it is refreshed, except during an
        // edit, which a refresh would disturb.
        if (opened) clase.open();
        else if (!clase.editing()) clase.refresh();
        // Keeps controls bound to this table from following the cursor through the whole walk.
        clase.disableControls();
        data::Field& cod = clase.fieldByName(QStringLiteral("cod"));
        data::Field& nivel = clase.fieldByName(QStringLiteral("nivel"));
        data::Field& clasa = clase.fieldByName(QStringLiteral("clasa"));
        for (clase.first(); !clase.eof(); clase.next()) {
            const QPair<QString, QString> key{nivel.asString(), clasa.asString()};
            // QHash::insert replaces the value of an existing key, so this test is what lets the
            // first of two equal classes win.
            if (!keys_.contains(key)) keys_.insert(key, cod.asInteger());
        }
        clase.enableControls();
        if (opened) clase.close();
    }
    // The level comes first in the key, then the name. The match is case-sensitive: "08a" does not
    // find "08A" and gives -1.
    qint64 find(const QString& level, const QString& name) const { return keys_.value({level, name}, -1); }

private:
    QHash<QPair<QString, QString>, qint64> keys_;
};

// A row's CNP and class checked; false (and the row skipped) when either fails.
bool checkKeys(const Sheet& s, int r, int cnpColumn, Plan& plan, RowWrite& w)
{
    // Only the CNP is checked here; checkClass does the class. The row number and CNP are stored
    // in w first, because the later skips and messages use them.
    const QString cell = s.text(r, cnpColumn);
    w.row = r;
    w.cnp = model::importCnp(cell);
    if (w.cnp.isEmpty()) {
        // The cell is shown as it was typed, since there is no usable CNP to show.
        plan.skipped << forms::ImportSkip{r + 1, cell.trimmed(), model::importCnpFault(cell)};
        return false;
    }
    // Thirteen digits are not yet a code: "0000000000000" and its like are
    // turned away as the students form turns them away.
    if (!model::VerificareCNP(w.cnp).message.isEmpty()) {
        plan.skipped << forms::ImportSkip{r + 1, w.cnp,
                                          QStringLiteral("CNP-ul \"%1\" nu este un cod numeric personal valid").arg(w.cnp)};
        return false;
    }
    return true;
}

// Has to run after checkKeys, because a skip recorded here carries w.cnp. The lookup takes level
// then name, while the message names the class first.
bool checkClass(const Sheet& s, int r, int levelColumn, int nameColumn, const ClassIndex& classes, Plan& plan, RowWrite& w)
{
    const QString level = s.text(r, levelColumn), name = s.text(r, nameColumn);
    w.classKey = classes.find(level, name);
    if (w.classKey >= 0) return true;
    plan.skipped << forms::ImportSkip{r + 1, w.cnp,
                                      QStringLiteral("clasa \"%1\" de nivel \"%2\" nu există în anul şcolar curent").arg(name, level)};
    return false;
}

// Drops an empty cell, so the recorded value stays. Field names are given as plain ASCII literals.
void addField(RowWrite& w, const char* field, const QString& cell)
{
    if (!cell.isEmpty()) w.fields << QPair<QString, QString>{QString::fromLatin1(field), cell};
}

// Writes the planned rows into the students table (and the companion rows)
// of the school year, one transaction for all.
class StudentWriter {
public:
    // The students table is borrowed from the data module, so its open state and controls have to
    // be restored afterwards. The companion table is the writer's own object, opened and closed
    // within one import.
    explicit StudentWriter(model::Tdm& dm) : dm_(dm), students_(dm.t_i1_elevi), companions_("import_elevi1", &dm.datele2000)
    {
        companions_.setTableName(QStringLiteral("elevi1"));
    }

    // The steps depend on each other: watch() picks the fields, indexStudents() reads them,
    // newStudents() needs the CNP index, and apply() needs all of it. The indexes are filled once
    // and never cleared, so a writer serves a single import.
    ImportSummary write(const Plan& plan)
    {
        ImportSummary sum;
        sum.skipped = plan.skipped;
        const bool opened = !students_.active();
        if (opened) students_.open();
        else students_.refresh();  // what other cursors wrote since it opened
        students_.disableControls();
        try {
            dm_.datele2000.transaction([&] {
                companions_.open();
                watch(plan);
                indexStudents();
                indexCompanions();
                // A new student's row goes to the end of the lists; they are
                // put in order once, after the last row.
                const data::AppendPlacementHold studentsHeld(students_), companionsHeld(companions_);
                // On a server the new rows go there a few hundred to a statement.
                const qsizetype added = newStudents(plan);
                // One count serves both tables, because each new student also gets one companion
                // row. The holds must live through the whole loop below.
                const data::InsertHold studentsBatched(students_, added), companionsBatched(companions_, added);
                for (const RowWrite& w : plan.rows) {
                    try {
                        apply(w, sum);
                    } catch (const data::DataError& e) {
                        // Adds the sheet's row number and throws on, out of the transaction: one
                        // row that can't be written gives up the entire import, unlike a row
                        // skipped while planning.
                        throw forms::ImportError(QStringLiteral("rândul %1: %2").arg(w.row + 1).arg(e.message()));
                    } catch (const std::exception& e) {
                        throw forms::ImportError(QStringLiteral("rândul %1: %2").arg(w.row + 1).arg(QString::fromUtf8(e.what())));
                    }
                }
                // The class marks follow the members the import moved.
                for (const auto& [cod, from, to] : moved_) classMarksFollowMove(dm_.datele2000, cod, from, to);
                // On success the companion table is closed here, so finish() finds it inactive.
                // finish() closes it only after a failure.
                companions_.close();
            });
        } catch (...) {
            // The same clean-up as on success, so a failed import doesn't leave the students table
            // with its controls disabled.
            finish(opened);
            throw;
        }
        finish(opened);
        // Skips from planning come first in the list and CNPs not found are added after them. With
        // row 9 skipped in planning and row 4 not found, sorting gives 4, 9, the order of the
        // sheet.
        std::sort(sum.skipped.begin(), sum.skipped.end(), [](const forms::ImportSkip& a, const forms::ImportSkip& b) { return a.row < b.row; });
        return sum;
    }

private:
    // Runs on success and on failure. A half-written row is cancelled before the controls come
    // back, and the students table is closed only if write() opened it.
    void finish(bool opened)
    {
        if (students_.editing()) students_.cancel();
        if (companions_.active()) {
            if (companions_.editing()) companions_.cancel();
            companions_.close();
        }
        students_.enableControls();
        if (opened) students_.close();
    }

    // The fields the plan's rows may write, as each student and companion row
    // has them before the import: a row that would change none of them is
    // counted unchanged without moving the cursors onto its student, which
    // reads the student's whole row (a report imported a second time is
    // mostly such rows). Any other row goes the full way, and its student's
    // values are forgotten, so a later row of the same student does too.
    struct StudentNow {
        QStringList texts;  // in the order of watched_
        // Kept beside the key so that a student without a class is not taken for one whose class
        // has the number the null converts to.
        bool classNull = true;
        qint64 classKey = 0;
    };
    // The same for a companion row: the class it follows and the two parents' codes, the only
    // fields besides the student's key that the import writes there.
    struct CompanionNow {
        bool classNull = true;
        qint64 classKey = 0;
        QString mama, tata;
    };

    // Collects the fields leavesAsItIs() has to compare. It must run before indexStudents(), which
    // reads exactly these.
    void watch(const Plan& plan)
    {
        // These are listed whatever the plan holds: apply() derives some of them from the CNP, and
        // the full name is composed from three others, so they may be missing from a row's own
        // fields.
        QStringList names{QStringLiteral("cnp"), QStringLiteral("sex"), QStringLiteral("data nastere"),
                          QStringLiteral("nume"), QStringLiteral("it"), QStringLiteral("pren"),
                          QStringLiteral("nume elev")};
        for (const RowWrite& w : plan.rows)
            for (const auto& field : w.fields)
                if (!names.contains(field.first)) names << field.first;
        // A name the table doesn't have is left unwatched. leavesAsItIs() then can't vouch for the
        // row and sends it the full way.
        for (const QString& n : names)
            if (data::Field* f = students_.findField(n)) {
                // The place is the list's size before the field is added, so the first field gets
                // 0 and both containers stay in step.
                watchedAt_.insert(n, int(watched_.size()));
                watched_ << f;
            }
    }

    // Both read in one statement each, in the cursor's order: a walk of the
    // cursor would read each row on its own.
    void indexStudents()
    {
        // These three take places 0 to 2 of each listed row, so the value of watched_[k] is at 3 +
        // k. Adding a name here means shifting that offset.
        QStringList names{QStringLiteral("cod"), QStringLiteral("cnp"), QStringLiteral("cod clasa")};
        for (const data::Field* f : std::as_const(watched_)) names << f->name();
        const data::Field& cod = students_.fieldByName(names[0]);
        const data::Field& cnp = students_.fieldByName(names[1]);
        const data::Field& cls = students_.fieldByName(names[2]);
        for (const data::Table::ListedRow& row : students_.listedValues(names)) {
            const qint64 key = cod.integerOf(row.values[0]);
            const QString code = cnp.textOf(row.values[1]);
            // When two students share a CNP, the first one listed is the one the import updates.
            if (!byCnp_.contains(code)) byCnp_.insert(code, key);
            StudentNow now;
            now.texts.reserve(watched_.size());
            for (qsizetype k = 0; k < watched_.size(); ++k) now.texts << watched_[k]->textOf(row.values[3 + k]);
            now.classNull = row.values[2].isNull();
            now.classKey = cls.integerOf(row.values[2]);
            // Keyed by the student's "cod", not the CNP, so students sharing a CNP keep separate
            // values.
            studentNow_.insert(key, std::move(now));
        }
    }
    void indexCompanions()
    {
        const QStringList names{QStringLiteral("cod"), QStringLiteral("cod_elev"), QStringLiteral("cod_clasa"),
                                QStringLiteral("cnp_mama"), QStringLiteral("cnp_tata")};
        std::vector<const data::Field*> f;
        for (const QString& n : names) f.push_back(&companions_.fieldByName(n));
        for (const data::Table::ListedRow& row : companions_.listedValues(names)) {
            const QVariantList& v = row.values;
            // A companion row without a student can't be matched, and of several rows for one
            // student only the first is used.
            if (v[1].isNull() || companionOf_.contains(f[1]->integerOf(v[1]))) continue;
            const qint64 key = f[0]->integerOf(v[0]);
            companionOf_.insert(f[1]->integerOf(v[1]), key);
            // Stored under the companion's own "cod"; companionOf_ leads there from the student.
            companionNow_.insert(key, {v[2].isNull(), f[2]->integerOf(v[2]), f[3]->textOf(v[3]), f[4]->textOf(v[4])});
        }
    }

    // How many students the plan adds: its rows of a CNP not recorded yet.
    qsizetype newStudents(const Plan& plan) const
    {
        // A set, because a sheet may repeat a CNP: three rows with two different unknown CNPs add
        // two students. The second row of a pair updates the student the first one created.
        QSet<QString> seen;
        for (const RowWrite& w : plan.rows)
            if (w.create && !byCnp_.contains(w.cnp)) seen.insert(w.cnp);
        return seen.size();
    }

    // Whether the row would leave its (existing) student and companion row
    // as they are, by the values read before the import.
    bool leavesAsItIs(const RowWrite& w, qint64 cod) const
    {
        // No values are held for a student added by this import or already touched by an earlier
        // row, so such a row goes the full way.
        const auto now = studentNow_.constFind(cod);
        if (now == studentNow_.cend()) return false;
        bool known = true;
        auto text = [&](const QString& field) {
            const auto at = watchedAt_.constFind(field);
            if (at == watchedAt_.cend()) {
                // An unwatched field reads as empty text and could match by accident. The flag
                // keeps that from counting as equal.
                known = false;
                return QString();
            }
            return now->texts.at(*at);
        };
        // The companion row is compared with the class the student would end up with: the row's
        // class, or the present one when the row names none.
        qint64 classKey = now->classKey;
        if (w.classKey >= 0) {
            // Has to mirror what apply() writes for a row with a class. A difference between the
            // two would report changed rows as unchanged or waste the shortcut.
            const model::CnpBirth birth = model::DataNastereDinCnp(w.cnp);
            if (text(QStringLiteral("cnp")) != w.cnp || (birth.sex && text(QStringLiteral("sex")) != *birth.sex) ||
                text(QStringLiteral("data nastere")) != birth.birthText || now->classNull || now->classKey != w.classKey)
                return false;
            classKey = w.classKey;
        }
        for (const auto& [field, value] : w.fields)
            if (text(field) != value) return false;
        // Composing from the values held is right here, because the loop above has already shown
        // the row's own name fields equal to them.
        if (w.composeName &&
            text(QStringLiteral("nume elev")) != text(QStringLiteral("nume")) + QLatin1Char(' ') + text(QStringLiteral("it")) +
                                                    QLatin1Char(' ') + text(QStringLiteral("pren")))
            return false;
        if (!known) return false;

        const bool parents = !w.cnpMama.isEmpty() || !w.cnpTata.isEmpty();
        const auto companion = companionOf_.constFind(cod);
        // Agrees with writeCompanion(): an existing student without a companion row gets one only
        // when the row brings a parent's code.
        if (companion == companionOf_.cend()) return !parents;
        const auto c = companionNow_.constFind(*companion);
        if (c == companionNow_.cend()) return false;
        // An empty parent's code asks for no change, so it matches whatever is recorded. A
        // companion row with no class or another class needs writing even if the student's row
        // doesn't.
        return !c->classNull && c->classKey == classKey && (w.cnpMama.isEmpty() || c->mama == w.cnpMama) &&
               (w.cnpTata.isEmpty() || c->tata == w.cnpTata);
    }

    // Compares the field's text before and after the write, not v with the old text, so a value
    // the field stores in its own form counts as a change only when the stored result differs.
    static bool setText(data::DataSet& ds, const QString& field, const QString& v)
    {
        data::Field& f = ds.fieldByName(field);
        const QString old = f.asString();
        f.setAsString(v);
        return f.asString() != old;
    }
    // The null test comes first, so writing 0 into an empty field counts as a change.
    static bool setInteger(data::DataSet& ds, const QString& field, qint64 v)
    {
        data::Field& f = ds.fieldByName(field);
        if (!f.isNull() && f.asInteger() == v) return false;
        f.setAsInteger(v);
        return true;
    }

    // Takes one planned row through to both tables and counts it once: not found, unchanged, added
    // or updated. The shortcut comes before any cursor move, and the student's row is posted
    // before its companion row, which needs the student's key.
    void apply(const RowWrite& w, ImportSummary& sum)
    {
        const auto found = byCnp_.constFind(w.cnp);
        const bool isNew = found == byCnp_.constEnd();
        if (isNew && !w.create) {
            // Also recorded among the skipped rows, so notFound is a part of the skipped count and
            // is not to be added to it.
            sum.skipped << forms::ImportSkip{w.row + 1, w.cnp, QStringLiteral("niciun elev cu CNP-ul %1").arg(w.cnp)};
            ++sum.notFound;
            return;
        }
        if (!isNew && leavesAsItIs(w, *found)) {
            ++sum.unchanged;
            return;
        }
        if (!isNew) {
            // Forgotten before the edit, since the values are about to go out of date. Removing
            // them doesn't disturb found, which points into byCnp_.
            studentNow_.remove(*found);
            if (const auto companion = companionOf_.constFind(*found); companion != companionOf_.cend())
                companionNow_.remove(*companion);
        }
        data::DataSet& e = students_;
        if (isNew) {
            e.append();
        } else {
            // The student was there when the index was read; if it can't be found now, the import
            // stops instead of writing to whichever row is current.
            if (!e.locate(QStringLiteral("cod"), *found, {false, false}))
                throw data::DataError(QStringLiteral("elevul cu CNP-ul %1 nu mai poate fi găsit").arg(w.cnp));
            e.edit();
        }
        // A new row is posted whether or not the calls below report a change.
        bool changed = isNew;
        // Address rows carry no class and skip this block, so their CNP serves only to find the
        // student.
        if (w.classKey >= 0) {
            changed |= setText(e, QStringLiteral("cnp"), w.cnp);
            const model::CnpBirth birth = model::DataNastereDinCnp(w.cnp);
            if (birth.sex) changed |= setText(e, QStringLiteral("sex"), *birth.sex);
            changed |= setText(e, QStringLiteral("data nastere"), birth.birthText);
            data::Field& cls = e.fieldByName(QStringLiteral("cod clasa"));
            // Read before the new class overwrites it; -1 stands for a student who had none.
            const qint64 from = isNew || cls.isNull() ? -1 : cls.asInteger();
            if (setInteger(e, QStringLiteral("cod clasa"), w.classKey)) {
                changed = true;
                // Only students already recorded are noted, for the class marks to follow once
                // every row is written. A new student has no earlier class to move from.
                if (!isNew) moved_.push_back({*found, from, w.classKey});
            }
        }
        // The fields go in before the name is composed, and the name reads them back from the
        // record. With "Pop", "A" and "Ion" recorded and a row giving only "Dan" as "pren", the
        // result is "Pop A Dan".
        for (const auto& [field, value] : w.fields) changed |= setText(e, field, value);
        if (w.composeName) {
            auto text = [&](const char* n) { return e.fieldByName(QLatin1String(n)).asString(); };
            changed |= setText(e, QStringLiteral("nume elev"), text("nume") + QLatin1Char(' ') + text("it") + QLatin1Char(' ') + text("pren"));
        }
        // A row opened for edit but left with the same values is cancelled, so nothing is written
        // and the cursor is out of edit for the next row.
        if (changed) e.post();
        else e.cancel();
        // For a new student the key is read after the post and before the insert below, which may
        // invalidate iterators into byCnp_. Once indexed, the student is updated, not added again,
        // by a later row with this CNP.
        const qint64 cod = isNew ? e.fieldByName(QStringLiteral("cod")).asInteger() : *found;
        if (isNew) byCnp_.insert(w.cnp, cod);
        // Read back from the record, so an address row, which names no class, passes on the
        // student's present one.
        const qint64 classKey = e.fieldByName(QStringLiteral("cod clasa")).asInteger();

        changed |= writeCompanion(cod, classKey, isNew, w);
        // A student counts as updated even when only the companion row changed.
        if (isNew) ++sum.added;
        else if (changed) ++sum.updated;
        else ++sum.unchanged;
    }

    // The companion row: every new student gets one, as the form gives one
    // to the students typed in; it follows its student's class, and takes
    // the parents' codes the row carries.
    bool writeCompanion(qint64 cod, qint64 classKey, bool isNew, const RowWrite& w)
    {
        data::Table& c = companions_;
        const auto found = companionOf_.constFind(cod);
        const bool parents = !w.cnpMama.isEmpty() || !w.cnpTata.isEmpty();
        bool changed = false;
        if (found == companionOf_.constEnd()) {
            // An existing student without a companion row is left so unless the row brings a
            // parent's code.
            if (!isNew && !parents) return false;
            c.append();
            c.fieldByName(QStringLiteral("cod_elev")).setAsInteger(cod);
            changed = true;
        } else {
            if (!c.locate(QStringLiteral("cod"), *found, {false, false}))
                throw data::DataError(QStringLiteral("rândul însoţitor al elevului nu mai poate fi găsit"));
            c.edit();
        }
        // Done for address rows too, so a companion row that fell behind its student's class is
        // put right.
        changed |= setInteger(c, QStringLiteral("cod_clasa"), classKey);
        if (!w.cnpMama.isEmpty()) changed |= setText(c, QStringLiteral("cnp_mama"), w.cnpMama);
        if (!w.cnpTata.isEmpty()) changed |= setText(c, QStringLiteral("cnp_tata"), w.cnpTata);
        // Only an existing row can get here unchanged; an appended one was marked changed above.
        if (!changed) {
            c.cancel();
            return false;
        }
        c.post();
        // Records the new companion row, so that a later row of the same student edits it instead
        // of appending a second one.
        if (found == companionOf_.constEnd()) companionOf_.insert(cod, c.fieldByName(QStringLiteral("cod")).asInteger());
        return true;
    }

    model::Tdm& dm_;
    data::Table& students_;
    data::Table companions_;
    QHash<QString, qint64> byCnp_;       // the first student of each CNP, in the cursor's order
    QHash<qint64, qint64> companionOf_;  // student "cod" -> companion "cod"
    // Pointers to the fields of students_, in the order in which StudentNow::texts holds their
    // values.
    QList<data::Field*> watched_;
    QHash<QString, int> watchedAt_;  // a watched field's name, as the plan spells it -> its place
    QHash<qint64, StudentNow> studentNow_;      // by student "cod"
    QHash<qint64, CompanionNow> companionNow_;  // by companion "cod"
    struct Move {
        qint64 student, from, to;
    };
    QList<Move> moved_;  // the students whose class the import changed
};

// Report 401: from the row after the header to the first empty column A.
Plan planGeneral(model::Tdm& dm, const Sheet& s)
{
    // Throws on a sheet of another kind before the classes are read and long before the writer
    // opens its transaction.
    forms::requireHeadings(s, forms::report401());
    const int header = forms::findRegisterHeader(s);
    const ClassIndex classes(dm.t_i_clase);
    Plan plan;
    // The first empty cell in column A ends the data; rows below a gap are not read.
    for (int r = header + 1; r < s.rowCount() && !s.text(r, 0).isEmpty(); ++r) {
        RowWrite w;
        // The CNP is checked first and || stops at the first failure, so a row gives at most one
        // skip. Counting from 0, column 12 is M, 54 is BC and 57 is BF.
        if (!checkKeys(s, r, 12, plan, w) || !checkClass(s, r, 54, 57, classes, plan, w)) continue;
        addField(w, "nume", s.text(r, 13));
        addField(w, "it", s.text(r, 14));
        // The report spreads the first names over P, Q and R, while the students table keeps them
        // in one field.
        addField(w, "pren", joinFirstNames({s.text(r, 15), s.text(r, 16), s.text(r, 17)}));
        w.composeName = true;
        // Zero-based columns: 21 is V, 25 is Z, 31 is AF.
        const std::pair<int, const char*> rest[] = {{21, "loc nastere"}, {23, "jud nastere"}, {25, "nationalitate"},
                                                    {31, "reg matricol"}, {32, "nr matricol"}, {33, "pagina"}};
        for (const auto& [column, field] : rest) addField(w, field, s.text(r, column));
        plan.rows << w;
    }
    return plan;
}

// Report 406: addresses of students already recorded.
Plan planSpecific(const Sheet& s)
{
    forms::requireHeadings(s, forms::report406());
    const int header = forms::findRegisterHeader(s);
    Plan plan;
    for (int r = header + 1; r < s.rowCount() && !s.text(r, 0).isEmpty(); ++r) {
        RowWrite w;
        if (!checkKeys(s, r, 17, plan, w)) continue;
        // With the class left at -1, the row only fills address fields of a student found by CNP.
        w.create = false;
        // Runs from AD (29) to AM (38). Column 31 is passed over, so the numbers are not
        // consecutive.
        const std::pair<int, const char*> columns[] = {{29, "jud1"}, {30, "loc1"}, {32, "str1"}, {33, "nr1"}, {34, "bl1"},
                                                       {35, "sc1"},  {36, "et1"},  {37, "ap1"},  {38, "cp1"}};
        for (const auto& [column, field] : columns) addField(w, field, s.text(r, column));
        plan.rows << w;
    }
    return plan;
}

// The school's workbook: headings in row 0, data from row 1 to the first
// empty column B.
Plan planWorkbook(model::Tdm& dm, const Sheet& s)
{
    // The position gives the column, 14 + i: the first name is O (14) and the last, at 30, is AS
    // (44). Adding or removing a name in the middle shifts each one after it.
    static const char* const kFields[] = {
        "loc nastere", "jud nastere", "nationalitate", "religie", "mediu", "domiciliu1", "domiciliu2",  // O..U
        "str1", "nr1", "bl1", "sc1", "et1", "ap1", "loc1", "jud1", "tara1", "cp1",                     // V..AE
        "str2", "nr2", "bl2", "sc2", "et2", "ap2", "loc2", "jud2", "tara2", "cp2",                     // AF..AO
        "nr matricol", "reg matricol", "pagina", "unic",                                              // AP..AS
    };
    forms::requireHeadings(s, forms::schoolStudentWorkbook());
    const ClassIndex classes(dm.t_i_clase);
    Plan plan;
    // Column B holds the class name, so the first row without one ends the data. A row with a
    // class but no level is still read, and then has to pass checkClass.
    for (int r = 1; r < s.rowCount() && !s.text(r, 1).isEmpty(); ++r) {
        RowWrite w;
        if (!checkKeys(s, r, 2, plan, w) || !checkClass(s, r, 0, 1, classes, plan, w)) continue;
        addField(w, "nume", s.text(r, 5));
        addField(w, "it", s.text(r, 6));
        addField(w, "pren", s.text(r, 7));
        w.composeName = true;
        // The parents' names belong to the student's own row; their codes, from J and L, go to the
        // companion row below.
        addField(w, "mama", s.text(r, 8));
        addField(w, "tata", s.text(r, 10));
        for (int i = 0; i < int(std::size(kFields)); ++i) addField(w, kFields[i], s.text(r, 14 + i));
        w.cnpMama = s.text(r, 9);
        w.cnpTata = s.text(r, 11);
        plan.rows << w;
    }
    return plan;
}

}  // namespace

// The skipped total already includes the CNPs not found, which is why they are shown in brackets
// as a part of it.
QString ImportSummary::text() const
{
    QString t = QStringLiteral("Importul s-a încheiat.\n\n"
                               "Elevi adăugaţi: %1\nElevi actualizaţi: %2\nElevi neschimbaţi: %3\nRânduri sărite: %4")
                    .arg(added)
                    .arg(updated)
                    .arg(unchanged)
                    .arg(skipped.size());
    if (notFound > 0) t += QStringLiteral(" (dintre care CNP-uri negăsite: %1)").arg(notFound);
    if (!skipped.isEmpty()) t += QStringLiteral("\n\n") + forms::skippedRowsText(skipped, forms::SkipsWording::Brief);
    return t;
}


// Trims each cell and leaves out the blank ones, so gaps give no double spaces: "Ana ", "" and
// "Maria" become "Ana Maria". With no names at all the result is empty, and addField then keeps
// the recorded one.
QString joinFirstNames(const QStringList& cells)
{
    QStringList parts;
    for (const QString& c : cells)
        if (!c.trimmed().isEmpty()) parts << c.trimmed();
    return parts.join(QLatin1Char(' '));
}

// The plan is complete before write() starts, so a sheet refused by its headings never reaches the
// database.
ImportSummary ImportSIIIRDateGenerale(model::Tdm& dm, const Sheet& sheet)
{
    return StudentWriter(dm).write(planGeneral(dm, sheet));
}

// Planning needs no data module here, because address rows name no class to look up.
ImportSummary ImportSIIIRDateSpecifice(model::Tdm& dm, const Sheet& sheet)
{
    return StudentWriter(dm).write(planSpecific(sheet));
}

ImportSummary ImportExcelElevi(model::Tdm& dm, const Sheet& sheet)
{
    return StudentWriter(dm).write(planWorkbook(dm, sheet));
}

QString importInstructions(ImportKind kind)
{
    switch (kind) {
    case ImportKind::SiiirGeneral: return kInstrGeneral;
    case ImportKind::SiiirSpecific: return kInstrSpecific;
    case ImportKind::Workbook:
        return kInstrWorkbookHead + QStringLiteral("       (conform modelului de la întrebarea nr. 13 de pe site ") +
               kSampleWorkbookUrl + QStringLiteral(")\n") + kInstrWorkbookColumns + kInstrWorkbookEnd;
    }
    // Reached only by a value outside the three kinds above.
    return {};
}

// Errors are caught inside the callback and kept in local variables, so the user gets the one
// message only after runStudentImport has returned.
ImportOutcome runImport(ImportKind kind, const ImportFrame& frame)
{
    // Stays empty when the import throws, which is how success is told from failure below.
    std::optional<ImportSummary> summary;
    QString failure;
    bool wrongReport = false;
    const ImportOutcome outcome = runStudentImport(frame, importInstructions(kind), [&](Texcel& holder) {
        const Sheet& sheet = holder.book().activeSheet();
        try {
            switch (kind) {
            case ImportKind::SiiirGeneral: summary = ImportSIIIRDateGenerale(frame.dm, sheet); break;
            case ImportKind::SiiirSpecific: summary = ImportSIIIRDateSpecifice(frame.dm, sheet); break;
            case ImportKind::Workbook: summary = ImportExcelElevi(frame.dm, sheet); break;
            }
        } catch (const forms::WrongReport& e) {
            // C++ takes the first handler that matches, so a refusal by headings has to be caught
            // ahead of the general data error to be told apart from it.
            failure = e.message();
            wrongReport = true;
        } catch (const data::DataError& e) {
            failure = e.message();
        }
    });
    // Any other outcome goes back without a message from here. Imported alone doesn't mean
    // success: a failure caught in the callback is still sorted out below.
    if (outcome != ImportOutcome::Imported) return outcome;
    if (summary) {
        MsgBox::information(frame.form, {}, summary->text());
    } else if (wrongReport) {
        // The refusal already says which report was expected, so it is shown as it is, and as a
        // warning.
        MsgBox::warning(frame.form, {}, failure);
    } else {
        // The message can promise that nothing was changed because all rows are written in a
        // single transaction.
        MsgBox::error(frame.form, {},
                      QStringLiteral("Importul nu a putut fi încheiat: %1\n\nNu s-a modificat nimic în baza de date.").arg(failure));
    }
    return outcome;
}

}  // namespace vel::students
