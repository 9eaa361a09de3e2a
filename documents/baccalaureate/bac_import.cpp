/*
 * Brings a results sheet into the database in two passes. The first copies the rows into memory
 * and gathers the faults of them all; if there is one, the function returns before a table is
 * opened. The second maps CNPs to student codes, then walks the kept rows inside a transaction and
 * fills five tables from the cells. Cells stay text until written: holdsValue decides whether a
 * cell counts, and setMark turns marks into numbers. BacImportResult travels through both passes
 * and is turned into the user's message by summary().
 */
#include "documents/baccalaureate/bac_import.h"

#include <QHash>
#include <QRegularExpression>

#include "datamodel/M_dm.h"
#include "datamodel/cnp.h"
#include "documents/baccalaureate/average.h"
#include "formbase/import_headings.h"
#include "platform/data/database.h"
#include "platform/data/dataset.h"
#include "platform/workbook/workbook.h"

namespace vel::baccalaureate {

namespace {

// Zero-based: A is 0 and X is 23. The same number picks the sheet column and the slot in
// Row::cells, so the order of the names must stay that of the sheet.
enum Col { A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X };

struct Row {
    int number;  // as the sheet numbers it, from 1
    QString cells[24];
};

// A detail row of one student: found by "cod elev", or made for him.
void editOrAppend(data::Table& t, qint64 student)
{
    // A found row becomes the current one, so edit() and the caller's later field writes land on
    // it. The table is left in edit or insert state and the caller has to post it.
    if (t.locate(QStringLiteral("cod elev"), student)) {
        t.edit();
    } else {
        t.append();
        t.fieldByName(QStringLiteral("cod elev")).setAsInteger(student);
    }
}

// Marks travel as whole hundredths: 945 is stored as 9.45. A text that gives no mark clears the
// field, so an empty cell in the sheet erases a mark entered earlier.
void setMark(data::Table& t, const QString& field, const QString& text)
{
    const std::optional<int> v = parseMark(text);
    if (v) t.fieldByName(field).setAsFloat(*v / 100.0);
    else t.fieldByName(field).clear();
}

QString columnOf(int c) { return workbook::columnName(c); }

}  // namespace

bool holdsValue(const QString& cell)
{
    return !(cell.isEmpty() || cell == QLatin1String(" ") || cell == QLatin1String("  ") || cell == QLatin1String("x") ||
             cell == QLatin1String("X"));
}

QString BacImportResult::summary() const
{
    // With errors nothing else is worth reporting: the import stopped before the second pass, so
    // the counts are still 0 and the other lists empty.
    if (!errors.isEmpty())
        return QStringLiteral("Fişierul are date greşite; nu s-a importat nimic.\n\n") + errors.join(QLatin1Char('\n'));
    QString s = QStringLiteral("Import terminat.\n\nRânduri citite: %1\nElevi actualizaţi: %2").arg(rows).arg(updated);
    if (!notFound.isEmpty())
        s += QStringLiteral("\n\nCNP-uri negăsite printre elevii listaţi (%1):\n").arg(notFound.size()) +
             notFound.join(QLatin1Char('\n'));
    if (!withoutRow.isEmpty())
        s += QStringLiteral("\n\nElevi fără înregistrare de bacalaureat (%1):\n").arg(withoutRow.size()) +
             withoutRow.join(QLatin1Char('\n'));
    return s;
}

BacImportResult importBacResults(model::Tdm& dm, const workbook::Sheet& sheet, const QString& studentFilter,
                                 const QString& studentIndex)
{
    BacImportResult r;
    // Read and check every row first.
    forms::requireHeadings(sheet, forms::examWorkbook(A));
    QList<Row> rows;
    // Row 0 holds the headings. The first row without a CNP ends the reading, so rows below a gap
    // are not read, even if filled.
    for (int row = 1;; ++row) {
        const QString cnp = sheet.text(row, A).trimmed();
        if (cnp.isEmpty()) break;
        // Sheet rows count from 0 here but from 1 on the user's screen: row 4 is reported as row
        // 5.
        Row x{row + 1, {}};
        for (int c = 0; c < 24; ++c) x.cells[c] = sheet.text(row, c);
        x.cells[A] = cnp;
        if (const QString fault = model::importCnpFault(cnp); !fault.isEmpty())
            r.errors << QStringLiteral("Rândul %1: %2.").arg(x.number).arg(fault);
        // These marks are checked in all rows. D joins them only when C holds a value, because
        // without one the write pass stores 0 and never reads D.
        QList<int> marks{B, F, H, I};
        if (holdsValue(x.cells[C])) marks << D;
        for (int c : marks) {
            bool empty = false;
            // A blank cell is allowed: parseMark gives no mark but sets empty. A text that gives
            // neither is reported with its row and column.
            if (!parseMark(x.cells[c], &empty) && !empty)
                r.errors << QStringLiteral("Rândul %1, coloana %2: \"%3\" nu este o notă de la 1 la 10.")
                                .arg(x.number)
                                .arg(columnOf(c), x.cells[c]);
        }
        rows << x;
    }
    if (!r.errors.isEmpty()) return r;
    r.rows = int(rows.size());

    data::Database& db = dm.datele2000;
    // A table object of its own: its filter, index and cursor leave the data module's student
    // table where the user has it.
    data::Table students(QStringLiteral("t_import_elevi"), &db);
    students.setTableName(QStringLiteral("elevi"));
    if (!studentIndex.isEmpty()) students.setIndexName(studentIndex);
    students.setFilter(studentFilter);
    // An empty filter is switched off, and then all rows of "elevi" can be matched.
    students.setFiltered(!studentFilter.isEmpty());
    students.open();
    // The first student of the list with each CNP.
    QHash<QString, qint64> byCnp;
    for (students.first(); !students.eof(); students.next()) {
        const QString cnp = students.fieldByName(QStringLiteral("cnp")).asString();
        if (!byCnp.contains(cnp)) byCnp.insert(cnp, students.fieldByName(QStringLiteral("cod")).asInteger());
    }
    auto table = [&](const char* name) {
        auto t = std::make_unique<data::Table>(QStringLiteral("t_import_") + QString::fromLatin1(name), &db);
        t->setTableName(QString::fromLatin1(name));
        t->open();
        return t;
    };
    auto bac = table("bac"), ccl1 = table("Ccl1"), ccl2 = table("Ccl2"), ccl3 = table("Ccl3"), ccd = table("Ccd");

    db.transaction([&] {
        for (const Row& x : rows) {
            const auto it = byCnp.constFind(x.cells[A]);
            if (it == byCnp.constEnd()) {
                r.notFound << QStringLiteral("rândul %1: %2").arg(x.number).arg(x.cells[A]);
                continue;
            }
            const qint64 id = *it;
            // The test comes before a table is put into edit, so a student skipped here gets no
            // new competence rows either. A "bac" row is never created by the import.
            if (!bac->locate(QStringLiteral("cod elev"), id)) {
                r.withoutRow << QStringLiteral("rândul %1: %2").arg(x.number).arg(x.cells[A]);
                continue;
            }
            bac->edit();
            for (data::Table* t : {ccl1.get(), ccl2.get(), ccl3.get(), ccd.get()}) editOrAppend(*t, id);
            // Copies a cell only if it holds a value, so a blank or "x" leaves what is stored.
            // With always, the cell replaces the stored text whatever it contains.
            auto text = [&](data::Table& t, const char* field, int col, bool always = false) {
                if (always || holdsValue(x.cells[col])) t.fieldByName(QString::fromLatin1(field)).setAsString(x.cells[col]);
            };
            setMark(*bac, QStringLiteral("nota rom scris"), x.cells[B]);
            // A student without a mother tongue exam gets 0 as its mark, not null as setMark would
            // leave, and his flag and language are reset, so an earlier import's values do not
            // linger in "bac".
            if (holdsValue(x.cells[C])) {
                bac->fieldByName(QStringLiteral("materna")).setAsBoolean(true);
                bac->fieldByName(QStringLiteral("limba materna")).setAsString(x.cells[C]);
                ccl2->fieldByName(QStringLiteral("materna")).setAsString(x.cells[C]);
                setMark(*bac, QStringLiteral("nota materna scris"), x.cells[D]);
            } else {
                bac->fieldByName(QStringLiteral("materna")).setAsBoolean(false);
                bac->fieldByName(QStringLiteral("limba materna")).setAsString(QString());
                bac->fieldByName(QStringLiteral("nota materna scris")).setAsFloat(0);
            }
            // Subject names follow the sheet even when the cell is empty, in step with setMark,
            // which clears the mark beside them.
            text(*bac, "nume proba4", E, true);
            setMark(*bac, QStringLiteral("nota proba4"), x.cells[F]);
            text(*bac, "nume proba5", G, true);
            setMark(*bac, QStringLiteral("nota proba5"), x.cells[H]);
            setMark(*bac, QStringLiteral("media bac"), x.cells[I]);
            text(*bac, "examen_digitale", J);
            // The equivalent level of a recognised digital examination has a
            // field of its own: the digital level obtained (W) no longer
            // overwrites it.
            text(*ccd, "nivel echivalat", K);
            text(*bac, "examen_limba", L);
            text(*ccl3, "nivel3", M);
            text(*ccl1, "nivel1", N);
            text(*ccl2, "nivel2", O);
            text(*ccl3, "moderna", P);
            text(*ccl3, "nivel", Q);
            text(*ccl3, "niv1", R);
            text(*ccl3, "niv2", S);
            text(*ccl3, "niv3", T);
            text(*ccl3, "niv4", U);
            text(*ccl3, "niv5", V);
            text(*ccd, "nivel4", W);
            text(*ccd, "puncte", X);
            for (data::Table* t : {bac.get(), ccl1.get(), ccl2.get(), ccl3.get(), ccd.get()}) t->post();
            ++r.updated;
        }
    });
    return r;
}

// Describes the layout importBacResults expects. The letters A to X must agree with Col and with
// the field each column is written to; a column moved in one place has to move in both.
QString bacImportInstructions()
{
    return QStringLiteral(
        "Pentru a putea importa datele de examen parcurgeti    urmatoarele etape:\n\n"
        " 1. Creati o tabela Excel (.xls) cu urmatoarele coloane:\n"
        "    (conform modelului de la întrebarea nr. 12 de pe site-ul programului, pagina /intrebari)\n"
        "   - CNP (coloana A)\n"
        "   - NOTA ROM SCRIS (coloana B)\n"
        "   - LIMBA MATERNĂ (coloana C), dacă nu este cazul lăsaţi necompletat (ATENŢIE, se introduce numai "
        "denumirea scurtă,\n     de ex. MAGHIARĂ, GERMANĂ etc.)\n"
        "   - NOTA LIMBA MATERNĂ (coloana D), dacă nu este cazul lăsaţi necompletat \n"
        "   - NUME PROBA E c) OBLIGATORIE DIN PROFIL (coloana E)\n"
        "   - NOTA PROBA E c) (coloana F)\n"
        "   - NUME PROBA E d) LA ALEGERE DIN PROFIL (coloana G)\n"
        "   - NOTA PROBA E d) (coloana H)\n"
        "   - MEDIA (coloana I)\n"
        "   - EXAMEN RECUNOSCUT DIGITALE (ECDL etc. coloana J), dacă nu este cazul lăsaţi necompletat\n"
        "   - NIVEL ECHIVALAT EXAMEN RECUNOSCUT DIGITALE (coloana K), dacă nu este cazul lăsaţi necompletat\n"
        "   - EXAMEN RECUNOSCUT LIMBA MODERNĂ (TOEFL etc. coloana L), dacă nu este cazul lăsaţi necompletat\n"
        "   - NIVEL ECHIVALAT EXAMEN RECUNOSCUT LIMBA MODERNĂ (C1 etc. coloana M), dacă nu este cazul lăsaţi "
        "necompletat\n"
        "   - NIVEL COMPETENŢE LIMBA ROMÂNĂ (coloana N), dacă nu este cazul lăsaţi necompletat (ATENŢIE, se "
        "introduce numai denumirea scurtă,\n     de ex. AVANSAT, MEDIU etc.)\n"
        "   - NIVEL COMPETENŢE LIMBA MATERNĂ (coloana O), dacă nu este cazul lăsaţi necompletat (ATENŢIE, se "
        "introduce numai denumirea scurtă,\n     de ex. AVANSAT, MEDIU etc.)\n"
        "   - LIMBA MODERNĂ (coloana P), dacă nu este cazul lăsaţi necompletat (ATENŢIE, se introduce numai "
        "denumirea scurtă,\n     de ex. ENGLEZĂ, FRANCEZĂ etc.)\n"
        "   - NIVEL COMPETENŢE LIMBA MODERNĂ (A1, A2 etc. coloana Q), dacă nu este cazul lăsaţi necompletat\n"
        "   - ITA (A1, A2 etc. coloana R), dacă nu este cazul lăsaţi necompletat\n"
        "   - ITC (A1, A2 etc. coloana S), dacă nu este cazul lăsaţi necompletat\n"
        "   - PMS (A1, A2 etc. coloana T), dacă nu este cazul lăsaţi necompletat\n"
        "   - PMO (A1, A2 etc. coloana U), dacă nu este cazul lăsaţi necompletat\n"
        "   - IO (A1, A2 etc. coloana V), dacă nu este cazul lăsaţi necompletat\n"
        "   - NIVEL COMPETENŢE DIGITALE (coloana W), dacă nu este cazul lăsaţi necompletat (ATENŢIE, se "
        "introduce numai denumirea scurtă,\n     de ex. AVANSAT, MEDIU etc.)\n"
        "   - PUNCTE COMPETENŢE DIGITALE (coloana X), dacă nu este cazul lăsaţi necompletat\n\n"
        " 2. Completaţi tabelul cu datele de examen.\n\n"
        " Dacă aţi parcurs etapele de mai sus apăsaţi OK, altfel apăsaţi Renunţă.");
}

}  // namespace vel::baccalaureate
