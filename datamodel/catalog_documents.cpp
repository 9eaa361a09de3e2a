#include "catalog.h"
#include "catalog_document_row.h"

// The document tables of the school-year database: one row per student
// registered in a document family, a detail of "elevi" through "cod elev".
//
// Most tables share the fields of the document row (key, student, registration
// and issue date, the blank's series and number, delivery-list fields), but each
// table keeps them at its own place in the physical order, so the helpers of
// catalog_document_row.h add one group at a time and every table spells out
// its order.

namespace vel::model {

namespace {

using data::TableBuilder;

using namespace documentrow;

// Lower-secondary graduation certificate.
TableDef gim()
{
    TableBuilder t("gim");
    keyFields(t);
    issueFields(t);
    blankFields(t);
    t.str("sc abs", 100);
    deliveryFields(t);
    t.str("an_abs", 4)  // graduation year: this family's delivery list selects by it
        .str("sc_elib", 100);
    return withDocumentIndexes(t);
}

// High-school diploma.
TableDef lic()
{
    TableBuilder t("lic");
    keyFields(t);
    issueFields(t);
    blankFields(t);
    t.str("sc abs", 100);
    deliveryFields(t);
    t.str("sc_elib", 100).str("cine", 1).str("ce", 1).str("cum", 1);
    return withDocumentIndexes(t);
}

// Certificate of the lower high-school cycle, with its certificate of studies.
TableDef l10()
{
    TableBuilder t("l10");
    keyFields(t);
    issueFields(t);
    blankFields(t);
    t.str("sc abs", 100)
        .str("invatamant", 100)
        .str("data incheiere", 20)
        .str("an abs", 4)
        .str("data absolvire", 20)
        .str("nr adev2", 20)  // a student's single registration number, copied whole
        .str("data adev2", 20)
        .str("examen", 50)
        .str("cererea", 100)  // at whose request
        .memo("servi2")       // "S-a eliberat prezenta pentru a-i servi la" …
        .boolean("opt_adev_l102");
    deliveryFields(t);
    t.str("sc_elib", 100).str("cine", 1).str("ce", 1).str("cum", 1);
    return withDocumentIndexes(t);
}

// "sam" and "Anc": the plain document row and the school graduated.
TableDef plainCertificate(const QString& name, int seriesWidth)
{
    TableBuilder t(name);
    keyFields(t);
    issueFields(t);
    blankFields(t, seriesWidth);
    t.str("sc abs", 100);
    deliveryFields(t);
    return withDocumentIndexes(t);
}

// "Spla" and "Sma": kept for the layout only, without delivery-list fields.
TableDef layoutOnlyCertificate(const QString& name, int nrInregWidth, int seriesWidth)
{
    TableBuilder t(name);
    keyFields(t);
    issueFields(t, nrInregWidth);
    blankFields(t, seriesWidth);
    t.str("sc abs", 100);
    return withDocumentIndexes(t);
}

// Lower-secondary capacity exam and the admission to the next level.
TableDef cap()
{
    TableBuilder t("cap");
    keyFields(t);
    examSchoolFields(t);
    t.boolean("materna")  // the student takes the mother-tongue test
        .str("limba materna", 20)
        .str("nume proba3", 20)
        .flt("nota rom", "0.00")
        .flt("nota materna", "0.00")
        .flt("nota mate", "0.00")
        .flt("nota proba3", "0.00")
        .flt("media cap", "0.00");
    issueFields(t);
    t.str("sesiune examen", 15).str("an examen", 4);
    blankFields(t);
    t.str("nr adev", 5)
        .str("data adev", 10)
        // the school, track, profiles and specialisations chosen for the next level
        .str("scoala dest", 50)
        .str("adresa dest", 50)
        .str("filiera dest", 20)
        .str("profil1 dest", 20)
        .str("spec1 dest", 20)
        .str("profil2 dest", 20)
        .str("spec2 dest", 20)
        .str("profil3 dest", 20)
        .str("spec3 dest", 20)
        .flt("media V-VIII", "0.00")
        .flt("media admit", "0.00")
        .str("limba1", 10)
        .str("an limba1", 5)
        .str("limba2", 10)
        .str("an limba2", 5)
        .str("limba stud", 10)
        .str("tutore", 50)
        .str("diriginte", 50);
    deliveryFields(t);
    return withDocumentIndexes(t);
}

// Baccalaureate diploma, also the German-language and the French bilingual
// baccalaureate, with the two certificates of studies.
TableDef bac()
{
    TableBuilder t("bac");
    keyFields(t);
    examSchoolFields(t);
    t.boolean("materna")
        // oral results of Romanian, the modern language and the mother tongue:
        // qualifiers, then the same as numbers
        .str("nota rom oral", 15)
        .str("nota limba oral", 15)
        .str("nota materna oral", 15)
        .flt("nota rom oral nr", "0.00")
        .flt("nota limba oral nr", "0.00")
        .flt("nota materna oral nr", "0.00")
        .str("limba materna", 20)
        .str("limba oral", 30)  // language of the oral test
        .str("nume proba4", 150)
        .str("nume proba5", 150)
        .str("nume proba6", 150)
        .flt("nota rom scris", "0.00")
        .flt("nota materna scris", "0.00")
        .flt("nota proba4", "0.00")
        .flt("nota proba5", "0.00")
        .flt("nota proba6", "0.00")
        .flt("media bac", "0.00");
    issueFields(t);
    t.str("sesiune examen", 25).str("an examen", 4);
    blankFields(t);
    t.boolean("note1")
        .boolean("note2")
        .boolean("note3")
        .boolean("scrisd")
        .boolean("scrise")
        .boolean("scrisf")
        // recognised digital and language examinations
        .str("examen_digitale", 250)
        .str("examen_limba", 250)
        .strs("alegere", 1, 4, 50)
        .strs("p", 1, 8, 5)            // points
        .flts("n", 1, 8, "0.00")       // marks
        .str("media puncte", 5)
        .str("invatamant", 100)
        .str("data incheiere", 100)
        // purposes, numbers and issue dates of the two certificates of studies
        .str("servi", 500)
        .str("servi1", 500)
        .str("nr adev1", 10)
        .str("data adev1", 10)
        .str("nr adev2", 10)
        .str("data adev2", 10)
        .str("promotia", 10)  // graduating class
        .boolean("bac fr")    // French bilingual baccalaureate passed
        .str("nr comisie", 10)
        .str("pozitia", 10)   // position in the commission's list
        .str("sentinta", 15)  // number of a court decision
        .str("scoala elib", 100)
        .integer("cod scoala elib");
    deliveryFields(t);
    return withDocumentIndexes(t);
}

// Romanian and mother-tongue competence certificates: the same layout, the
// mother-tongue one names its level "nivel2" and adds the language.
TableDef languageCertificate(const QString& name, const QString& levelField, bool motherTongue)
{
    TableBuilder t(name);
    keyFields(t);
    issueFields(t);
    blankFields(t);
    t.str("sc abs", 100).str("durata", 1).str("an abs", 4).str(levelField, 100);  // level obtained
    if (motherTongue) t.str("materna", 20);
    t.integer("cod comisie")
        .strs("niv", 1, 5, 100)
        .str("recunoscut", 100)
        .str("sc org", 100);  // organising school
    deliveryFields(t);
    t.str("sc elib", 100).str("sesiune", 20).flt("media", "0.00");
    return withDocumentIndexes(t);
}

// International-language competence certificate, with a certificate of studies.
TableDef ccl3()
{
    TableBuilder t("Ccl3");
    keyFields(t);
    issueFields(t);
    blankFields(t);
    t.str("sc abs", 100)
        .str("durata", 1)
        .str("an abs", 4)
        .str("nivel3", 100)
        .str("moderna", 100)  // the language
        .strs("niv", 1, 5, 5)
        .integer("cod comisie")
        .str("recunoscut", 100)
        .str("nr adev2", 5)
        .str("data adev2", 10)
        .memo("servi1")
        .boolean("opt adev ccl3")
        .str("sc org", 100);
    deliveryFields(t);
    t.str("nivel", 50).str("sc elib", 100).str("sesiune", 20).flt("media", "0.00");
    return withDocumentIndexes(t);
}

// Digital competence certificate.
TableDef ccd()
{
    TableBuilder t("Ccd");
    keyFields(t);
    issueFields(t);
    blankFields(t);
    t.str("sc abs", 100)
        .str("durata", 1)
        .str("an abs", 4)
        .str("nivel4", 100)
        .str("puncte", 3)
        .integer("cod comisie")
        .str("recunoscut", 100)
        .str("sc org", 100);
    deliveryFields(t);
    t.str("sc elib", 100).str("sesiune", 20).flt("media", "0.00");
    // the level a recognised digital examination is equivalent to, kept apart
    // from the level obtained ("nivel4")
    t.str("nivel echivalat", 100);
    return withDocumentIndexes(t);
}

// Teaching staff: post, speciality, school, period and the training programme.
void trainingFields(TableBuilder& t)
{
    t.str("functie", 100)
        .str("specialitate", 100)
        .str("unitate", 100)
        .str("perioada", 100)
        .str("program", 500)
        .smallint("nr_credite");  // credits, a count, not a key
}

// Teaching-staff professional competence certificate.
TableDef ccpCcd()
{
    TableBuilder t("ccp_ccd");
    keyFields(t);
    issueFields(t);
    blankFields(t);
    trainingFields(t);
    t.str("furnizor", 100)  // training provider
        .str("nr_decizie", 10)
        .str("data_decizie", 20)
        .str("director", 100);
    deliveryFields(t);
    return withDocumentIndexes(t);
}

// Teaching-staff continuous-training attestation.
TableDef afcCcd()
{
    TableBuilder t("afc_ccd");
    keyFields(t);
    issueFields(t);
    blankFields(t);
    trainingFields(t);
    t.str("decizie", 100)
        .str("data decizie", 50)
        .str("durata", 5)
        .str("furnizor", 100)
        .str("director", 100)
        .str("CATEGORIE", 100);
    deliveryFields(t);
    return withDocumentIndexes(t);
}

// Teacher tenure certificate. Unlike every other table, the print flag of the
// issue date is "data_elib" and "data" holds a date as text.
TableDef def()
{
    TableBuilder t("def");
    keyFields(t);
    t.str("nr inreg", 15)
        .str("zi elib", 2)
        .str("luna elib", 10)
        .str("an elib", 4)
        .str("data", 10);
    blankFields(t);
    t.str("sc abs", 100)
        .str("functia", 100)
        .str("spec", 250)
        .str("data_start", 20)
        .str("ordin", 20)  // the ministry order
        .str("sesiune", 50)
        .str("nota", 20)  // the mark as text
        .str("disciplina", 250)
        .boolean("data_elib")
        .flt("nota_float", "0.00")     // the mark as a number
        .str("disciplina_cotor", 250);  // the subject as printed on the stub
    deliveryFields(t);
    return withDocumentIndexes(t);
}

// Psycho-pedagogical training certificate; its delivery-list session is
// spelled "sesiune_borderu".
TableDef cppp()
{
    TableBuilder t("cppp");
    keyFields(t);
    examSchoolFields(t);
    t.flts("nota proba", 1, 5, "0.00").flt("media", "0.00");
    issueFields(t);
    blankFields(t);
    deliveryFields(t, QStringLiteral("sesiune_borderu"));
    t.integer("cod scoala elib").str("perioada", 50);
    return withDocumentIndexes(t);
}

// The form "cpp": of the document row only the key and the student. The number
// in a field's name is the box it fills on the printed form; a date is kept as
// day ("z_"), month ("l_") and year ("a_").
TableDef cpp()
{
    TableBuilder t("cpp");
    keyFields(t);
    t.str("nr_9", 10)
        .str("z_10", 2)
        .str("l_10", 2)
        .str("a_10", 4)
        .str("nume_13", 100)
        .str("functie_14", 100)
        .str("tel_15", 15)
        .str("email_16", 50)
        .str("scoala_17", 100)
        .str("director_18", 100)
        .str("nume_19", 100)
        .str("functie_20", 100)
        .str("tel_21", 15)
        .str("email_22", 50)
        .str("obiectiv_23", 100)
        .str("initiativa_24", 100)
        .str("calificare_25", 100)
        .str("program_26", 100)
        .str("z_27", 2)
        .str("l_27", 2)
        .str("a_27", 4)
        .str("z_28", 2)
        .str("l_28", 2)
        .str("a_28", 4)
        .str("activitati_29", 100)
        .str("rezultate", 100)
        .str("unitate_30", 100)
        .str("competente_31", 100)
        .str("alte_32", 100)
        .str("eval_33", 100)
        .str("z_34", 2)
        .str("l_34", 2)
        .str("a_34", 4)
        .str("nume_42", 100)
        .str("z_44", 2)
        .str("l_44", 2)
        .str("a_44", 4)
        .str("functie_18", 30)
        .str("functie", 30);
    return withDocumentIndexes(t);
}

}  // namespace

QList<TableDef> documentTables()
{
    return {
        gim(),
        lic(),
        l10(),
        plainCertificate(QStringLiteral("sam"), 2),
        plainCertificate(QStringLiteral("Anc"), 1),  // one-character series
        layoutOnlyCertificate(QStringLiteral("Spla"), 15, 2),
        layoutOnlyCertificate(QStringLiteral("Sma"), 5, 1),
        cap(),
        bac(),
        languageCertificate(QStringLiteral("Ccl1"), QStringLiteral("nivel1"), false),
        languageCertificate(QStringLiteral("Ccl2"), QStringLiteral("nivel2"), true),
        ccl3(),
        ccd(),
        ccpCcd(),
        afcCcd(),
        def(),
        cppp(),
        cpp(),
    };
}

}  // namespace vel::model
