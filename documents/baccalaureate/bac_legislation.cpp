/*
 * Supplies the form with fixed data: the legal texts of its last tab, and the export's query and
 * column list. The two export halves belong together, since the names given in bacExportColumns()
 * are those the select in bacExportSql() yields, aliases such as "ita" included; a field added to
 * the columns has to be in the select too. Nothing here touches the database.
 */
#include "bac_legislation.h"

namespace vel::documents::baccalaureate {

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid.
const QList<LegalText>& bacLegalTexts()
{
    static const QList<LegalText> texts = {
        {"Button68", "Ordin 5453/2020 privind organizarea şi desfăşurarea examenului naţional de bacalaureat - 2021",
         "/Legislatie/03_bac_ordin_5453_2020_BAC.pdf"},
        {"Button69",
         "Calendarul BAC 2021, Anexa nr. 1 la Ordin nr. 5453/2020, privind organizarea şi desfăşurarea \n"
         "examenului de bacalaureat naţional - 2021",
         "/Legislatie/03_bac_calendar_BAC.pdf"},
        {"Button70",
         "Metodologia de organizare şi desfăşurare a examenului de bacalaureat – 2011, Anexa 2 la ordinul \n"
         "MECTS nr. 4799/2010 privind organizarea şi desfăşurarea examenului de bacalaureat - 2011",
         "/Legislatie/03_bac_ordin_4799_2010_Anexa_2_Metodologia_bacalaureat_2011.pdf"},
    };
    return texts;
}

QString bacExportSql(const QString& code)
{
    // Any code but "bac2" selects the standard diploma's students, "bac1" included.
    const QString member = code == QLatin1String("bac2") ? QStringLiteral("elevi.Sort13='f'")
                                                         : QStringLiteral("elevi.Sort1='b'");
    // One row per student: a competence row he lacks leaves its columns
    // empty, and of several rows of one kind the first is shown.
    auto first = [](const char* t) {
        // arg() fills every %1 at once. Where a student has rows 7 and 12 in a table, the
        // subquery's min(cod) keeps row 7, and he still takes one line of the export.
        return QStringLiteral(" left join %1 on %1.\"Cod elev\"=elevi.cod and %1.cod=(select min(x.cod) from %1 x "
                              "where x.\"Cod elev\"=elevi.cod)")
            .arg(QString::fromLatin1(t));
    };
    // Classes and "bac" are inner joined, so a student without one of them is left out of the
    // export. The subquery on x.cod takes the lowest of several "bac" rows.
    return QStringLiteral(
               "select bac.\"nr inreg\", bac.\"serie diploma\", bac.\"nr diploma\", clase.clasa, elevi.\"nume elev\", "
               "elevi.cnp, bac.\"nota rom scris\", bac.\"limba materna\", bac.\"nota materna scris\", "
               "bac.\"nume proba4\", bac.\"nota proba4\", bac.\"nume proba5\", bac.\"nota proba5\", bac.\"media bac\", "
               "bac.\"sesiune examen\", ccl1.nivel1, ccl2.nivel2, ccl3.moderna, bac.examen_limba, ccl3.niv1 as ita, "
               "ccl3.niv2 as itc, ccl3.niv3 as pms, ccl3.niv4 as pmo, ccl3.niv5 as io, bac.examen_digitale, "
               "ccd.nivel4 from clase join elevi on clase.Cod=elevi.\"Cod clasa\" "
               "join bac on bac.\"Cod elev\"=elevi.cod and bac.cod=(select min(x.cod) from bac x where "
               "x.\"Cod elev\"=elevi.cod)") +
           first("ccl1") + first("ccl2") + first("ccl3") + first("ccd") + QStringLiteral(" where ") + member +
           QStringLiteral(" order by bac.\"serie diploma\", bac.\"nr diploma\"");
}

QList<workbook::ExportColumn> bacExportColumns()
{
    // Caption first, then the field name as the query yields it: niv1 is found under its alias
    // "ita".
    const std::pair<const char*, const char*> columns[] = {
        {"Nr. inreg", "nr inreg"},
        {"Serie", "serie diploma"},
        {"Nr.", "nr diploma"},
        {"Clasa", "clasa"},
        {"Nume", "nume elev"},
        {"CNP", "cnp"},
        {"Nota romana", "nota rom scris"},
        {"Limba materna", "limba materna"},
        {"Nota limba materna", "nota materna scris"},
        {"Proba E c) obligatorie", "nume proba4"},
        {"Nota proba E c)", "nota proba4"},
        {"Proba E d) la alegere", "nume proba5"},
        {"Nota proba E d)", "nota proba5"},
        {"Media", "media bac"},
        {"Sesiune", "sesiune examen"},
        {"Nivel competente romana", "nivel1"},
        {"Nivel competente materna", "nivel2"},
        {"Limba moderna", "moderna"},
        {"Recunoscut limba moderna", "examen_limba"},
        {"ITA", "ita"},
        {"ITC", "itc"},
        {"PMS", "pms"},
        {"PMO", "pmo"},
        {"IO", "io"},
        {"Recunoscut digitale", "examen_digitale"},
        {"Nivel competente digitale", "nivel4"},
    };
    QList<workbook::ExportColumn> l;
    for (const auto& [caption, field] : columns) l.append({QString::fromUtf8(caption), QString::fromUtf8(field)});
    return l;
}

}  // namespace vel::documents::baccalaureate
