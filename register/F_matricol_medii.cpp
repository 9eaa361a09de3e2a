// Tmatricol::mg1: the student's averages computed (medii.h) and stored.

#include <QLabel>
#include <functional>
#include <QLineEdit>

#include "F_matricol.h"
#include "F_matricol_situatie.h"
#include "datamodel/M_dm.h"
#include "medii.h"
#include "platform/data/errors.h"
#include "platform/ui/msgbox.h"
#include "registru.h"

namespace vel::reg {

namespace {

// The school years' classes and school-year texts in table order; the cursor
// comes back to its row.
void readYearRows(data::Table& ani, AverageInput& in)
{
    if (!ani.active()) ani.open();
    ani.checkBrowseMode();
    // The cursor is shared with the tabs bound to this table, so its place is kept and restored
    // after the walk.
    const data::Bookmark at = ani.bookmark();
    for (ani.first(); !ani.eof(); ani.next()) {
        in.clase << ani.fieldByName(QStringLiteral("Clasa")).asString();
        in.aniScolari << ani.fieldByName(QStringLiteral("An scolar")).asString();
    }
    if (ani.bookmarkValid(at)) ani.gotoBookmark(at);
}


// The grades rows as the computation left them: the k-th row in code order
// takes the k-th matrix row, a missing general-average row is appended.
QList<model::GradesRow> gradeRows(const AveragesResult& r)
{
    const GradeMatrix& m = r.matrice;
    const int n = m.aniScolari();
    auto fieldOf = [&](int c) {
        // Columns 0 to 2 are fixed and the grades start at column 3, hence c - 2: column 3 is
        // "An1", and with four years column 6 is "An4". The two marks are asked from the matrix,
        // as their place depends on the number of years.
        if (c == 0) return QStringLiteral("cod");
        if (c == 1) return QStringLiteral("Disc");
        if (c == 2) return QStringLiteral("AC");
        if (c == m.optionalColumn()) return QStringLiteral("opt");
        if (c == m.kindColumn()) return QStringLiteral("tip");
        return QStringLiteral("An%1").arg(c - 2);
    };
    QList<model::GradesRow> rows;
    auto add = [&](const GradeMatrix::Rand& row) {
        model::GradesRow out;
        for (int c = 0; c < n + 5; ++c) out.push_back({fieldOf(c), row[size_t(c)]});
        rows.push_back(out);
    };
    // An added general-average row is counted by the matrix but not yet stored. With 12 rows of
    // which one was added, the loop takes rows 0 to 10 and the row at randMedia follows as the
    // twelfth.
    const int stored = r.mediaAdaugata ? m.nr_randuri_matrice() - 1 : m.nr_randuri_matrice();
    for (int k = 0; k < stored; ++k) add(m.randuri[size_t(k)]);
    if (r.mediaAdaugata) add(m.randuri[size_t(r.randMedia)]);
    return rows;
}

}  // namespace

// Works in three stages: gathers the input and may refuse without writing grades, stores the
// results in one transaction, then updates the shared averages, the tab and the matrix. Returns
// false for a refusal and true once stored; a failure of the transaction is thrown on to the
// caller.
bool Tmatricol::mg1()
{
    if (viewRefusal()) return false;
    model::Tdm& dm = dm_;
    data::Table& note = dm.t_matricol;
    if (!note.active()) note.open();
    // Settles the row being edited, so that the matrix is built from its latest grades.
    note.checkBrowseMode();

    Registru& rg = registru();
    rg.medie_admitere.clear();
    rebuildMatrix(dm);
    AverageInput in;
    in.matrice = rg.matrice_note;
    // A table with more rows than the matrix would be averaged without the surplus subjects, so
    // the computation is refused.
    if (note.recordCount() > in.matrice.nr_randuri_matrice()) {
        ui::MsgBox::warning(this, {}, QStringLiteral("Foaia matricolă are mai mult de %1 de discipline: mediile nu s-au "
                                                     "calculat. Nu s-a modificat nimic.").arg(GradeMatrix::kRanduri));
        return false;
    }
    readYearRows(dm.t_matricol_a, in);
    data::Table& elevi = dm.t_elevi;
    in.med8 = elevi.fieldByName(QStringLiteral("med8")).value();
    // With no class at hand, acs keeps its default value.
    if (dm.t_clase.active() && !dm.t_clase.isEmpty()) in.acs = dm.t_clase.fieldByName(QStringLiteral("acs")).asString();

    const AveragesResult r = computeAverages(in);
    if (r.eroare) {
        ui::MsgBox::warning(this, {}, *r.eroare);
        return false;
    }

    // The student's records, in the order the averages come, and the
    // register's rows in one transaction of the school year, the register
    // committed with it. The nine guarded steps warn and go on.
    data::Table& extra = dm.t_elevi1;
    // Remembered so that the details are closed again, on success and on failure, only if they
    // were opened here.
    const bool extraOpened = !extra.active();
    if (extraOpened) extra.open();
    // Runs one step and turns its exception into a warning, so the transaction goes on with the
    // next step. The pending edit is cancelled, which keeps half-written values out of later
    // posts. An Abort shows the step's text alone, other errors add their own message.
    auto guard = [this](data::Table& t, const char* text, const std::function<void()>& step) {
        try {
            step();
        } catch (const data::Abort&) {
            if (t.editing()) t.cancel();
            ui::MsgBox::warning(this, {}, QString::fromUtf8(text));
        } catch (const std::exception& e) {
            if (t.editing()) t.cancel();
            ui::MsgBox::warning(this, {}, QString::fromUtf8(text) + errorMessageText(e));
        }
    };
    // The averages come as whole hundredths: 875 is stored as 8.75.
    auto inHundredths = [](qint64 h) { return double(h) / 100.0; };
    try {
        dm.datele2000.transaction([&] {
            // Changes the user has not posted yet are stored first, inside the same transaction.
            if (elevi.editing()) elevi.post();
            elevi.edit();
            for (const auto& [field, text] : r.medAni) elevi.fieldByName(field).setAsString(text);
            elevi.post();

            // Setting the value and posting it are guarded separately, so the warning tells which
            // of the two failed.
            guard(extra, "Eroare la calculul valorii mediei la purtare V-VIII.\n", [&] {
                extra.edit();
                extra.fieldByName(QStringLiteral("purtare58")).setAsFloat(inHundredths(r.purtare58));
            });
            guard(extra, "Eroare la calculul mediei la purtare V-VIII.\n", [&] { extra.post(); });
            guard(extra, "Eroare la calculul valorii mediei la purtare IX-XII/XIII.\n", [&] {
                extra.edit();
                extra.fieldByName(QStringLiteral("purtare913")).setAsFloat(inHundredths(r.purtare913));
            });
            guard(extra, "Eroare la calculul mediei la purtare IX-XII/XIII.\n", [&] { extra.post(); });

            guard(elevi, "Eroare la calculul valorii mediei IX-XII/XIII.\n", [&] {
                elevi.edit();
                elevi.fieldByName(QStringLiteral("med913")).setAsFloat(inHundredths(r.med913));
            });
            guard(elevi, "Eroare la calculul mediei IX-XII/XIII.\n", [&] { elevi.post(); });

            // Outside the guard: an exception while the four values are set ends the transaction.
            // Index i goes to field "m" + (5 + i), so m5_8[0] lands in "m5" and m5_8[3] in "m8".
            elevi.edit();
            for (int i = 0; i < 4; ++i) elevi.fieldByName(QStringLiteral("m%1").arg(5 + i)).setAsFloat(inHundredths(r.m5_8[i]));
            guard(elevi, "Eroare la calculul mediilor V, VI, VII, VIII.\n", [&] { elevi.post(); });

            guard(elevi, "Eroare la calculul valorii mediei V-VIII.\n", [&] {
                elevi.edit();
                elevi.fieldByName(QStringLiteral("med58")).setAsFloat(inHundredths(r.med58));
            });
            guard(elevi, "Eroare la calculul mediei V-VIII.\n", [&] { elevi.post(); });

            dm.writeGradesWithSchoolYear(note.tableName(), gradeRows(r));
        });
    } catch (...) {
        // Pending edits are dropped before the error is passed on, so the tables are not left in
        // edit with values of a failed transaction.
        if (elevi.editing()) elevi.cancel();
        if (extra.editing()) extra.cancel();
        if (extraOpened) extra.close();
        throw;
    }
    if (extraOpened) extra.close();

    // Set only after the transaction has succeeded, so that a failure does not publish averages
    // that were not stored.
    rg.medie_specialitate = r.medie_specialitate;
    rg.medie_clase_ix_x = r.medie_clase_ix_x;
    rg.medie_admitere = r.medie_admitere;
    if (auto* page = pagina<SchoolRecordPage>()) {
        page->Edit1->setText(r.textAdmitere);
        page->Label13->setVisible(r.arataAdmitere);
        page->Edit1->setVisible(r.arataAdmitere);
    }
    // The rows were written past this table object, so it has to be read again; the filter is
    // lifted first so that the count below covers all the subjects.
    note.setFiltered(false);
    note.refresh();
    if (auto* page = pagina<SchoolRecordPage>()) page->Edit2->setText(QString::number(note.recordCount()));
    // The matrix built at the start still holds the grades from before the averages were stored.
    rebuildMatrix(dm);
    return true;
}

}  // namespace vel::reg
