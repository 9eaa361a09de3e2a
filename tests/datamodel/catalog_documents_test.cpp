// The document tables and the qualification/attestation tables of the
// school-year database, checked against the data model: every table with its
// field count and indexes, the document row every document table carries, key
// widths, and spot checks of types, widths, formats and positions.

#include <gtest/gtest.h>

#include <QMap>
#include <QSet>

#include "datamodel/catalog.h"
#include "datamodel/catalog_expect.h"

namespace vel::test {

namespace {
// The text indexSignature yields for a document table: a plain index i_codelev on "cod elev", then
// a unique index cod on the key "cod". The comparison is on the joined text, so the same two
// indexes declared the other way round would fail.
const QString kDocIdx = QStringLiteral("i_codelev(cod elev);cod(cod)!");
// Supplements write the student column as "cod_elev", with an underscore, and neither of their
// indexes is marked unique.
const QString kSupplementIdx = QStringLiteral("i_cod(cod);i_cod_elev(cod_elev)");
}  // namespace

const QList<TableExpect>& documentExpect()
{
    // Built on the first call and then kept, so the returned reference stays valid for the rest of
    // the run. The entries copy kDocIdx, a namespace-scope object of this file, so call this from
    // running tests and not from a static initialiser in another file. Names are spelled exactly
    // as in the definitions ("Anc" but "sam"), because checkAgainst compares them letter for
    // letter once a table is found.
    static const QList<TableExpect> list = {
        {"gim", 15, kDocIdx},     {"lic", 17, kDocIdx},     {"l10", 27, kDocIdx},
        {"sam", 13, kDocIdx},     {"Anc", 13, kDocIdx},     {"Spla", 10, kDocIdx},
        {"Sma", 10, kDocIdx},     {"cap", 45, kDocIdx},     {"bac", 79, kDocIdx},
        {"Ccl1", 27, kDocIdx},    {"Ccl2", 28, kDocIdx},    {"Ccl3", 33, kDocIdx},
        {"Ccd", 24, kDocIdx},     {"ccp_ccd", 22, kDocIdx}, {"afc_ccd", 24, kDocIdx},
        {"def", 23, kDocIdx},     {"cppp", 23, kDocIdx},    {"cpp", 41, kDocIdx},
    };
    return list;
}

const QList<TableExpect>& qualificationExpect()
{
    // The last three entries are the supplements. The document-row test skips them and subtracts a
    // literal 3 from its expected count, so another supplement here means changing that number
    // too.
    static const QList<TableExpect> list = {
        {"form", 102, kDocIdx},
        {"form1", 102, kDocIdx},
        {"cal1", 57, kDocIdx},
        {"Cal2", 72, kDocIdx},
        {"Cal3", 77, kDocIdx},
        {"cal4", 77, kDocIdx},
        {"acl", 98, kDocIdx},
        {"alsp", 99, kDocIdx},
        {"rev", 43, kDocIdx},
        {"cal3_supliment", 38, kSupplementIdx},
        {"cal4_supliment", 38, kSupplementIdx},
        {"cal5_supliment", 38, kSupplementIdx},
    };
    return list;
}

namespace {

using data::FieldType;
using data::TableDef;

// Joins both families into a new list returned by value. Looping straight over the call is fine,
// but a test that keeps pointers from findTable must first store the list in a local, or the
// pointers outlive what they point into.
QList<TableDef> allTables()
{
    return model::documentTables() + model::qualificationTables();
}

// Returns a pointer into the caller's list, or null when no name matches; the first match wins.
// Since sameName is looser than ==, checkAgainst compares the exact spelling separately, and a
// table listed twice can't be noticed from here.
const TableDef* findTable(const QList<TableDef>& tables, const QString& name)
{
    for (const auto& t : tables)
        if (data::sameName(t.name, name)) return &t;
    return nullptr;
}

// Goes by the ending of the name, case included: "cal3_supliment" counts, "cal3" does not. A
// supplement named otherwise would be held to the document row and fail there.
bool isSupplement(const TableDef& t) { return t.name.endsWith(QStringLiteral("_supliment")); }

// Compares in both directions: each expected table must exist with the right shape, and each
// defined table must be expected. The ASSERT leaves just this helper, so a table missing from the
// documents still lets the caller go on to the qualification family.
void checkAgainst(const char* family, const QList<TableDef>& tables, const QList<TableExpect>& expect)
{
    // Both families run through the same lines, so without the trace a failure wouldn't tell which
    // list it came from.
    SCOPED_TRACE(family);
    QSet<QString> expected;
    for (const auto& e : expect) {
        expected.insert(data::foldName(e.table));
        const TableDef* t = findTable(tables, e.table);
        ASSERT_NE(t, nullptr) << "missing table " << e.table.toStdString();
        // the exact spelling matters to whoever reads the template folder
        EXPECT_EQ(t->name, e.table);
        EXPECT_EQ(t->fields.size(), e.fields) << e.table.toStdString();
        EXPECT_EQ(indexSignature(*t), e.indexes) << e.table.toStdString();
    }
    for (const auto& t : tables)
        EXPECT_TRUE(expected.contains(data::foldName(t.name))) << "unexpected table " << t.name.toStdString();
    // Neither loop sees a repeated table: findTable stops at the first copy, and the second copy's
    // name is in the expected set as well. The sizes then differ, for example 19 defined against
    // 18 expected documents.
    EXPECT_EQ(tables.size(), expect.size()) << "a table is listed twice";
}

TEST(CatalogDocuments, TablesMatchTheDataModel)
{
    checkAgainst("documents", model::documentTables(), documentExpect());
    checkAgainst("qualification", model::qualificationTables(), qualificationExpect());
}

TEST(CatalogDocuments, NoTableNameTwiceInTheSchoolYear)
{
    // checkAgainst handles one family at a time and would miss a name used in two of them. This
    // set spans the whole list schoolYearTables returns, and holds folded names so that spellings
    // differing in case count as the same table.
    QSet<QString> seen;
    for (const auto& t : model::schoolYearTables()) {
        EXPECT_FALSE(seen.contains(data::foldName(t.name))) << t.name.toStdString();
        // Has to follow the check, or each table would find its own name already there.
        seen.insert(data::foldName(t.name));
    }
}

// Holds rules for the tables of both families that the counts and spot checks can't express. Names
// must be unique after folding because fields are looked up without regard to case, and the second
// of two such fields could not be reached by name.
TEST(CatalogDocuments, FieldNamesAreUniqueAndIndexesNameExistingFields)
{
    for (const auto& t : allTables()) {
        SCOPED_TRACE(t.name.toStdString());
        QSet<QString> names;
        for (const auto& f : t.fields) {
            EXPECT_FALSE(names.contains(data::foldName(f.name))) << "duplicate " << f.name.toStdString();
            names.insert(data::foldName(f.name));
            EXPECT_FALSE(f.name.trimmed().isEmpty());
            // A text field needs a positive width. Other types are not looked at here; the spot
            // checks expect size 0 for them.
            if (f.type == FieldType::String) {
                EXPECT_GT(f.size, 0) << f.name.toStdString();
            }
        }
        for (const auto& ix : t.indexes) {
            EXPECT_TRUE(ix.caseInsensitive) << ix.name.toStdString();
            // An index refers to its fields by name, so a field renamed without its index would
            // leave the index pointing at nothing. fieldIndex returns a negative number in that
            // case.
            for (const auto& fn : ix.fields)
                EXPECT_GE(t.fieldIndex(fn), 0) << ix.name.toStdString() << " names " << fn.toStdString();
        }
        // Index 0 is the first physical field. A table without an auto-increment field fails here
        // too, as does one where another field was put before the key.
        EXPECT_EQ(t.autoIncIndex(), 0) << "the key \"cod\" comes first";
    }
}

// One expected field. Size is the width of a String and 0 for the other types listed, and an empty
// format means that none is set. For instance "media cap" of "cap" is the 13th field, a Float
// shown as "0.00".
struct Spot {
    const char* table;
    const char* field;
    int position;  // 1-based place in the table's physical order
    FieldType type;
    int size;
    const char* format;
};

// Per family the fields that tell its layout apart: widths that differ from the
// document row, odd spellings, fields that look alike, display formats, and
// places in the physical order.
const Spot kSpots[] = {
    {"gim", "an_abs", 14, FieldType::String, 4, ""},
    {"gim", "sc_elib", 15, FieldType::String, 100, ""},
    {"lic", "cum", 17, FieldType::String, 1, ""},
    {"l10", "data absolvire", 14, FieldType::String, 20, ""},
    {"l10", "servi2", 19, FieldType::Memo, 0, ""},
    {"l10", "opt_adev_l102", 20, FieldType::Boolean, 0, ""},
    {"sam", "serie diploma", 8, FieldType::String, 2, ""},
    {"Anc", "serie diploma", 8, FieldType::String, 1, ""},
    {"Spla", "sc abs", 10, FieldType::String, 100, ""},
    {"Sma", "nr inreg", 3, FieldType::String, 5, ""},
    {"Sma", "serie diploma", 8, FieldType::String, 1, ""},
    {"cap", "media cap", 13, FieldType::Float, 0, "0.00"},
    {"cap", "sesiune examen", 19, FieldType::String, 15, ""},
    {"cap", "media V-VIII", 34, FieldType::Float, 0, "0.00"},
    {"cap", "diriginte", 42, FieldType::String, 50, ""},
    {"bac", "nume proba6", 17, FieldType::String, 150, ""},
    {"bac", "nota rom oral", 7, FieldType::String, 15, ""},
    {"bac", "nota rom oral nr", 10, FieldType::Float, 0, "0.00"},
    {"bac", "sesiune examen", 29, FieldType::String, 25, ""},
    {"bac", "alegere4", 44, FieldType::String, 50, ""},
    {"bac", "p8", 52, FieldType::String, 5, ""},
    {"bac", "n1", 53, FieldType::Float, 0, "0.00"},
    {"bac", "n8", 60, FieldType::Float, 0, "0.00"},
    {"bac", "servi1", 65, FieldType::String, 500, ""},
    {"bac", "cod scoala elib", 76, FieldType::Integer, 0, ""},
    {"Ccl1", "nivel1", 13, FieldType::String, 100, ""},
    {"Ccl1", "cod comisie", 14, FieldType::Integer, 0, ""},
    {"Ccl1", "niv5", 19, FieldType::String, 100, ""},
    {"Ccl1", "media", 27, FieldType::Float, 0, "0.00"},
    {"Ccl2", "nivel2", 13, FieldType::String, 100, ""},
    {"Ccl2", "materna", 14, FieldType::String, 20, ""},
    {"Ccl2", "media", 28, FieldType::Float, 0, "0.00"},
    {"Ccl3", "niv1", 15, FieldType::String, 5, ""},
    {"Ccl3", "servi1", 24, FieldType::Memo, 0, ""},
    {"Ccl3", "nivel", 30, FieldType::String, 50, ""},
    {"Ccl3", "media", 33, FieldType::Float, 0, "0.00"},
    {"Ccd", "puncte", 14, FieldType::String, 3, ""},
    {"Ccd", "media", 23, FieldType::Float, 0, "0.00"},
    {"Ccd", "nivel echivalat", 24, FieldType::String, 100, ""},
    {"ccp_ccd", "program", 14, FieldType::String, 500, ""},
    {"ccp_ccd", "nr_credite", 15, FieldType::Smallint, 0, ""},
    {"ccp_ccd", "data_decizie", 18, FieldType::String, 20, ""},
    {"afc_ccd", "data decizie", 17, FieldType::String, 50, ""},
    {"afc_ccd", "CATEGORIE", 21, FieldType::String, 100, ""},
    {"def", "data", 7, FieldType::String, 10, ""},
    {"def", "data_elib", 18, FieldType::Boolean, 0, ""},
    {"def", "nota_float", 19, FieldType::Float, 0, "0.00"},
    {"cppp", "nota proba5", 10, FieldType::Float, 0, "0.00"},
    {"cppp", "sesiune_borderu", 19, FieldType::String, 20, ""},
    {"cppp", "cod scoala elib", 22, FieldType::Integer, 0, ""},
    {"cppp", "perioada", 23, FieldType::String, 50, ""},
    {"cpp", "l_10", 5, FieldType::String, 2, ""},
    {"cpp", "rezultate", 28, FieldType::String, 100, ""},
    {"cpp", "functie_18", 40, FieldType::String, 30, ""},
    {"cpp", "functie", 41, FieldType::String, 30, ""},

    {"form", "nume proba3", 11, FieldType::String, 150, ""},
    {"form", "nivel calificare", 16, FieldType::String, 100, ""},
    {"form", "c20", 46, FieldType::Boolean, 0, ""},
    {"form", "cm", 50, FieldType::Boolean, 0, ""},
    {"form", "media cal", 51, FieldType::String, 15, ""},
    {"form", "taxa", 65, FieldType::Float, 0, "0.00"},
    {"form", "penalizare", 76, FieldType::Float, 0, ""},
    {"form", "seria_cur", 80, FieldType::String, 2, ""},
    {"form", "opt adev spl1", 60, FieldType::Boolean, 0, ""},
    {"form", "opt adev spl 1", 87, FieldType::Boolean, 0, ""},
    {"form", "ap l7", 94, FieldType::Boolean, 0, ""},
    {"form", "media_cal", 95, FieldType::String, 40, ""},
    {"form", "sesiune_borderou", 99, FieldType::String, 20, ""},
    {"form", "cod scoala elib", 102, FieldType::Integer, 0, ""},
    {"form1", "rezult_proba3", 98, FieldType::String, 40, ""},
    {"cal1", "nume proba1", 9, FieldType::String, 100, ""},
    {"cal1", "media cal", 19, FieldType::String, 15, ""},
    {"cal1", "nivel calificare", 24, FieldType::String, 20, ""},
    {"cal1", "c20", 54, FieldType::Boolean, 0, ""},
    {"Cal2", "stagii", 55, FieldType::String, 100, ""},
    {"Cal2", "invatamant", 56, FieldType::String, 25, ""},
    {"Cal2", "opt adev cal2 2", 69, FieldType::Boolean, 0, ""},
    {"Cal3", "cod meserie", 6, FieldType::Integer, 0, ""},
    {"Cal3", "media cal", 20, FieldType::String, 30, ""},
    {"Cal3", "examen", 63, FieldType::String, 60, ""},
    {"Cal3", "puncte1", 70, FieldType::String, 10, ""},
    {"Cal3", "puncte_media", 77, FieldType::String, 5, ""},
    {"cal4", "examen", 63, FieldType::String, 30, ""},
    {"cal4", "opt adev cal3 2", 69, FieldType::Boolean, 0, ""},
    {"cal4", "puncte1", 70, FieldType::String, 5, ""},
    {"cal4", "puncte_media", 73, FieldType::String, 5, ""},
    {"cal4", "cod scoala elib", 77, FieldType::Integer, 0, ""},
    {"acl", "nume proba1", 9, FieldType::String, 120, ""},
    {"acl", "taxa", 65, FieldType::Float, 0, "0.00"},
    {"acl", "ap l7", 94, FieldType::Boolean, 0, ""},
    {"acl", "sesiune_borderu", 95, FieldType::String, 20, ""},
    {"alsp", "nota proba0", 12, FieldType::Float, 0, "0.00"},
    {"alsp", "taxa", 66, FieldType::Float, 0, ""},
    {"alsp", "reducere", 73, FieldType::Float, 0, ""},
    {"alsp", "sesiune_borderou", 96, FieldType::String, 20, ""},
    {"rev", "proba4", 9, FieldType::Boolean, 0, ""},
    {"rev", "nota proba4", 17, FieldType::Float, 0, ""},
    {"rev", "declarat", 19, FieldType::String, 100, ""},
    {"rev", "titular", 27, FieldType::String, 150, ""},
    {"rev", "cal4", 39, FieldType::String, 15, ""},
    {"rev", "numar", 43, FieldType::String, 7, ""},
    {"cal3_supliment", "cod_elev", 2, FieldType::Integer, 0, ""},
    {"cal3_supliment", "titlu", 5, FieldType::String, 150, ""},
    {"cal3_supliment", "institutia", 12, FieldType::Memo, 0, ""},
    {"cal3_supliment", "procent1", 24, FieldType::String, 6, ""},
    {"cal3_supliment", "conditii_admitere", 31, FieldType::String, 150, ""},
    {"cal3_supliment", "dim baza", 35, FieldType::Smallint, 0, ""},
    {"cal3_supliment", "cap6", 38, FieldType::Boolean, 0, ""},
    {"cal4_supliment", "titlu", 5, FieldType::String, 150, ""},
    {"cal5_supliment", "titlu", 5, FieldType::String, 200, ""},
    {"cal5_supliment", "conditii_admitere", 31, FieldType::String, 300, ""},
};

TEST(CatalogDocuments, SpotChecksOfTypesWidthsFormatsAndOrder)
{
    // Kept in a local because the pointers from findTable lead into it.
    const QList<TableDef> tables = allTables();
    for (const Spot& s : kSpots) {
        SCOPED_TRACE(std::string(s.table) + " / " + s.field);
        const TableDef* t = findTable(tables, QString::fromUtf8(s.table));
        ASSERT_NE(t, nullptr);
        // Zero-based, or negative when the field is missing. The ASSERT after it must come before
        // the fields are indexed with this value; it ends the whole test, so the later spots go
        // unchecked until the missing field is settled.
        const int i = t->fieldIndex(QString::fromUtf8(s.field));
        ASSERT_GE(i, 0) << "field missing";
        const auto& f = t->fields[i];
        // The lookup accepts a name in another case, so finding the field doesn't prove its
        // spelling.
        EXPECT_EQ(f.name, QString::fromUtf8(s.field)) << "spelling";
        // The table counts from 1 and the index from 0: "sc_elib" of "gim" is found at index 14
        // and expected at 15, the last of that table's 15 fields. A field inserted earlier in a
        // table shifts the positions of the spots behind it.
        EXPECT_EQ(i + 1, s.position);
        EXPECT_EQ(f.type, s.type) << data::fieldTypeName(f.type).toStdString();
        EXPECT_EQ(f.size, s.size);
        EXPECT_EQ(f.displayFormat, QString::fromUtf8(s.format));
    }
}

// What the row test asks of a field: presence, type and width. Position is left out, since the
// tables don't share one order beyond the first two fields.
struct RowField {
    QString name;
    FieldType type;
    int size;
};

// The document row: key and student, then registration, issue date and blank,
// then the delivery-list fields.
TEST(CatalogDocuments, EveryDocumentTableCarriesTheDocumentRow)
{
    // The usual form of the seven issue fields. A table that departs from it gets an entry in the
    // map below, keyed by table name, slash and field name.
    const QList<RowField> issue = {
        {"nr inreg", FieldType::String, 15},     {"data", FieldType::Boolean, 0},
        {"zi elib", FieldType::String, 2},       {"luna elib", FieldType::String, 10},
        {"an elib", FieldType::String, 4},       {"serie diploma", FieldType::String, 2},
        {"nr diploma", FieldType::String, 7},
    };
    // Where a table's row differs from the common one.
    const QMap<QString, RowField> differs = {
        {"Sma/nr inreg", {"nr inreg", FieldType::String, 5}},
        {"Sma/serie diploma", {"serie diploma", FieldType::String, 1}},
        {"Anc/serie diploma", {"serie diploma", FieldType::String, 1}},
        {"def/data", {"data", FieldType::String, 10}},
    };
    // Compared with the table name as spelled, unlike the next set, which holds folded names and
    // is asked with foldName. That is why "Spla" and "Sma" appear there in lower case.
    const QSet<QString> onlyKeyAndStudent = {"cpp"};
    const QSet<QString> noDeliveryFields = {"spla", "sma", "rev", "cpp"};
    const QMap<QString, QString> sessionSpelling = {{"acl", "sesiune_borderu"}, {"cppp", "sesiune_borderu"}};

    int checked = 0;
    for (const auto& t : allTables()) {
        // Supplements have their own layout and name the student field "cod_elev", so the row
        // doesn't apply to them.
        if (isSupplement(t)) continue;
        SCOPED_TRACE(t.name.toStdString());
        ++checked;
        // Guards the direct access to fields 0 and 1 below.
        ASSERT_GE(t.fields.size(), 2);
        EXPECT_EQ(t.fields[0].name, "cod");
        EXPECT_EQ(t.fields[0].type, FieldType::AutoInc);
        EXPECT_EQ(t.fields[1].name, "cod elev");
        EXPECT_EQ(t.fields[1].type, FieldType::Integer);

        if (!onlyKeyAndStudent.contains(t.name)) {
            // A copy on purpose of the next line, which may replace it with the table's own
            // variant without touching the shared list.
            for (RowField rf : issue) {
                // Falls back to the common field when the map has no entry: "Sma/nr inreg" gives
                // width 5, while "gim/nr inreg" isn't listed and keeps 15.
                rf = differs.value(t.name + "/" + rf.name, rf);
                const auto* f = t.field(rf.name);
                ASSERT_NE(f, nullptr) << rf.name.toStdString();
                EXPECT_EQ(f->type, rf.type) << rf.name.toStdString();
                EXPECT_EQ(f->size, rf.size) << rf.name.toStdString();
            }
            // In "def" the field "data" is text of width 10, so the Boolean found under that name
            // elsewhere is required here as "data_elib".
            if (t.name == "def") {
                const auto* flag = t.field("data_elib");
                ASSERT_NE(flag, nullptr);
                EXPECT_EQ(flag->type, FieldType::Boolean);
            }
        }

        const QString session = sessionSpelling.value(t.name, "sesiune_borderou");
        const int at = t.fieldIndex(session);
        // These tables must lack the delivery fields altogether, in either spelling of the
        // session. The index in at is negative for them, so the continue has to come before it is
        // used.
        if (noDeliveryFields.contains(data::foldName(t.name))) {
            EXPECT_LT(t.fieldIndex("sesiune_borderou"), 0);
            EXPECT_LT(t.fieldIndex("sesiune_borderu"), 0);
            EXPECT_LT(t.fieldIndex("anulata"), 0);
            EXPECT_LT(t.fieldIndex("da_anulate"), 0);
            continue;
        }
        ASSERT_GE(at, 0) << session.toStdString();
        // only the table's own spelling, never both
        EXPECT_LT(t.fieldIndex(session == "sesiune_borderu" ? "sesiune_borderou" : "sesiune_borderu"), 0);
        // The three delivery fields must be adjacent and in this order. In "form" the session is
        // at index 98, so "da_anulate" is expected at 99 and "anulata" at 100. The bound is
        // checked first because both are read by offset.
        ASSERT_LT(at + 2, t.fields.size());
        EXPECT_EQ(t.fields[at].type, FieldType::String);
        EXPECT_EQ(t.fields[at].size, 20);
        EXPECT_EQ(t.fields[at + 1].name, "da_anulate");
        EXPECT_EQ(t.fields[at + 1].type, FieldType::Boolean);
        EXPECT_EQ(t.fields[at + 2].name, "anulata");
        EXPECT_EQ(t.fields[at + 2].type, FieldType::Boolean);
    }
    // Proves the loop met the tables it should: 18 documents plus 12 qualification tables, less
    // the 3 supplements, gives 27.
    EXPECT_EQ(checked, documentExpect().size() + qualificationExpect().size() - 3);
}

// Every field that holds another table's auto-increment key is 32-bit.
TEST(CatalogDocuments, LinksToAutoIncrementKeysAreInteger)
{
    // Both spellings of the student link are listed, with a space and with an underscore. A new
    // link field is covered once its name is added here.
    const QStringList links = {"cod elev",         "cod_elev",         "cod comisie", "cod scoala absolvita",
                               "cod scoala examen", "cod scoala elib", "cod meserie"};
    int found = 0;
    for (const auto& t : allTables())
        for (const auto& f : t.fields)
            if (links.contains(f.name, Qt::CaseInsensitive)) {
                ++found;
                EXPECT_EQ(f.type, FieldType::Integer) << t.name.toStdString() << " / " << f.name.toStdString();
            }
    // Keeps the test from passing because no name matched. The student link alone accounts for 30,
    // one in each of 27 document tables and 3 supplements, so at least one of the other links must
    // turn up as well.
    EXPECT_GT(found, 30);
}

TEST(CatalogDocuments, SecondAttestationHasTheLayoutOfTheFirst)
{
    // A local copy that the two pointers below lead into.
    const auto tables = model::qualificationTables();
    const TableDef* form = findTable(tables, "form");
    const TableDef* form1 = findTable(tables, "form1");
    ASSERT_TRUE(form && form1);
    // The two tables have different names and must still compare equal, so sameStructure is relied
    // on to ignore the table name. A field added to "form" has to be added to "form1" at the same
    // place.
    EXPECT_TRUE(form->sameStructure(*form1));
}

// The supplement import copies rows field by field between years and levels:
// the three supplements differ only in two widths of level 5.
TEST(CatalogDocuments, SupplementsShareOneLayout)
{
    const auto tables = model::qualificationTables();
    const TableDef* s3 = findTable(tables, "cal3_supliment");
    const TableDef* s4 = findTable(tables, "cal4_supliment");
    const TableDef* s5 = findTable(tables, "cal5_supliment");
    ASSERT_TRUE(s3 && s4 && s5);
    EXPECT_TRUE(s3->sameStructure(*s4));
    // A copy of level 3 is given the two widths of level 5 and must then match it fully, so a
    // third difference of any kind fails. "titlu" goes from 150 to 200 and "conditii_admitere"
    // from 150 to 300, the values kSpots also pins for "cal5_supliment".
    TableDef widened = *s3;
    // The index is used directly, so both names must exist in "cal3_supliment"; kSpots lists them
    // there at places 5 and 31.
    widened.fields[widened.fieldIndex("titlu")].size = 200;
    widened.fields[widened.fieldIndex("conditii_admitere")].size = 300;
    EXPECT_TRUE(widened.sameStructure(*s5));
}

}  // namespace
}  // namespace vel::test
