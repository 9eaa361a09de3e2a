/*
 * Fills in the grid export of an entry form whose documents sit one table away from the students,
 * and supplies fixed choice lists. The export is written into the given spec as two halves that
 * must agree: a query over classes, students and the family's document table, and the columns that
 * pick up its results by field name. A family's extra columns go into both halves. The choice
 * lists are independent of the spec, and each starts with an empty item that stands for no choice.
 */
#include "formbase/form_builders.h"

#include <QDate>

#include "datamodel/families.h"
#include "platform/data/stmt.h"

namespace vel::forms {

void setStudentDocumentExport(EntryFormSpec& spec) { setStudentDocumentExport(spec, {}, {}); }

void setStudentDocumentExport(EntryFormSpec& spec, const QList<workbook::ExportColumn>& own,
                              const QList<workbook::ExportColumn>& last)
{
    // An unknown family code leaves the spec's query and columns as they were.
    const model::DocumentFamily* f = model::documentFamily(spec.familyCode);
    if (!f) return;
    const QString t = f->documentTable;
    // The family's own columns are fields of its document table named in the
    // code, each quoted as an identifier.
    QString ownFields;
    // Each fragment brings its own leading comma, so with no extra columns the select list still
    // ends correctly. The alias repeats the field name, which is how the export column finds its
    // value.
    for (const workbook::ExportColumn& c : own + last)
        ownFields += QStringLiteral(", %1.%2 as %2").arg(t, data::quoteIdent(c.field));
    // The family's codes are constants of the family table, never typed text.
    QStringList codes;
    for (const QString& c : f->shownCodes()) codes << QLatin1Char('\'') + c + QLatin1Char('\'');
    // The four values are put in by one arg call, so a percent sign inside a value is not taken
    // for a placeholder. The joins are inner: a student without a document row, or without a
    // class, is not listed.
    spec.exportSql =
        QStringLiteral(
            "select %1.\"nr inreg\" as \"nr inreg\", %1.\"serie diploma\" as \"serie diploma\", "
            "%1.\"nr diploma\" as \"nr diploma\", clase.clasa as clasa, elevi.\"nume elev\" as \"nume elev\", "
            "elevi.cnp as cnp, clase.nivel as nivel, clase.\"forma inv\" as \"forma inv\", elevi.mama as mama, "
            "elevi.tata as tata, elevi.\"data nastere\" as \"data nastere\", elevi.\"loc nastere\" as \"loc nastere\", "
            "elevi.\"jud nastere\" as \"jud nastere\", elevi.\"nr matricol\" as \"nr matricol\", "
            "elevi.\"reg matricol\" as \"reg matricol\", elevi.pagina as pagina, elevi.nationalitate as nationalitate, "
            "elevi.domiciliu1 as domiciliu1, elevi.domiciliu2 as domiciliu2, elevi.\"an abs\" as \"an abs\"%4 "
            "from clase, elevi, %1 where clase.Cod=elevi.\"Cod clasa\" and elevi.cod=%1.\"Cod elev\" "
            "and elevi.%2 in (%3) order by %1.\"serie diploma\", %1.\"nr diploma\"")
            .arg(t, f->membershipColumn, codes.join(QLatin1Char(',')), ownFields);
    auto col = [](const char* caption, const char* field, bool visible = true) {
        return workbook::ExportColumn{QString::fromUtf8(caption), QString::fromUtf8(field), visible};
    };
    spec.exportColumns = {
        col("Nr. inreg", "nr inreg"),               col("Serie", "serie diploma"),
        col("Nr.", "nr diploma"),                   col("Clasa", "clasa"),
        col("Nume", "nume elev"),                   col("CNP", "cnp"),
        col("Nivel", "nivel", false),               col("Forma", "forma inv", false),
        col("Mama", "mama", false),                 col("Tata", "tata", false),
        col("Data nastere", "data nastere", false), col("Loc nastere", "loc nastere", false),
        col("Jud nastere", "jud nastere", false),   col("Nr. matricol", "nr matricol", false),
        col("Reg. matricol", "reg matricol", false), col("Pagina", "pagina", false),
        col("Nationalitate", "nationalitate", false), col("Domiciliu1", "domiciliu1", false),
        col("Domiciliu2", "domiciliu2", false),     col("An abs.", "an abs", false),
        // Neither the students nor these document tables keep the session: the
        // columns stay, empty, as the export has always shown them.
        col("Sesiune", "sesiune examen", false),    col("An ex.", "an examen", false),
    };
    // Twenty fixed columns come before "Sesiune", so two own columns land at 20 and 21 in their
    // given order and "Sesiune" moves to 22. Inserting or removing a fixed column ahead of it
    // means changing this number.
    for (int i = 0; i < own.size(); ++i) spec.exportColumns.insert(20 + i, own[i]);
    spec.exportColumns << last;
}

QStringList examSessions()
{
    return {QString(),
            QStringLiteral("MAI"),
            QStringLiteral("PRIMA"),
            QStringLiteral("A DOUA"),
            QStringLiteral("SPECIALĂ"),
            QStringLiteral("IUNIE"),
            QStringLiteral("IUNIE-IULIE"),
            QStringLiteral("IULIE"),
            QStringLiteral("AUGUST"),
            QStringLiteral("AUGUST-SEPTEMBRIE")};
}

QStringList issueYears()
{
    QStringList l{QString()};
    // The upper bound is worked out at each call and includes next year: during 2024 the list ends
    // with 2025.
    for (int y = 2003; y <= QDate::currentDate().year() + 1; ++y) l << QString::number(y);
    return l;
}

QStringList monthNames()
{
    // With the empty item at 0, an item's index equals the month's number: "MARTIE" is at 3.
    return {QString(),
            QStringLiteral("IANUARIE"),
            QStringLiteral("FEBRUARIE"),
            QStringLiteral("MARTIE"),
            QStringLiteral("APRILIE"),
            QStringLiteral("MAI"),
            QStringLiteral("IUNIE"),
            QStringLiteral("IULIE"),
            QStringLiteral("AUGUST"),
            QStringLiteral("SEPTEMBRIE"),
            QStringLiteral("OCTOMBRIE"),
            QStringLiteral("NOIEMBRIE"),
            QStringLiteral("DECEMBRIE")};
}

QStringList dayNumbers()
{
    QStringList l{QString()};
    // The index equals the day here too. All 31 days are offered whatever the month, so a day and
    // month picked together may not form a real date.
    for (int d = 1; d <= 31; ++d) l << QString::number(d);
    return l;
}

}  // namespace vel::forms
