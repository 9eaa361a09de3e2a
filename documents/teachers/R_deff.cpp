/*
 * Fills the front of this certificate from the teacher's record, the certificate row and the
 * settings. The discipline is the involved part: the text for the body and the one for the stub
 * are each split into a first line and the rest, and ruled lines strike out the space left over.
 * Those pieces then join the other captions, which are placed through the position table. A
 * closing call receives the side's settings and the issue-date choice.
 */
#include "documents/teachers/R_deff.h"

#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "documents/teachers/R_cpppf.h"
#include "platform/data/dataset.h"
#include "platform/ui/msgbox.h"
#include "printing/blanks.h"
#include "printing/text_helpers.h"

namespace vel::documents::teachers {

using namespace printing;

namespace {

constexpr const char* kSchool = "inspectorat";
constexpr const char* kHonorific = "onorific";
constexpr const char* kBorn = "data nasterii";
// Four keys rather than two, because the body and the stub each have a text of their own, split
// into a first line and the rest. In the label table the stub's key comes first and the body's
// stands at the end of the entry.
constexpr const char* kBodyFirst = "disciplina rand 1";
constexpr const char* kBodyFurther = "disciplina randurile urmatoare";
constexpr const char* kStubFirst = "disciplina cotor rand 1";
constexpr const char* kStubFurther = "disciplina cotor randurile urmatoare";
constexpr const char* kDirector = "director";
constexpr const char* kSecretary = "secretar";
constexpr const char* kIssueYear = "an elib";

// Positions in millimetres on the blank: stub (left), then the certificate.
const Placement labels[] = {
    {"dl_s", 22, 82, "dl_d", 131.5, 74, composed(kHonorific)},
    {"scoala_s", 25, 21.5, "scoala_d", 147, 35, composed(kSchool), inBis("def f isj s"), inBis("def f isj d")},
    {"nume_s", 35, 81.5, "nume_d", 147, 73.5, fieldOf("elevi", "nume elev"), inBis("def f nume s"),
     inBis("def f nume d")},
    {"nascut_s", 41, 86.5, "nascut_d", 153, 80, composed(kBorn), inBis("def f data s"), inBis("def f data d")},
    {"loc_s", 15, 90, "loc_d", 213, 80, fieldOf("elevi", "loc nastere"), inBis("def f loc s"), inBis("def f loc d")},
    {"jud_s", 56.5, 90, "jud_d", 132, 87, fieldOf("elevi", "jud nastere"), inBis("def f jud s"),
     inBis("def f jud d")},
    {"functia_s", 33, 101, "functia_d", 166, 93, fieldOf("def", "functia"), inBis("def f functia s"),
     inBis("def f functia d")},
    {"spec_s", 68.5, 101, "spec_d", 120, 98.5, fieldOf("def", "spec"), inBis("def f spec s"), inBis("def f spec d")},
    {"data_s", 26, 110, "data_d", 182, 103.5, fieldOf("def", "data_start"), inBis("def f data")},
    {"ordin_s", 55, 114.5, "ordin_d", 125, 109, fieldOf("def", "ordin")},
    {"sesiune_s", 34, 123.5, "sesiune_d", 131, 114.5, fieldOf("def", "sesiune")},
    {"nota_s", 77, 123.5, "nota_d", 234, 114.5, fieldOf("def", "nota"), inBis("def nota s")},
    // The body's and the stub's discipline are typed apart.
    {"disciplina_s", 34, 128, "disciplina_d", 144, 120, composed(kStubFirst), inBis("def f disc s"),
     inBis("def f disc d"), true, 0, composed(kBodyFirst)},
    {"disciplina1_s", 15.5, 132, "disciplina1_d", 120, 126, composed(kStubFurther), inBis("def f disc s"),
     inBis("def f disc d"), true, 0, composed(kBodyFurther)},
    {"insp_s", 15, 169, "insp_d", 121.5, 167.5, composed(kDirector)},
    {"insp1_s", 17, 176, "insp1_d", 205, 168.5, composed(kSecretary)},
    {"nr_s", 25, 176.5, "nr_d", 120, 174, fieldOf("def", "nr inreg")},
    {"data1_s", 36.5, 178, "data1_d", 151, 176.5, fieldOf("def", "data")},
    {"an_s", 44, 180.5, "an_d", 146.5, 178.5, composed(kIssueYear)},
    {"luna_s", 59, 180.5, "luna_d", 162.5, 178.5, fieldOf("def", "luna elib")},
    {"zi_s", 79, 180.5, "zi_d", 190, 178.5, fieldOf("def", "zi elib")},
};

// The %1 takes the box number, so the first stub box is "c1s", the name the missing-data list
// uses. Thirteen boxes, one for each digit of a CNP.
const BoxPlacement boxes[] = {
    {{QStringLiteral("c%1s"), 13, 24, 96.5, 3.5, true}, {QStringLiteral("c%1d"), 13, 210, 87.5, 4.57, false},
     fieldOf("elevi", "cnp")},
};

// The CNP is represented by its first stub box alone.
const MissingCheck missing[] = {
    {"nume_s", "Elevi : NUME"},           {"c1s", "Elevi : CNP"},         {"loc_s", "Elevi : LOCALITATE NASTERE"},
    {"jud_s", "Elevi : JUDET NASTERE"},   {"functia_s", "Def : FUNCTIA"}, {"spec_s", "Def : SPECIALIZARE"},
    {"ordin_s", "Def : ORDIN"},           {"sesiune_s", "Def : SESIUNE"}, {"nota_s", "Def : NOTA"},
    {"disciplina_s", "DISCIPLINA"},       {"nr_s", "Def : NUMAR INREGISTRARE"},
};

const SideTable table{labels, boxes, {}, missing};

// Unlike the cppp sides, this one names a stub offset setting, and its margins start from 16.5 and
// 12.5 mm.
const SideSettings side{"def f cotor", 0, "def f left", "def f top", "boldf def", 16.5, 12.5};

// Each rule's frame is 2.6 mm high; its line is drawn in the frame's middle.
const DisciplineRule bodyRules[] = {
    {"linia_fata_1", 132, 124 + 1.3}, {"linia_fata_2", 132, 129.5 + 1.3}, {"linia_fata_3", 132, 135 + 1.3}};
// Listed from top to bottom, because rule i is paired with flag i of the split text. Both tables
// hold three rules, the number of flags disciplineLines sets.
const DisciplineRule stubRules[] = {
    {"linia_cotor_1", 19.5, 130 + 1.3}, {"linia_cotor_2", 19.5, 134.5 + 1.3}, {"linia_cotor_3", 19.5, 139 + 1.3}};

// The stub and certificate labels of the issue date, handed to finishFront together with the row's
// "data_elib" flag.
constexpr const char* issueDate[] = {"an_s", "an_d", "luna_s", "luna_d", "zi_s", "zi_d"};

// "12 MARTIE 1985" from a CNP starting 1850312; nothing when its first
// character is not a digit.
QString birthDate(const QString& cnp)
{
    // The first digit is needed for the century: the two year digits "85" alone do not tell 1885
    // from 1985.
    if (cnp.isEmpty() || !cnp[0].isDigit()) return {};
    // Digits 6 and 7 are the day, 4 and 5 the month, 2 and 3 the year.
    const QString day = cnp.mid(5, 2);
    // A leading zero is dropped from the day, so "05" prints as "5" while "10" stays whole.
    return (day.startsWith(QLatin1Char('0')) ? day.mid(1) : day) + QLatin1Char(' ') + NumeLuna(cnp.mid(3, 2)) +
           QLatin1Char(' ') + AnNastereDinCnp(cnp.mid(1, 2), cnp.left(1));
}

// One side's discipline: an empty one is told and its lines stay empty;
// the rules it leaves unused are enabled. The stub's rules go up with the
// stub offset, as the lines they strike do.
DisciplineLines sideDiscipline(const QString& text, const char* emptyMessage, BlankFill& fill,
                               std::span<const DisciplineRule> rules, bool stub)
{
    // The message does not stop the fill. The empty text goes on to be split, which enables all
    // three rules.
    if (text.isEmpty()) ui::MsgBox::message(QString::fromUtf8(emptyMessage));
    const DisciplineLines lines = disciplineLines(text);
    // Every rule is placed and then switched on or off, so one that falls on a line of text is
    // explicitly disabled rather than left as the layout had it.
    for (size_t i = 0; i < rules.size(); ++i) {
        fill.placeBar(QString::fromLatin1(rules[i].name), rules[i].x, rules[i].y, stub);
        fill.setEnabled(QString::fromLatin1(rules[i].name), lines.rules[i]);
    }
    return lines;
}

}  // namespace

report::Layout Tdeff() { return documentLayout(QStringLiteral("teachers"), QStringLiteral("Tdeff")); }

const SideTable& deffTable() { return table; }
const SideSettings& deffSettings() { return side; }
std::span<const DisciplineRule> deffBodyRules() { return bodyRules; }
std::span<const DisciplineRule> deffStubRules() { return stubRules; }

// Splits the text for an area of four lines: the first has its own label, the other three share a
// second. It touches no layout and shows no message, so it can be called on any text.
DisciplineLines disciplineLines(const QString& text)
{
    DisciplineLines l;
    // The first line break that does not end the text splits it.
    const qsizetype at = text.indexOf(QLatin1Char('\n'));
    // "Chimie" and "Chimie" followed by one line break both stay whole in `first`, with nothing in
    // `further`. An empty text also ends here, since indexOf gives -1.
    if (at < 0 || at == text.size() - 1) {
        l.first = text;
    } else {
        l.first = text.left(at);
        // A text with Windows line ends leaves a carriage return before the split; it is removed
        // so that it does not print with the first line.
        if (l.first.endsWith(QLatin1Char('\r'))) l.first.chop(1);
        // Later line breaks are kept, since this one label holds all the remaining lines.
        l.further = text.mid(at + 1);
    }
    // One line bars lines 2 to 4 of the area, two lines 3 and 4, three line 4.
    const qsizetype breaks = l.further.count(QLatin1Char('\n'));
    // Counts the unused lines among the last three. With `further` empty all 3 are free; "Fizica"
    // has no break and leaves 2; one break leaves 1; two or more leave none.
    const int free = l.further.isEmpty() ? 3 : breaks == 0 ? 2 : breaks == 1 ? 1 : 0;
    for (int i = 3 - free; i < 3; ++i) l.rules[i] = true;
    return l;
}

// Shares the cppp certificate's data access, including its exception when there is no data module.
// The global school name becomes the context, printed under the "inspectorat" key.
FillResult CreareDeff() { return CreareDeff(cpppData(), {scoala_noastra}); }

FillResult CreareDeff(model::Tdm& dm, const DefContext& context)
{
    const Settings settings(&dm.t_diverse, &dm.t_diversebis);
    SideFill front(dm.t_diverse, Tdeff(), side, settings);
    BlankFill& fill = front.fill();
    data::DataSet& teacher = dm.t_elevi;
    data::DataSet& row = dm.t_def;

    // Both disciplines are split before the captions are gathered, because their pieces are
    // captions themselves. The body is handled first, so its message comes before the stub's.
    const DisciplineLines body =
        sideDiscipline(fields::text(row, "disciplina"),
                       "Asigurati-va ca ati introdus datele corecte pentru campul DISCIPLINA.", fill, bodyRules,
                       false);
    // The last argument marks these rules as the stub's, so that they move with the stub offset.
    const DisciplineLines stub =
        sideDiscipline(fields::text(row, "disciplina_cotor"),
                       "Asigurati-va ca ati introdus datele corecte pentru campul DISCIPLINA cotor.", fill, stubRules,
                       true);

    // "elevi" and "def" are the names the label table uses in fieldOf. The director and secretary
    // come straight from the settings, without the chief secretary choice of the cppp certificate.
    CaptionSource captions;
    captions.row(QStringLiteral("elevi"), &teacher)
        .row(QStringLiteral("def"), &row)
        .text(kSchool, context.ourSchool)
        .text(kHonorific, honorific(fields::text(teacher, "Sex"), fields::flag(teacher, "cas")))
        .text(kBorn, birthDate(fields::text(teacher, "cnp")))
        .text(kBodyFirst, body.first)
        .text(kBodyFurther, body.further)
        .text(kStubFirst, stub.first)
        .text(kStubFurther, stub.further)
        .text(kDirector, settings.diverseField(QStringLiteral("Director")).asString())
        .text(kSecretary, settings.diverseField(QStringLiteral("Secretar")).asString())
        .text(kIssueYear, twoDigitYear(fields::text(row, "an elib")));
    fill.place(table, captions, settings);
    // Stands where the cppp sides call pageOffset and requireAll themselves. The issue year, month
    // and day have been captioned whatever "data_elib" says; the flag and the six label names are
    // passed on here.
    fill.finishFront(table, side, settings, fields::text(teacher, "cnpdanu"), fields::flag(row, "data_elib"),
                     issueDate);
    return front.finish();
}

}  // namespace vel::documents::teachers
