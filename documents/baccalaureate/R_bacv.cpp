/*
 * Fills the two printed forms of the diploma's back from the data module's current rows, both on
 * the one layout Tbacv. CreareBacv picks the fill by document code; each fill reads the rows,
 * composes its texts into a CaptionSource under string keys, and lets BlankFill place them by a
 * table whose entries name the same keys. Bars come later, switched by a Rule worked out from the
 * same data. The missing-data checks follow the placing, since they look at the filled layout, and
 * SideFill::finish gives the result. A changed key, field or label name must therefore be changed
 * in each table that uses it.
 */
#include "R_bacv.h"

#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "platform/data/dataset.h"
#include "platform/report/errors.h"
#include "printing/missing_data.h"

namespace vel::documents::baccalaureate {

using namespace printing;
using detail::text;

namespace {

// Composed captions, by key.
constexpr const char* kSchool = "scoala examen";
constexpr const char* kLocality = "localitate scoala examen";
constexpr const char* kCounty = "judet scoala examen";
constexpr const char* kYear = "an examen";
constexpr const char* kBlank = "spatiu";
constexpr const char* kRomanian = "nivel romana";
constexpr const char* kMother = "nivel materna";
// These five strings are caption keys and also the field names read from t_ccl3 in standardBack,
// so they have to match the data's columns as well as the label table.
constexpr const char* kLevel[] = {"niv1", "niv2", "niv3", "niv4", "niv5"};
constexpr const char* kLanguageExam = "examen limba";
constexpr const char* kLanguageLevel = "nivel examen limba";
constexpr const char* kDigitalExam = "examen digitale";
constexpr const char* kPoints = "puncte";
constexpr const char* kTestC = "proba c";
constexpr const char* kTestD = "proba d";
// The four mark keys name a place on the blank, not a subject: germanBack puts the German mark
// under kMarkMother, mathematics under kMarkC and history under kMarkD.
constexpr const char* kMarkRomanian = "nota romana";
constexpr const char* kMarkMother = "nota materna";
constexpr const char* kMarkC = "nota proba c";
constexpr const char* kMarkD = "nota proba d";
constexpr const char* kAverage = "media";
constexpr const char* kLanguageLine = "linie limba";
constexpr const char* kDigitalLine = "linie digitale";
constexpr const char* kPresident = "presedinte";
constexpr const char* kSecretary = "secretar";
constexpr const char* kGerman = "germana";
constexpr const char* kTestMaths = "matematica";
constexpr const char* kTestHistory = "istorie";

// The stub of the back is its right part: each row names the _d label first.
const SizeSetting disc_d = inDiverse("b disc d"), disc_s = inDiverse("b disc s");
// These two serve twice: for the echivalat row and, in standardBack, for the blanks written into
// the unlifted labels.
const SizeSetting equiv_d = inDiverse("b echiv d"), equiv_s = inDiverse("b echiv s");
const SizeSetting line_d = inDiverse("bac limba digi d"), line_s = inDiverse("bac limba digi s");

// A row holds the stub label with its x and y in millimetres, the diploma label with its own, one
// source for both, and then the optional size settings, stub first. A composed() key must get a
// text in the fill, and a fieldOf() alias must be registered there as a row. The entries use the
// size constants above, which have to stay defined before them.
const Placement labels[] = {
    {"scoala_d", 195.5, 15, "scoala_s", 10.4, 14.5, composed(kSchool), inDiverse("b sc d"), inDiverse("b sc s")},
    {"loc_d", 219, 22.5, "loc_s", 43, 22, composed(kLocality)},
    {"jud_d", 211, 26.5, "jud_s", 29.6, 27.5, composed(kCounty)},
    // Half a millimetre under the blank's 29.5: 3 mm under the county the
    // capitals of the session met the cedilla of a "Ş" above them.
    {"sesiune_d", 214, 30, "sesiune_s", 91, 27, fieldOf("bac", "Sesiune examen"), inDiverse("b ses v"),
     inDiverse("b ses1 v")},
    {"an_d", 258, 29.5, "an_s", 154.5, 27, composed(kYear)},
    {"materna_oral_d", 207.5, 58, "materna_oral_s", 37.5, 52, fieldOf("bac", "limba materna")},
    {"moderna_d", 209, 65, "moderna_s", 81, 57.5, fieldOf("ccl3", "moderna")},
    {"echivalat_d", 201, 67.5, "echivalat_s", 21, 61.5, composed(kBlank), equiv_d, equiv_s},
    {"notarom_oral_d", 238.5, 44.5, "notarom_oral_s", 105, 42, composed(kRomanian), inDiverse("b rom d"),
     inDiverse("b rom s")},
    {"notamaterna_oral_d", 239, 53, "notamaterna_oral_s", 105, 50, composed(kMother), inDiverse("b mat d"),
     inDiverse("b mat s")},
    {"niv1_d", 255, 62.5, "niv1_s", 146.5, 57.3, composed(kLevel[0])},
    {"niv2_d", 255, 67.5, "niv2_s", 146.5, 62.5, composed(kLevel[1])},
    {"niv3_d", 255, 72.5, "niv3_s", 146.5, 67.5, composed(kLevel[2])},
    {"niv4_d", 255, 77.5, "niv4_s", 146.5, 72.5, composed(kLevel[3])},
    {"niv5_d", 255, 83.5, "niv5_s", 146.5, 77.5, composed(kLevel[4])},
    {"lingv1_d", 246.5, 88.5, "lingv1_s", 120, 82, composed(kLanguageExam), inDiverse("b exam d"),
     inDiverse("b exam s")},
    {"nivel_d", 247, 91.5, "nivel_s", 119, 87.5, composed(kLanguageLevel)},
    {"digi1_d", 245, 103, "digi1_s", 120, 102, composed(kDigitalExam), inDiverse("b dig d"), inDiverse("b dig s")},
    {"puncte_d", 245, 98, "puncte_s", 128, 96, composed(kPoints)},
    {"materna_scris_d", 202, 125, "materna_scris_s", 73, 122.5, fieldOf("ccl2", "materna"), disc_d, disc_s},
    {"ec_d", 205, 130, "ec_s", 26, 130.7, composed(kTestC), disc_d, disc_s},
    {"ed_d", 205, 138, "ed_s", 26, 138.7, composed(kTestD), disc_d, disc_s},
    {"notarom_d", 241.5, 114, "notarom_s", 127.5, 115, composed(kMarkRomanian)},
    {"notamaterna_d", 241.5, 122, "notamaterna_s", 127.5, 123, composed(kMarkMother)},
    {"notaec_d", 241.5, 130, "notaec_s", 127.5, 131, composed(kMarkC)},
    {"notaed_d", 241.5, 138, "notaed_s", 127.5, 139, composed(kMarkD)},
    {"media_d", 241.5, 146.5, "media_s", 127.5, 147, composed(kAverage)},
    {"lingv2_d", 239.5, 154, "lingv2_s", 70, 154.5, composed(kLanguageLine), line_d, line_s},
    {"digi2_d", 225, 158.5, "digi2_s", 55, 159, composed(kDigitalLine), line_d, line_s},
    {"pres_d", 212.5, 175, "pres_s", 50.5, 178, composed(kPresident)},
    {"secr_d", 219.5, 183.5, "secr_s", 108.5, 183.5, composed(kSecretary)},
};

// The two rows whose stub label the stub offset does not move: both labels
// placed as on the diploma's part, keeping their blank.
struct Unlifted {
    // left and right follow the sheet, diploma label first, which is the reverse of the order in
    // the Placement rows; xs and ys belong to left, xd and yd to right.
    const char* left;
    double xs, ys;
    const char* right;
    double xd, yd;
};
const Unlifted unlifted[] = {
    {"romana_s", 41, 44, "romana_d", 200.5, 50},
    {"digitale_s", 66.7, 102.6, "digitale_d", 199.5, 107.3},
};

// Only the _s labels are checked, because the stub's label gets its text from the same source.
const MissingCheck missing[] = {
    {"loc_s", "Scoli : LOCALITATE SCOALA EXAMEN"},
    {"jud_s", "Scoli : JUDET SCOALA EXAMEN"},
    {"pres_s", "Comisii : PRESEDINTE COMISIE"},
    {"secr_s", "Comisii : SECRETAR COMISIE"},
    {"sesiune_s", "SESIUNE EXAMEN"},
    {"an_s", "AN EXAMEN"},
};
// After the mother tongue's line, which only a student with that test has.
const MissingCheck missingTests[] = {
    {"ec_s", "NUME PROBA 4"},
    {"ed_s", "NUME PROBA 5"},
};

// The marks a back prints, in figures and words: one left unset would print
// "0,00 (zero 00%)", so it is named before printing with the missing data.
struct MarkCheck {
    const char* field;
    const char* line;
};
// Romanian, the mother tongue (only a student with that test has it), the
// two other tests and the average.
constexpr MarkCheck marksOfBack[] = {
    {"Nota rom scris", "NOTA LIMBA ROMANA SCRIS"}, {"Nota materna scris", "NOTA LIMBA MATERNA SCRIS"},
    {"Nota proba4", "NOTA PROBA 4"},              {"Nota proba5", "NOTA PROBA 5"},
    {"media bac", "MEDIA BAC"},
};
// The German-language blank's four marks and its average.
constexpr MarkCheck marksOfGermanBack[] = {
    {"Nota rom oral nr", "NOTA LIMBA ROMANA"}, {"Nota rom scris", "NOTA LIMBA GERMANA"},
    {"Nota materna oral nr", "NOTA MATEMATICA"}, {"Nota materna scris", "NOTA ISTORIE"},
    {"Media bac", "MEDIA BAC"},
};

// Asks the data row rather than the layout, because a label already holds NotaInLitere's text
// there and an unset mark would no longer look empty.
void requireMarks(MissingFields& list, data::DataSet& row, std::span<const MarkCheck> marks)
{
    for (const MarkCheck& m : marks) requireValue(list, row, QString::fromUtf8(m.field), QString::fromUtf8(m.line));
}

const SideTable table{labels, {}, {}, missing};
const SideSettings side{"Bv cotor", 0, "Bac v left", "Bac v top", "bold bac", 12.5, 14};

// The German-language blank.
const Placement germanLabels[] = {
    {"scoala_d", 195.5, 15, "scoala_s", 10.4, 14.7, composed(kSchool), inDiverse("b sc d")},
    {"loc_d", 219, 22.5, "loc_s", 43, 22.2, composed(kLocality)},
    {"jud_d", 211, 26, "jud_s", 29.6, 27.5, composed(kCounty)},
    {"sesiune_d", 215, 30.5, "sesiune_s", 94, 27.5, fieldOf("bac", "Sesiune examen")},
    {"an_d", 258.5, 30, "an_s", 155, 27.5, composed(kYear)},
    {"notarom_oral_d", 239, 44, "notarom_oral_s", 108, 41.5, composed(kRomanian)},
    {"materna_scris_d", 202, 125.5, "materna_scris_s", 73, 123.5, composed(kGerman)},
    {"ec_d", 205, 130, "ec_s", 26, 131, composed(kTestMaths), disc_d, disc_s},
    {"ed_d", 205, 138, "ed_s", 26, 138.7, composed(kTestHistory), disc_d, disc_s},
    {"notarom_d", 239.5, 114, "notarom_s", 127.5, 115, composed(kMarkRomanian)},
    {"notamaterna_d", 239.5, 122, "notamaterna_s", 127.5, 123, composed(kMarkMother)},
    {"notaec_d", 239.5, 130, "notaec_s", 127.5, 131, composed(kMarkC)},
    {"notaed_d", 239.5, 138, "notaed_s", 127.5, 139, composed(kMarkD)},
    {"media_d", 239.5, 146.5, "media_s", 127.5, 147, composed(kAverage)},
    {"pres_d", 211.5, 174, "pres_s", 36.5, 174, composed(kPresident)},
    {"secr_d", 218.5, 183.5, "secr_s", 103.5, 183, composed(kSecretary)},
};
const SideTable germanTable{germanLabels, {}, {}, missing};
// The same settings fields as the standard back, with margins 4 and 4.5 mm larger (16.5 against
// 12.5, 18.5 against 14). germanBack reads the two margins from here when it places the note, so a
// change to them leaves the note where it stands on the sheet.
const SideSettings germanSide{"Bv cotor", 0, "Bac v left", "Bac v top", "bold bac", 16.5, 18.5};

// Rows the German-language blank has not: printed empty.
const char* const germanUnused[] = {
    "puncte_s",    "puncte_d",         "nivel_s",          "nivel_d",        "romana_s",           "romana_d",
    "digitale_s",  "digitale_d",       "materna_oral_s",   "materna_oral_d", "moderna_s",          "moderna_d",
    "niv1_s",      "niv2_s",           "niv3_s",           "niv4_s",         "niv5_s",             "niv1_d",
    "niv2_d",      "niv3_d",           "niv4_d",           "niv5_d",         "notamaterna_oral_s", "notamaterna_oral_d",
    "lingv1_s",    "lingv1_d",         "digi1_s",          "digi1_d",        "lingv2_s",           "lingv2_d",
    "digi2_s",     "digi2_d",
};

// When a bar strikes through its row.
enum class Rule {
    Always,
    Never,
    NoMotherTongue,   // "Materna" not set
    SkillLevels,      // a recognised exam other than a DELF diploma with levels
    NoLanguageExam,   // neither "examen_limba" nor Ccl3 "recunoscut"
    NoLanguageLevel,  // Ccl3 "nivel3" empty, or no exam at all
    NoDigitalExam,    // neither "examen_digitale" nor Ccd "recunoscut"
    NoPoints,         // Ccd "puncte" empty
    // This rule and the next test the composed text that is printed, not a single field.
    NoLanguageLine,
    NoDigitalLine,
    NoRomanianLevel,  // Ccl1 "nivel1" empty (German-language blank)
};

// Bars at their places in millimetres, not scaled; the right part's (the
// stub's) lifted by the stub offset.
struct Bar {
    // The bar's item in the layout. The same item can have another place and rule on each blank:
    // linia6s stands at 151.2 mm under SkillLevels on the standard back and at 150 mm under Always
    // on the German one.
    const char* name;
    double x, y;
    bool stub;
    Rule rule;
};

// Bars with Rule::Never are listed all the same, so that placeBars switches them off whatever
// state the layout gives them.
const Bar bars[] = {
    {"linia1s", 120, 52.5, false, Rule::NoMotherTongue},
    {"linia2s", 120, 125.5, false, Rule::NoMotherTongue},
    {"linia3s", 40.8, 53.5, false, Rule::NoMotherTongue},
    {"linia1d", 244.5, 57, true, Rule::NoMotherTongue},
    {"linia2d", 244.5, 124.5, true, Rule::NoMotherTongue},
    {"linia3d", 230.8, 56.3, true, Rule::NoMotherTongue},
    {"linia4d", 206.2, 58.5, true, Rule::NoMotherTongue},
    {"linia6s", 151.2, 59, false, Rule::SkillLevels},
    {"linia7s", 151.2, 64, false, Rule::SkillLevels},
    {"linia8s", 151.2, 69, false, Rule::SkillLevels},
    {"linia9s", 151.2, 74, false, Rule::SkillLevels},
    {"linia10s", 151.2, 79, false, Rule::SkillLevels},
    {"linia7d", 258.4, 64, true, Rule::SkillLevels},
    {"linia8d", 258.4, 69.5, true, Rule::SkillLevels},
    {"linia9d", 258.4, 75, true, Rule::SkillLevels},
    {"linia10d", 258.4, 80, true, Rule::SkillLevels},
    {"linia11d", 258.4, 85.5, true, Rule::SkillLevels},
    {"linia11s", 122.8, 85, false, Rule::NoLanguageExam},
    {"linia12d", 248.7, 91, true, Rule::NoLanguageExam},
    {"linianivel_s", 120.8, 90.2, false, Rule::NoLanguageLevel},
    {"linianivel_d", 246.7, 94.5, true, Rule::NoLanguageLevel},
    {"linia12s", 122.8, 104.2, false, Rule::NoDigitalExam},
    {"linia13d", 248.7, 104.5, true, Rule::NoDigitalExam},
    {"liniapuncte_s", 117.8, 98.2, false, Rule::NoPoints},
    {"liniapuncte_d", 243.7, 100.5, true, Rule::NoPoints},
    {"linia15s", 90.3, 156, false, Rule::NoLanguageLine},
    {"linia15d", 243.2, 156, true, Rule::NoLanguageLine},
    {"linia16s", 67.6, 160.5, false, Rule::NoDigitalLine},
    {"linia16d", 230.6, 160.5, true, Rule::NoDigitalLine},
    {"linia4s", 86.9, 59, false, Rule::Never},
    {"linia5s", 29.5, 62.4, false, Rule::Never},
    {"linia5d", 210.4, 66.1, true, Rule::Never},
    {"linia6d", 202.1, 69, true, Rule::Never},
};

// The linia2 pair is Never because the row beside it, materna_scris, carries the written German
// test and its mark on this blank. The liniaromana pair is the one that depends on the data.
const Bar germanBars[] = {
    {"liniaromana_s", 120, 42.5, false, Rule::NoRomanianLevel},
    {"linia1s", 120, 52.5, false, Rule::Always},
    {"linia3s", 38.8, 53.6, false, Rule::Always},
    {"linia4s", 86.9, 59, false, Rule::Always},
    {"linia5s", 29.5, 62.4, false, Rule::Always},
    {"linia6s", 150, 59, false, Rule::Always},
    {"linia7s", 150, 64.5, false, Rule::Always},
    {"linia8s", 150, 69, false, Rule::Always},
    {"linia9s", 150, 74.5, false, Rule::Always},
    {"linia10s", 150, 80, false, Rule::Always},
    {"linia11s", 122.8, 84.2, false, Rule::Always},
    {"linianivel_s", 120.8, 89.2, false, Rule::Always},
    {"liniapuncte_s", 120.8, 98.2, false, Rule::Always},
    {"linia12s", 122.8, 104.2, false, Rule::Always},
    {"linia2s", 120, 125.5, false, Rule::Never},
    {"linia15s", 90.3, 156, false, Rule::Always},
    {"linia16s", 67.6, 160.7, false, Rule::Always},
    {"liniaromana_d", 244.5, 47, true, Rule::NoRomanianLevel},
    {"linia3d", 229.8, 56.5, true, Rule::Always},
    {"linia1d", 244.5, 57, true, Rule::Always},
    {"linia4d", 206.2, 59, true, Rule::Always},
    {"linia7d", 256, 64, true, Rule::Always},
    {"linia5d", 209.4, 66.1, true, Rule::Always},
    {"linia6d", 202.1, 68.5, true, Rule::Always},
    {"linia8d", 256, 69.5, true, Rule::Always},
    {"linia9d", 256, 75, true, Rule::Always},
    {"linia10d", 256, 80, true, Rule::Always},
    {"linia11d", 256, 85.5, true, Rule::Always},
    {"linia12d", 248.7, 90.5, true, Rule::Always},
    {"linianivel_d", 246.7, 93.5, true, Rule::Always},
    {"liniapuncte_d", 246.7, 100.5, true, Rule::Always},
    {"linia13d", 248.7, 105.5, true, Rule::Always},
    {"linia2d", 244.5, 124.5, true, Rule::Never},
    {"linia15d", 243.2, 156, true, Rule::Always},
    {"linia16d", 230.6, 160.5, true, Rule::Always},
};

// Takes the array by reference so that N is deduced from the list and no count has to be kept.
// Each bar gets both its place and its state, so neither depends on what the loaded layout held.
template <size_t N>
void placeBars(BlankFill& fill, const Bar (&list)[N], const std::function<bool(Rule)>& drawn)
{
    for (const Bar& b : list) {
        fill.placeBar(QString::fromUtf8(b.name), b.x, b.y, b.stub);
        fill.setEnabled(QString::fromUtf8(b.name), drawn(b.rule));
    }
}

// Empty, or one to n blanks.
bool blankish(const QString& s, int n)
{
    // For n = 3, an empty string and three blanks pass, while four blanks or "B1" do not.
    if (s.isEmpty()) return true;
    return s.size() <= n && s.count(QLatin1Char(' ')) == s.size();
}

// A level worded, with its recognised equivalent after " - ".
QString levelWithRecognised(const QString& level, const QString& recognised)
{
    QString t = detail::levelWording(level);
    if (!recognised.isEmpty()) t += QStringLiteral(" - ") + recognised;
    return t;
}

struct ExamSchool {
    QString name, locality, county;
};

// The key of the search is "cod scoala examen" in t_bac; ourSchool and the settings are handed on
// to findSchoolByCode. Only the three printed parts of the School found are kept.
ExamSchool examSchoolOf(model::Tdm& dm, const QString& ourSchool, const Settings& settings)
{
    const School s = findSchoolByCode(detail::number(dm.t_bac, "cod scoala examen"), ourSchool, QString(), settings,
                                      &dm.t_scoli);
    return {s.name, s.locality, s.county};
}

// The back for "bac" and "bac2". The fields that decide something are read into locals first, so
// that a caption and the bar on its row are decided from the same values; then come the captions,
// the placing, the labels outside the table, the bars and the checks.
FillResult standardBack(model::Tdm& dm, const QString& ourSchool)
{
    const Settings settings(&dm.t_diverse, &dm.t_diversebis);
    SideFill back(dm.t_diverse, Tbacv(), side, settings);
    // This reference and the next point into back, which therefore has to live until finish has
    // been called.
    BlankFill& fill = back.fill();
    report::Layout& layout = back.layout();

    data::DataSet& row = dm.t_bac;
    const ExamSchool exam = examSchoolOf(dm, ourSchool, settings);
    const detail::Commission commission = detail::commissionOf(dm);
    const bool motherTongue = detail::flag(row, "Materna");
    const QString languageExam = text(row, "examen_limba");
    const QString digitalExam = text(row, "examen_digitale");
    const QString recognised3 = text(dm.t_ccl3, "recunoscut");
    const QString level3 = text(dm.t_ccl3, "nivel3");
    const QString recognisedDigital = text(dm.t_ccd, "recunoscut");
    const QString points = text(dm.t_ccd, "puncte");

    // A recognised exam other than a DELF diploma replaces the skill levels.
    const bool delfExam = upperRo(languageExam.left(4)) == QLatin1String("DELF");
    // An exam text such as "DELF B2" keeps the five levels, since its first four letters match;
    // other non-empty texts leave them empty. Having no exam text keeps them too.
    const bool levelsShown = languageExam.isEmpty() || delfExam;

    // Three cases: an entered exam prints with nivel3 as its level; without one, the recognised
    // exam of Ccl3 prints with a single blank as its level; with neither, both texts are empty.
    // The last case is also the one in which the NoLanguageExam bars are drawn.
    QString examText = recognised3, levelText = QStringLiteral(" ");
    if (!languageExam.isEmpty()) {
        examText = languageExam;
        levelText = level3;
    } else if (recognised3.isEmpty()) {
        examText.clear();
        levelText.clear();
    }
    // The later assignment wins: examen_digitale goes before the recunoscut of Ccd, and a single
    // blank is left when both are empty.
    QString digitalText = QStringLiteral(" ");
    if (!recognisedDigital.isEmpty()) digitalText = recognisedDigital;
    if (!digitalExam.isEmpty()) digitalText = digitalExam;

    QString languageLine = text(dm.t_ccl3, "moderna");
    // A modern language "FRANCEZĂ" becomes "FRANCEZĂ / DIPLOMĂ DELF B2". With the setting on, the
    // line is not empty and the NoLanguageLine bars stay off.
    if (settings.flag(QStringLiteral("delf"))) languageLine += QStringLiteral(" / DIPLOMĂ DELF B2");
    const QString digitalLine = digitalCompetenceLine(text(dm.t_ccd, "nivel4"), recognisedDigital);

    // Marks a test as written only when its own flag is set: "CHIMIE" with scrisd set gives
    // "CHIMIE - scris", and without it plain "CHIMIE".
    auto testName = [&](const char* name, const char* written) {
        QString t = text(row, name);
        if (detail::flag(row, written)) t += QStringLiteral(" - scris");
        return t;
    };

    // The aliases bac, ccl2 and ccl3 are the ones that the fieldOf() entries of labels name, and
    // the text keys answer the composed() entries there.
    CaptionSource captions;
    captions.row(QStringLiteral("bac"), &row)
        .row(QStringLiteral("ccl2"), &dm.t_ccl2)
        .row(QStringLiteral("ccl3"), &dm.t_ccl3)
        .text(kSchool, exam.name)
        .text(kLocality, exam.locality)
        .text(kCounty, exam.county)
        .text(kYear, twoDigitYear(text(row, "An examen")))
        .text(kBlank, QStringLiteral(" "))
        .text(kRomanian, levelWithRecognised(text(dm.t_ccl1, "nivel1"), text(dm.t_ccl1, "recunoscut")))
        .text(kMother, levelWithRecognised(text(dm.t_ccl2, "nivel2"), text(dm.t_ccl2, "recunoscut")))
        .text(kLanguageExam, examText)
        .text(kLanguageLevel, levelText)
        .text(kDigitalExam, digitalText)
        .text(kPoints, points.isEmpty() ? QString() : points + QStringLiteral(" PUNCTE"))
        .text(kTestC, testName("nume proba4", "scrisd"))
        .text(kTestD, testName("nume proba5", "scrise"))
        .text(kMarkRomanian, NotaInLitere(detail::mark(row, "Nota rom scris")))
        .text(kMarkMother, NotaInLitere(detail::mark(row, "Nota materna scris")))
        .text(kMarkC, NotaInLitere(detail::mark(row, "Nota proba4")))
        .text(kMarkD, NotaInLitere(detail::mark(row, "Nota proba5")))
        .text(kAverage, NotaInLitere(detail::mark(row, "media bac")))
        .text(kLanguageLine, languageLine)
        .text(kDigitalLine, digitalLine)
        .text(kPresident, commission.president)
        .text(kSecretary, commission.secretary);
    // The levels depend on levelsShown, so they are added outside the chain. When they are not
    // shown each still gets an empty text, so none of the five keys is left without a caption.
    // place has to come after this loop, because its table names all five.
    for (int k = 0; k < 5; ++k) {
        const QString level = text(dm.t_ccl3, kLevel[k]);
        captions.text(kLevel[k], levelsShown ? detail::levelWording(level) : QString());
    }
    fill.place(table, captions, settings);
    // These labels are not in the table, so their places and texts are set here. placeBody serves
    // both, the stub's too, and the single blank is written in the size of the echivalat row.
    for (const Unlifted& u : unlifted) {
        fill.placeBody(QString::fromUtf8(u.left), u.xs, u.ys);
        fill.placeBody(QString::fromUtf8(u.right), u.xd, u.yd);
        fill.write(QString::fromUtf8(u.left), QStringLiteral(" "), fontSizeOf(settings, equiv_s));
        fill.write(QString::fromUtf8(u.right), QStringLiteral(" "), fontSizeOf(settings, equiv_d));
    }

    // Only a student with the mother-tongue test has its mark and oral level.
    for (const char* name : {"notamaterna_s", "notamaterna_d", "notamaterna_oral_s", "notamaterna_oral_d"})
        fill.setEnabled(QString::fromUtf8(name), motherTongue);

    // True draws the bars at the five levels. An empty exam gives false; "DELF B2" with niv1 "B2"
    // gives false, as the levels print; "DELF B2" with an empty niv1 gives true, and so does an
    // exam of another kind.
    const bool skillBars =
        !(blankish(languageExam, 4) || (delfExam && !blankish(text(dm.t_ccl3, "niv1"), 3)));
    // The switch names every Rule and has no default, so that a compiler can warn when a newly
    // added one is left out.
    placeBars(fill, bars, [&](Rule r) {
        switch (r) {
        case Rule::Always: return true;
        case Rule::Never: return false;
        case Rule::NoMotherTongue: return !motherTongue;
        case Rule::SkillLevels: return skillBars;
        case Rule::NoLanguageExam: return languageExam.isEmpty() && recognised3.isEmpty();
        // With no exam at all the level is struck even if nivel3 holds a value, because levelText
        // is then empty.
        case Rule::NoLanguageLevel: return level3.isEmpty() || (languageExam.isEmpty() && recognised3.isEmpty());
        case Rule::NoDigitalExam: return digitalExam.isEmpty() && recognisedDigital.isEmpty();
        case Rule::NoPoints: return points.isEmpty();
        case Rule::NoLanguageLine: return languageLine.isEmpty();
        case Rule::NoDigitalLine: return digitalLine.isEmpty();
        // No entry of bars carries this rule; it belongs to germanBars.
        case Rule::NoRomanianLevel: return false;
        }
        return false;
    });

    fill.pageOffset(side, settings);
    MissingFields& list = fill.missing();
    // requireAll is given the layout, so it can work only once place has put the texts there. The
    // table's labels, the mother tongue, the tests and the marks are asked in that order.
    list.requireAll(layout, table.missing);
    if (motherTongue) list.requireText(layout, QStringLiteral("materna_oral_s"), QStringLiteral("NUME LIMBA MATERNA"));
    list.requireAll(layout, missingTests);
    // The list is sliced by position: entry 0 is Romanian, entry 1 the mother tongue, entries 2 to
    // 4 the two tests and the average. An entry inserted ahead of these would shift the
    // mother-tongue condition onto the wrong mark.
    const std::span<const MarkCheck> marks(marksOfBack);
    requireMarks(list, row, marks.first(1));
    if (motherTongue) requireMarks(list, row, marks.subspan(1, 1));
    requireMarks(list, row, marks.subspan(2));
    return back.finish();
}

// The back for "bac1", on the standard back's layout. The labels this blank has no row for are
// emptied first, then its own table is placed, the bars are set and the note is added. No
// mother-tongue or exam condition applies here: the Romanian level is the one value that decides a
// bar.
FillResult germanBack(model::Tdm& dm, const QString& ourSchool)
{
    const Settings settings(&dm.t_diverse, &dm.t_diversebis);
    SideFill back(dm.t_diverse, Tbacv(), germanSide, settings);
    BlankFill& fill = back.fill();
    report::Layout& layout = back.layout();

    data::DataSet& row = dm.t_bac;
    const ExamSchool exam = examSchoolOf(dm, ourSchool, settings);
    const detail::Commission commission = detail::commissionOf(dm);
    const QString romanianLevel = text(dm.t_ccl1, "nivel1");

    // The rows this blank has not print nothing, and not in bold.
    const bool bold = settings.flag(QString::fromUtf8(germanSide.bold));
    // The switch is turned off for the loop alone; the user's setting, read just before, is put
    // back after it so that the captions placed below are written with it.
    fill.setBold(false);
    for (const char* name : germanUnused) fill.write(QString::fromUtf8(name), QString());
    fill.setBold(bold);

    // On this blank the four marks are Romanian, German, mathematics and
    // history, and the Romanian level has no recognised equivalent.
    CaptionSource captions;
    // The fields keep their standard names but hold other subjects: "Nota rom scris" is the German
    // mark here and "Nota materna oral nr" the mathematics one. These pairs have to agree with
    // marksOfGermanBack, or a missing mark would be named under another subject. The bac row is
    // enough, because the session is the only fieldOf() entry of germanLabels.
    captions.row(QStringLiteral("bac"), &row)
        .text(kSchool, exam.name)
        .text(kLocality, exam.locality)
        .text(kCounty, exam.county)
        .text(kYear, twoDigitYear(text(row, "An examen")))
        .text(kRomanian, detail::levelWording(romanianLevel))
        .text(kGerman, QStringLiteral("GERMANĂ"))
        .text(kTestMaths, QStringLiteral("MATEMATICĂ - scris"))
        .text(kTestHistory, QStringLiteral("ISTORIE - scris"))
        .text(kMarkRomanian, NotaInLitere(detail::mark(row, "Nota rom oral nr")))
        .text(kMarkMother, NotaInLitere(detail::mark(row, "Nota rom scris")))
        .text(kMarkC, NotaInLitere(detail::mark(row, "Nota materna oral nr")))
        .text(kMarkD, NotaInLitere(detail::mark(row, "Nota materna scris")))
        .text(kAverage, NotaInLitere(detail::mark(row, "Media bac")))
        .text(kPresident, commission.president)
        .text(kSecretary, commission.secretary);
    fill.place(germanTable, captions, settings);
    // Set after place so that these sizes are the ones that remain; the row has no size setting of
    // its own in germanLabels.
    layout.at(QStringLiteral("materna_scris_s")).font.size = 8;
    layout.at(QStringLiteral("materna_scris_d")).font.size = 7;

    // germanBars uses three rules alone: Always, Never and NoRomanianLevel. A bar given another
    // rule would stay off until that rule gets a test here.
    placeBars(fill, germanBars, [&](Rule r) {
        if (r == Rule::Always) return true;
        if (r == Rule::NoRomanianLevel) return romanianLevel.isEmpty();
        return false;
    });

    // The note, at its own places on the sheet: neither scaled nor lifted.
    // They are counted from the paper's corner, not from the margins that
    // carry the data onto this blank (16.5 and 18.5 mm): counted from those,
    // the note would print past the sheet's lower edge. Only the printer's
    // calibration and the user's offsets move it, as they move the sheet.
    // Each stands a little higher than the blank's own 190.5 and 196.3 mm
    // (by 1.1 and 1.9 mm): there it printed over the president's name and
    // over the secretary's.
    layout.at(QStringLiteral("obs_s")).moveTo(11.1 - germanSide.leftConstant, 189.4 - germanSide.topConstant);
    // In numbers, obs_s goes to (11.1 - 16.5, 189.4 - 18.5) = (-5.4, 170.9) and obs_d to (164.3 -
    // 16.5, 194.4 - 18.5) = (147.8, 175.9). The negative x is right: the margin of 16.5 brings it
    // back to 11.1 mm.
    layout.at(QStringLiteral("obs_d")).moveTo(164.3 - germanSide.leftConstant, 194.4 - germanSide.topConstant);
    fill.setEnabled(QStringLiteral("obs_s"), true);
    fill.setEnabled(QStringLiteral("obs_d"), true);

    fill.pageOffset(germanSide, settings);
    fill.missing().requireAll(layout, germanTable.missing);
    // The whole list is asked for each student, unsliced, since no row of this blank hangs on the
    // mother-tongue test.
    requireMarks(fill.missing(), row, marksOfGermanBack);
    return back.finish();
}

}  // namespace

// Both blanks are filled on this layout, so a label renamed in it has to be renamed in both
// placement tables, both bar lists, germanUnused and the checks, wherever it occurs.
report::Layout Tbacv() { return detail::loadLayout(QStringLiteral("Tbacv")); }
// The three accessors hand out references to constants of this translation unit, which last until
// the program ends. They should not be called while another unit's globals are being initialised,
// since the order between units is not fixed.
const SideTable& bacBackTable() { return table; }
const SideTable& germanBackTable() { return germanTable; }
const SideSettings& bacBackSettings() { return side; }

// The level is compared in capitals. "mediu" alone gives "UTILIZATOR DE NIVEL MEDIU"; with an exam
// X it gives "UTILIZATOR DE NIVEL mediu - X", the level as entered. "avansat" gives "UTILIZATOR
// AVANSAT" or "UTILIZATOR avansat - X". A level outside the four prints as it is, or gives way to
// the exam. Two empty arguments give an empty line, which is what draws the NoDigitalLine bars.
QString digitalCompetenceLine(const QString& level, const QString& recognised)
{
    const QString upper = upperRo(level);
    if (upper == QLatin1String("MEDIU"))
        return recognised.isEmpty() ? QStringLiteral("UTILIZATOR DE NIVEL ") + upper
                                    : QStringLiteral("UTILIZATOR DE NIVEL ") + level + QStringLiteral(" - ") + recognised;
    // This has to be QStringLiteral, not QLatin1String: "Ă" lies outside Latin-1, and the UTF-8
    // bytes read as Latin-1 would not compare equal.
    if (upper == QStringLiteral("ÎNCEPĂTOR") || upper == QLatin1String("AVANSAT") ||
        upper == QLatin1String("EXPERIMENTAT"))
        return recognised.isEmpty() ? QStringLiteral("UTILIZATOR ") + upper
                                    : QStringLiteral("UTILIZATOR ") + level + QStringLiteral(" - ") + recognised;
    return recognised.isEmpty() ? level : recognised;
}

// Works on the globals: the data module, the document code and the school. The other overload does
// not call openForFill, so it has to be called here first; whoever passes a Tdm to that overload
// directly has to open it beforehand.
FillResult CreareBacv()
{
    if (!model::dm) throw report::ReportError(QStringLiteral("Datele nu sunt deschise."));
    detail::openForFill(*model::dm);
    return CreareBacv(*model::dm, cod_document, scoala_noastra);
}

FillResult CreareBacv(model::Tdm& dm, const QString& code, const QString& ourSchool)
{
    // Codes are compared exactly, case included, so "BAC" would take the last path.
    if (code == QLatin1String("bac") || code == QLatin1String("bac2")) return standardBack(dm, ourSchool);
    if (code == QLatin1String("bac1")) return germanBack(dm, ourSchool);
    // For a code without a back the calibration is still read, so a calibration without a size
    // raises its error here too, and text_lucru is cleared so that the list of an earlier document
    // does not linger. The result has no layout, which the caller has to allow for.
    Calibration::read(dm.t_diverse);
    text_lucru.clear();
    return {};
}

}  // namespace vel::documents::baccalaureate
