/*
 * Copies a subject list or the school years from another student's tables onto the current sheet.
 * The subject copy reads both tables into memory, lets subjectCopyPlan work out the outcome
 * without touching the database, then carries the plan out through bookmarks. The years copy needs
 * no plan: it empties the current table and appends what it read. Both read their source
 * completely before the transaction starts, and both refresh the sheet's own cursor after it.
 */
#include "copiere.h"

#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "platform/data/errors.h"
#include "registru.h"

namespace vel::reg {

DocumentCodeDuringCopy::DocumentCodeDuringCopy() { cod_document.clear(); }
// Writes a fixed value, not the one found by the constructor, so the object belongs only where
// "matr" is the code in force.
DocumentCodeDuringCopy::~DocumentCodeDuringCopy() { cod_document = QStringLiteral("matr"); }

namespace {

// Lowers the code by 32, the distance between the two cases in ASCII: "b" (98) becomes "B" (66).
QChar mare(QChar c) { return c >= QLatin1Char('a') && c <= QLatin1Char('z') ? QChar(char16_t(c.unicode() - 32)) : c; }

// The last row of `rows` (from the end) with that name, -1 when none.
template <class Rows, class Name>
int lastWithName(const Rows& rows, const QString& disc, Name name)
{
    for (int i = int(rows.size()) - 1; i >= 0; --i)
        if (sameSubjectName(name(rows[size_t(i)]), disc)) return i;
    return -1;
}

const QStringList kCampuriAni = {QStringLiteral("Scoala"), QStringLiteral("Clasa"), QStringLiteral("An scolar"),
                                 QStringLiteral("Forma inv"), QStringLiteral("Profil")};

// Puts a cursor back to how it was found: open or closed, its order.
class CursorBack {
public:
    explicit CursorBack(data::Table& t) : t_(t), index_(t.indexName()) {}
    ~CursorBack()
    {
        // The destructor also runs while a failed copy unwinds, and an exception leaving it then
        // would end the program, so errors stop here.
        try {
            if (t_.editing()) t_.cancel();  // a failed write is not posted by the close
            t_.setIndexName(index_);
            t_.close();
        } catch (...) {
        }
    }
    CursorBack(const CursorBack&) = delete;
    CursorBack& operator=(const CursorBack&) = delete;

private:
    data::Table& t_;
    QString index_;
};

// Every row of a grades table in physical order, through the cursor given
// (left open on it), with each row's bookmark when asked.
std::vector<SubjectRow> readSubjectRows(data::Table& t, const QString& table, std::vector<data::Bookmark>* semne)
{
    t.close();
    t.setTableName(table);
    // An empty index name gives the stored order, on which the choice between duplicate names
    // rests. Bookmark i belongs to row i, and the cursor stays open so that the caller can go back
    // to those bookmarks.
    t.setIndexName(QString());
    t.open();
    std::vector<SubjectRow> rows;
    for (t.first(); !t.eof(); t.next()) {
        rows.push_back({t.fieldByName(QStringLiteral("cod")).asInteger(), t.fieldByName(QStringLiteral("Disc")).asString(),
                        t.fieldByName(QStringLiteral("AC")).asString(), t.fieldByName(QStringLiteral("opt")).asString(),
                        t.fieldByName(QStringLiteral("tip")).asString()});
        if (semne) semne->push_back(t.bookmark());
    }
    return rows;
}

}  // namespace

bool sameSubjectName(const QString& a, const QString& b)
{
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (mare(a.at(i)) != mare(b.at(i))) return false;
    return true;
}

CopyPlan subjectCopyPlan(const std::vector<SubjectRow>& curente, const std::vector<SubjectRow>& alese,
                               bool cuStergere)
{
    CopyPlan p;
    const auto name = [](const SubjectRow& r) -> const QString& { return r.disc; };
    for (const SubjectRow& r : curente) p.coduri.push_back(r.cod);
    p.sterse.assign(curente.size(), false);

    // The current rows take the picked code of their subject; the complete
    // copy drops those the picked sheet lacks, but never the two fixed rows.
    for (int i = int(curente.size()) - 1; i >= 0; --i) {
        // A subject the picked sheet lacks keeps its own code, which p.coduri already holds.
        const int j = lastWithName(alese, curente[size_t(i)].disc, name);
        if (j >= 0) p.coduri[size_t(i)] = alese[size_t(j)].cod;
        else if (cuStergere && !isFixedRow(curente[size_t(i)].disc)) p.sterse[size_t(i)] = true;
    }

    // The picked rows, from the last: a subject the sheet lacks is appended,
    // one it has (appended ones included) takes the picked code.
    struct Alive {
        bool adaugat;
        size_t index;
    };
    // Surviving current rows come first and appended ones follow. Entries hold indexes, not
    // pointers, because p.adaugate may move its rows as it grows.
    std::vector<Alive> vii;
    for (size_t i = 0; i < curente.size(); ++i)
        if (!p.sterse[i]) vii.push_back({false, i});
    const auto numeViu = [&](const Alive& v) -> const QString& {
        return v.adaugat ? p.adaugate[v.index].disc : curente[v.index].disc;
    };
    // This second pass can overrule the first when the picked sheet repeats a name. With picked
    // rows Mat 1, Chim 2, Mat 3 and a current row Mat, the first pass gives Mat 3; here Mat 3 is
    // set again, Chim is appended with 2, and Mat 1 comes last, so the row ends with 1. If Mat
    // stands twice in the current sheet, only its last row gets the 1 and the other keeps 3.
    for (int j = int(alese.size()) - 1; j >= 0; --j) {
        const SubjectRow& a = alese[size_t(j)];
        const int found = lastWithName(vii, a.disc, numeViu);
        if (found < 0) {
            p.adaugate.push_back(a);
            vii.push_back({true, p.adaugate.size() - 1});
            continue;
        }
        const Alive& v = vii[size_t(found)];
        (v.adaugat ? p.adaugate[v.index].cod : p.coduri[v.index]) = a.cod;
    }
    return p;
}

void copySubjects(model::Tdm& dm, const QString& alesa, bool cuStergere)
{
    data::Table& note = dm.t_matricol;
    if (note.active()) note.checkBrowseMode();
    const QString curenta = note.tableName();

    // The picked rows, then the current ones, in their physical order.
    std::vector<SubjectRow> alese;
    {
        data::Table& s = dm.t_matricol_s;
        // Scoped to this block, so the picked table's cursor is closed before the writing starts.
        CursorBack back(s);
        alese = readSubjectRows(s, alesa, nullptr);
    }
    data::Table& w = dm.t_matricol11;
    CursorBack back(w);
    std::vector<data::Bookmark> semne;
    const std::vector<SubjectRow> curente = readSubjectRows(w, curenta, &semne);
    const CopyPlan plan = subjectCopyPlan(curente, alese, cuStergere);

    dm.foimatricole.transaction([&] {
        try {
            for (size_t i = 0; i < curente.size(); ++i) {
                // Rows whose code does not change are left alone; the others are reached by
                // bookmark, since deletions on the way make row positions unreliable.
                if (!plan.sterse[i] && plan.coduri[i] == curente[i].cod) continue;
                w.gotoBookmark(semne[i]);
                if (plan.sterse[i]) {
                    w.deleteRecord();
                    continue;
                }
                w.edit();
                w.fieldByName(QStringLiteral("cod")).setAsInteger(plan.coduri[i]);
                w.post();
            }
            // Only these five fields are filled, which is what keeps the other student's grades
            // out.
            for (const SubjectRow& a : plan.adaugate) {
                w.append();
                w.fieldByName(QStringLiteral("cod")).setAsInteger(a.cod);
                w.fieldByName(QStringLiteral("Disc")).setAsString(a.disc);
                w.fieldByName(QStringLiteral("AC")).setAsString(a.ac);
                w.fieldByName(QStringLiteral("opt")).setAsString(a.opt);
                w.fieldByName(QStringLiteral("tip")).setAsString(a.tip);
                w.post();
            }
        } catch (...) {
            if (w.editing()) w.cancel();  // the row that failed goes with the rest
            throw;
        }
    });
    if (!note.active()) note.open();
    note.refresh();
    note.last();
}

bool copySchoolYears(model::Tdm& dm, const QString& alesa)
{
    data::Table& ani = dm.t_matricol_a;
    if (ani.active()) ani.checkBrowseMode();

    // The picked years first, in their order.
    std::vector<QStringList> randuri;
    {
        data::Table& s = dm.t_matricol_a_s;
        s.close();
        s.setTableName(alesa);
        s.open();
        struct Closer {
            data::Table& t;
            ~Closer() { t.close(); }
        } inchide{s};
        for (s.first(); !s.eof(); s.next()) {
            QStringList row;
            for (const QString& f : kCampuriAni) row << s.fieldByName(f).asString();
            randuri.push_back(row);
        }
    }

    // Decided before the current table is opened or emptied, so an empty source cannot wipe the
    // student's years.
    if (randuri.empty()) return false;
    if (!ani.active()) ani.open();
    const QString curenta = ani.tableName();
    try {
        dm.foimatricole.transaction([&] {
            try {
                // Emptying and refilling share the transaction, so a failed append also brings
                // back the rows removed here.
                dm.foimatricole.emptyTable(curenta);
                ani.refresh();
                for (const QStringList& row : randuri) {
                    ani.append();
                    for (int i = 0; i < kCampuriAni.size(); ++i) ani.fieldByName(kCampuriAni[i]).setAsString(row[i]);
                    ani.fieldByName(QStringLiteral("Nr matricol")).setAsString(nr_matricol_elev);
                    ani.post();
                }
            } catch (...) {
                if (ani.editing()) ani.cancel();
                throw;
            }
        });
    } catch (...) {
        // The transaction has ended by now, so this refresh makes the cursor show the rows as they
        // stand after the failure.
        ani.refresh();
        throw;
    }
    ani.refresh();
    ani.first();
    return true;
}

}  // namespace vel::reg
