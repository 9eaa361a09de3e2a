// The school-year master tables, the reference lists and the per-student
// templates, checked against the data model: table set, field counts,
// indexes, a sample of types and widths, and the rules every definition must
// keep (unique field names, indexes on existing fields, seed rows that fit).

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include "datamodel/catalog.h"
#include "datamodel/catalog_expect.h"

namespace vel::test {

using data::FieldType;
using data::TableDef;

// The list is a function-local static, built on the first call, so the returned reference stays
// valid until the program ends. An entry gives the table name, its field count and its index
// signature: {"comisii", 3, "cod(cod)!"} asks for three fields and one index, named cod, over the
// field cod. In a signature semicolons separate the indexes, and parentheses hold their fields in
// order.
const QList<TableExpect>& yearMasterExpect()
{
    static const QList<TableExpect> list = {
        {"clase", 81, "i_sort_clasa(sort,clasa);cod(cod)!"},
        {"elevi", 216, "i_codclasa_nume(cod clasa,nume elev);cod(cod)!;i_nume(nume elev)"},
        {"elevi1", 109, "cod(cod)!;i_codclasa(cod_clasa);i_codelev(cod_elev)"},
        {"comisii", 3, "cod(cod)!"},
        {"pers", 22, "cod(cod)!;i_codstatut_nume(cod statut,nume)"},
        {"stat1_00", 48, "i_cod(cod)!;i_codpers(cod pers)!"},
        {"stat2_00", 14, "i_cod(cod)!;i_codstat1(cod stat1)"},
        {"chitante", 11,
         "cod(cod)!;i_codelev(cod_elev);i_codelevserianr(cod_elev,serie,nr);"
         "i_codcodelevserianr(cod,cod_elev,serie,nr);i_serienr(serie,nr)"},
        {"chitantebune", 11,
         "cod(cod)!;i_codelev(cod_elev);i_codelevserianr(cod_elev,serie,nr);"
         "i_codcodelevserianr(cod,cod_elev,serie,nr);i_serienr(serie,nr)"},
        {"chitante_sarite", 3, "i_cod(cod)!;i_serie_nr(serie,nr)"},
        {"miscare", 7, "i_codelev(cod elev);i_data(data_eveniment);cod(cod)!"},
        {"elevibuni", 216, "i_codclasa_nume(cod clasa,nume elev);cod(cod)!;i_nume(nume elev)"},
    };
    return list;
}

// An empty signature, as for "ses" or "statsum", is a requirement too: the table must then have no
// index, because the comparison is between whole strings. Adding an index to such a table means
// changing its entry here.
const QList<TableExpect>& referenceListExpect()
{
    static const QList<TableExpect> list = {
        {"scoli", 15, "cod(cod)!;i_nume(nume scoala)"},
        {"meserii", 7, "i_nume(nume meserie);cod(cod)!"},
        {"materii", 2, "i_nume(nume materie);cod(cod)!"},
        {"probe", 2, "cod(cod)!;i_nume(nume proba)"},
        {"scopadev", 2, "cod(cod)!"},
        {"ses", 2, ""},
        {"ac", 2, ""},
        {"Matr", 19, "i_cod(cod);i_ac(AC)"},
        {"User", 4, ""},
        {"statut", 3, ""},
        {"functii", 1, "i_functia(functia)"},
        {"nivel", 2, ""},
        {"antet", 3, ""},
        {"vechinv", 3, "i_cod(cod)"},
        {"vechmunca", 3, ""},
        {"spor", 9, ""},
        {"stat", 81, "i_codstatut(cod statut)"},
        {"statsum", 45, ""},
    };
    return list;
}

// These six tables come from two catalogue functions, which studentTables() joins before they are
// compared with this one list.
const QList<TableExpect>& studentTablesExpect()
{
    static const QList<TableExpect> list = {
        {"0", 19, "i_cod(cod);i_ac(AC)"},
        {"0a", 23, "i_an(an)"},
        {"0cap2", 5, ""},
        {"0cap3", 5, ""},
        {"0cap4", 3, ""},
        {"0cap5", 4, ""},
    };
    return list;
}

namespace {

// Every table of these catalogue functions, by name.
QList<TableDef> allTables()
{
    // The four lists are appended in a fixed order and findTable() returns the first match, so a
    // name present in two of them would resolve to the earlier one. Callers keep the result in a
    // local variable, since the pointers they look up point into it.
    QList<TableDef> all = model::yearMasterTables();
    all += model::referenceListTables();
    all += model::registerTables();
    all += model::portfolioTables();
    return all;
}

// Returns a pointer into the given list, not a copy, so the list must outlive the pointer and stay
// unmodified meanwhile; passing a temporary list would leave it dangling. Names are matched with
// data::sameName rather than ==, so a test that cares about the exact spelling has to compare it
// separately. Null means that no table matched.
const TableDef* findTable(const QList<TableDef>& tables, const QString& name)
{
    for (const auto& t : tables)
        if (data::sameName(t.name, name)) return &t;
    return nullptr;
}

// Pairs the function that builds the actual definitions with the one that gives their
// expectations. Both are plain function pointers, so filling kFamilies builds no catalogue; that
// happens when a test calls them.
struct Family {
    const char* name;
    QList<TableDef> (*tables)();
    const QList<TableExpect>& (*expect)();
};

// Joins the two per-student catalogue functions because studentTablesExpect() describes them
// together. Compared separately, either one would lack tables that the list expects.
QList<TableDef> studentTables() { return model::registerTables() + model::portfolioTables(); }

// A further family needs one row here and an expectation list that covers its tables completely,
// because the test below also rejects tables that are not listed.
const Family kFamilies[] = {
    {"yearMaster", &model::yearMasterTables, &yearMasterExpect},
    {"referenceList", &model::referenceListTables, &referenceListExpect},
    {"student", &studentTables, &studentTablesExpect},
};

}  // namespace

// Compares the sets in both directions: the first loop finds tables that are missing or differ,
// the second finds surplus and repeated ones. A missing table ends the whole test through
// ASSERT_NE, so later families are not reported in that run, while the EXPECT checks let it go on.
TEST(CatalogYear, EveryFamilyHoldsExactlyTheExpectedTables)
{
    for (const auto& fam : kFamilies) {
        SCOPED_TRACE(fam.name);
        // Held in a local because the pointers from findTable() point into this list.
        const QList<TableDef> tables = fam.tables();
        const QList<TableExpect>& expect = fam.expect();
        for (const auto& e : expect) {
            SCOPED_TRACE(e.table.toStdString());
            const TableDef* t = findTable(tables, e.table);
            ASSERT_NE(t, nullptr) << "missing table";
            // The lookup went through sameName(), so finding the table does not yet prove that its
            // name is written exactly as expected.
            EXPECT_EQ(t->name, e.table) << "spelling of the table name";
            EXPECT_EQ(t->fields.size(), e.fields);
            // The signature is compared as one string, so the order of the indexes counts as well
            // as their names, fields and marks: swapping the two indexes of "clase" fails although
            // both still exist. Converting to std::string lets a failure print readable text.
            EXPECT_EQ(indexSignature(*t).toStdString(), e.indexes.toStdString());
        }
        // Catches repeats that the first loop cannot see. If "elevi" were defined twice,
        // findTable() would return the first definition and pass; here the second one finds its
        // folded name already in the set.
        QSet<QString> seen;
        for (const auto& t : tables) {
            EXPECT_FALSE(seen.contains(data::foldName(t.name))) << "twice: " << t.name.toStdString();
            seen.insert(data::foldName(t.name));
            bool expected = false;
            for (const auto& e : expect) expected |= data::sameName(e.table, t.name);
            EXPECT_TRUE(expected) << "unexpected table " << t.name.toStdString();
        }
    }
}

// Checks rules that hold for every definition, with no expected values to maintain. Names are
// folded before they enter the sets, so two spellings that fold to the same text count as
// duplicates.
TEST(CatalogYear, FieldNamesAreUniqueAndIndexesNameExistingFields)
{
    for (const auto& t : allTables()) {
        SCOPED_TRACE(t.name.toStdString());
        QSet<QString> names;
        for (const auto& f : t.fields) {
            EXPECT_FALSE(f.name.isEmpty());
            EXPECT_FALSE(names.contains(data::foldName(f.name))) << "duplicate field " << f.name.toStdString();
            names.insert(data::foldName(f.name));
            // Text fields need a positive width. Other types are left out because they carry no
            // width; the samples in the next test expect size 0 for them.
            if (f.type == FieldType::String) {
                EXPECT_GT(f.size, 0) << f.name.toStdString();
            }
        }
        // Index names need to be unique within their own table only, so the set starts empty for
        // each table; "cod" is used as an index name by many of them.
        QSet<QString> indexNames;
        for (const auto& ix : t.indexes) {
            EXPECT_FALSE(indexNames.contains(data::foldName(ix.name))) << "duplicate index " << ix.name.toStdString();
            indexNames.insert(data::foldName(ix.name));
            EXPECT_TRUE(ix.caseInsensitive) << ix.name.toStdString();
            EXPECT_FALSE(ix.fields.isEmpty()) << ix.name.toStdString();
            // fieldIndex() gives a negative number for an unknown name, and 0 is a valid result
            // for the first field, hence the comparison with >= 0.
            for (const auto& f : ix.fields)
                EXPECT_GE(t.fieldIndex(f), 0) << "index " << ix.name.toStdString() << " names missing " << f.toStdString();
        }
        int autoIncs = 0;
        // The comparison is evaluated before the addition, so each field adds 1 or 0. A total of 0
        // is allowed, since tables such as "functii" have no counter; KeysAndKeylessTables pins
        // which tables have one.
        for (const auto& f : t.fields) autoIncs += f.type == FieldType::AutoInc;
        EXPECT_LE(autoIncs, 1);
    }
}

TEST(CatalogYear, SampleFieldsHaveTheirTypeWidthAndFormat)
{
    // A size of 0 stands for a type without a width, and an empty format for a field without a
    // display format. Both are compared, so a stray width on a number or an unexpected format
    // fails as well.
    struct Case {
        const char* table;
        const char* field;
        FieldType type;
        int size;
        const char* format;
    };
    // Some rows pin near-identical names that must stay separate fields: in "elevi", "nr_adev" is
    // 5 wide and "nr adev" is 10. Others show that a field name does not fix its format: "s_cond"
    // has one in "stat1_00" and none in "stat". Copying a definition from one table to another can
    // therefore break a row here.
    const Case cases[] = {
        // classes
        {"clase", "forma inv", FieldType::String, 14, ""},
        {"clase", "sort", FieldType::Smallint, 0, ""},
        {"clase", "sort12", FieldType::String, 3, ""},
        {"clase", "sort18", FieldType::String, 4, ""},
        {"clase", "height fm", FieldType::Float, 0, "0.0"},
        {"clase", "rand_adev", FieldType::Float, 0, "0.00"},
        {"clase", "col_fm_set", FieldType::String, 4, ""},
        {"clase", "a13", FieldType::Smallint, 0, ""},
        {"clase", "echivalat", FieldType::Float, 0, ""},
        {"clase", "gimnaziu", FieldType::String, 13, ""},
        {"clase", "diverse", FieldType::Memo, 0, ""},
        // students and their companions
        {"elevi", "nume elev", FieldType::String, 110, ""},
        {"elevi", "data nastere", FieldType::String, 25, ""},
        {"elevi", "datan", FieldType::DateTime, 0, ""},
        {"elevi", "poza", FieldType::Graphic, 0, ""},
        {"elevi", "media", FieldType::Float, 0, "0.00"},
        {"elevi", "m7nume", FieldType::String, 15, ""},
        {"elevi", "m13", FieldType::Float, 0, "0.00"},
        {"elevi", "med00", FieldType::String, 5, ""},
        {"elevi", "med13", FieldType::String, 5, ""},
        {"elevi", "scoala_proba2", FieldType::String, 100, ""},
        {"elevi", "scoala_proba3", FieldType::String, 80, ""},
        {"elevi", "an13_b", FieldType::Boolean, 0, ""},
        {"elevi", "an01", FieldType::String, 15, ""},
        {"elevi", "loc2", FieldType::String, 25, ""},
        {"elevi", "nr_adev", FieldType::String, 5, ""},
        {"elevi", "nr adev", FieldType::String, 10, ""},
        {"elevi", "sort17", FieldType::String, 4, ""},
        {"elevi", "m9nume", FieldType::String, 1, ""},
        {"elevibuni", "nume elev", FieldType::String, 110, ""},
        {"elevi1", "echiv_13", FieldType::String, 50, ""},
        {"elevi1", "_anul_01", FieldType::String, 5, ""},
        {"elevi1", "continuare", FieldType::String, 255, ""},
        {"elevi1", "dim_dom_elev", FieldType::Smallint, 0, ""},
        {"elevi1", "p13", FieldType::Float, 0, "0.00"},
        {"elevi1", "nr_matr", FieldType::String, 10, ""},
        {"pers", "nume", FieldType::String, 55, ""},
        {"pers", "poza", FieldType::Graphic, 0, ""},
        // staffing pair
        {"stat1_00", "norma", FieldType::Word, 0, "0"},
        {"stat1_00", "salar inc", FieldType::Currency, 0, "0"},
        {"stat1_00", "s_cond", FieldType::Currency, 0, "0'%'"},
        {"stat1_00", "s_zona", FieldType::Currency, 0, "0'%'"},
        {"stat1_00", "ore_noapte", FieldType::Currency, 0, "0.00"},
        {"stat1_00", "noul_sal_baza", FieldType::Currency, 0, ""},
        {"stat1_00", "niv_prima", FieldType::String, 30, ""},
        {"stat2_00", "post total", FieldType::Currency, 0, "0.00"},
        {"stat2_00", "calc", FieldType::Boolean, 0, ""},
        // receipts and movements
        {"chitante", "nr", FieldType::String, 7, ""},
        {"chitante", "suma", FieldType::Float, 0, "0.00"},
        {"chitantebune", "nr", FieldType::String, 7, ""},
        {"chitante_sarite", "nr", FieldType::String, 5, ""},
        {"miscare", "data_eveniment", FieldType::DateTime, 0, ""},
        // reference lists
        {"scoli", "sirues", FieldType::String, 9, ""},
        {"scoli", "secr", FieldType::Boolean, 0, ""},
        {"meserii", "nume meserie", FieldType::String, 330, ""},
        {"meserii", "credite", FieldType::Memo, 0, ""},
        {"materii", "nume materie", FieldType::String, 150, ""},
        {"scopadev", "scop", FieldType::String, 255, ""},
        {"ac", "cod", FieldType::String, 10, ""},
        {"Matr", "An13", FieldType::String, 100, ""},
        {"Matr", "materie", FieldType::Smallint, 0, ""},
        {"User", "readonly", FieldType::String, 2, ""},
        {"statut", "cod1", FieldType::String, 1, ""},
        {"antet", "antet", FieldType::Memo, 0, ""},
        {"vechinv", "spor", FieldType::Smallint, 0, "0'%'"},
        {"vechmunca", "transa", FieldType::String, 5, ""},
        {"spor", "s_invspec", FieldType::Smallint, 0, "0'%'"},
        {"stat", "post po", FieldType::Currency, 0, "0.00"},
        {"stat", "salar inc", FieldType::Currency, 0, "0"},
        {"stat", "s_cond", FieldType::Currency, 0, ""},
        {"stat", "cod_t", FieldType::String, 30, ""},
        {"stat", "total+15", FieldType::Currency, 0, "0"},
        {"statsum", "pv", FieldType::Currency, 0, "0.00"},
        {"statsum", "noul_sal_baza", FieldType::Currency, 0, "0"},
        {"statsum", "noapte", FieldType::Currency, 0, ""},
        // per-student templates
        {"0", "Disc", FieldType::String, 150, ""},
        {"0", "An1", FieldType::String, 100, ""},
        {"0a", "Profil", FieldType::String, 200, ""},
        {"0a", "an", FieldType::Smallint, 0, ""},
        {"0a", "echiv_13", FieldType::String, 200, ""},
        {"0cap3", "nivcal", FieldType::String, 20, ""},
        {"0cap5", "pers", FieldType::String, 250, ""},
    };
    const QList<TableDef> all = allTables();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.field);
        const TableDef* t = findTable(all, c.table);
        ASSERT_NE(t, nullptr);
        // Points into the definition inside the local list, like the table pointer, and is null
        // when the table has no such field; the next check stops the test before it is used.
        const data::FieldDef* f = t->field(c.field);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->name, QString::fromUtf8(c.field)) << "spelling";
        // Compares the type names instead of the enum values, so that a failure shows words rather
        // than bare numbers.
        EXPECT_EQ(data::fieldTypeName(f->type), data::fieldTypeName(c.type));
        EXPECT_EQ(f->size, c.size);
        EXPECT_EQ(f->displayFormat, QString::fromUtf8(c.format));
    }
}

// The physical order is part of the stored format: a sample of positions,
// counted from the field lists of the data model.
TEST(CatalogYear, FieldsStandInTheirPhysicalOrder)
{
    struct Case {
        const char* table;
        int position;  // from 0
        const char* field;
    };
    // Many rows pin the last position, which is the field count minus one: "clase" has 81 fields
    // and its position 80 is checked, "elevi" has 216 and its 215. A field inserted anywhere
    // before the end shifts the last one and fails, while the positions in between help to narrow
    // down where the shift began.
    const Case cases[] = {
        {"clase", 0, "cod"}, {"clase", 11, "sort"}, {"clase", 12, "sort1"},
        {"clase", 24, "diverse"}, {"clase", 31, "sort13"}, {"clase", 33, "sort14"},
        {"clase", 39, "rand_adev"}, {"clase", 50, "unitate"}, {"clase", 61, "a01"},
        {"clase", 76, "echivalat"}, {"clase", 80, "tip_cal4"},
        {"elevi", 0, "cod"}, {"elevi", 5, "cod clasa"}, {"elevi", 16, "sort1"},
        {"elevi", 28, "poza"}, {"elevi", 45, "rom17"}, {"elevi", 72, "m1"},
        {"elevi", 86, "med00"}, {"elevi", 111, "materna1"}, {"elevi", 141, "an01_b"},
        {"elevi", 178, "str1"}, {"elevi", 201, "nr_adev"}, {"elevi", 215, "m9nume"},
        {"elevibuni", 215, "m9nume"},
        {"elevi1", 4, "cod_elev"}, {"elevi1", 27, "anul_01"}, {"elevi1", 55, "_anul_01"},
        {"elevi1", 98, "cod_comisie"}, {"elevi1", 108, "purtare913"},
        {"pers", 1, "cod statut"}, {"pers", 21, "email"},
        {"stat1_00", 1, "cod pers"}, {"stat1_00", 12, "s_cond"}, {"stat1_00", 27, "s_zona"},
        {"stat1_00", 47, "total+15"},
        {"stat2_00", 3, "ore baza"}, {"stat2_00", 13, "calc"},
        {"chitante", 6, "cod_elev"}, {"chitante", 10, "adresa"},
        {"miscare", 6, "cod elev"},
        {"scoli", 14, "secretar_sef"}, {"meserii", 6, "nume meserie cotor"},
        {"Matr", 3, "An1"}, {"Matr", 18, "materie"},
        {"stat", 11, "cod vechinv"}, {"stat", 37, "vechinv"}, {"stat", 62, "nivel"},
        {"stat", 80, "total+15"},
        {"statsum", 0, "statut"}, {"statsum", 6, "sal"}, {"statsum", 34, "noapte"},
        {"statsum", 44, "total+15"},
        {"0", 18, "materie"}, {"0a", 6, "an"}, {"0a", 10, "echiv_01"},
    };
    const QList<TableDef> all = allTables();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " @" + std::to_string(c.position));
        const TableDef* t = findTable(all, c.table);
        ASSERT_NE(t, nullptr);
        // Has to come before the element access below, because QList does not accept an index past
        // its end. It also turns a shortened table into a clear failure.
        ASSERT_LT(c.position, t->fields.size());
        EXPECT_EQ(t->fields[c.position].name.toStdString(), c.field);
    }
}

// Every order a cursor shows comes from an index: either the index it names,
// or one whose leading fields are the fields it orders by.
TEST(CatalogYear, CursorOrdersAreServedByIndexes)
{
    struct Case {
        const char* table;
        const char* index;  // "" when the cursor names fields instead
        QStringList fields;
    };
    // A row with an index name requires that very index; a row with "" accepts whichever index
    // leads with the fields. Ordering "elevi" by "cod clasa" needs no index of its own, since
    // i_codclasa_nume begins with that field.
    const Case cases[] = {
        {"clase", "i_sort_clasa", {"sort", "clasa"}},
        {"elevi", "i_codclasa_nume", {"cod clasa", "nume elev"}},
        {"elevi", "", {"cod clasa"}},
        {"elevi1", "i_codelev", {"cod_elev"}},
        {"comisii", "", {"cod"}},
        {"pers", "", {"cod statut"}},
        {"stat1_00", "i_codpers", {"cod pers"}},
        {"stat2_00", "i_codstat1", {"cod stat1"}},
        {"chitante", "", {"cod_elev"}},
        {"chitante", "", {"serie", "nr"}},
        {"chitantebune", "", {"cod_elev"}},
        {"chitante_sarite", "", {"serie", "nr"}},
        {"miscare", "i_codelev", {"cod elev"}},
        {"elevibuni", "cod", {"cod"}},
        {"scoli", "i_nume", {"nume scoala"}},
        {"meserii", "", {"cod"}},
        {"materii", "i_nume", {"nume materie"}},
        {"probe", "i_nume", {"nume proba"}},
        {"Matr", "i_cod", {"cod"}},
        {"stat", "i_codstatut", {"cod statut"}},
        {"functii", "i_functia", {"functia"}},
        {"0", "i_cod", {"cod"}},
    };
    const QList<TableDef> all = allTables();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.table) + " " + c.fields.join(";").toStdString());
        const TableDef* t = findTable(all, c.table);
        ASSERT_NE(t, nullptr);
        // True when the given fields are the first fields of the index, in the same order. For
        // "chitante" ordered by serie and nr, i_codelevserianr fails because it begins with
        // cod_elev, while i_serienr matches. The size test comes first so that the loop cannot
        // read past the end of a shorter index, such as a one-field index asked for two fields.
        auto leads = [&](const data::IndexDef& ix) {
            if (ix.fields.size() < c.fields.size()) return false;
            for (int i = 0; i < c.fields.size(); ++i)
                if (!data::sameName(ix.fields[i], c.fields[i])) return false;
            return true;
        };
        // Tests the first character, which is the terminating zero when the name is "".
        if (*c.index) {
            const data::IndexDef* ix = t->index(c.index);
            ASSERT_NE(ix, nullptr) << "no index " << c.index;
            EXPECT_TRUE(leads(*ix));
        } else {
            bool served = false;
            for (const auto& ix : t->indexes) served |= leads(ix);
            EXPECT_TRUE(served);
        }
    }
}

// Fields that hold another table's counter are 32-bit, so that a counter
// above 32767 can still be referenced.
TEST(CatalogYear, LinksToCountersAreInteger)
{
    // The type must be Integer itself, not AutoInc: a link stores a number that was counted in
    // another table and must not count on its own. A new column that refers to a counter belongs
    // in this list.
    const std::pair<const char*, const char*> links[] = {
        {"clase", "cod meserie"}, {"clase", "cod meserie1"},
        {"elevi", "cod clasa"}, {"elevi", "cod meserie"}, {"elevi", "cod meserie1"},
        {"elevibuni", "cod clasa"},
        {"elevi1", "cod_clasa"}, {"elevi1", "cod_elev"}, {"elevi1", "cod_comisie"},
        {"stat1_00", "cod pers"}, {"stat1_00", "cod vechinv"}, {"stat1_00", "cod vechmunca"},
        {"stat2_00", "cod stat1"},
        {"chitante", "cod_elev"}, {"chitantebune", "cod_elev"},
        {"miscare", "cod elev"},
        {"stat", "cod vechinv"}, {"stat", "cod vechmunca"},
    };
    const QList<TableDef> all = allTables();
    for (const auto& [table, field] : links) {
        const TableDef* t = findTable(all, table);
        ASSERT_NE(t, nullptr) << table;
        const data::FieldDef* f = t->field(field);
        ASSERT_NE(f, nullptr) << table << "." << field;
        EXPECT_EQ(f->type, FieldType::Integer) << table << "." << field;
    }
}

TEST(CatalogYear, KeysAndKeylessTables)
{
    // The two name lists below split the 36 tables expected above into 25 with a counter and 11
    // without, with none in both. A new table has to be added to one of them by hand, because
    // these loops visit just the names they are given.
    const QList<TableDef> all = allTables();
    // A counter "cod" in first place wherever the table has a key.
    for (const char* keyed : {"clase", "elevi", "elevi1", "comisii", "pers", "stat1_00", "stat2_00",
                              "chitante", "chitantebune", "chitante_sarite", "miscare", "elevibuni",
                              "scoli", "meserii", "materii", "probe", "scopadev", "ses", "User",
                              "statut", "nivel", "antet", "vechinv", "vechmunca", "stat"}) {
        const TableDef* t = findTable(all, keyed);
        ASSERT_NE(t, nullptr) << keyed;
        // Position 0 is required, not merely the presence of a counter. This is independent of
        // indexes: "ses" and "User" have a counter here although their expected index signature is
        // empty.
        EXPECT_EQ(t->autoIncIndex(), 0) << keyed;
        EXPECT_EQ(t->fields[0].name, QStringLiteral("cod")) << keyed;
    }
    // No counter: equal rows may exist, or the code is typed by the user.
    for (const char* keyless : {"functii", "spor", "statsum", "ac", "Matr", "0", "0a", "0cap2",
                                "0cap3", "0cap4", "0cap5"}) {
        const TableDef* t = findTable(all, keyless);
        ASSERT_NE(t, nullptr) << keyless;
        // The value -1 means that no field is a counter. A field called cod may still exist, as in
        // "Matr", where it is indexed but does not count.
        EXPECT_EQ(t->autoIncIndex(), -1) << keyless;
    }
}

// The spare copy of the students and the pasted receipts are copied field by
// field by name; the copies must keep the layout of their source.
TEST(CatalogYear, CopiesShareTheLayoutOfTheirSource)
{
    // A change to the fields of "elevi" or "chitante" has to be made in the copy as well, or
    // sameStructure() fails here.
    const QList<TableDef> all = model::yearMasterTables();
    const std::pair<const char*, const char*> pairs[] = {
        {"elevi", "elevibuni"}, {"chitante", "chitantebune"}};
    for (const auto& [source, copy] : pairs) {
        const TableDef* s = findTable(all, source);
        const TableDef* c = findTable(all, copy);
        ASSERT_NE(s, nullptr);
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(s->sameStructure(*c)) << copy;
    }
    // The register template of the reference data has the layout of a
    // student's grades table.
    const QList<TableDef> ref = model::referenceListTables();
    // The two tables come from different catalogue functions, so both lists are kept in locals
    // while the pointers into them are compared.
    const QList<TableDef> reg = model::registerTables();
    const TableDef* matr = findTable(ref, "Matr");
    const TableDef* grades = findTable(reg, "0");
    ASSERT_NE(matr, nullptr);
    ASSERT_NE(grades, nullptr);
    EXPECT_TRUE(matr->sameStructure(*grades));
}

TEST(CatalogYear, MembershipColumnsStartAsDash)
{
    const QList<TableDef> all = allTables();
    for (const char* name : {"clase", "elevi", "elevibuni"}) {
        const TableDef* t = findTable(all, name);
        ASSERT_NE(t, nullptr);
        // Covers sort1 to sort18. The last two are one character wider: for n = 16 the expected
        // width is 3, for n = 17 it is 4. Both widths have room for the one-character default "-".
        for (int n = 1; n <= 18; ++n) {
            const data::FieldDef* f = t->field(QStringLiteral("sort%1").arg(n));
            ASSERT_NE(f, nullptr) << name << " sort" << n;
            EXPECT_EQ(f->size, n >= 17 ? 4 : 3) << name << " sort" << n;
            EXPECT_EQ(f->defaultValue.toString(), QStringLiteral("-")) << name << " sort" << n;
        }
        // Nothing else has a default: "sort" itself is the class sort key.
        for (const auto& f : t->fields) {
            // Matches sort1 to sort9 through the first alternative and sort10 to sort18 through
            // the second. The anchors keep out "sort", which has no number, and a name such as
            // "sort19". Being static, the pattern is compiled once and not again for every field.
            static const QRegularExpression membership(QStringLiteral("^sort([1-9]|1[0-8])$"));
            if (!membership.match(f.name).hasMatch()) {
                // An invalid value means that no default was set, which is not the same as an
                // empty text: a default of "" would be valid and fail here.
                EXPECT_FALSE(f.defaultValue.isValid()) << name << "." << f.name.toStdString();
            }
        }
    }
    // A table without membership columns gets no defaults at all.
    for (const auto& t : all) {
        // Having sort1 is what marks a table as one with membership columns. Such tables are left
        // to the loop above, so a new one has to be added to its list of names.
        if (t.fieldIndex("sort1") >= 0) continue;
        for (const auto& f : t.fields) {
            EXPECT_FALSE(f.defaultValue.isValid()) << t.name.toStdString() << "." << f.name.toStdString();
        }
    }
}

// A row may leave fields out, but what it names must exist and fit. Tables without seed rows pass
// with nothing to check.
TEST(CatalogYear, SeedRowsFitTheirTables)
{
    for (const auto& t : allTables()) {
        SCOPED_TRACE(t.name.toStdString());
        for (const auto& row : t.seedRows) {
            EXPECT_FALSE(row.isEmpty());
            for (auto it = row.cbegin(); it != row.cend(); ++it) {
                const data::FieldDef* f = t.field(it.key());
                ASSERT_NE(f, nullptr) << "seed names missing field " << it.key().toStdString();
                EXPECT_NE(f->type, FieldType::AutoInc) << "counters are the engine's";
                if (f->type == FieldType::String) {
                    // QString::size() counts UTF-16 code units, so an accented letter stored as
                    // one unit counts once, whatever its length in UTF-8. The status code "A" has
                    // size 1 and just fits the one-character cod1.
                    EXPECT_LE(it.value().toString().size(), f->size) << it.key().toStdString();
                }
                if (f->type == FieldType::Smallint) {
                    bool ok = false;
                    // toInt() sets ok to false when the value is not a number and then returns 0,
                    // which lies within the range; without testing ok, a text value would pass as
                    // zero.
                    const int v = it.value().toInt(&ok);
                    EXPECT_TRUE(ok && v >= -32768 && v <= 32767) << it.key().toStdString();
                }
            }
        }
    }
}

TEST(CatalogYear, ReferenceListsStartWithTheirRows)
{
    const QList<TableDef> ref = model::referenceListTables();
    // Collects one field from all seed rows in their order. A missing table gives an empty list,
    // and a row without the field gives an empty string, so the result has as many entries as
    // there are rows.
    auto column = [&](const char* table, const char* field) {
        QStringList values;
        if (const TableDef* t = findTable(ref, table))
            for (const auto& row : t->seedRows) values << row.value(field).toString();
        return values;
    };
    // The staffing sums and the staff editor know these three statuses.
    EXPECT_EQ(column("statut", "cod1"), QStringList({"A", "B", "C"}));
    // One row of bonus percentages, every one of them given.
    const TableDef* spor = findTable(ref, "spor");
    ASSERT_NE(spor, nullptr);
    // Must stop the test on a wrong count, because the next line reads row 0. That row has to hold
    // as many entries as the table has fields, nine for "spor"; SeedRowsFitTheirTables checks that
    // the names in it exist.
    ASSERT_EQ(spor->seedRows.size(), 1);
    EXPECT_EQ(spor->seedRows[0].size(), spor->fields.size());
    // Every seniority band has a label and a percentage; labels are distinct.
    for (const char* bands : {"vechinv", "vechmunca"}) {
        const TableDef* t = findTable(ref, bands);
        ASSERT_NE(t, nullptr);
        EXPECT_FALSE(t->seedRows.isEmpty()) << bands;
        for (const auto& row : t->seedRows)
            EXPECT_TRUE(row.contains("transa") && row.contains("spor")) << bands;
        const QStringList labels = column(bands, "transa");
        // A set drops repeats, so its size equals that of the list just when the labels differ:
        // three labels with one repeated give 2 against 3.
        EXPECT_EQ(QSet<QString>(labels.begin(), labels.end()).size(), labels.size()) << bands;
    }
    // Requires at least one seed row and leaves its content open. A missing table would fail too,
    // since column() returns an empty list for it.
    EXPECT_FALSE(column("nivel", "nume").isEmpty());
    EXPECT_FALSE(column("ses", "luna").isEmpty());
    // Lists that belong to the school are left empty.
    for (const char* empty : {"scoli", "meserii", "materii", "probe", "User", "stat", "statsum"}) {
        const TableDef* t = findTable(ref, empty);
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->seedRows.isEmpty()) << empty;
    }
}

}  // namespace vel::test
