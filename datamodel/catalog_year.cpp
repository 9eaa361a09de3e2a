#include "catalog.h"

// The school-year database apart from its document tables: classes, students
// and their further data, exam commissions, staff, the template pair of the
// monthly staffing statement, receipts, movements and the spare copy of the
// students.
//
// Fields that name another table's "cod" (an AutoInc) are Integer, even where
// older databases held them in 16 bits, so that a row above 32767 can still be
// referenced.

namespace vel::model {

using data::TableBuilder;

namespace {

const QString kMark = QStringLiteral("0.00");

TableDef clase()
{
    TableDef def = TableBuilder("clase")
        .autoInc("cod")
        .str("clasa", 5)  // "00".."15" or "XX", then a suffix
        .str("nivel", 20)  // level code: "PRE", "PRI", "GIM", "LIC", "SPL", …
        .str("forma inv", 14)
        .str("filiera", 25)
        .str("profil", 100)
        .str("specializare", 100)
        .integer("cod meserie")   // "meserii"."cod"
        .integer("cod meserie1")  // second qualification, "meserii"."cod"
        .str("domeniu", 100)
        .boolean("ap2")   // a second attestation or a language attestation applies
        .smallint("sort")  // level offset plus class number, written on save
        .strs("sort", 1, 12, 3)
        .memo("diverse")
        .str("tipap", 4)  // "CU" certificate, "FARA" attestation
        .str("acs", 3)
        .str("dir", 50)
        .flt("height fm", "0.0")
        .str("forma examen", 60)
        .str("forma examen verso", 60)
        .str("sort13", 3)
        .str("sectia", 20)
        .strs("sort", 14, 16, 3)
        .str("sort17", 4)
        .str("sort18", 4)  // must hold "cppp"
        .str("tip_cal3", 3)  // "SP1", "SP2", "SP3", "SPP"
        // Register print settings: sizes in mm, "auto" computed or "modi" as entered.
        .flt("rand_adev", kMark)
        .flt("col_adev", kMark)
        .str("rand_adev_set", 4)
        .str("col_adev_set", 4)
        .boolean("obs_c_adev")
        .flt("rand_fm", kMark)
        .flt("col_fm", kMark)
        .str("rand_fm_set", 4)
        .str("col_fm_set", 4)
        .boolean("obs_c_fm")
        .boolean("obs_c")
        // Column widths of the register window, saved per class: school years grid …
        .smallint("unitate")
        .smallint("matricol")
        .smallint("pag")
        .smallint("nr")
        .smallint("vol")
        .smallint("cls")
        .smallint("forma")
        .smallint("an")
        .smallint("spec")
        // … and grades grid.
        .smallint("disc")
        .smallint("ac")
        .fields("a", 1, 13, data::FieldType::Smallint, 2)
        .smallint("opt")
        .smallint("tip")
        .flt("echivalat")
        .str("export", 8)     // "gimnaziu", "liceu", "tehnic": study years the register covers
        .str("bac", 8)        // "toate", "doar_bac", "doar_spl"
        .str("gimnaziu", 13)  // "toate", "doar_gimnaziu"
        .str("tip_cal4", 5)   // "tehno", "voca"
        .index("i_sort_clasa", {"sort", "clasa"})
        .unique("cod", {"cod"});
    setMembershipDefaults(def);
    return def;
}

// "elevibuni" is a field-by-field copy of "elevi", so both come from here.
TableDef elevi(const QString& name)
{
    TableDef def = TableBuilder(name)
        // Identity.
        .autoInc("cod")
        .str("nume elev", 110)  // "nume", "it" and "pren" joined, composed on save
        .str("nume", 50)
        .str("it", 10)
        .str("pren", 50)
        .integer("cod clasa")  // "clase"."cod"
        .str("cnp", 13)  // also names the student's register and portfolio tables
        .str("sex", 1)
        .boolean("cas")  // false "domnişoara", true "doamna"
        .str("mama", 50)
        .str("tata", 50)
        .str("data nastere", 25)
        .dateTime("datan")
        .str("loc nastere", 50)
        .str("jud nastere", 20)
        .memo("diverse")
        .strs("sort", 1, 12, 3)
        // Register data.
        .graphic("poza")
        .str("nr matricol", 15)
        .str("reg matricol", 10)
        .str("pagina", 10)
        .str("nationalitate", 20)
        .str("inscris", 15)  // "CONCURS" or "TRANSFER"
        .memo("diverse matricola")  // printed on the register sheet
        .str("domiciliu1", 100)
        .str("domiciliu2", 100)
        .boolean("fm")
        .str("an abs", 4)
        .memo("alte")
        .boolean("po")
        .flt("media", kMark)
        .str("religie", 30)
        .str("mediu", 10)
        .str("cnpdanu", 2)  // "DA": print the CNP on documents
        // Lower-secondary tests and admission: subject, semester, grade.
        .flt("rom17", kMark)
        .flt("mat17", kMark)
        .flt("m17", kMark)
        .flt("rom27", kMark)
        .flt("mat27", kMark)
        .flt("m27", kMark)
        .boolean("m7check")
        .str("m7nume", 15)
        .flt("rom18", kMark)
        .flt("mat18", kMark)
        .flt("m18", kMark)
        .flt("rom28", kMark)
        .flt("mat28", kMark)
        .flt("m28", kMark)
        .boolean("m8check")
        .str("m8nume", 15)
        .flt("ig18", kMark)
        .flt("ig28", kMark)
        .str("ignume", 20)
        .flt("med7", kMark)
        .flt("med8", kMark)
        .flt("med78", kMark)
        .flt("med58", kMark)
        .flt("med913", kMark)
        .flt("medadmlic", kMark)
        .str("nradevtu", 5)
        .str("dataadevtu", 10)
        .flts("m", 1, 13, kMark)
        .str("unic", 20)
        .strs("med", 0, 13, 5, 2)  // general average of each study year, as text
        .str("nr_inreg", 20)
        .str("tara", 50)
        .dateTime("data_fm")
        .boolean("porto_doua_pagini")
        .dateTime("data_porto")
        .str("an absolvire", 4)
        .str("data absolvire", 20)
        .str("sort13", 3)
        .str("absolvit l10", 100)
        .str("absolvit lic", 100)
        .str("data_anexa", 10)
        // Admission languages and tests.
        .strs("materna", 1, 2, 15)
        .flts("nota_materna", 1, 2, kMark)
        .strs("scoala_materna", 1, 2, 100)
        .strs("moderna", 1, 4, 15)
        .flts("nota_moderna", 1, 4, kMark)
        .strs("scoala_moderna", 1, 4, 100)
        .strs("proba", 1, 4, 100)
        .flts("media_proba", 1, 4, kMark)
        .strs("scoala_proba", 1, 2, 100)
        .strs("scoala_proba", 3, 4, 80)
        .fields("an", 1, 13, data::FieldType::Boolean, 2, "_b")
        .str("data fisa", 10)
        .str("seria fisa", 4)
        .str("nr adev", 10)
        .str("data elib adev", 10)
        .str("data absolvire adev", 10)
        .str("rom real", 20)
        .str("mat real", 20)
        .strs("an", 1, 13, 15, 2)
        .str("examen", 50)
        .str("cererea", 100)
        .str("cetatenie", 25)
        .str("sort14", 3)
        // Detailed addresses: the student's, then the parents'.
        .str("str1", 30)
        .str("nr1", 10)
        .str("bl1", 10)
        .str("sc1", 5)
        .str("et1", 2)
        .str("ap1", 5)
        .str("loc1", 30)
        .str("jud1", 20)
        .str("tara1", 20)
        .str("cp1", 10)
        .str("str2", 30)
        .str("nr2", 10)
        .str("bl2", 10)
        .str("sc2", 5)
        .str("et2", 2)
        .str("ap2", 5)
        .str("loc2", 25)
        .str("jud2", 20)
        .str("tara2", 20)
        .str("cp2", 10)
        .boolean("dom")
        .boolean("dom1")  // print the student's detailed address on diplomas
        .boolean("dom2")  // print the parents' detailed address
        .str("nr_adev", 5)
        .str("nr_matr", 5)
        .flt("rand_adev", kMark)
        .flt("col_adev", kMark)
        .integer("cod meserie")   // "meserii"."cod"
        .integer("cod meserie1")  // "meserii"."cod"
        .strs("sort", 15, 16, 3)
        .str("sort17", 4)
        .boolean("contestatie_BAC")
        .str("sort18", 4)
        .boolean("m9check")  // an aptitude test counts in the admission average
        .flt("apt28", kMark)
        .flt("medfinadmlic", kMark)
        // Formula of the final average: "1" (3 APT + MA)/4, "2" (APT + MA)/2,
        // "3" 0,2 MA + 0,8 NP.
        .str("m9nume", 1)
        .index("i_codclasa_nume", {"cod clasa", "nume elev"})
        .unique("cod", {"cod"})
        .index("i_nume", {"nume elev"});
    setMembershipDefaults(def);
    return def;
}

TableDef elevi1()
{
    return TableBuilder("elevi1")
        .autoInc("cod")
        .str("cnp_tata", 13)
        .str("cnp_mama", 13)
        .integer("cod_clasa")  // "clase"."cod"
        .integer("cod_elev")   // "elevi"."cod"
        // Admission: the eliminatory test of dual education, then two options.
        .str("proba_preselectie", 100)
        .boolean("rezultat_preselectie")  // true "ADMIS", false "RESPINS"
        .str("proba_suplimentara1", 100)
        .flt("nota_suplimentara1", kMark)
        .str("limba_materna1", 15)
        .flt("nota_materna1", kMark)
        .str("limba_materna2", 15)
        .flt("nota_materna2", kMark)
        .flt("media_admitere1", kMark)
        .boolean("rezultat_admitere1")
        .str("mentiune1", 150)
        .str("proba_suplimentara2", 100)
        .flt("nota_suplimentara2", kMark)
        .str("limba_materna3", 15)
        .flt("nota_materna3", kMark)
        .str("limba_materna4", 15)
        .flt("nota_materna4", kMark)
        .flt("media_admitere2", kMark)
        .boolean("rezultat_admitere2")
        .str("mentiune2", 150)
        .str("scoala1", 150)
        .str("scoala2", 150)
        // Register texts: study year with the equivalence printed beside it,
        // study year with the continuation printed under the table head.
        .strs("anul_", 1, 13, 5, 2)
        .strs("echiv_", 1, 13, 50, 2)
        .str("rand_adev_set", 4)
        .str("col_adev_set", 4)
        .strs("_anul_", 1, 13, 5, 2)
        .strs("cont_", 1, 13, 50, 2)
        .str("continuare", 255)
        .smallint("dim_dom_elev")
        .smallint("dim_dom_parinti")
        .str("telefon", 15)
        .str("email", 50)
        .str("nr_adev", 10)
        .str("nr_matr", 10)
        .boolean("retras")
        .boolean("retras1")
        .smallint("varsta")
        .flt("romana58", kMark)
        .flt("materna58", kMark)
        .flt("muzicala58", kMark)
        .flt("vizuala58", kMark)
        .flt("fizica58", kMark)
        .flt("purtare58", kMark)
        .boolean("rezultat_admitere3")
        .integer("cod_comisie")  // "comisii"."cod" of the admission commission
        .flts("p", 5, 13, kMark, 2)
        .flt("purtare913", kMark)
        .unique("cod", {"cod"})
        .index("i_codclasa", {"cod_clasa"})
        .index("i_codelev", {"cod_elev"});
}

TableDef comisii()
{
    return TableBuilder("comisii")
        .autoInc("cod")
        .str("presedinte", 50)
        .str("secretar", 50)
        .unique("cod", {"cod"});
}

TableDef pers()
{
    return TableBuilder("pers")
        .autoInc("cod")
        .str("cod statut", 1)  // "statut"."cod1"
        .str("stat1", 1)       // "D" in the current month's statement, "N" not
        .str("nume", 55)       // "name", "it" and "pren" joined by the staff editor
        .str("name", 25)
        .str("it", 5)
        .str("pren", 25)
        .str("cnp", 13)
        .str("sex", 1)
        .str("mama", 50)
        .str("tata", 50)
        .str("data nastere", 10)
        .str("loc nastere", 20)
        .str("jud nastere", 20)
        .memo("diverse")
        .graphic("poza")
        .str("matca", 10)  // payroll number
        .str("nationalitate", 15)
        .str("domiciliu1", 100)
        .str("tel", 15)
        .str("mobil", 15)
        .str("email", 50)
        .unique("cod", {"cod"})
        .index("i_codstatut_nume", {"cod statut", "nume"});
}

// A month's staffing pair is a file copy of this template pair, so every
// month has exactly these structures.
TableDef stat1()
{
    const QString whole = QStringLiteral("0");
    const QString percent = QStringLiteral("0'%'");
    return TableBuilder("stat1_00")
        .autoInc("cod")
        .integer("cod pers")       // "pers"."cod"
        .integer("cod vechinv")    // "vechinv"."cod"
        .integer("cod vechmunca")  // "vechmunca"."cod"
        .str("functia", 15)
        .str("grad ord", 1)  // ordering letter of "grad", written on save
        .str("grad", 3)      // "I", "II", "def", "deb", "---"
        .str("studii ord", 1)
        .str("studii", 3)    // "S", "SSD", "M"
        .field("norma", data::FieldType::Word, 0, whole)
        .currency("salar inc", whole)
        // Each "b_" says whether a bonus applies ("D" or "N"), its "s_" holds the
        // amount or percentage, a "niv_" the staffing level it is booked on.
        .str("b_cond", 1)
        .currency("s_cond", percent)
        .str("b_gradmerit", 1)
        .str("b_salmerit", 1)
        .str("b_dirig", 1)
        .str("b_fidel", 1)
        .str("b_zona", 1)
        .str("b_doctorat", 1)
        .str("b_noapte", 1)
        .str("b_fond", 1)
        .str("niv_cond", 30)
        .str("niv_grmerit", 30)
        .str("niv_salmerit", 30)
        .str("niv_dirig", 30)
        .str("niv_spec", 30)
        .str("niv_stab", 30)
        .currency("s_zona", percent)
        .currency("s_alte", whole)
        .str("b_invspec", 1)
        .str("b_cpv", 1)
        .str("b_simult", 1)
        .currency("s_cpv", whole)
        .currency("s_simult", whole)
        .boolean("pensionar")
        .currency("prima", whole)  // installation bonus
        .str("niv_prima", 30)
        .currency("alte_drepturi", whole)
        .currency("noul_sal_baza")
        .currency("ore_cpv", kMark)
        .currency("ore_cgm", kMark)
        .currency("ore_noapte", kMark)
        .str("b_cgm", 1)
        .currency("s_noapte", whole)
        .str("b_cp", 1)
        .currency("s_cp", whole)
        .currency("total-25")
        .currency("total+15")
        .unique("i_cod", {"cod"})
        .unique("i_codpers", {"cod pers"});  // one line per person
}

TableDef stat2()
{
    return TableBuilder("stat2_00")
        .autoInc("cod")
        .integer("cod stat1")  // "stat1_MM"."cod"
        .str("nivel", 30)
        .currency("ore baza", kMark)
        .currency("ore cumul", kMark)
        .currency("ore po", kMark)
        .currency("ore vacante", kMark)
        .currency("ore total", kMark)
        .currency("post baza", kMark)
        .currency("post cumul", kMark)
        .currency("post po", kMark)
        .currency("post vacante", kMark)
        .currency("post total", kMark)
        .boolean("calc")  // compute the posts from the hours
        .unique("i_cod", {"cod"})
        .index("i_codstat1", {"cod stat1"});
}

// "chitantebune" receives a copy of every receipt, so it shares the layout.
TableDef chitante(const QString& name)
{
    return TableBuilder(name)
        .autoInc("cod")
        .str("serie", 2)
        .str("nr", 7)
        .str("data", 10)  // entered through a mask that stores the separators
        .flt("suma", kMark)
        .str("repr", 100)
        .integer("cod_elev")  // "elevi"."cod"
        .str("dela", 100)
        .str("regcom", 20)
        .str("cui", 20)
        .str("adresa", 100)
        .unique("cod", {"cod"})
        .index("i_codelev", {"cod_elev"})
        .index("i_codelevserianr", {"cod_elev", "serie", "nr"})
        .index("i_codcodelevserianr", {"cod", "cod_elev", "serie", "nr"})
        .index("i_serienr", {"serie", "nr"});
}

TableDef skippedReceipts()
{
    return TableBuilder("chitante_sarite")
        .autoInc("cod")
        .str("serie", 2)
        .str("nr", 5)  // narrower than "chitante"."nr"
        .unique("i_cod", {"cod"})
        .index("i_serie_nr", {"serie", "nr"});
}

TableDef miscare()
{
    return TableBuilder("miscare")
        .autoInc("cod")
        .dateTime("data_eveniment")
        .str("denumire_eveniment", 100)
        .str("sursa", 100)
        .str("destinatie", 100)
        .str("detalii", 100)
        .integer("cod elev")  // "elevi"."cod"
        .index("i_codelev", {"cod elev"})
        .index("i_data", {"data_eveniment"})
        .unique("cod", {"cod"});
}

}  // namespace

QList<TableDef> yearMasterTables()
{
    return {
        clase(),
        elevi(QStringLiteral("elevi")),
        elevi1(),
        comisii(),
        pers(),
        stat1(),
        stat2(),
        chitante(QStringLiteral("chitante")),
        chitante(QStringLiteral("chitantebune")),
        skippedReceipts(),
        miscare(),
        elevi(QStringLiteral("elevibuni")),
    };
}

}  // namespace vel::model
