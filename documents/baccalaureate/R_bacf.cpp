/*
 * Prints a diploma front from constant tables that say where each stub and body item stands and
 * which text it takes. Some texts are fields of the current rows; the others are composed ones,
 * found by a key that the tables and the fill share. The CreareBacf calls settle the data and the
 * document code, then hand over to fillFront, which also serves other blanks that bring their own
 * tables. There the tables are placed first, then the graduation year and the locality are
 * corrected over that result, and the side is finished last.
 */
#include "R_bacf.h"

#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "platform/data/dataset.h"
#include "platform/report/errors.h"
#include "platform/ui/msgbox.h"

namespace vel::documents::baccalaureate {

using namespace printing;
using detail::text;

namespace {

using namespace detail::front_captions;

// Positions in millimetres on the blank, measured on its stub (left) and body.
const Placement labels[] = {
    {"dl_s", 12.5, 62.5, "dl_d", 119, 64.5, composed(kHonorific)},
    {"abs_s", 19.7, 70.5, "abs_d", 127, 71, composed(kEnding)},
    {"nume_s", 31, 62.5, "nume_d", 137, 63, fieldOf("elevi", "Nume elev"), inDiverse("bac nume s"),
     inDiverse("nume bac f")},
    {"sc_abs_s", 26.5, 70, "sc_abs_d", 141, 70, composed(kGraduated), inDiverse("B sc abs s"), inDiverse("B sc abs d")},
    {"sc_abs_s1", 22.6, 124, "sc_abs_d1", 130.6, 121, composed(kIssuing), inBis("bac_sc_elib_s"),
     inBis("bac_sc_elib_d")},
    // The body's first line; the fill splits the locality over it and loc11_d.
    {"loc1_s", 25, 86.5, "loc1_d", 219, 77, composed(kLocality), inBis("bacf_loc0_s"), inBis("bacf_loc0_d")},
    {"jud1_s", 18, 90.5, "jud1_d", 183, 83.5, composed(kCounty), inBis("bacf_jud0_s"), inBis("bacf_jud0_d")},
    {"filiera_s", 5, 94, "filiera_d", 125, 89.5, fieldOf("clase", "Filiera"), inDiverse("B fil s"),
     inDiverse("B fil d")},
    {"profil_s", 45, 93.5, "profil_d", 207.5, 89.5, fieldOf("clase", "Profil"), inDiverse("B pr s"),
     inDiverse("B pr d")},
    {"spec_s", 26, 98.5, "spec_d", 135, 95.5, fieldOf("clase", "Specializare"), inDiverse("B sp s"),
     inDiverse("B sp d")},
    {"an_s", 16, 102, "an_d", 244.5, 96, fieldOf("elevi", "An abs")},
    {"sesiune_s", 6, 134.5, "sesiune_d", 207.5, 128, fieldOf("bac", "Sesiune examen"), designSize,
     inDiverse("B ses d")},
    {"an1_s", 58, 134.5, "an1_d", 250.5, 128, composed(kExamYear)},
    {"sc_ex_s", 10, 140, "sc_ex_d", 134, 134, composed(kExamSchool), inDiverse("B sc ex s"), inDiverse("B sc ex d")},
    {"loc2_s", 25, 144.5, "loc2_d", 133, 141, composed(kExamLocality), inBis("bacf_loc_s"), inDiverse("bac f loc d")},
    {"jud2_s", 16, 149.5, "jud2_d", 195, 141, composed(kExamCounty), inBis("bacf_jud_s"), inBis("bacf_jud_d")},
    {"pres_s", 26, 164, "pres_d", 141, 160, composed(kPresident)},
    {"nr_s", 17, 167, "nr_d", 126, 165, fieldOf("bac", "nr inreg")},
    {"an2_s", 32, 172, "an2_d", 143.5, 169, composed(kIssueYear)},
    {"luna_s", 43, 171.5, "luna_d", 158, 169, fieldOf("bac", "Luna elib")},
    {"zi_s", 73, 171.5, "zi_d", 185.5, 169, fieldOf("bac", "Zi elib")},
};

// One source feeds thirteen numbered boxes on each side, c1s to c13s on the stub and c1d to c13d
// on the body.
const BoxPlacement boxes[] = {
    {{QStringLiteral("c%1s"), 13, 15.5, 107.5, 4.85, true},
     {QStringLiteral("c%1d"), 13, 121, 104, 4.95, false},
     fieldOf("elevi", "Cnp")},
};

// The bars start at their place by the calibration and span exactly the
// empty leading boxes.
const FiscalPlacement fiscal[] = {
    {{{QStringLiteral("s%1s"), 10, 15.7, 81.5, 6.35, true}, QStringLiteral("ros"), QStringLiteral("linia_cotor"), 13.5,
      83.5, 0, true},
     {{QStringLiteral("s%1d"), 10, 120, 77.5, 7.35, false}, QStringLiteral("rod"), QStringLiteral("linia"),
      118, 79, 0, true},
     composed(kFiscalCode)},
};

// Ties an item to the wording used when it is missing. Stub names are enough, since both sides of
// a pair take the same source, and the first box answers for the whole CNP.
const MissingCheck missing[] = {
    {"nume_s", "Elevi : NUME"},
    {"c1s", "Elevi : CNP"},
    {"an_s", "AN ABSOLVIRE"},
    {"loc1_s", "Scoli : LOCALITATE SCOALA ABSOLVIRE"},
    {"loc2_s", "Scoli : LOCALITATE SCOALA EXAMEN"},
    {"jud1_s", "Scoli : JUDET SCOALA ABSOLVIRE"},
    {"jud2_s", "Scoli : JUDET SCOALA EXAMEN"},
    {"filiera_s", "Clase : FILIERA"},
    {"profil_s", "Clase : PROFIL"},
    {"spec_s", "Clase : SPECIALIZARE"},
    {"pres_s", "Comisii : PRESEDINTE COMISIE"},
    {"sesiune_s", "SESIUNE EXAMEN"},
    {"an1_s", "AN EXAMEN"},
    {"nr_s", "NUMAR INREGISTRARE"},
};

// The blank below keeps the addresses of this table and of the side settings, so they have to live
// as long as it does.
const SideTable table{labels, boxes, fiscal, missing};
const SideSettings side{"Bf cotor", 0, "Bac f left", "Bac f top", "boldf bac", 24.5, 21.5};

// Given by position, in the order of FrontBlank's members: the year's two x values, the second
// locality line, the size, the split limit 12, the Târgu Mureş switch and the bar. The size
// setting is the one that the loc1_d row names too.
const FrontBlank blank{QStringLiteral("Tbacf"), &table, &side, 14.5, 245.5, 110, 83.5, inBis("bacf_loc0_d"), 12, true,
                       115, 85.5};

const QString genitiveMissing =
    QStringLiteral("Pentru SCOALA ABSOLVITA nu ati introdus varianta de GENITIV in sectiunea ALTE SCOLI!");

// The row a label pair has in a side's table.
const Placement& rowOf(const SideTable& t, const char* stub)
{
    // Compares the characters, since equal literals need not share an address.
    for (const Placement& p : t.labels)
        if (qstrcmp(p.stub, stub) == 0) return p;
    // A reference must be returned, so a table without the row ends the fill here instead of going
    // on with a wrong place.
    throw report::ReportError(QStringLiteral("Eticheta „%1” lipseşte din tabela feţei.").arg(QString::fromUtf8(stub)));
}

}  // namespace

report::Layout Tbacf() { return detail::loadLayout(QStringLiteral("Tbacf")); }
const FrontBlank& bacFrontBlank() { return blank; }

// Appends to the name, each part under its own switch. With all four on, the name A, "oraş" B and
// "judeţul" C give "A, oraş B, judeţul C"; with "loca" and "jud" off only the name remains,
// whatever the comma switches say.
QString issuingSchoolText(const School& school, const Settings& settings)
{
    QString t = school.name;
    if (settings.bisField(QStringLiteral("loca")).asBoolean()) {
        t += settings.bisField(QStringLiteral("virgula_loca")).asBoolean() ? QStringLiteral(", ") : QStringLiteral(" ");
        // The blank before the locality is written also without a word.
        t += school.localityType + QLatin1Char(' ') + school.locality;
    }
    // Independent of the locality switch, so the county may follow the name directly.
    if (settings.bisField(QStringLiteral("jud")).asBoolean()) {
        t += settings.bisField(QStringLiteral("virgula_jud")).asBoolean() ? QStringLiteral(", ") : QStringLiteral(" ");
        // Bucharest has sectors, not a county: no county word.
        const bool bucharest = upperRo(school.locality.left(7)) == QStringLiteral("BUCUREŞ");
        // Seven letters are compared in capitals, so "Bucureşti" matches, and so does a longer
        // text that begins with it. The county text itself is still printed.
        if (!bucharest && !school.countyType.isEmpty()) t += school.countyType + QLatin1Char(' ');
        t += school.county;
    }
    return t;
}

FillResult CreareBacf()
{
    // Tested before the first use of the pointer, which every line below dereferences.
    if (!model::dm) throw report::ReportError(QStringLiteral("Datele nu sunt deschise."));
    // Has to come before the print context and the fill, which both work on this module.
    detail::openForFill(*model::dm);
    return CreareBacf(*model::dm, cod_document, scoala_noastra, scoala_noastra_genitiv,
                      bacPrintContext(*model::dm));
}

FillResult CreareBacf(model::Tdm& dm, const QString& code, const QString& ourSchool, const QString& ourGenitive,
                      const BacPrintContext& context)
{
    // Any other code ends here with a result that holds no layout, so a caller has to test for one
    // before using it.
    if (code != QLatin1String("bac") && code != QLatin1String("bac1")) {
        // Read like every fill, so that an unusable calibration is told.
        Calibration::read(dm.t_diverse);
        // Emptied so that the list of an earlier fill is not taken for the answer to this call.
        text_lucru.clear();
        return {};
    }
    return fillFront(blank, dm, ourSchool, ourGenitive, context);
}

// Everything that differs between fronts comes in through b, whose table and side are dereferenced
// without a test and must be set. The student, class and exam rows are taken as they stand.
FillResult fillFront(const FrontBlank& b, model::Tdm& dm, const QString& ourSchool, const QString& ourGenitive,
                     const BacPrintContext& context)
{
    const Settings settings(&dm.t_diverse, &dm.t_diversebis);
    SideFill front(dm.t_diverse, detail::loadLayout(b.layout), *b.side, settings);
    // A reference into the side, so the corrections made through it below are part of what
    // finishFront gives back.
    BlankFill& fill = front.fill();

    data::DataSet& student = dm.t_elevi;
    data::DataSet& row = dm.t_bac;
    const QString sex = text(student, "Sex");

    // The exam row carries three keys, for the school graduated, the exam school and the issuing
    // school, which may all differ. Each result is held by value, so one look-up does not disturb
    // another.
    School graduated = findSchoolByCode(detail::number(row, "cod scoala absolvita"), ourSchool, ourGenitive, settings,
                                        &dm.t_scoli);
    // Only a message: the fill goes on and the graduated school's caption stays empty. A key that
    // found nothing raises no message, and our own school is left out of the test.
    if (graduated.found && !graduated.ours && graduated.genitive.isEmpty())
        ui::MsgBox::information(nullptr, QString(), genitiveMissing);
    const School exam =
        findSchoolByCode(detail::number(row, "cod scoala examen"), ourSchool, ourGenitive, settings, &dm.t_scoli);
    const School issuing =
        findSchoolByCode(detail::number(row, "cod scoala elib"), ourSchool, ourGenitive, settings, &dm.t_scoli);

    // The row names must be those used by fieldOf in the tables, and each composed key in the
    // tables needs its text here. A key added to one blank's table therefore has to be supplied in
    // this chain, which all fronts share.
    CaptionSource captions;
    captions.row(QStringLiteral("elevi"), &student)
        .row(QStringLiteral("clase"), &dm.t_clase)
        .row(QStringLiteral("bac"), &row)
        .text(kHonorific, honorific(sex, detail::flag(student, "cas")))
        .text(kEnding, graduateEnding(sex))
        .text(kGraduated, graduated.genitive)
        .text(kLocality, graduated.locality)
        .text(kCounty, graduated.county)
        .text(kFiscalCode, graduated.fiscalCode)
        // A key that names no school prints nothing of it.
        .text(kIssuing, issuing.found ? issuingSchoolText(issuing, settings) : QString())
        .text(kExamYear, twoDigitYear(text(row, "An examen")))
        .text(kExamSchool, exam.name)
        .text(kExamLocality, exam.locality)
        .text(kExamCounty, exam.county)
        .text(kPresident, detail::commissionOf(dm).president)
        .text(kIssueYear, twoDigitYear(text(row, "An elib")));
    // Runs before the corrections below, because it writes positions and texts from the table and
    // would undo them.
    fill.place(*b.table, captions, settings);

    // A graduation year of the last century stands a little to the left.
    if (text(student, "An abs").startsWith(QLatin1Char('1'))) {
        // Only the x changes; the height still comes from the table, so the year stays on its
        // line. "1998" is moved, "2005" is not.
        const Placement& year = rowOf(*b.table, "an_s");
        fill.placeStub(QStringLiteral("an_s"), b.yearStubX1, year.ys);
        fill.placeBody(QStringLiteral("an_d"), b.yearBodyX1, year.yd);
    }

    // The locality over the body's two lines, split at the blank nearest its middle.
    const QString locality = graduated.locality;
    // k is the index of the blank to split at, and that blank is dropped. If k is 7 for "Râmnicu
    // Vâlcea", the lines are "Râmnicu" and "Vâlcea"; if k reaches the length, the second line is
    // empty.
    const int k = TmainTextSplit::Pozitia(locality, b.splitLimit);
    QString first = locality.left(k);
    QString second = k < locality.size() ? locality.mid(k + 1) : QString();
    // Overrides whatever the split gave, comparing in capitals so that the spelling in the table
    // may use either case.
    if (b.targuMuresOnSecondLine && upperRo(locality) == QStringLiteral("TÂRGU MUREŞ")) {
        first.clear();
        second = locality;
    }
    const std::optional<int> localitySize = fontSizeOf(settings, b.localitySize);
    // Replaces the whole locality that the table put into loc1_d; the stub item loc1_s keeps it
    // undivided.
    fill.write(QStringLiteral("loc1_d"), first, localitySize);
    fill.placeBody(QStringLiteral("loc11_d"), b.secondLineX, b.secondLineY);
    fill.write(QStringLiteral("loc11_d"), second, localitySize);
    fill.placeBar(QStringLiteral("linia_loc_d"), b.localityBarX, b.localityBarY, false);
    // The bar appears only where the second line has no text, so it never crosses a name, and only
    // if the "loc2" switch is on.
    fill.setEnabled(QStringLiteral("linia_loc_d"), second.isEmpty() && settings.bisField(QStringLiteral("loc2")).asBoolean());

    // Comes last, as it closes the side and returns it as the result; nothing written after it
    // would belong to this fill.
    return front.finishFront(*b.table, *b.side, settings, text(student, "cnpdanu"), context.printIssueDate);
}

}  // namespace vel::documents::baccalaureate
