/*
 * Keeps the in-memory grades matrix of the current student in step with the grades table, and
 * places a newly inserted subject in it. The state sits in one Registru object that registru()
 * hands out; rebuildMatrix() refills its matrix through matrice(). Seam gives the data module
 * access to that state once installInto() has run. An insertion goes from table to matrix, is
 * renumbered in memory by insertRenumbering(), is written back row by row, and is then read again.
 */
#include "registru.h"

#include <algorithm>

#include "datamodel/M_dm.h"
#include "note.h"
#include "platform/data/errors.h"

namespace vel::reg {

namespace {

constexpr int kPas = 10000;

// Codes are compared as numbers, since as text "100000" would sort before "20000".
qint64 codeOf(const GradeMatrix::Rand& r) { return r[0].toLongLong(); }

// The grades fields of matrix column c (1 .. N + 4).
QString fieldOfColumn(const GradeMatrix& m, int c)
{
    // With 3 school years the matrix has 8 columns: 3 to 5 give An1 to An3, 6 is opt and 7 is tip.
    if (c == 1) return QStringLiteral("Disc");
    if (c == 2) return QStringLiteral("AC");
    if (c == m.optionalColumn()) return QStringLiteral("opt");
    if (c == m.kindColumn()) return QStringLiteral("tip");
    return QStringLiteral("An%1").arg(c - 2);
}

class Seam : public model::RegisterSeam {
public:
    model::RegisterState& stare() override { return registru().stare; }
    std::optional<QString> normalizedGrade(const QString& typed) override { return reg::normalizedGrade(typed); }
    void matrice(model::Tdm& dm) override { rebuildMatrix(dm); }
    void placeInsertedSubject(model::Tdm& dm, data::Table& note) override;
};

void Seam::placeInsertedSubject(model::Tdm& dm, data::Table& note)
{
    Registru& r = registru();
    // Checked before anything is written: matrice() reads at most 100 rows, so with 101 the last
    // matrix row need not be the inserted one, which insertRenumbering() relies on.
    if (note.recordCount() > GradeMatrix::kRanduri)
        throw data::DataError(QStringLiteral("Foaia matricolă are mai mult de %1 de discipline: disciplina adăugată "
                                             "rămâne ultima.").arg(GradeMatrix::kRanduri));
    rebuildMatrix(dm);
    GradeMatrix& m = r.matrice_note;
    if (m.randuri.empty()) return;
    RowRenumbering placed = insertRenumbering(std::move(m.randuri), r.stare.disciplina_curenta);
    m.randuri = std::move(placed.randuri);

    // The k-th row in code order receives the k-th matrix row, all in one
    // transaction.
    std::vector<data::Bookmark> marks;
    note.database()->transaction([&] {
        // The bookmarks are gathered before any write, because the loop below changes cod, the
        // very order the rows are walked in.
        for (note.first(); !note.eof(); note.next()) marks.push_back(note.bookmark());
        const size_t n = std::min(marks.size(), m.randuri.size());
        for (size_t k = 0; k < n; ++k) {
            note.gotoBookmark(marks[k]);
            const GradeMatrix::Rand& row = m.randuri[k];
            bool editing = false;
            auto put = [&](const QString& field, const QString& text) {
                data::Field& f = note.fieldByName(field);
                // An equal cell is skipped, and the row enters edit only at its first difference,
                // so an unchanged row is never posted.
                if (f.asString() == text) return;
                if (!editing) note.edit(), editing = true;
                f.setAsString(text);
            };
            put(QStringLiteral("cod"), row[0]);
            for (int c = 1; c < m.nr_coloane_matrice; ++c) put(fieldOfColumn(m, c), row[size_t(c)]);
            if (editing) note.post();
        }
    });
    // Leaves the cursor on the new subject at its new place; a noua of -1 turns into a huge size_t
    // and fails the test.
    if (size_t(placed.noua) < marks.size()) note.gotoBookmark(marks[size_t(placed.noua)]);
    rebuildMatrix(dm);
}

}  // namespace

RowRenumbering insertRenumbering(std::vector<GradeMatrix::Rand> randuri, const QString& tinta)
{
    const int n = int(randuri.size());
    if (n == 0) return {std::move(randuri), -1};
    qint64 code = qint64(n) * kPas;
    // For rows A, B, C and a new one, with tinta B: C gets 40000, B 30000, the new row 20000 and A
    // 10000, so the order becomes A, new, B, C and noua is 1.
    for (int i = n - 2; i >= 0; --i) {
        randuri[size_t(i)][0] = QString::number(code);
        code -= kPas;
        if (randuri[size_t(i)][1] == tinta) {
            randuri.back()[0] = QString::number(code);
            code -= kPas;
        }
    }
    std::vector<int> order(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) order[size_t(i)] = i;
    // Indexes are sorted instead of rows, so that n - 1 still identifies the new row afterwards.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return codeOf(randuri[size_t(a)]) < codeOf(randuri[size_t(b)]); });
    RowRenumbering out;
    out.randuri.reserve(size_t(n));
    for (int k = 0; k < n; ++k) {
        if (order[size_t(k)] == n - 1) out.noua = k;
        out.randuri.push_back(std::move(randuri[size_t(order[size_t(k)])]));
    }
    return out;
}

GradeMatrix matrice(model::Tdm& dm, model::RegisterState& stare)
{
    Switcher working(stare.matrice_in_lucru, true);
    GradeMatrix m;
    data::Table& t = dm.t_matricol11;
    if (!t.active()) t.open();
    else t.refresh();
    data::Table& ani = dm.t_matricol_a;
    if (!ani.active()) ani.open();
    // Four school years give 9 columns: cod, disc, ac, four grades, opt and tip.
    m.nr_coloane_matrice = std::min(ani.recordCount(), GradeMatrix::kAni) + 5;
    const int years = m.aniScolari();
    const int rows = std::min(t.recordCount(), GradeMatrix::kRanduri);
    m.randuri.reserve(size_t(rows));
    // The fields by position once, not by name for every cell.
    std::vector<data::Field*> fields;
    fields.push_back(&t.fieldByName(QStringLiteral("cod")));
    fields.push_back(&t.fieldByName(QStringLiteral("disc")));
    fields.push_back(&t.fieldByName(QStringLiteral("ac")));
    for (int k = 1; k <= years; ++k) fields.push_back(&t.fieldByName(QStringLiteral("an%1").arg(k)));
    fields.push_back(&t.fieldByName(QStringLiteral("opt")));
    fields.push_back(&t.fieldByName(QStringLiteral("tip")));
    for (t.first(); !t.eof() && m.nr_randuri_matrice() < rows; t.next()) {
        GradeMatrix::Rand r;
        // The fields were pushed in column order, so c serves both lists; cells past the last
        // field stay empty.
        for (size_t c = 0; c < fields.size(); ++c) r[c] = fields[c]->asString();
        m.randuri.push_back(std::move(r));
    }
    t.close();
    return m;
}

Registru& registru()
{
    static Registru r;
    return r;
}

void rebuildMatrix(model::Tdm& dm)
{
    Registru& r = registru();
    // If the reading throws, the assignment never happens and the previous matrix stays.
    r.matrice_note = matrice(dm, r.stare);
}

QString errorMessageText(const std::exception& e)
{
    if (const auto* d = dynamic_cast<const data::DataError*>(&e)) return d->message();
    return QString::fromUtf8(e.what());
}

bool isFixedRow(const QString& disc)
{
    return disc == QLatin1String("PURTARE") || disc.left(5) == QLatin1String("MEDIA");
}

void installInto()
{
    // Static because only its address is handed over, so it must outlive this call.
    static Seam seam;
    model::setRegisterSeam(&seam);
}

}  // namespace vel::reg
