#include "catalog.h"
#include "catalog_document_row.h"

// The qualification certificates (levels 1 to 5), the attestations and the
// certificate supplements of the school-year database. The certificates and
// attestations are document tables like those of catalog_documents.cpp: a
// detail of "elevi" by "cod elev", with the document row, an exam block and,
// on the level-5 certificate and the attestations, the tuition fee.

namespace vel::model {

namespace {

using data::FieldType;
using data::TableBuilder;

using namespace documentrow;

// Exam session (the month) and year, between the issue date and the blank.
void examSessionFields(TableBuilder& t)
{
    t.str("sesiune examen", 20).str("an examen", 4);
}

// One check box per competence printed on the certificate, "c01" … "c20".
void competenceFlags(TableBuilder& t)
{
    t.fields("c", 1, 20, FieldType::Boolean, 2);
}

// --- Attestations and the level-5 certificate ("form", "form1", "acl", "alsp") ---

struct AttestationLayout {
    int testNameWidth;
    bool preliminaryTest;    // "nota proba0" before the other marks
    QString moneyFormat;     // display format of the tuition amounts
    bool testQualifiers;     // "media_cal", "rezult_proba1" … "rezult_proba3"
    QString deliverySession; // the delivery-list session's spelling in this table
};

TableDef attestation(const QString& name, const AttestationLayout& l)
{
    TableBuilder t(name);
    keyFields(t);
    examSchoolFields(t);
    t.str("durata", 5)  // length of the schooling, in years
        .boolean("proba2")  // the second and the third test are part of the exam
        .boolean("proba3")
        .strs("nume proba", 1, 3, l.testNameWidth);
    if (l.preliminaryTest) t.flt("nota proba0", "0.00");
    t.flts("nota proba", 1, 3, "0.00")
        .flt("media", "0.00")
        .str("nivel calificare", 100);
    issueFields(t);
    examSessionFields(t);
    t.str("forma absolvire", 40);  // on the level-5 certificate: the qualification
    blankFields(t);
    competenceFlags(t);
    // print the mark of each test ("Nota"), print the exam's qualifier
    t.fields("c", 1, 3, FieldType::Boolean)
        .boolean("cm")
        .str("media cal", 15)
        .strs("cal", 1, 3, 15);

    // Certificates of studies: each with its number, date, purpose
    // ("S-a eliberat prezenta pentru a-i servi la" …) and a flag printing it.
    t.str("invatamant", 50)
        .str("data incheiere", 10)
        .str("nr adev1", 10)
        .str("data adev1", 10)
        .str("servi", 255)
        .boolean("opt adev spl1")
        .str("servi1", 255)
        .boolean("opt adev spl2")
        .str("nr adev2", 10)
        .str("data adev2", 10);

    // Tuition: annual fee and arrears in RON, the paying firm, full payment or
    // instalments ("data2" and "data3" are the instalment deadlines), the
    // discount for full payment (RON), the late-payment penalty (per cent) and
    // the receipt series and numbers.
    t.flt("taxa", l.moneyFormat)
        .flt("rest", l.moneyFormat)
        .str("reg_com", 30)
        .str("cui", 10)
        .str("adresa", 100)
        .boolean("integral")
        .boolean("rate")
        .flt("reducere", l.moneyFormat)
        .strs("data", 1, 3, 10)
        .flt("penalizare")
        .str("data4", 10)
        .str("seria", 1)
        .str("numar", 5)
        .str("seria_cur", 2)
        .str("nr_cur", 5)
        .str("mentiuni", 255);  // remarks for the register

    t.str("an abs", 4)
        .str("data absolvire", 10)
        .str("examen", 30)
        .str("cererea", 50)
        .boolean("opt adev spl 1")  // not the same field as "opt adev spl1"
        // options of the attestation's bottom lines: l1/l2 the last line,
        // l3/l4 the one above, l5/l6 the third, l7 the fourth from the bottom
        .fields("ap l", 1, 7, FieldType::Boolean);
    if (l.testQualifiers)
        t.str("media_cal", 40)  // not the same field as "media cal"
            .strs("rezult_proba", 1, 3, 40);
    deliveryFields(t, l.deliverySession);
    t.integer("cod scoala elib");
    return withDocumentIndexes(t);
}

// --- Qualification certificates of levels 1 to 4 ---

// From "durata" to the competence flags, the order that "cal1", "Cal2", "Cal3"
// and "cal4" share. On the level-3 certificate the marks are points.
void levelCertificateExam(TableBuilder& t, int testNameWidth, int qualifierWidth)
{
    t.str("durata", 5)
        .boolean("proba2")
        .boolean("proba3")
        .strs("nume proba", 1, 3, testNameWidth)
        .flts("nota proba", 1, 3, "0.00")
        .flt("media", "0.00")
        .strs("cal", 1, 3, qualifierWidth)  // qualifier of each test
        .str("media cal", qualifierWidth)   // and of the exam
        .fields("c", 1, 3, FieldType::Boolean)
        .boolean("cm")
        .str("nivel calificare", 20);
    issueFields(t);
    examSessionFields(t);
    t.str("forma absolvire", 40);
    blankFields(t);
    competenceFlags(t);
}

// The two certificates of studies of levels 2 to 4; `flag` names their print
// flags ("opt adev cal2 1", "opt adev cal2 2").
void studiesCertificates(TableBuilder& t, int examWidth, const QString& flag)
{
    t.str("invatamant", 25)
        .str("data incheiere", 10)
        .str("an abs", 4)
        .str("data abs", 10)
        .str("nr adev1", 10)
        .str("data adev1", 10)
        .str("servi1", 255)
        .str("examen", examWidth)
        .str("cererea", 50)
        .boolean(flag + QStringLiteral(" 1"))
        .str("nr adev2", 10)
        .str("data adev2", 10)
        .str("servi2", 255)
        .boolean(flag + QStringLiteral(" 2"));
}

TableDef cal1()
{
    TableBuilder t("cal1");
    keyFields(t);
    examSchoolFields(t);
    levelCertificateExam(t, 100, 15);
    deliveryFields(t);
    return withDocumentIndexes(t);
}

TableDef cal2()
{
    TableBuilder t("Cal2");
    keyFields(t);
    examSchoolFields(t);
    levelCertificateExam(t, 100, 15);
    t.str("stagii", 100);  // practical training periods
    studiesCertificates(t, 30, QStringLiteral("opt adev cal2"));
    deliveryFields(t);
    return withDocumentIndexes(t);
}

// Levels 3 and 4 share everything up to the second certificate of studies
// (level 4 keeps the level-3 names of the print flags); the printed points of
// each test and of the exam follow in a different order.
TableBuilder levelCertificateWithTrade(const QString& name, int examWidth)
{
    TableBuilder t(name);
    keyFields(t);
    examSchoolFields(t);
    t.integer("cod meserie");  // the qualification: "cod" in "meserii"
    levelCertificateExam(t, 150, 30);
    studiesCertificates(t, examWidth, QStringLiteral("opt adev cal3"));
    return t;
}

TableDef cal3()
{
    TableBuilder t = levelCertificateWithTrade(QStringLiteral("Cal3"), 60);
    t.strs("puncte", 1, 3, 10);
    deliveryFields(t);
    t.integer("cod scoala elib").str("puncte_media", 5);
    return withDocumentIndexes(t);
}

TableDef cal4()
{
    TableBuilder t = levelCertificateWithTrade(QStringLiteral("cal4"), 30);
    t.strs("puncte", 1, 3, 5).str("puncte_media", 5);
    deliveryFields(t);
    t.integer("cod scoala elib");
    return withDocumentIndexes(t);
}

// Kept for the layout only: four tests, no delivery-list fields.
TableDef rev()
{
    TableBuilder t("rev");
    keyFields(t);
    examSchoolFields(t);
    t.str("durata", 5)
        .fields("proba", 2, 4, FieldType::Boolean)
        .strs("nume proba", 1, 4, 120)
        .flts("nota proba", 1, 4)
        .flt("media")
        .str("declarat", 100);
    issueFields(t);
    examSessionFields(t);
    t.str("titular", 150);
    blankFields(t);
    t.fields("c", 1, 4, FieldType::Boolean)
        .boolean("cm")
        .str("media cal", 15)
        .strs("cal", 1, 4, 15)
        .str("an abs", 4)
        .str("data absolvire", 10)
        .str("serie", 2)
        .str("numar", 7);
    return withDocumentIndexes(t);
}

// --- Certificate supplements ---

// The supplement of the level-3, level-4 and level-5 certificates, one row per
// student. The import from another school year copies a row field by field
// between two tables of this layout, so the three must keep the same names;
// level 5 only has a longer title and longer entry requirements.
TableDef supplement(const QString& name, int titleWidth, int admissionWidth)
{
    TableBuilder t(name);
    t.autoInc("cod")
        .integer("cod_elev")  // the student's "cod"
        .str("seria", 3)
        .str("nr", 10)
        .str("titlu", titleWidth)
        .str("codul", 15)
        .str("titlu_tradus", 150)
        .memo("abilitati_cheie")
        .memo("unitati_generale")
        .memo("unitati_specializate")
        .memo("ocupatii")
        .memo("institutia")
        .str("statutul", 200)
        .str("nivelul", 200)
        .str("acces", 200)  // access to the next level
        .memo("autoritatea")
        .memo("grila")
        .memo("acorduri")
        .memo("baza_legala")
        .memo("obtinere")
        // the three parts of the training: description, share in per cent, duration
        .strs("descriere", 1, 3, 150)
        .strs("procent", 1, 3, 6)
        .strs("durata", 1, 3, 50)
        .str("durata_totala", 50)
        .str("conditii_admitere", admissionWidth)
        .str("informatii_suplimentare", 255)
        // font sizes of the skills, occupations and legal-basis sections
        .smallint("dim aptitudini")
        .smallint("dim ocupatii")
        .smallint("dim baza")
        // print sections 4, 5 and 6
        .boolean("cap4")
        .boolean("cap5")
        .boolean("cap6")
        .index("i_cod", {"cod"})
        .index("i_cod_elev", {"cod_elev"});
    return t;
}

}  // namespace

QList<TableDef> qualificationTables()
{
    const AttestationLayout professional{150, false, QStringLiteral("0.00"), true,
                                         QStringLiteral("sesiune_borderou")};
    const AttestationLayout language{120, false, QStringLiteral("0.00"), false,
                                     QStringLiteral("sesiune_borderu")};
    const AttestationLayout primaryLanguage{120, true, QString(), false,
                                            QStringLiteral("sesiune_borderou")};
    return {
        attestation(QStringLiteral("form"), professional),
        attestation(QStringLiteral("form1"), professional),  // the second attestation
        cal1(),
        cal2(),
        cal3(),
        cal4(),
        attestation(QStringLiteral("acl"), language),
        attestation(QStringLiteral("alsp"), primaryLanguage),
        rev(),
        supplement(QStringLiteral("cal3_supliment"), 150, 150),
        supplement(QStringLiteral("cal4_supliment"), 150, 150),
        supplement(QStringLiteral("cal5_supliment"), 200, 300),
    };
}

}  // namespace vel::model
