#include "catalog.h"

// The reference database shared by every school year: the lists that
// school-year rows point to, the users, the staffing reference lists and the
// two report tables of the staffing statement. The settings records live in
// catalog_settings.cpp.
//
// The seed rows are what a new installation starts with; every list can be
// edited afterwards and the program works with whatever rows it holds.

namespace vel::model {

using data::FieldType;
using data::TableBuilder;

namespace {

const QString kWhole = QStringLiteral("0");
const QString kHundredths = QStringLiteral("0.00");
// Percentages show with a sign and are edited as plain numbers.
const QString kPercent = QStringLiteral("0'%'");

TableDef scoli()
{
    return TableBuilder("scoli")
        .autoInc("cod")  // named by the school codes of the document rows
        .str("nume scoala", 100)      // nominative, "ŞCOALA …", "LICEUL …"
        .str("nume scoala art", 100)  // genitive, "ŞCOLII …", "LICEULUI …"
        .str("loc scoala", 50)
        .str("jud scoala", 20)  // county, or the sector of Bucharest
        .str("sirues", 9)
        .str("director", 50)
        .str("secretar", 50)
        .str("email", 30)
        .str("adr scoala", 50)
        .str("cif", 10)
        .str("tip_localitate", 15)  // printed before the locality
        .str("tip_judet", 10)       // printed before the county
        .boolean("secr")  // true: the secretary-in-chief signs
        .str("secretar_sef", 100)
        .unique("cod", {"cod"})
        .index("i_nume", {"nume scoala"});
}

TableDef meserii()
{
    return TableBuilder("meserii")
        .autoInc("cod")  // named by "cod meserie", "cod meserie1"
        .str("nume meserie", 330)
        .memo("comp1")    // competences, full wording
        .memo("comp2")    // competences, short wording
        .memo("unitate")  // competence units, one per line
        .memo("credite")  // credits, one per line
        .str("nume meserie cotor", 330)  // as printed on the stub
        .index("i_nume", {"nume meserie"})
        .unique("cod", {"cod"});
}

TableDef materii()
{
    return TableBuilder("materii")
        .autoInc("cod")
        .str("nume materie", 150)
        .index("i_nume", {"nume materie"})
        .unique("cod", {"cod"});
}

TableDef probe()
{
    return TableBuilder("probe")
        .autoInc("cod")
        .str("nume proba", 100)
        .unique("cod", {"cod"})
        .index("i_nume", {"nume proba"});
}

TableDef scopadev()
{
    return TableBuilder("scopadev")
        .autoInc("cod")
        .str("scop", 255)
        .unique("cod", {"cod"});
}

TableDef ses()
{
    // Read in physical order: the order of entry is the order offered.
    return TableBuilder("ses")
        .autoInc("cod")
        .str("luna", 20)
        .seed({{"luna", "IUNIE"}})
        .seed({{"luna", "IULIE"}})
        .seed({{"luna", "AUGUST"}})
        .seed({{"luna", "IUNIE-IULIE"}})
        .seed({{"luna", "AUGUST-SEPTEMBRIE"}});
}

TableDef ac()
{
    return TableBuilder("ac")
        .str("cod", 10)  // the area's number as shown, not a counter
        .str("nume", 50);
}

// The model of a student's grades table, one set of subjects per curricular
// area; the same layout as the register's per-student grades table.
TableDef matr()
{
    return TableBuilder("Matr")
        .integer("cod")  // subject code, not unique
        .str("Disc", 150)
        .str("AC", 10)  // "ac"."cod"
        .strs("An", 1, 13, 100)
        .str("opt", 1)
        .str("tip", 1)
        .smallint("materie")
        .index("i_cod", {"cod"})
        .index("i_ac", {"AC"});
}

TableDef user()
{
    // "pwd" holds the self-describing argon2id string, up to 128 characters.
    return TableBuilder("User")
        .autoInc("cod")
        .str("user", 20)
        .str("pwd", 128)
        .str("readonly", 2);  // "DA" may modify data, "NU" may only look
}

TableDef statut()
{
    // "cod1" is what "pers"."cod statut" holds; the staffing sums know "A",
    // "B" and "C".
    return TableBuilder("statut")
        .autoInc("cod")
        .str("cod1", 1)
        .str("statut", 15)
        .seed({{"cod1", "A"}, {"statut", "Didactic"}})
        .seed({{"cod1", "B"}, {"statut", "Did. auxiliar"}})
        .seed({{"cod1", "C"}, {"statut", "Nedidactic"}});
}

TableDef functii()
{
    return TableBuilder("functii")
        .str("functia", 50)
        .index("i_functia", {"functia"});
}

TableDef nivel()
{
    return TableBuilder("nivel")
        .autoInc("cod")
        .str("nume", 30)
        .seed({{"nume", "PREŞCOLAR"}})
        .seed({{"nume", "PRIMAR"}})
        .seed({{"nume", "GIMNAZIAL"}})
        .seed({{"nume", "LICEAL"}})
        .seed({{"nume", "PROFESIONAL"}})
        .seed({{"nume", "POSTLICEAL"}});
}

TableDef antet()
{
    return TableBuilder("antet")
        .autoInc("cod")
        .str("nume", 20)
        .memo("antet");
}

// Teaching seniority: only the band's label is printed; the statement does
// not use its percentage.
TableDef vechinv()
{
    return TableBuilder("vechinv")
        .autoInc("cod")  // named by "cod vechinv" of the statement lines
        .str("transa", 5)
        .field("spor", FieldType::Smallint, 0, kPercent)
        .index("i_cod", {"cod"})
        .seed({{"transa", "0-1"}, {"spor", 0}})
        .seed({{"transa", "1-2"}, {"spor", 0}})
        .seed({{"transa", "2-4"}, {"spor", 0}})
        .seed({{"transa", "4-6"}, {"spor", 0}})
        .seed({{"transa", "6-10"}, {"spor", 0}})
        .seed({{"transa", "10-14"}, {"spor", 0}})
        .seed({{"transa", "14-18"}, {"spor", 0}})
        .seed({{"transa", "18-22"}, {"spor", 0}})
        .seed({{"transa", "22-25"}, {"spor", 0}})
        .seed({{"transa", "25-30"}, {"spor", 0}})
        .seed({{"transa", "30-35"}, {"spor", 0}})
        .seed({{"transa", "35-40"}, {"spor", 0}})
        .seed({{"transa", "40+"}, {"spor", 0}});
}

// Seniority at work: its percentage is the seniority bonus.
TableDef vechmunca()
{
    return TableBuilder("vechmunca")
        .autoInc("cod")  // named by "cod vechmunca" of the statement lines
        .str("transa", 5)
        .field("spor", FieldType::Smallint, 0, kPercent)
        .seed({{"transa", "0-3"}, {"spor", 0}})
        .seed({{"transa", "3-5"}, {"spor", 5}})
        .seed({{"transa", "5-10"}, {"spor", 10}})
        .seed({{"transa", "10-15"}, {"spor", 15}})
        .seed({{"transa", "15-20"}, {"spor", 20}})
        .seed({{"transa", "20+"}, {"spor", 25}});
}

// One row of school-wide bonus percentages; no key.
TableDef spor()
{
    return TableBuilder("spor")
        .field("s_gradmerit", FieldType::Smallint, 0, kPercent)
        .field("s_salmerit", FieldType::Smallint, 0, kPercent)
        .field("s_fidel", FieldType::Smallint, 0, kPercent)
        .field("s_dirig", FieldType::Smallint, 0, kPercent)
        .field("s_zona", FieldType::Smallint, 0, kPercent)
        .field("s_doctorat", FieldType::Smallint, 0, kPercent)
        .field("s_noapte", FieldType::Smallint, 0, kPercent)
        .field("s_fond", FieldType::Smallint, 0, kPercent)
        .field("s_invspec", FieldType::Smallint, 0, kPercent)
        .seed({{"s_gradmerit", 25}, {"s_salmerit", 0}, {"s_fidel", 0}, {"s_dirig", 10},
               {"s_zona", 0}, {"s_doctorat", 15}, {"s_noapte", 25}, {"s_fond", 2},
               {"s_invspec", 15}});
}

// Report table of the staffing statement: one row per person (and level,
// while computing), emptied and refilled by every computation.
TableDef stat()
{
    return TableBuilder("stat")
        .autoInc("cod")
        .str("cod statut", 1)
        .str("functia", 15)
        .str("nume", 55)
        .str("name", 25)
        .str("it", 5)
        .str("pren", 25)
        .str("studii ord", 1)
        .str("studii", 3)
        .str("grad ord", 1)
        .str("grad", 3)
        .integer("cod vechinv")
        .integer("cod vechmunca")
        .currency("post total", kHundredths)
        .currency("post baza", kHundredths)
        .currency("post cumul", kHundredths)
        .currency("post po", kHundredths)
        .currency("post vacante", kHundredths)
        .currency("salar inc", kWhole)
        .str("b_cond", 1)
        .currency("s_cond")
        .str("b_gradmerit", 1)
        .str("b_salmerit", 1)
        .str("b_dirig", 1)
        .str("b_fidel", 1)
        .str("b_zona", 1)
        .str("b_doctorat", 1)
        .str("b_noapte", 1)
        .str("b_fond", 1)
        .str("b_invspec", 1)
        .str("b_cpv", 1)
        .str("b_simult", 1)
        .currency("s_cpv")
        .currency("s_simult")
        .currency("s_zona")
        .currency("s_alte")
        .boolean("pensionar")
        .str("vechinv", 5)  // label of the teaching seniority band
        .currency("fond total", kWhole)
        .currency("fond baza", kWhole)
        .currency("fond cumul", kWhole)
        .currency("fond po", kWhole)
        .currency("fond vacante", kWhole)
        .currency("cond", kWhole)
        .currency("gradmerit", kWhole)
        .currency("salmerit", kWhole)
        .currency("dirig", kWhole)
        .currency("fidel", kWhole)
        .currency("fidel1", kWhole)
        .currency("stres", kWhole)
        .currency("stres1", kWhole)
        .currency("invspec", kWhole)
        .currency("vechime", kWhole)
        .currency("zona", kWhole)
        .currency("alte", kWhole)
        .currency("total1", kWhole)
        .currency("fond", kWhole)
        .currency("total2", kWhole)
        .currency("ts", kWhole)
        .currency("cpv", kWhole)
        .currency("cgm", kWhole)
        .currency("ps", kWhole)
        .str("nivel", 30)
        .str("cod_t", 30)  // the person's key, merging a person's level rows
        .str("vechmunca", 5)  // label of the work seniority band
        .str("cnp", 13)
        .currency("prima", kWhole)
        .currency("alte_drepturi", kWhole)
        .str("niv_prima", 30)
        .currency("noul_sal_baza", kWhole)
        .currency("noapte", kWhole)
        .str("b_cgm", 1)
        .currency("ore_cgm")
        .currency("ore_cpv")
        .currency("ore_noapte")
        .currency("s_noapte")
        .str("b_cp", 1)
        .currency("s_cp")
        .currency("cp")
        .currency("total-25", kWhole)
        .currency("total+15", kWhole)
        .index("i_codstatut", {"cod statut"});
}

// Sums of the report rows, one row per employment status; no key.
TableDef statsum()
{
    return TableBuilder("statsum")
        .str("statut", 1)
        // Posts: total, basic, cumulated, paid by the hour, vacant.
        .currency("pt", kHundredths)
        .currency("pb", kHundredths)
        .currency("pc", kHundredths)
        .currency("pp", kHundredths)
        .currency("pv", kHundredths)
        // Salary, funds and bonuses, summed from "stat".
        .currency("sal", kWhole)
        .currency("ft", kWhole)
        .currency("fb", kWhole)
        .currency("fc", kWhole)
        .currency("fp", kWhole)
        .currency("fv", kWhole)
        .currency("cond", kWhole)
        .currency("gm", kWhole)
        .currency("sm", kWhole)
        .currency("dir", kWhole)
        .currency("fidel", kWhole)
        .currency("fidel1", kWhole)
        .currency("stres", kWhole)
        .currency("stres1", kWhole)
        .currency("invspec", kWhole)
        .currency("vech", kWhole)
        .currency("zona", kWhole)
        .currency("alte", kWhole)
        .currency("tot1", kWhole)
        .currency("fond", kWhole)
        .currency("tot2", kWhole)
        .currency("ts", kWhole)
        .currency("cpv", kWhole)
        .currency("cgm", kWhole)
        .currency("ps", kWhole)
        .currency("prima", kWhole)
        .currency("alte_drepturi", kWhole)
        .currency("noul_sal_baza", kWhole)
        .currency("noapte")
        .str("b_cgm", 1)
        .currency("ore_cgm")
        .currency("ore_cpv")
        .currency("ore_noapte")
        .currency("s_noapte")
        .str("b_cp", 1)
        .currency("s_cp")
        .currency("cp")
        .currency("total-25", kWhole)
        .currency("total+15", kWhole);
}

}  // namespace

QList<TableDef> referenceListTables()
{
    return {
        scoli(), meserii(), materii(), probe(), scopadev(), ses(), ac(), matr(),
        user(),
        statut(), functii(), nivel(), antet(), vechinv(), vechmunca(), spor(),
        stat(), statsum(),
    };
}

}  // namespace vel::model
