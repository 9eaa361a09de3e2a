#include "catalog.h"

#include <initializer_list>

// The two settings records, "Diverse" and "diversebis": one row each, read by
// field name wherever a setting is needed. Each table is declared with the
// values of its single template row beside the fields, because that row is
// what a new installation prints with: a calibration of 270 x 190 mm with no
// margins, no page or stub offset, and every font size at the value the
// family's "Valori iniţiale" button writes (10 points where no such button
// exists).
namespace vel::model {
namespace {

using data::TableBuilder;

// A font size and the points it starts at.
struct Size {
    const char* name;
    int points;
};

// Every family that keeps delivery-list data, as the suffixes of the field names.
const QStringList kListFamilies = {
    "gim",  "l10",  "lic",  "bac",  "bac_germ", "ccl1", "ccl2", "ccl3", "ccd", "ap1",
    "alsp", "acl",  "cal3", "cal4", "cal5",     "ccp",  "afc",  "def",  "cppp",
};
// The families that count cancelled blanks; the professional attestation's
// count is named "form", not "ap1".
const QStringList kCancelledFamilies = {
    "gim",  "l10",  "lic",  "bac",  "form", "ccl1", "ccl2", "ccl3",
    "ccd",  "acl",  "alsp", "cal3", "cal4", "cal5", "cppp",
};

QStringList perFamily(const QString& prefix, const QStringList& families)
{
    QStringList names;
    for (const auto& f : families) names << prefix + f;
    return names;
}

// "an01_b" … "an13_b": run("an", 1, 13, 2, "_b").
QStringList run(const QString& prefix, int from, int to, int width = 0, const QString& suffix = {})
{
    QStringList names;
    for (int i = from; i <= to; ++i)
        names << prefix + QStringLiteral("%1").arg(i, width, 10, QLatin1Char('0')) + suffix;
    return names;
}

// A table builder that also collects the template row: a field declared with
// a starting value puts it into the row, any other field starts null.
class RecordBuilder {
public:
    explicit RecordBuilder(const QString& table) : table_(table) {}

    // Fields without a starting value.
    RecordBuilder& str(const QString& name, int size)
    {
        table_.str(name, size);
        return *this;
    }
    RecordBuilder& strs(const QStringList& names, int size)
    {
        for (const auto& n : names) table_.str(n, size);
        return *this;
    }
    RecordBuilder& flag(const QString& name)
    {
        table_.boolean(name);
        return *this;
    }
    RecordBuilder& flags(const QStringList& names)
    {
        for (const auto& n : names) table_.boolean(n);
        return *this;
    }
    RecordBuilder& smallint(const QString& name)
    {
        table_.smallint(name);
        return *this;
    }
    RecordBuilder& smallints(const QStringList& names)
    {
        for (const auto& n : names) table_.smallint(n);
        return *this;
    }
    RecordBuilder& word(const QString& name)
    {
        table_.word(name);
        return *this;
    }
    RecordBuilder& flt(const QString& name, const QString& displayFormat = {})
    {
        table_.flt(name, displayFormat);
        return *this;
    }
    RecordBuilder& dateTime(const QString& name)
    {
        table_.dateTime(name);
        return *this;
    }

    // The starting value of the field declared last.
    RecordBuilder& init(const QVariant& value)
    {
        row_.insert(table_.def().fields.last().name, value);
        return *this;
    }

    // Fields with a starting value.
    RecordBuilder& flags(const QStringList& names, bool initial)
    {
        for (const auto& n : names) flag(n).init(initial);
        return *this;
    }
    RecordBuilder& words(const QStringList& names, int initial)
    {
        for (const auto& n : names) word(n).init(initial);
        return *this;
    }
    // Page and stub offsets in millimetres, all 0: an unshifted print.
    RecordBuilder& offsets(const QStringList& names, const QString& displayFormat = {})
    {
        for (const auto& n : names) flt(n, displayFormat).init(0.0);
        return *this;
    }
    // Font sizes kept as small integers.
    RecordBuilder& sizes(std::initializer_list<Size> list)
    {
        for (const auto& s : list) smallint(QString::fromUtf8(s.name)).init(s.points);
        return *this;
    }
    RecordBuilder& sizes(const QStringList& names, int points)
    {
        for (const auto& n : names) smallint(n).init(points);
        return *this;
    }
    // Font sizes kept in floating-point fields; they hold whole points.
    RecordBuilder& floatSizes(std::initializer_list<Size> list)
    {
        for (const auto& s : list) flt(QString::fromUtf8(s.name)).init(double(s.points));
        return *this;
    }
    RecordBuilder& floatSizes(const QStringList& names, int points)
    {
        for (const auto& n : names) flt(n).init(double(points));
        return *this;
    }
    // The number and the date of a family's delivery list.
    RecordBuilder& deliveryList(const QString& number, const QString& date)
    {
        return str(number, 5).str(date, 10);
    }

    RecordBuilder& index(const QString& name, const QStringList& fields)
    {
        table_.index(name, fields);
        return *this;
    }

    operator TableDef() const
    {
        TableDef def = table_;
        def.seedRows = {row_};
        return def;
    }

private:
    TableBuilder table_;
    QVariantMap row_;
};

// The structure of these tables is that of program version 20.06; the
// version check compares the stored "versiune" with it, so a new installation
// counts as up to date.
const QString kDatabaseVersion = QStringLiteral("20.06");

}  // namespace

TableDef settingsTable()
{
    return RecordBuilder("Diverse")
        // Administration and version. An empty "sesiune" is what starts the
        // first run's choice of the school year. The password starts empty (the
        // first login as "admin" then writes its stored form), and is as wide
        // as that hashed form needs.
        .str("pwd", 128).init(QString(""))
        .str("sesiune", 7).init(QString(""))
        .str("versiune", 10).init(kDatabaseVersion)
        .str("primit", 10)

        // School identity
        .str("nume scoala", 100).str("nume scoala art", 100)
        .flag("inspectorat_da_nu").init(false)
        .str("loc scoala", 50).str("jud scoala", 20).str("sirues", 9).str("adr scoala", 50)
        .str("tel", 15).str("email", 50).str("director", 100).str("secretar", 100)
        .str("minister", 100).str("inspectorat", 60).str("cif", 10)
        .flags({"secr", "ro", "cif_da_nu"}, false)
        .str("jud2 scoala", 2)

        // Printer calibration: the measured size and margins of the 270 x 190 mm
        // test frame; these values leave the layout unscaled and unshifted.
        .flt("Width").init(270.0)
        .flt("Height").init(190.0)
        .flt("Top").init(0.0)
        .flt("Left").init(0.0)

        // Page offsets: read by the fills
        .offsets({"bac f top", "bac f left", "bac v top", "bac v left"})
        .offsets({"formap f top", "formap f left", "formap v top", "formap v left"})
        .offsets({"lic f top", "lic f left", "l10 f top", "l10 f left"})
        .offsets({"spl f top", "spl f left", "spl v top", "spl v left"})
        .offsets({"cal3 f top", "cal3 f left", "cal3 v top", "cal3 v left"})
        .offsets({"ccd top", "ccd left", "afc top", "afc left"})
        .offsets({"ccl1 f top", "ccl1 f left", "ccl2 f top", "ccl2 f left", "ccl3 f top", "ccl3 f left"})
        .offsets({"ccd f top", "ccd f left"})
        // Page offsets: edited, read by no layout
        .offsets({"form1 f top", "form1 f left", "form1 v top", "form1 v left"})
        // Page offsets: families without an entry form
        .offsets({"cap f top", "cap f left", "cap v top", "cap v left"})
        .offsets({"form2 cf top", "form2 cf left", "form2 cv top", "form2 cv left"})
        .offsets({"form2 af top", "form2 af left", "form2 av top", "form2 av left"})
        .offsets({"sam f top", "sam f left"})
        .offsets({"cal1 f top", "cal1 f left", "cal1 v top", "cal1 v left"})
        .offsets({"ac f top", "ac f left"})
        .offsets({"cal2 f top", "cal2 f left", "cal2 v top", "cal2 v left"})

        // Stub offsets: read by the fills
        .offsets({"bf cotor", "bv cotor", "fapf cotor", "fapv cotor", "lf cotor", "l10 f cotor"})
        .offsets({"spl f cotor", "spl v cotor", "cal3 f cotor", "cal3 v cotor", "ccd cotor", "afc cotor"})
        .offsets({"ccl1 f cotor", "ccl2 f cotor", "ccl3 f cotor", "ccd f cotor"})
        // Stub offsets: edited only
        .offsets({"f1f cotor", "f1v cotor"})
        // Stub offsets: read and written by nothing
        .offsets({"cf cotor", "cv cotor", "f2cf cotor", "f2cv cotor", "f2af cotor", "f2av cotor"})
        .offsets({"sam f cotor", "cal1 f cotor", "cal1 v cotor", "ac f cotor", "cal2 f cotor", "cal2 v cotor"})

        // Bold flags: read by the fills
        .flags({"boldf bac", "bold bac", "boldf form1", "bold form1", "boldfata spl", "bold spl",
                "boldf l10", "boldf lic", "boldf cal3", "bold cal3", "boldf ccd", "boldf afc",
                "boldf ccl1", "boldf ccl2", "boldf ccl3", "boldf ccd4"}, false)
        // Bold flags: read and written by nothing
        .flags({"boldf cap", "bold cap", "boldf form2", "bold form2", "boldf cal1", "bold cal1",
                "boldf sam", "boldf ac", "boldf cal2", "bold cal2"}, false)
        .flt("boldf spl")

        // Delivery-list numbers and dates: read
        .deliveryList("bacnr", "bacdata").deliveryList("atnr", "atdata")
        .deliveryList("plnr", "pldata").deliveryList("smnr", "smdata")
        .deliveryList("l10nr", "l10data").deliveryList("cal3nr", "cal3data")
        .deliveryList("licnr", "licdata").deliveryList("ccl1nr", "ccl1data")
        .deliveryList("ccl2nr", "ccl2data").deliveryList("ccl3nr", "ccl3data")
        .deliveryList("ccdnr", "ccddata").deliveryList("ccd nr", "ccd data")
        .deliveryList("afc nr", "afc data")
        // Delivery-list numbers and dates: read and written by nothing
        .deliveryList("acnr", "acdata").deliveryList("capnr", "capdata")
        .deliveryList("spnr", "spdata").deliveryList("sunr", "sudata")
        .deliveryList("samnr", "samdata").deliveryList("cal1nr", "cal1data")
        .deliveryList("cal2nr", "cal2data").deliveryList("adevnr", "adevdata")

        // Register and transcript options. Model 1 (A4 on two pages) and every
        // study year ticked, so that a first transcript prints whole.
        .str("tip fm", 100)
        .str("format fm", 10).init(QString("A4v1"))
        .flags({"mentiuni fm", "dirsec fm", "anexa fm", "med_fm", "jud"}, false)
        .dateTime("data_fm")
        .str("finalizat", 15)
        .flags(run("an", 1, 13, 2, "_b"), true)
        .words(run("ac", 1, 7), 0)
        .word("height fm")
        .sizes({"dim materii", "dim note", "dim spec", "dim forma", "dim an", "dim nr",
                "dim an scolar", "dim scoala", "font_obs_fm"}, 10)
        .smallint("arial").init(0)  // 0 = "Arial Narrow"
        .flt("vert", "0.00")
        .smallint("dim ui")

        // Staffing statement options: the layout's own A4 format and row
        // height, rows by name, every staff category included.
        .str("format sf", 10).init(QString("A4"))
        .word("height sf").init(58)
        .str("data sf", 20)
        .str("nivel sf", 30)
        .str("sort sf", 30).init(QString("Nume"))
        .flags({"did", "aux", "ned"}, true)

        // Portfolio options: font sizes and column widths as the portfolio's
        // own defaults button writes them.
        .sizes({{"port comp", 9}, {"port cal", 9}, {"port cert", 9},
                {"port calcol", 63}, {"port compcol", 150}, {"port certcol", 63},
                {"port compe", 9}, {"port context", 9}, {"port dovezi", 9}, {"port persoane", 9},
                {"port compecol", 69}, {"port contextcol", 69}, {"port dovezicol", 69},
                {"port persoanecol", 69}, {"font_porto_2", 9}})
        .flags({"porto_doua_pagini", "lucrator"}, false)
        .str("an1", 4).str("an2", 2).str("prep", 10)
        .flag("port bac").init(false)

        // Tuition receipts: the first receipt is A 0001.
        .str("seria_cur", 2).init(QString("A"))
        .str("nr_cur", 5).init(QString("0001"))
        .flag("ron")

        // Student attestation options
        .str("inscris", 15).init(QString("este înscris în"))
        .flags({"sectia", "trece"}, false)

        // Document options
        .flags({"sediu", "conform", "opt_adev_bac", "opt_adev_bac2", "bac francofon", "delf",
                "sentinta"}, false)
        .str("cnpdanu", 2)
        .smallint("skin")
        .str("tip ap", 50).str("bac eval", 50)
        .flags({"explicit", "opt_adev_tn", "stagii"})

        // Font sizes: baccalaureate diplomas, front
        .sizes({{"b sc abs s", 9}, {"b sc abs d", 11}, {"b fil s", 9}, {"b fil d", 11},
                {"b pr s", 9}, {"b pr d", 11}, {"b sp s", 9}, {"b sp d", 11},
                {"b sc ex s", 9}, {"b sc ex d", 11}, {"b ses d", 11}, {"bac nume s", 10},
                {"bac f loc d", 11}})
        .floatSizes({{"nume bac f", 12}})
        // Font sizes: baccalaureate diplomas, back ("s" the body, "d" the stub)
        .sizes({{"b disc s", 11}, {"b disc d", 9}, {"b ses v", 9}, {"b ses1 v", 11},
                {"b sc s", 11}, {"b echiv s", 11}, {"b echiv d", 9},
                {"bac limba digi s", 11}, {"bac limba digi d", 9}})
        .floatSizes({{"b sc d", 9}, {"b exam s", 11}, {"b exam d", 9}, {"b mat s", 11},
                     {"b mat d", 9}, {"b rom s", 11}, {"b rom d", 9}, {"b dig s", 11},
                     {"b dig d", 9}})
        // Font sizes: high-school diploma, front
        .sizes({{"l sc abs s", 10}, {"l sc abs d", 12}, {"l fil s", 10}, {"l fil d", 12},
                {"l pr s", 10}, {"l pr d", 12}, {"l sp s", 10}, {"l sp d", 12},
                {"lic jud s", 10}, {"lic_nume_d", 14}, {"lic loc d", 12}})
        .floatSizes({{"l nume s", 12}})
        // Font sizes: lower-cycle certificate, front
        .sizes({{"l10 sc abs s", 10}, {"l10 sc abs d", 12}, {"l10 fil s", 10}, {"l10 fil d", 12},
                {"l10 pr s", 10}, {"l10 pr d", 12}, {"l10 sp s", 10}, {"l10 sp d", 12},
                {"l10 jud s", 10}, {"l10 dir s", 10}, {"l10 dir d", 12}, {"l10 nume d", 14},
                {"l10 nume s", 12}})
        // Font sizes: professional attestation, entry form only
        .sizes({"f1 sc abs s", "f1 sc abs d", "f1 sc ex s", "f1 sc ex d", "f1 sp s", "f1 sp d",
                "f1 cal s", "f1 cal d", "f1 sc v s", "f1 sc v d", "f1 pb s", "f1 pb d",
                "f1 c s", "f1 c d", "f1 form1 s", "f1 form d", "f1 formv d"}, 10)
        // Font sizes: professional attestation, front
        .sizes({{"fap sc abs s", 9}, {"fap sc abs d", 12}, {"fap fil s", 9}, {"fap fil d", 12},
                {"fap pr s", 9}, {"fap pr d", 12}, {"fap sp s", 9}, {"fap sp d", 12},
                {"fap sc ex s", 9}, {"fap sc ex d", 12}, {"fap cal s", 8}, {"fap cal d", 12},
                {"fap loc d", 12}})
        // Font sizes: professional attestation, back
        .floatSizes({{"ap forma v", 12}, {"ap forma v c", 8}})
        // Font sizes: level-5 certificate, front
        .sizes({{"spl sc abs s", 9}, {"spl sc abs d", 11}, {"spl sc ex s", 9}, {"spl sc ex d", 11},
                {"spl sp s", 9}, {"spl sp d", 11}, {"spl cal s", 9}, {"spl cal d", 11},
                {"spl forma d", 11}, {"spl nume d", 12}, {"spl nume s", 10}, {"spl forma s", 9},
                {"spl jud f s", 9}, {"spl jud f d", 11}, {"spl loc f s", 9}, {"spl loc f d", 11},
                {"spl jud2 f s", 9}, {"spl jud2 f d", 11}, {"spl loc2 f s", 9},
                {"spl loc2 f d", 11}, {"spl_ses_s", 9}, {"spl_ses_d", 11}})
        // Font sizes: level-5 certificate, back ("s" the body, "d" the stub)
        .sizes({{"spl sc v s", 11}, {"spl sc v d", 9}, {"spl pb s", 11}, {"spl pb d", 9},
                {"spl c s", 11}, {"spl c d", 9}, {"spl loc v s", 11}, {"spl loc v d", 9},
                {"spl jud v s", 11}})
        .floatSizes({{"spl v cal s", 11}, {"spl v cal d", 9}, {"jud v d", 9}})
        // Font sizes: level-3 certificate, front
        .sizes({{"cla3 nume s", 10}, {"cal3 ciclul s", 9}, {"cal3 ciclul d", 11},
                {"cla3 nume d", 12}, {"cal3 filf", 11}})
        .floatSizes({{"cal3 sc abs s", 9}, {"cal3 sc ex s", 9}, {"cal3 mes s", 9},
                     {"cal3 dom s", 9}, {"cal3 sc abs d", 11}, {"cal3 sc ex d", 11},
                     {"cal3 mes d", 11}, {"cal3 dom d", 11}})
        // Font sizes: level-3 certificate, back ("s" the body, "d" the stub)
        .sizes({{"cal3 sc ex s v", 11}, {"cal3 sc ex d v", 9}})
        .floatSizes({{"cal3 c s", 11}, {"cal3 c d", 9}, {"cal3 mes s v", 11}, {"cal3 mes d v", 9},
                     {"cal3 dom s v", 11}, {"cal3 dom d v", 9}, {"cal3 probe s", 11},
                     {"cal3 probe d", 9}})
        // Font sizes: Romanian communication certificate, front and supplement
        .sizes({{"ccl1_nume", 14}, {"ccl1 loc d", 12}})
        .floatSizes({{"ccl1 sc abs s", 10}, {"ccl1 sc abs d", 12}, {"ccl1 niv s", 10},
                     {"ccl1 niv d", 12}, {"ccl1f jud s", 10}})
        .floatSizes({{"ccl1 sc sus", 12}, {"ccl1 sc jos", 10}})
        // Font sizes: mother-tongue communication certificate
        .sizes({{"ccl2_nume", 10}, {"ccl2 loc d", 10}})
        .floatSizes({{"ccl2 sc abs s", 10}, {"ccl2 sc abs d", 12}, {"ccl2 niv s", 10},
                     {"ccl2 niv d", 12}, {"ccl2f jud s", 10}})
        .floatSizes({{"ccl2 sc sus", 12}, {"ccl2 jos", 10}})
        // Font sizes: international-language certificate
        .sizes({{"ccl3_nume", 14}, {"ccl3 loc d", 12}})
        .floatSizes({{"ccl3 sc abs s", 10}, {"ccl3 sc abs d", 12}, {"ccl3 niv s", 10},
                     {"ccl3 niv d", 12}, {"ccl3f jud s", 10}})
        .floatSizes({{"ccl3 sc sus", 12}, {"ccl3 sc jos", 10}})
        // Font sizes: digital-competence certificate
        .sizes({{"ccd_nume", 14}, {"ccd loc d", 12}})
        .floatSizes({{"ccd sc abs s", 10}, {"ccd sc abs d", 12}, {"ccd niv s", 10},
                     {"ccd niv d", 12}, {"ccdf jud s", 10}})
        .floatSizes({{"ccd sc sus", 12}, {"ccd sc jos", 10}})
        // Font sizes: teaching-staff competence certificate, front
        .sizes({{"ccd functia s", 10}, {"ccd spec s", 10}, {"ccd unitate s", 10},
                {"ccd program s", 10}, {"ccd perioada s", 10}, {"ccd functia d", 12},
                {"ccd spec d", 12}, {"ccd unitate d", 12}, {"ccd program d", 12},
                {"ccd perioada d", 12}, {"ccd nume s", 10}, {"ccd nume d", 13}})
        // Font sizes: continuous-training attestation, front
        .sizes({{"afc functia s", 10}, {"afc spec s", 10}, {"afc unitate s", 10},
                {"afc program s", 10}, {"afc perioada s", 10}, {"afc functia d", 12},
                {"afc spec d", 12}, {"afc unitate d", 12}, {"afc program d", 12},
                {"afc perioada d", 12}, {"afc nume s", 10}, {"afc nume d", 13}})
        // Font sizes: completion-year certificate (no entry form)
        .floatSizes({"ac sc abs s", "ac fil s", "ac pr s", "ac sp s", "ac sc abs d", "ac fil d",
                     "ac pr d", "ac sp d"}, 10)
        // Font sizes: no family, read and edited by nothing
        .sizes({"f1 form2 s", "f2c sc abs s", "f2c sc abs d", "f2c sc ex s", "f2c sc ex d",
                "f2c mes s", "f2c mes d", "f2c pb s", "f2c pb d", "f2c sc v s", "f2c sc v d",
                "f2a sc abs s", "f2a sc abs d", "f2a sp s", "f2a sp d", "f2a c s", "f2a c d",
                "sam sc abs s", "sam sc abs d", "sam fil s", "sam fil d", "sam pr s", "sam pr d",
                "sam sp s", "sam sp d", "c nume s", "c sc abs s", "c loc s", "c nume d",
                "c sc abs d", "c loc d", "cal1 sc ex s v", "cal1 sc ex d v", "cal2 sc ex s v",
                "cal2 sc ex d v", "afc data decizie s", "afc data decizie d", "font bac nume",
                "cal2 stagii s", "cal2 stagii d", "cal2 nume s", "cal2 nume d"}, 10)
        .floatSizes({"cal1 sc abs s", "cal1 sc ex s", "cal1 mes s", "cal1 dom s", "cal1 c s",
                     "cal1 sc abs d", "cal1 sc ex d", "cal1 mes d", "cal1 dom d", "cal1 c d",
                     "cal1 pb s", "cal1 pb d", "cal2 sc abs s", "cal2 sc ex s", "cal2 mes s",
                     "cal2 dom s", "cal2 c s", "cal2 sc abs d", "cal2 sc ex d", "cal2 mes d",
                     "cal2 dom d", "cal2 c d", "cal2 pb s", "cal2 pb d", "cal3 pb s", "cal3 pb d",
                     "cal2 probe s", "cal2 probe d"}, 10)

        .index("versiune", {"versiune"});
}

TableDef documentSettingsTable()
{
    // No index: the version index belongs to "Diverse", the one of the two
    // records that has a "versiune" field.
    return RecordBuilder("diversebis")
        // Program options: the interface at its design size, no update check
        // at start-up until the user asks for one.
        .flag("verifica_vers").init(false)
        .smallint("scara").init(100)

        // School identity and address wording
        .str("secretar_sef", 100).str("tip_localitate", 15).str("tip_judet", 10)
        .flags({"loca", "virgula_loca", "jud", "virgula_jud"}, false)
        .str("cod_scoala", 3)
        .str("insp", 50).str("insp1", 50)

        // Delivery-list options: the names printed once, on the last page.
        .str("unde", 1).init(QString("1"))
        .flag("nume_borderou").init(false)

        // Delivery-list numbers and dates
        .deliveryList("cal4 nr", "cal4 data").deliveryList("acl_nr", "acl_data")
        .deliveryList("nrdef", "datadef").deliveryList("gimnr", "gimdata")
        .deliveryList("alsp_nr", "alsp_data").deliveryList("cppp_nr", "cppp_data")
        .deliveryList("bacnr_germ", "bacdata_germ")

        // Delivery-list data, one field per family and datum
        .smallints(perFamily("nr_acte_", kListFamilies))
        .strs(perFamily("data_timbru_", kListFamilies), 10)
        .strs(perFamily("judet_", kListFamilies), 25)
        .strs(perFamily("responsabil_", kListFamilies), 40)
        .strs(perFamily("data_pv_", kListFamilies), 10)
        .smallints(perFamily("nr_ridicate_", kListFamilies))
        .smallints(perFamily("nr_nefolosite_", kListFamilies))
        .strs(perFamily("dela_", kListFamilies), 12)
        .strs(perFamily("panala_", kListFamilies), 12)
        .smallints(perFamily("nr_anulate_", kCancelledFamilies))

        // Exam session printed on each delivery list
        .strs({"sesiune_l10", "sesiune_lic", "sesiune_bac", "sesiune_ccl1", "sesiune_ccl2",
               "sesiune_ccl3", "sesiune_ccd", "sesiune_ap1", "sesiune_cal3", "sesiune_cal4",
               "sesiune_cal5", "sesiune_ccp_ccd", "sesiune_afc_ccd", "sesiune_def",
               "sesiune_acl", "sesiune_alsp", "sesiune_rev", "sesiune_cppp",
               "sesiune_bac_germ"}, 20)

        // Print selection: the choices the forms use start on "1", the current
        // student and the default variant.
        .str("l10_cine", 1).init(QString("1"))
        .str("l10_ce", 1)
        .str("l10_cum", 1).init(QString("1"))
        .strs({"lic_cine", "lic_ce", "lic_cum", "gim_cine", "gim_ce", "gim_cum"}, 1)
        .str("bac_cine", 1).init(QString("1"))
        .str("bac_ce", 1)
        .str("bac_cum", 1).init(QString("1"))

        // Page offsets, stub offsets and bold flags of the newer families
        .offsets({"gim f top", "gim f left", "gim f cotor"})
        .flag("boldf gim").init(false)
        .offsets({"def f top", "def f left", "def f cotor"}, "0.0")
        .flag("boldf def").init(false)
        .offsets({"cal4 f top", "cal4 f left", "cal4 f cotor", "cal4 v top", "cal4 v left",
                  "cal4 v cotor"})
        .flags({"boldf cal4", "bold cal4"}, false)
        .offsets({"acl f top", "acl f left", "acl f cotor", "acl v top", "acl v left",
                  "acl v cotor"})
        .flags({"boldf acl", "boldv acl"}, false)
        .offsets({"alsp f top", "alsp f left", "alsp f cotor", "alsp v top", "alsp v left",
                  "alsp v cotor"})
        .flags({"boldf alsp", "boldv alsp"}, false)
        .offsets({"cppp f top", "cppp f left", "cppp f cotor", "cppp v top", "cppp v left",
                  "cppp v cotor"})
        .flags({"boldf cppp", "boldv cppp"}, false)

        // Revalorisation certificate (no entry form or layout)
        .flags({"boldf rev", "boldv rev"}, false)
        .offsets({"rev f top", "rev f left", "rev f cotor", "rev v top", "rev v left",
                  "rev v cotor"})
        .sizes({"rev nume s", "rev nume d", "rev tit s", "rev tit d", "rev loc1 s", "rev loc1 d",
                "rev jud1 s", "rev jud1 d", "rev elib s", "rev elib d", "rev org s", "rev org d",
                "rev loc2 s", "rev loc2 d", "rev jud2 s", "rev jud2 d", "rev decl s",
                "rev decl d"}, 10)

        // Mark flags of the qualification certificates
        .flags({"cal3 nota", "cal3 nota1", "cal3 nota2", "cal3 nota3", "cal4 nota", "cal4 nota1",
                "cal4 nota2", "cal4 nota3"}, false)

        // Document options. The level-5 back prints "ADMIS" with the default
        // model of the test results; the student attestation names the class
        // and the track, profile and specialisation.
        .flags({"gim_editabile", "loc2", "contestatie_BAC"}, false)
        .str("verso_cal5", 15).init(QString("admis"))
        .str("verso_cal5_probe", 1).init(QString("1"))
        .flags({"cal5_brasov", "cal5_baia_mare"}, false)
        .str("anul", 5).init(QString("clasa"))
        .str("calificare", 30).init(QString("filiera/profil/specializare"))
        .flag("it_da_nu").init(false)
        .sizes({{"dim ani", 10}, {"font_porto_6", 9}, {"cal3_calif_adev1", 10},
                {"cal4_calif_adev1", 10}, {"cal5_calif_adev1", 10}})
        .flags({"ap l1", "ap l2", "acl l1", "acl l2", "ap l3", "ap l4", "ap l5", "ap l6", "ap l7"})

        // Font sizes: level-4 certificate (front "s" the stub; back "s" the body)
        .sizes({{"cal4 sc abs s", 9}, {"cal4 sc abs d", 11}, {"cal4 sc ex s", 9},
                {"cal4 sc ex d", 11}, {"cal4 mes s", 9}, {"cal4 mes d", 11}, {"cal4 dom s", 9},
                {"cal4 dom d", 11}, {"cal4 nume s", 10}, {"cal4 nume d", 12},
                {"cal4 ciclul s", 9}, {"cal4 ciclul d", 11}, {"cal4 filf", 11},
                {"cal4 probe s", 11}, {"cal4 probe d", 9}, {"cal4 c s", 11}, {"cal4 c d", 9},
                {"cal4 sc ex s v", 11}, {"cal4 sc ex d v", 9}, {"cal4 mes s v", 11},
                {"cal4 mes d v", 9}, {"cal4 dom s v", 11}, {"cal4 dom d v", 9},
                {"cal4 v note s", 11}, {"cal4 v note d", 9}, {"cal4 f loc s", 9},
                {"cal4 f loc d", 11}, {"cal4 f jud s", 9}, {"cal4 f jud d", 11},
                {"cal4 f loc1 s", 9}, {"cal4 f loc1 d", 11}, {"cal4 f jud1 s", 9},
                {"cal4 f jud1 d", 11}, {"cal4 f pres s", 9}, {"cal4 v loc s", 11},
                {"cal4 v loc d", 9}, {"cal4 v jud s", 11}, {"cal4 v jud d", 9},
                {"cal4 v ses s", 11}, {"cal4 v ses d", 9}, {"cal4 f ses s", 9},
                {"cal4 f ses d", 11}, {"cal4 f profil s", 9}, {"cal4 f profil d", 11},
                {"cal4_f_pres_d", 11}, {"cal4_sc_elib_s", 9}, {"cal4_sc_elib_d", 11},
                {"cal4f_declarat_s", 9}, {"cal4f_declarat_d", 11}, {"cal4f_an_s", 9},
                {"cal4f_filiera_s", 9}, {"cal4v pres s", 11}, {"cal4v secr s", 11},
                {"cal4v pres d", 9}, {"cal4v secr d", 9}})
        // Font sizes: language-competence attestation
        .sizes({{"acl sc abs s", 9}, {"acl fil s", 9}, {"acl pr s", 9}, {"acl sp s", 9},
                {"acl sc ex s", 9}, {"acl cal s", 8}, {"acl sc abs d", 12}, {"acl fil d", 12},
                {"acl pr d", 12}, {"acl sp d", 12}, {"acl sc ex d", 12}, {"acl cal d", 12},
                {"acl loc d", 12}, {"acl probe s", 12}, {"acl probe d", 8},
                {"acl f nume s", 10}, {"acl f nume d", 12}, {"acl_sc_elib_s", 10},
                {"acl_sc_elib_d", 12}, {"acl_pres_s", 12}, {"acl_pres_d", 10}})
        // Font sizes: tenure certificate
        .sizes({{"def f loc s", 10}, {"def f loc d", 12}, {"def f jud s", 10}, {"def f jud d", 12},
                {"def f functia s", 10}, {"def f functia d", 12}, {"def f spec s", 10},
                {"def f spec d", 12}, {"def f disc s", 10}, {"def f disc d", 12},
                {"def nota s", 10}, {"def f data", 10}, {"def f isj s", 10}, {"def f isj d", 12},
                {"def f data s", 10}, {"def f data d", 12}})
        .floatSizes({{"def f nume s", 10}, {"def f nume d", 14}})
        // Font sizes: level-3 certificate (front "s" the stub; back "s" the body)
        .sizes({{"cal3 f loc s", 9}, {"cal3 f loc d", 11}, {"cal3 f jud s", 9},
                {"cal3 f jud d", 11}, {"cal3 f loc1 s", 9}, {"cal3 f loc1 d", 11},
                {"cal3 f jud1 s", 9}, {"cal3 f jud1 d", 11}, {"cal3 v note s", 11},
                {"cal3 v loc s", 11}, {"cal3 v jud s", 11}, {"cal3 v ses s", 11},
                {"cal3 v note d", 9}, {"cal3 v loc d", 9}, {"cal3 v jud d", 9},
                {"cal3 v ses d", 9}, {"cal3 pres s", 9}, {"cal3 f ses s", 9},
                {"cal3 f ses d", 11}, {"cal3_sc_elib_s", 9}, {"cal3_sc_elib_d", 11},
                {"cal3 pres d", 11}, {"cal3v pres s", 11}, {"cal3v secr s", 11},
                {"cal3v pres d", 9}, {"cal3v secr d", 9}})
        // Font sizes: lower-secondary certificate
        .sizes({{"gim nume s", 12}, {"gim nume d", 14}, {"gim sc abs s", 10},
                {"gim sc abs d", 12}, {"gim loc s", 10}, {"gim loc d", 12}, {"gim jud s", 10},
                {"gim jud d", 12}, {"gim_dir_s", 10}, {"gim_secr_s", 10}, {"gim_dir_d", 12},
                {"gim_secr_d", 12}, {"gim_sc_elib_s", 10}, {"gim_sc_elib_d", 12}})
        // Font sizes: level-5 certificate, read and edited by nothing
        .sizes({"cal5 v d loc s", "cal5 v d loc d", "cal5 v jud s", "cal5 v jud d"}, 10)
        // Font sizes: level-5 certificate (back "s" the body, "d" the stub)
        .sizes({{"cal5 v ses s", 11}, {"cal5 v ses d", 9}, {"cal5 v rezult s", 11},
                {"cal5 v rezult d", 9}, {"cal5_sc_elib_s", 9}, {"cal5_sc_elib_d", 11},
                {"cal5f pres s", 9}, {"cal5f pres d", 11}, {"cal5v pres s", 11},
                {"cal5v secr s", 11}, {"cal5v pres d", 9}, {"cal5v secr d", 9}})
        // Font sizes: primary foreign-language attestation
        .sizes({{"alsp sc abs s", 9}, {"alsp sc abs d", 12}, {"alsp fil s", 9},
                {"alsp fil d", 12}, {"alsp pr s", 9}, {"alsp pr d", 12}, {"alsp sp s", 9},
                {"alsp sp d", 12}, {"alsp sc ex s", 9}, {"alsp sc ex d", 12}, {"alsp cal s", 8},
                {"alsp cal d", 12}, {"alsp loc d", 12}, {"alsp probe s", 12},
                {"alsp probe d", 8}, {"alsp_sc_elib_s", 10}, {"alsp_sc_elib_d", 12}})
        // Font sizes: Romanian communication certificate
        .sizes({{"ccl1 pres s", 10}, {"ccl1 pres d", 12}, {"ccl1 sc org d", 12},
                {"ccl1_sc_elib_s", 10}, {"ccl1_sc_elib_d", 12}, {"ccl1_sc_org_s", 10},
                {"ccl1_nume_s", 12}})
        // Font sizes: mother-tongue communication certificate
        .sizes({{"ccl2 pres s", 10}, {"ccl2 pres d", 12}, {"ccl2_sc_elib_s", 10},
                {"ccl2_sc_elib_d", 12}, {"ccl2_sc_org_s", 10}, {"ccl2_sc_org_d", 12},
                {"ccl2_nume_s", 10}})
        // Font sizes: international-language certificate
        .sizes({{"ccl3 pres s", 10}, {"ccl3 pres d", 12}, {"ccl3_sc_elib_s", 10},
                {"ccl3_sc_elib_d", 12}, {"ccl3_sc_org_s", 10}, {"ccl3_sc_org_d", 12},
                {"ccl3_nume_s", 12}})
        // Font sizes: digital-competence certificate
        .sizes({{"ccd pres s", 10}, {"ccd pres d", 12}, {"ccd_sc_elib_s", 10},
                {"ccd_sc_elib_d", 12}, {"ccd_sc_org_s", 10}, {"ccd_sc_org_d", 12},
                {"ccd_nume_s", 12}})
        // Font sizes: baccalaureate diplomas
        .sizes({{"bacf_jud_d", 11}, {"bacf_loc0_s", 9}, {"bacf_jud0_s", 9}, {"bacf_loc_s", 9},
                {"bacf_jud_s", 9}, {"bacf_loc0_d", 11}, {"bacf_jud0_d", 11},
                {"bac_sc_elib_s", 9}, {"bac_sc_elib_d", 11}})
        // Font sizes: high-school diploma
        .sizes({{"lic_dir_s", 10}, {"lic_dir_d", 12}, {"lic_sc_elib_s", 10},
                {"lic_sc_elib_d", 12}, {"lic loc s", 10}, {"lic jud d", 12}, {"lic loc d", 12}})
        // Font sizes: lower-cycle certificate
        .sizes({{"l10_sc_elib_s", 10}, {"l10_sc_elib_d", 12}, {"l10 loc s", 10},
                {"l10 loc d", 12}, {"l10 jud d", 12}, {"l10 secr s", 10}, {"l10 secr d", 12}})
        // Font sizes: professional attestation
        .sizes({{"form1_sc_elib_s", 10}, {"form1_sc_elib_d", 12}})
        // Font sizes: psycho-pedagogical certificate
        .sizes({{"cppp_nume_s", 10}, {"cppp_nume_d", 12}, {"cppp_sc_abs_s", 10},
                {"cppp_sc_abs_d", 12}, {"cppp_loc_s", 10}, {"cppp_loc_d", 12},
                {"cppp_jud_s", 10}, {"cppp_jud_d", 12}, {"cppp_med_s", 8}, {"cppp_med_d", 12},
                {"cppp_per_s", 10}, {"cppp_per_d", 12}, {"cppp_dir_s", 10}, {"cppp_dir_d", 12},
                {"cppp_secr_s", 10}, {"cppp_secr_d", 12}});
}

}  // namespace vel::model
