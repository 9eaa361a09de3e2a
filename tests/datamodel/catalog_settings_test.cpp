/*
 * Checks the two settings tables, "Diverse" and "diversebis", first as structures and then by the
 * single seed row each has to carry. The expected list drives the loops over both tables, and
 * settingsTableNamed turns a table name into its definition. Starting values are read through
 * seeded, or through start when they are compared as text. Numeric fields are split by name:
 * offsets must start at 0, while the rest must hold a font size between 4 and 16 unless they are
 * listed as exceptions or are delivery counts. Each test fetches its own definitions, so the tests
 * can run in any order.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include "datamodel/catalog.h"
#include "datamodel/catalog_expect.h"

namespace vel::test {

const QList<TableExpect>& settingsExpect()
{
    // The counts are exact, so a new field in "Diverse" means 561 here. A new offset field must
    // also be added to the offset count further down, and a numeric field that isn't a font size
    // needs an entry among the exceptions.
    static const QList<TableExpect> expect = {
        {"Diverse", 560, "versiune(versiune)"},
        {"diversebis", 579, ""},
    };
    return expect;
}

namespace {

using data::FieldType;
using data::TableDef;

// Any name other than "Diverse" gives the second table, a misspelt one included, so the names in
// the case tables have to be right. The definition comes back by value: keep it in a local while
// using a pointer obtained from its field().
TableDef settingsTableNamed(const QString& name)
{
    return data::sameName(name, "Diverse") ? model::settingsTable()
                                           : model::documentSettingsTable();
}

QVariant seeded(const TableDef& def, const QString& field)
{
    // The seed row is a map with case-sensitive keys, so the name goes through the definition
    // first: asking for "Versiune" or "versiune" reaches the same entry. No step fails on a gap.
    // With no seed row, no such field or no entry for it, the result is an invalid QVariant, so an
    // unknown field looks just like one without a starting value.
    return def.seedRows.value(0).value(def.fields.value(def.fieldIndex(field)).name);
}

// The starting value as text, "null" for none, so that a failure shows it.
std::string start(const TableDef& def, const QString& field)
{
    // A Float 270.0 and an integer 270 both come out as "270", and a Boolean as "true" or "false",
    // so one text comparison serves all types. A stored empty text gives an empty result and not
    // "null".
    const QVariant v = seeded(def, field);
    return v.isValid() ? v.toString().toStdString() : "null";
}

bool isOffset(const QString& fieldName)
{
    // Matches the end of the name: "Lic f top", "cal2 v left" and "f2av cotor" are offsets,
    // "Width" and "Height" are not. Ignoring case is needed for the calibration fields "Top" and
    // "Left". The pattern is static so that it is compiled once and not for each of the more than
    // a thousand fields.
    static const QRegularExpression offset("(top|left|cotor)$",
                                           QRegularExpression::CaseInsensitiveOption);
    return offset.match(fieldName).hasMatch();
}

// The numeric types the font-size test looks at. Integer is not among them, so a setting of that
// type would pass by that test unexamined.
bool isNumber(FieldType t)
{
    return t == FieldType::Smallint || t == FieldType::Word || t == FieldType::Float;
}

TEST(SettingsCatalog, TablesHaveTheirFieldCountsAndIndexes)
{
    for (const auto& e : settingsExpect()) {
        SCOPED_TRACE(e.table.toStdString());
        const TableDef def = settingsTableNamed(e.table);
        // Also shows when a name in the expected list fell through to the second table in
        // settingsTableNamed.
        EXPECT_EQ(def.name, e.table);
        EXPECT_EQ(def.fields.size(), e.fields);
        EXPECT_EQ(indexSignature(def), e.indexes);
        for (const auto& ix : def.indexes)
            for (const auto& f : ix.fields) EXPECT_GE(def.fieldIndex(f), 0) << f.toStdString();
    }
}

TEST(SettingsCatalog, NoTwoFieldsShareANameIgnoringCase)
{
    for (const auto& e : settingsExpect()) {
        const TableDef def = settingsTableNamed(e.table);
        // A new set for each table, so a name may stand in both tables but not twice in one.
        QSet<QString> seen;
        for (const auto& f : def.fields) {
            EXPECT_FALSE(seen.contains(data::foldName(f.name)))
                << e.table.toStdString() << ": " << f.name.toStdString();
            seen.insert(data::foldName(f.name));
        }
    }
}

// One or more fields of every group, looked up as readers write them.
TEST(SettingsCatalog, FieldsHaveTheirTypesAndWidths)
{
    struct Case {
        const char* table;
        const char* field;
        FieldType type;
        int size;
        const char* format;
    };
    // The type can't be told from the name. "boldf spl" is a Float while "boldf ccd4" is a
    // Boolean, and "ccd nr" is text of width 5 while "nr_acte_bac_germ" is a Smallint. Names such
    // as "Versiune" and "Sirues" are looked up without regard to case, and their stored spelling
    // isn't compared here.
    const Case cases[] = {
        // Administration and version
        {"Diverse", "pwd", FieldType::String, 128, ""},
        {"Diverse", "sesiune", FieldType::String, 7, ""},
        {"Diverse", "Versiune", FieldType::String, 10, ""},
        {"Diverse", "primit", FieldType::String, 10, ""},
        // School identity
        {"Diverse", "nume scoala art", FieldType::String, 100, ""},
        {"Diverse", "inspectorat_da_nu", FieldType::Boolean, 0, ""},
        {"Diverse", "Sirues", FieldType::String, 9, ""},
        {"Diverse", "email", FieldType::String, 50, ""},
        {"Diverse", "inspectorat", FieldType::String, 60, ""},
        {"Diverse", "jud2 scoala", FieldType::String, 2, ""},
        // Calibration, offsets, bold flags
        {"Diverse", "width", FieldType::Float, 0, ""},
        {"Diverse", "Left", FieldType::Float, 0, ""},
        {"Diverse", "Lic f top", FieldType::Float, 0, ""},
        {"Diverse", "cal2 v left", FieldType::Float, 0, ""},
        {"Diverse", "l10 f cotor", FieldType::Float, 0, ""},
        {"Diverse", "f2av cotor", FieldType::Float, 0, ""},
        {"Diverse", "boldf ccd4", FieldType::Boolean, 0, ""},
        {"Diverse", "boldf spl", FieldType::Float, 0, ""},
        // Delivery-list numbers
        {"Diverse", "ccd nr", FieldType::String, 5, ""},
        {"Diverse", "ccddata", FieldType::String, 10, ""},
        {"Diverse", "adevdata", FieldType::String, 10, ""},
        // Register, staffing, portfolio, receipts, attestation, documents
        {"Diverse", "tip fm", FieldType::String, 100, ""},
        {"Diverse", "data_fm", FieldType::DateTime, 0, ""},
        {"Diverse", "an13_b", FieldType::Boolean, 0, ""},
        {"Diverse", "ac7", FieldType::Word, 0, ""},
        {"Diverse", "height fm", FieldType::Word, 0, ""},
        {"Diverse", "font_obs_fm", FieldType::Smallint, 0, ""},
        {"Diverse", "vert", FieldType::Float, 0, "0.00"},
        {"Diverse", "height sf", FieldType::Word, 0, ""},
        {"Diverse", "sort sf", FieldType::String, 30, ""},
        {"Diverse", "port persoanecol", FieldType::Smallint, 0, ""},
        {"Diverse", "an1", FieldType::String, 4, ""},
        {"Diverse", "an2", FieldType::String, 2, ""},
        {"Diverse", "nr_cur", FieldType::String, 5, ""},
        {"Diverse", "inscris", FieldType::String, 15, ""},
        {"Diverse", "cnpdanu", FieldType::String, 2, ""},
        {"Diverse", "skin", FieldType::Smallint, 0, ""},
        // Font sizes, Smallint and Float mixed within a family
        {"Diverse", "nume bac f", FieldType::Float, 0, ""},
        {"Diverse", "b sc d", FieldType::Float, 0, ""},
        {"Diverse", "l nume s", FieldType::Float, 0, ""},
        {"Diverse", "lic_nume_d", FieldType::Smallint, 0, ""},
        {"Diverse", "cla3 nume s", FieldType::Smallint, 0, ""},
        {"Diverse", "cal3 sc abs s", FieldType::Float, 0, ""},
        {"Diverse", "ccl1_nume", FieldType::Smallint, 0, ""},
        {"Diverse", "ccl2 jos", FieldType::Float, 0, ""},
        {"Diverse", "ap forma v c", FieldType::Float, 0, ""},
        {"Diverse", "jud v d", FieldType::Float, 0, ""},
        {"Diverse", "font bac nume", FieldType::Smallint, 0, ""},
        {"Diverse", "cal2 probe d", FieldType::Float, 0, ""},

        // Program options, school identity, delivery lists
        {"diversebis", "verifica_vers", FieldType::Boolean, 0, ""},
        {"diversebis", "scara", FieldType::Smallint, 0, ""},
        {"diversebis", "secretar_sef", FieldType::String, 100, ""},
        {"diversebis", "tip_localitate", FieldType::String, 15, ""},
        {"diversebis", "tip_judet", FieldType::String, 10, ""},
        {"diversebis", "cod_scoala", FieldType::String, 3, ""},
        {"diversebis", "unde", FieldType::String, 1, ""},
        {"diversebis", "cal4 nr", FieldType::String, 5, ""},
        {"diversebis", "bacdata_germ", FieldType::String, 10, ""},
        {"diversebis", "nr_acte_bac_germ", FieldType::Smallint, 0, ""},
        {"diversebis", "data_timbru_cppp", FieldType::String, 10, ""},
        {"diversebis", "judet_ap1", FieldType::String, 25, ""},
        {"diversebis", "responsabil_ccp", FieldType::String, 40, ""},
        {"diversebis", "data_pv_afc", FieldType::String, 10, ""},
        {"diversebis", "nr_ridicate_def", FieldType::Smallint, 0, ""},
        {"diversebis", "dela_cal5", FieldType::String, 12, ""},
        {"diversebis", "panala_acl", FieldType::String, 12, ""},
        {"diversebis", "nr_anulate_form", FieldType::Smallint, 0, ""},
        {"diversebis", "sesiune_afc_ccd", FieldType::String, 20, ""},
        {"diversebis", "bac_cum", FieldType::String, 1, ""},
        // Newer families' offsets and flags, revalorisation, options
        {"diversebis", "def f cotor", FieldType::Float, 0, "0.0"},
        {"diversebis", "gim f cotor", FieldType::Float, 0, ""},
        {"diversebis", "boldv cppp", FieldType::Boolean, 0, ""},
        {"diversebis", "rev v cotor", FieldType::Float, 0, ""},
        {"diversebis", "rev decl d", FieldType::Smallint, 0, ""},
        {"diversebis", "cal4 nota3", FieldType::Boolean, 0, ""},
        {"diversebis", "verso_cal5", FieldType::String, 15, ""},
        {"diversebis", "verso_cal5_probe", FieldType::String, 1, ""},
        {"diversebis", "anul", FieldType::String, 5, ""},
        {"diversebis", "calificare", FieldType::String, 30, ""},
        {"diversebis", "ap l7", FieldType::Boolean, 0, ""},
        // Font sizes
        {"diversebis", "cal4_f_pres_d", FieldType::Smallint, 0, ""},
        {"diversebis", "def f nume d", FieldType::Float, 0, ""},
        {"diversebis", "def f data", FieldType::Smallint, 0, ""},
        {"diversebis", "ccl1 sc org d", FieldType::Smallint, 0, ""},
        {"diversebis", "lic loc d", FieldType::Smallint, 0, ""},
        {"diversebis", "cppp_secr_d", FieldType::Smallint, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.table) + ": " + c.field);
        // Has to stay alive for the rest of the loop body, since f points into it.
        const TableDef def = settingsTableNamed(c.table);
        const data::FieldDef* f = def.field(c.field);
        ASSERT_NE(f, nullptr);
        // Compares the names of the types so that a failure prints words and not enum numbers.
        EXPECT_EQ(data::fieldTypeName(f->type), data::fieldTypeName(c.type));
        EXPECT_EQ(f->size, c.size);
        EXPECT_EQ(f->displayFormat, QString(c.format));
    }
}

// Each field is followed by the first field of the next group, so a group
// moved or a field dropped at a group's edge shows.
TEST(SettingsCatalog, GroupsStandInTheirStoredOrder)
{
    struct Case {
        const char* table;
        const char* field;
        const char* next;
    };
    // Each pair is an edge between two groups. A field added at the end of a group breaks its
    // pair, for example one put between "primit" and "nume scoala", and the entry must then name
    // the new last field. A field added inside a group leaves the pairs intact and shows in the
    // field count.
    const Case cases[] = {
        {"Diverse", "primit", "nume scoala"},
        {"Diverse", "jud2 scoala", "Width"},
        {"Diverse", "Left", "bac f top"},
        {"Diverse", "cal2 v left", "bf cotor"},
        {"Diverse", "cal2 v cotor", "boldf bac"},
        {"Diverse", "boldf spl", "bacnr"},
        {"Diverse", "adevdata", "tip fm"},
        {"Diverse", "dim ui", "format sf"},
        {"Diverse", "ned", "port comp"},
        {"Diverse", "port bac", "seria_cur"},
        {"Diverse", "ron", "inscris"},
        {"Diverse", "trece", "sediu"},
        {"Diverse", "stagii", "b sc abs s"},
        {"diversebis", "scara", "secretar_sef"},
        {"diversebis", "insp1", "unde"},
        {"diversebis", "nume_borderou", "cal4 nr"},
        {"diversebis", "bacdata_germ", "nr_acte_gim"},
        {"diversebis", "nr_anulate_cppp", "sesiune_l10"},
        {"diversebis", "sesiune_bac_germ", "l10_cine"},
        {"diversebis", "bac_cum", "gim f top"},
        {"diversebis", "boldv cppp", "boldf rev"},
        {"diversebis", "rev decl d", "cal3 nota"},
        {"diversebis", "cal4 nota3", "gim_editabile"},
        {"diversebis", "ap l7", "cal4 sc abs s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.table) + ": " + c.field);
        const TableDef def = settingsTableNamed(c.table);
        const int i = def.fieldIndex(c.field);
        ASSERT_GE(i, 0);
        // The next field is read by index, so the last field of a table can't be used as an entry
        // here. The neighbour's name is compared exactly, case included.
        ASSERT_LT(i + 1, def.fields.size());
        EXPECT_EQ(def.fields[i + 1].name, QString(c.next));
    }
    // The pairs say nothing about what stands before the first group or after the last one. These
    // four lines pin both ends, so a field appended to a table shows here.
    EXPECT_EQ(model::settingsTable().fields.first().name, "pwd");
    EXPECT_EQ(model::settingsTable().fields.last().name, "cal2 probe d");
    EXPECT_EQ(model::documentSettingsTable().fields.first().name, "verifica_vers");
    EXPECT_EQ(model::documentSettingsTable().fields.last().name, "cppp_secr_d");
}

// The template row is written into a real table: its keys must be the
// fields' own names and its values must fit the fields.
TEST(SettingsCatalog, TheSingleSeedRowFitsItsFields)
{
    for (const auto& e : settingsExpect()) {
        SCOPED_TRACE(e.table.toStdString());
        const TableDef def = settingsTableNamed(e.table);
        // An ASSERT because first() on an empty list is not allowed. More than one row fails too:
        // seeded reads row 0 and would never look at the others.
        ASSERT_EQ(def.seedRows.size(), 1);
        const QVariantMap& row = def.seedRows.first();
        // Walks the entries of the row and not the fields of the table. A field may have no
        // starting value, but a value must have its field.
        for (auto it = row.begin(); it != row.end(); ++it) {
            SCOPED_TRACE(it.key().toStdString());
            const data::FieldDef* f = def.field(it.key());
            ASSERT_NE(f, nullptr);
            // The lookup above ignores case, so a key "versiune" for a field stored as "Versiune"
            // would be found and still be wrong: seeded asks the row with the field's own spelling
            // and would miss it.
            EXPECT_EQ(f->name, it.key());
            const QVariant& v = it.value();
            // The stored type must match exactly, not merely convert. An offset seeded with the
            // integer 0 would read as "0" in the other tests, yet fails here because a Float needs
            // a double.
            switch (f->type) {
            case FieldType::String:
                EXPECT_EQ(v.typeId(), QMetaType::QString);
                // The length is counted in UTF-16 units, not bytes. "este înscris în" has 15 and
                // just fills the width of "inscris", though it takes 17 bytes in UTF-8.
                EXPECT_LE(v.toString().size(), f->size);
                break;
            case FieldType::Boolean: EXPECT_EQ(v.typeId(), QMetaType::Bool); break;
            // The bounds are those of a signed 16-bit number. A Word, below, has the unsigned
            // range, so 40000 would pass there and fail here.
            case FieldType::Smallint:
                EXPECT_EQ(v.typeId(), QMetaType::Int);
                EXPECT_GE(v.toInt(), -32768);
                EXPECT_LE(v.toInt(), 32767);
                break;
            case FieldType::Word:
                EXPECT_EQ(v.typeId(), QMetaType::Int);
                EXPECT_GE(v.toInt(), 0);
                EXPECT_LE(v.toInt(), 65535);
                break;
            case FieldType::Float: EXPECT_EQ(v.typeId(), QMetaType::Double); break;
            // Types not named above, such as the DateTime of "data_fm", must be left out of the
            // seed row. Seeding one means adding a case for it.
            default: ADD_FAILURE() << "no starting value expected for this type";
            }
        }
    }
}

TEST(SettingsCatalog, CalibrationAndEveryOffsetStartNeutral)
{
    // The page calibration is checked by value, 270 by 190 with no shift. "Top" and "Left" are met
    // again in the loop below, since they count as offsets.
    const TableDef settings = model::settingsTable();
    EXPECT_EQ(start(settings, "Width"), "270");
    EXPECT_EQ(start(settings, "Height"), "190");
    EXPECT_EQ(start(settings, "Top"), "0");
    EXPECT_EQ(start(settings, "Left"), "0");

    // Every page offset and stub offset, read or not: the fills add them to
    // the positions, so a missing one would stop a first print.
    struct Case {
        const char* table;
        int offsets;  // including "Top" and "Left" of the calibration
    };
    for (const Case c : {Case{"Diverse", 92}, Case{"diversebis", 36}}) {
        SCOPED_TRACE(c.table);
        const TableDef def = settingsTableNamed(c.table);
        int n = 0;
        for (const auto& f : def.fields) {
            // Fields are chosen by their name and not by their type, so an offset declared with
            // another type is still caught by the check two lines down.
            if (!isOffset(f.name)) continue;
            ++n;
            EXPECT_EQ(f.type, FieldType::Float) << f.name.toStdString();
            // An offset without a starting value reads as "null" and fails, which keeps "no value"
            // apart from a real zero.
            EXPECT_EQ(start(def, f.name), "0") << f.name.toStdString();
        }
        // The loop can't notice an offset that is gone or no longer matches the pattern. Dropping
        // "l10 f cotor", say, would leave 91 of the 92 in "Diverse" and fail here.
        EXPECT_EQ(n, c.offsets);
    }
}

// What the families' "Valori iniţiale" buttons write, a few per family; the
// families without such a button start at 10.
TEST(SettingsCatalog, FontSizesStartAtTheirFamilyInitialValues)
{
    struct Case {
        const char* table;
        const char* field;
        int points;
    };
    // A sample; the test after this one checks the range for the fields not picked here. "port
    // compcol" at 150 and "port persoanecol" at 69 are not font sizes and stand among its
    // exceptions too, so a change to either value has to be made in both places.
    const Case cases[] = {
        {"Diverse", "nume bac f", 12},      {"Diverse", "bac nume s", 10},
        {"Diverse", "b sc ex s", 9},        {"Diverse", "b ses1 v", 11},
        {"Diverse", "b ses v", 9},          {"Diverse", "b dig d", 9},
        {"Diverse", "l nume s", 12},        {"Diverse", "lic_nume_d", 14},
        {"Diverse", "lic jud s", 10},       {"Diverse", "l10 nume s", 12},
        {"Diverse", "l10 nume d", 14},      {"Diverse", "l10 dir d", 12},
        {"Diverse", "f1 formv d", 10},      {"Diverse", "fap cal s", 8},
        {"Diverse", "fap loc d", 12},       {"Diverse", "ap forma v", 12},
        {"Diverse", "ap forma v c", 8},     {"Diverse", "spl nume d", 12},
        {"Diverse", "spl forma s", 9},      {"Diverse", "spl v cal s", 11},
        {"Diverse", "jud v d", 9},          {"Diverse", "cla3 nume d", 12},
        {"Diverse", "cal3 filf", 11},       {"Diverse", "cal3 c s", 11},
        {"Diverse", "cal3 c d", 9},         {"Diverse", "ccl1_nume", 14},
        {"Diverse", "ccl2_nume", 10},       {"Diverse", "ccl2 loc d", 10},
        {"Diverse", "ccl3 niv d", 12},      {"Diverse", "ccl1 sc sus", 12},
        {"Diverse", "ccl2 jos", 10},        {"Diverse", "ccdf jud s", 10},
        {"Diverse", "ccd nume d", 13},      {"Diverse", "afc perioada d", 12},
        {"Diverse", "ac sp d", 10},         {"Diverse", "cal2 probe d", 10},
        {"Diverse", "dim materii", 10},     {"Diverse", "font_porto_2", 9},
        {"Diverse", "port compcol", 150},   {"Diverse", "port persoanecol", 69},

        {"diversebis", "cal4 nume d", 12},   {"diversebis", "cal4f_an_s", 9},
        {"diversebis", "cal4 filf", 11},     {"diversebis", "cal4_f_pres_d", 11},
        {"diversebis", "cal4 f pres s", 9},  {"diversebis", "cal4v secr s", 11},
        {"diversebis", "cal4 v note d", 9},  {"diversebis", "acl probe s", 12},
        {"diversebis", "acl probe d", 8},    {"diversebis", "acl_pres_d", 10},
        {"diversebis", "def f nume d", 14},  {"diversebis", "def f data", 10},
        {"diversebis", "def f isj d", 12},   {"diversebis", "cal3v pres d", 9},
        {"diversebis", "cal3 f jud1 d", 11}, {"diversebis", "gim nume s", 12},
        {"diversebis", "gim_secr_d", 12},    {"diversebis", "cal5 v rezult s", 11},
        {"diversebis", "cal5f pres d", 11},  {"diversebis", "alsp cal s", 8},
        {"diversebis", "alsp probe d", 8},   {"diversebis", "ccl1_nume_s", 12},
        {"diversebis", "ccl2_nume_s", 10},   {"diversebis", "ccd_sc_org_d", 12},
        {"diversebis", "bac_sc_elib_s", 9},  {"diversebis", "bacf_jud_d", 11},
        {"diversebis", "lic jud d", 12},     {"diversebis", "l10 secr s", 10},
        {"diversebis", "form1_sc_elib_s", 10}, {"diversebis", "cppp_nume_d", 12},
        {"diversebis", "font_porto_6", 9},   {"diversebis", "rev decl d", 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.table) + ": " + c.field);
        const TableDef def = settingsTableNamed(c.table);
        // Tells a misspelt name from a missing value, which start would both report as "null".
        ASSERT_GE(def.fieldIndex(c.field), 0);
        // Compared as text because the families mix Smallint and Float: 12 and 12.0 both read as
        // "12". A fractional start such as 12.5 can't be written as an entry, since points is an
        // int.
        EXPECT_EQ(start(def, c.field), std::to_string(c.points));
    }
}

// A font size without a value stops a fill or prints at size 0, so every
// numeric setting starts at a printable size, but for the few numbers that
// are not font sizes.
TEST(SettingsCatalog, EveryFontSizeHasAPrintableStartingValue)
{
    // A numeric field exempt from the font-size range, with the exact value it must have instead.
    // The exemption is therefore still a check: "height fm" has to stay without a value, and
    // "arial" has to be 0.
    struct Other {
        const char* table;
        const char* field;
        const char* value;  // "null" for none
    };
    const Other others[] = {
        {"Diverse", "Width", "270"},
        {"Diverse", "Height", "190"},
        {"Diverse", "height fm", "null"},
        {"Diverse", "arial", "0"},  // the transcript in Arial Narrow
        {"Diverse", "vert", "null"},
        {"Diverse", "dim ui", "null"},
        {"Diverse", "height sf", "58"},
        {"Diverse", "port calcol", "63"},
        {"Diverse", "port compcol", "150"},
        {"Diverse", "port certcol", "63"},
        {"Diverse", "port compecol", "69"},
        {"Diverse", "port contextcol", "69"},
        {"Diverse", "port dovezicol", "69"},
        {"Diverse", "port persoanecol", "69"},
        {"Diverse", "skin", "null"},
        {"Diverse", "boldf spl", "null"},
        {"diversebis", "scara", "100"},
    };
    // Keyed by table and field in the definition's own spelling, for example "Diverse/Width". An
    // entry written "width" would never be found, and the field would go on to the range check,
    // where 270 fails against 16. "ac1" to "ac7" are added by the loop below with the value 0.
    QHash<QString, std::string> other;
    for (const auto& o : others) other.insert(QString(o.table) + "/" + o.field, o.value);
    // free rows of the register's older models
    for (int k = 1; k <= 7; ++k) other.insert(QString("Diverse/ac%1").arg(k), "0");

    for (const auto& e : settingsExpect()) {
        const TableDef def = settingsTableNamed(e.table);
        for (const auto& f : def.fields) {
            // Offsets are left to the test that wants them at 0, which the lower limit of 4 would
            // reject.
            if (!isNumber(f.type) || isOffset(f.name)) continue;
            SCOPED_TRACE(e.table.toStdString() + ": " + f.name.toStdString());
            const QVariant v = seeded(def, f.name);
            const QString key = e.table + "/" + f.name;
            // The order of the branches matters. Listed exceptions come first, since some of them
            // are expected to be empty and others lie far outside the range. The delivery counts
            // must be taken out before the check for a missing value, because for them a missing
            // value is right. "nr_cur" never gets this far: it is a text field.
            if (other.contains(key)) {
                EXPECT_EQ(start(def, f.name), other.value(key));
            } else if (f.name.startsWith("nr_")) {
                // counts of the delivery lists: typed in by the secretary
                EXPECT_EQ(start(def, f.name), "null");
            } else if (!v.isValid()) {
                // A separate branch, since an invalid value converts to 0.0 and would be reported
                // as a size that is too small.
                ADD_FAILURE() << "no starting value";
            } else {
                // Both limits are allowed. The largest sizes sampled above are 14, as in
                // "lic_nume_d", and the smallest are 8, as in "fap cal s".
                EXPECT_GE(v.toDouble(), 4.0);
                EXPECT_LE(v.toDouble(), 16.0);
            }
        }
    }
}

TEST(SettingsCatalog, ANewRecordStartsTheFirstRunAsUpToDate)
{
    const TableDef def = model::settingsTable();
    // The fields the version cursor opens the table with.
    for (const char* f : {"pwd", "loc scoala", "jud scoala", "sesiune", "versiune", "primit"})
        EXPECT_GE(def.fieldIndex(f), 0) << f;
    // An empty school year is what starts the first run's year choice.
    EXPECT_TRUE(seeded(def, "sesiune").isValid());
    // A missing value also converts to an empty text, so this line alone would accept it. The
    // isValid check before it is what requires an empty text to be stored.
    EXPECT_TRUE(seeded(def, "sesiune").toString().isEmpty());
    // Pinned as text, so raising the version in the seed row means changing it here as well.
    EXPECT_EQ(seeded(def, "versiune").toString(), "20.06");
    // No administrator password yet: the first login stores one.
    EXPECT_TRUE(seeded(def, "pwd").toString().isEmpty());
    // The stored form of a password (argon2id, libsodium's
    // crypto_pwhash_STRBYTES) must not be cut by the field width.
    EXPECT_GE(def.field("pwd")->size, 128);
    // The school's identity is the school's to type.
    for (const char* f : {"nume scoala", "loc scoala", "director", "secretar", "minister"})
        EXPECT_FALSE(seeded(def, f).isValid()) << f;
}

// Settings with a fixed list of values start on one of them.
TEST(SettingsCatalog, ChoicesStartOnOneOfTheirValues)
{
    struct Case {
        const char* table;
        const char* field;
        QStringList values;
    };
    // The comparison is exact, case and diacritics included. A field without a starting value
    // fails too, since it reads as an empty text and no list contains one. The values also have to
    // fit their fields: the longest one for "calificare" has 27 characters in a width of 30.
    const Case cases[] = {
        {"Diverse", "format fm", {"A4v1", "A3v1"}},
        {"Diverse", "format sf", {"A3", "A4"}},
        {"Diverse", "sort sf", {"Nume", "Studii, Grad, Vechime, Nume"}},
        {"Diverse", "seria_cur", {"A", "B", "C", "D", "E", "F", "G"}},
        {"Diverse", "inscris", {"este înscris în", "a finalizat"}},
        {"diversebis", "unde", {"1", "2"}},
        {"diversebis", "verso_cal5", {"admis", "media", "admismedia", "admispermedia"}},
        {"diversebis", "verso_cal5_probe", {"1", "2", "3", "4"}},
        {"diversebis", "anul", {"clasa", "anul", "grupa"}},
        {"diversebis", "calificare", {"filiera/profil/specializare", "calificare/domeniu"}},
        {"diversebis", "l10_cine", {"1", "2"}},
        {"diversebis", "l10_cum", {"1", "2"}},
        {"diversebis", "bac_cine", {"1", "2"}},
        {"diversebis", "bac_cum", {"1", "2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.table) + ": " + c.field);
        const TableDef def = settingsTableNamed(c.table);
        EXPECT_TRUE(c.values.contains(seeded(def, c.field).toString()))
            << seeded(def, c.field).toString().toStdString();
    }

    // The receipt counter is four digits with leading zeros.
    EXPECT_TRUE(QRegularExpression("^\\d{4}$")
                    .match(seeded(model::settingsTable(), "nr_cur").toString())
                    .hasMatch());
    // The staffing statement's row height stays within its arrows' range.
    const int rowHeight = seeded(model::settingsTable(), "height sf").toInt();
    // A missing value would convert to 0 and fail this lower limit. The exceptions of the
    // font-size test fix the start at 58, inside the range.
    EXPECT_GE(rowHeight, 50);
    EXPECT_LE(rowHeight, 100);
}

// Here a missing flag is as wrong as a wrong one: start gives "null" for it, which equals neither
// "true" nor "false". The year flags are named with two digits, so k is padded with a zero: 1
// gives "an01_b" and 13 gives "an13_b".
TEST(SettingsCatalog, FlagsAPrintReadsStartSet)
{
    // Both definitions are held in locals because the loop below takes their addresses.
    const TableDef settings = model::settingsTable();
    const TableDef documents = model::documentSettingsTable();
    // No bold print and no update check until asked for.
    for (const auto* def : {&settings, &documents}) {
        for (const auto& f : def->fields) {
            // The type is tested as well as the name because of "boldf spl", a Float that the
            // font-size test expects to have no value.
            if (f.type == FieldType::Boolean && f.name.startsWith("bold")) {
                EXPECT_EQ(start(*def, f.name), "false") << f.name.toStdString();
            }
        }
    }
    EXPECT_EQ(start(documents, "verifica_vers"), "false");
    EXPECT_EQ(start(settings, "inspectorat_da_nu"), "false");
    // Every study year is printed on a transcript, every staff category on
    // the staffing statement.
    for (int k = 1; k <= 13; ++k)
        EXPECT_EQ(start(settings, QString("an%1_b").arg(k, 2, 10, QChar('0'))), "true") << k;
    for (const char* f : {"did", "aux", "ned"}) EXPECT_EQ(start(settings, f), "true") << f;
}

}  // namespace
}  // namespace vel::test
