/*
 * Opens the current student's register in a fixed sequence: check the student, prepare the school
 * years, number them, prepare the grades, then show the editor modally. Each database step runs
 * through stepOf, which separates a busy database from a failing step, because only the latter may
 * lead to setAside renaming a table. The document code is a shared global that is emptied during
 * preparation, set to "matr" for the editor and given back to the caller at the end.
 */
#include "deschidere.h"

#include "F_matricol.h"
#include "datamodel/M_dm.h"
#include "platform/data/engine.h"
#include "platform/data/unavailable.h"
#include "datamodel/cnp.h"
#include "datamodel/globals.h"
#include "datamodel/templates.h"
#include "platform/data/errors.h"
#include "platform/ui/msgbox.h"
#include "registru.h"
#include "stocare.h"

namespace vel::reg {

namespace {

using ui::MsgBox;

const QString kAniDefecti =
    QStringLiteral("Fişierul care conţine datele generale (anii şcolari) este defect şi va fi eliminat.");
const QString kNoteDefecte = QStringLiteral("Fişierul care conţine mediile este defect şi va fi eliminat.");

void unavailable(const data::DataError& e)
{
    MsgBox::warning(nullptr, {},
                    QStringLiteral("Foaia matricolă nu poate fi deschisă acum: %1\n\nNu s-a modificat nimic. "
                                   "Încercaţi din nou mai târziu.")
                        .arg(e.message()));
}

// One step of the preparation: a busy or failing database is told and ends
// the opening with nothing changed; any other failure is the step's own.
enum class Pas { DoneGuard, Indisponibil, Esuat };

// The two availability errors are caught ahead of the general handler. If they fell through to
// Esuat, a database that is merely busy would have its table reported as damaged and offered for
// renaming.
template <typename Step>
Pas stepOf(Step&& step)
{
    try {
        step();
        return Pas::DoneGuard;
    } catch (const data::DatabaseUnavailable& e) {
        unavailable(e);
    } catch (const data::ConnectionLost& e) {
        unavailable(e);
    } catch (const std::exception&) {
        return Pas::Esuat;
    }
    return Pas::Indisponibil;
}

}  // namespace

// A damaged table is set aside only when the user agrees, under a name no
// earlier one holds.
bool setAside(model::Tdm& dm, const QString& table, const QString& warning, bool viewOnly)
{
    data::Database& db = dm.foimatricole;
    bool present = false;
    try {
        // When even this question fails, the table counts as absent: the user gets the plain
        // warning and nothing is renamed.
        present = db.tableExists(table);
    } catch (const data::DataError&) {
    }
    if (viewOnly || !present) {
        MsgBox::warning(nullptr, {},
                        warning + (viewOnly ? QStringLiteral("\n\nNu aveţi dreptul să modificaţi foaia matricolă: "
                                                             "tabela rămâne aşa cum este.")
                                            : QString()));
        return false;
    }
    const QString target = asideName(db, table);
    if (!MsgBox::ask(nullptr, ui::MsgIcon::Warning, ui::MsgButtons::YesNo, {},
                     warning + QStringLiteral("\n\nTabela va fi păstrată deoparte sub numele „%1”; la următoarea "
                                              "deschidere se face una nouă.\n\nContinuaţi?")
                                   .arg(target)))
        return false;
    // Whichever of these cursors stands on the table is closed first, so that none of them holds
    // it during the rename. Names are compared without regard to case.
    for (data::Table* t : {&dm.t_matricol, &dm.t_matricol_a, &dm.t_matricol1, &dm.t_matricol11, &dm.t_matricol_s})
        if (t->tableName().compare(table, Qt::CaseInsensitive) == 0) t->forceClose();
    try {
        // A register made before numbered set-asides learns their names.
        if (db.kindOf(target).isEmpty()) model::defineStudentKinds(db, model::DbKind::Register);
        db.renameTable(table, target);
        return true;
    } catch (const data::DataError& e) {
        MsgBox::warning(nullptr, {}, QStringLiteral("Tabela nu a putut fi pusă deoparte: %1").arg(e.message()));
        return false;
    }
}

QString asideName(const data::Database& db, const QString& table)
{
    // If "X" is the table and "X_defect" and "X_defect2" both exist, the result is "X_defect3".
    const QString base = table + QStringLiteral("_defect");
    if (!db.tableExists(base)) return base;
    for (int n = 2;; ++n)
        if (const QString name = base + QString::number(n); !db.tableExists(name)) return name;
}

void numberYears(data::Table& ani)
{
    if (!ani.active()) throw data::DataError(QStringLiteral("Tabela anilor şcolari nu este deschisă."));
    ani.database()->transaction([&] {
        // The field is fetched once and follows the cursor from row to row. With stored numbers 1,
        // 2, empty, 3 only the last two rows are written, as 3 and 4; an empty number is tested
        // first, so it is never compared as a value.
        data::Field& an = ani.fieldByName(QStringLiteral("an"));
        int n = 0;
        for (ani.first(); !ani.eof(); ani.next()) {
            ++n;
            if (!an.isNull() && an.asInteger() == n) continue;
            ani.edit();
            an.setAsInteger(n);
            ani.post();
        }
    });
    ani.first();
}

Deschidere Foaiematricola2Click(model::Tdm& dm, QWidget* parent)
{
    // Saved before any early return, because the destructor below copies it back on each way out,
    // including the checks that end the opening at once.
    cod_document_anterior = cod_document;
    // The caller gets its document code back however the opening ends.
    struct Restore {
        ~Restore() { cod_document = cod_document_anterior; }
    } restore;

    data::Table& elevi = dm.t_elevi;
    if (!elevi.active() || elevi.isEmpty()) {
        MsgBox::information(nullptr, {}, QStringLiteral("Nu aţi selectat niciun elev."));
        return Deschidere::FaraElev;
    }
    const QString cnp = elevi.fieldByName(QStringLiteral("cnp")).asString();
    if (cnp.isEmpty()) {
        MsgBox::information(nullptr, {}, QStringLiteral("CNP-ul acestui elev nu este introdus."));
        return Deschidere::FaraCnp;
    }
    cod_document.clear();
    // Three fields joined into one reference, such as "12 / 3 / 45"; copySchoolYears stamps this
    // text on the rows it writes, so it must be set before the editor is shown.
    nr_matricol_elev = elevi.fieldByName(QStringLiteral("nr matricol")).asString() + QStringLiteral(" / ") +
                       elevi.fieldByName(QStringLiteral("reg matricol")).asString() + QStringLiteral(" / ") +
                       elevi.fieldByName(QStringLiteral("pagina")).asString();
    const bool viewOnly = doar_citire || dm.foimatricole.readOnly();

    Pas p = stepOf([&] { matricola(dm); });
    if (p == Pas::Indisponibil) return Deschidere::BazaIndisponibila;
    // The caller is told the table is damaged whether or not the user agreed to set it aside; the
    // editor is not opened on this path.
    if (p == Pas::Esuat) {
        setAside(dm, model::schoolYearsTableName(cnp), kAniDefecti, viewOnly);
        return Deschidere::AniDefecti;
    }
    if (!model::isCnpShape(cnp)) return Deschidere::FaraCnp;  // the preparation said why

    p = stepOf([&] {
        // A viewer only gets the cursor placed on the first row. With the years table closed, the
        // other branch runs even for a viewer, and numberYears throws before it writes anything.
        if (viewOnly && dm.t_matricol_a.active()) dm.t_matricol_a.first();  // nothing is written for a viewer
        else numberYears(dm.t_matricol_a);
    });
    if (p == Pas::Indisponibil) return Deschidere::BazaIndisponibila;
    // Failed numbering only warns and the opening goes on, unlike a failure in either table's
    // preparation.
    if (p == Pas::Esuat) MsgBox::warning(nullptr, {}, QStringLiteral("Problemă la indexare."));

    p = stepOf([&] { matricol1(dm); });
    if (p == Pas::Indisponibil) return Deschidere::BazaIndisponibila;
    if (p == Pas::Esuat) {
        setAside(dm, model::gradesTableName(cnp), kNoteDefecte, viewOnly);
        return Deschidere::NoteDefecte;
    }

    Tmatricol* editor = nullptr;
    try {
        editor = new Tmatricol(dm, parent);
    } catch (...) {
        // The hooks of the register cursors must not think it open.
        registru().stare.deschis = false;
        matricol_deschis = 0;
        throw;
    }
    editor->setCaption(QStringLiteral("Foaia matricola >>> ") + elevi.fieldByName(QStringLiteral("Nume elev")).asString());
    // Set only once the editor has been built, and in force for as long as showModal runs; the
    // caller's code returns after that.
    cod_document = QStringLiteral("matr");
    editor->showModal();
    return Deschidere::Inchis;
}

}  // namespace vel::reg
