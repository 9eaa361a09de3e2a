/*
 * Writes the front of an attestation from the current rows: it looks up by code the three schools
 * the document row names, composes the texts under keys, and places them from position tables.
 * CreareFormapf adds what belongs to this blank alone (the trade, the missing list, the way names
 * break) and hands it as an AttestationFront to fillAttestationFront, which the primary-school
 * attestation calls too. A key used in a table must be one that fillAttestationFront fills. The
 * overload without arguments goes through attestationData first, so the settings and the schools
 * are open before they are read.
 */
#include "documents/attestations/R_formapf.h"

#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "platform/data/dataset.h"
#include "platform/report/errors.h"
#include "platform/ui/msgbox.h"
#include "printing/blanks.h"
#include "printing/competence_text.h"
#include "printing/text_helpers.h"

namespace vel::documents::attestations {

using namespace printing;

namespace {

using namespace frontText;

// Positions in millimetres on the blank: stub (left), then body.
const Placement labels[] = {
    {"dl_s", 18, 50, "dl_d", 120.5, 60, composed(kHonorific)},
    {"abs_s", 24.5, 58, "abs_d", 131, 65.5, composed(kEnding)},
    {"nume_s", 34, 50.5, "nume_d", 142, 59, fieldOf("elevi", "Nume elev")},
    // The school graduated: over two stub lines (one size for both), whole on the body.
    {"sc_abs1_s", 29, 58, "sc_abs_d", 145, 65.5, composed(kGraduated1), inDiverse("fap sc abs s"),
     inDiverse("fap sc abs d"), true, 0, composed(kGraduated)},
    {"sc_abs2_s", 3.5, 62, nullptr, 0, 0, composed(kGraduated2), inDiverse("fap sc abs s")},
    {"loc1_s", 26, 73.5, "loc1_d", 138.5, 79, composed(kLocality1)},
    {"jud1_s", 14, 77, "jud1_d", 206, 79, composed(kCounty1)},
    {"filiera_s", 17, 81, "filiera_d", 126, 84, fieldOf("clase", "Filiera"), inDiverse("fap fil s"),
     inDiverse("fap fil d")},
    {"profil_s", 20, 85, "profil_d", 190, 84.5, fieldOf("clase", "Profil"), inDiverse("fap pr s"),
     inDiverse("fap pr d")},
    {"spec_s", 27.5, 88.5, "spec_d", 135, 90, fieldOf("clase", "Specializare"), inDiverse("fap sp s"),
     inDiverse("fap sp d")},
    {"sesiune_s", 6, 120, "sesiune_d", 207, 117.5, fieldOf("form", "Sesiune examen")},
    {"an1_s", 34, 120, "an1_d", 251, 117.5, composed(kExamYear)},
    {"sc_abs_s1", 25, 112, "sc_abs_d1", 131, 111.5, composed(kIssuing), inBis("form1_sc_elib_s"),
     inBis("form1_sc_elib_d")},
    // The exam school: over two stub lines, whole on the body.
    {"sc_ex1_s", 53, 120, "sc_ex_d", 135, 122, composed(kExam1), inDiverse("fap sc ex s"), inDiverse("fap sc ex d"),
     true, 0, composed(kExam)},
    {"sc_ex2_s", 3, 123.5, nullptr, 0, 0, composed(kExam2), inDiverse("fap sc ex s")},
    {"loc2_s", 25, 128, "loc2_d", 139, 127.5, composed(kLocality2), designSize, inDiverse("fap loc d")},
    {"jud2_s", 10, 132, "jud2_d", 192, 127.5, composed(kCounty2)},
    // The competences: the trade's first line, then the rest, on each side its own text.
    {"meserie1_s", 27, 137, "dobandind_d", 135, 133.5, composed(kTradeStub1), inDiverse("fap cal s"),
     inDiverse("fap cal d"), true, 0, composed(kTradeBody1)},
    {"meserie2_s", 10, 141, "meserie_d", 115, 138, composed(kTradeStub2), inDiverse("fap cal s"),
     inDiverse("fap cal d"), true, 0, composed(kTradeBody2)},
    {"pres_s", 19, 161, "pres_d", 125, 162.5, fieldOf("comisii", "Presedinte")},
    {"nr_s", 17, 165, "nr_d", 115, 166.5, fieldOf("form", "nr inreg")},
    {"an_s", 36, 168.5, "an_d", 144, 170.5, composed(kIssueYear)},
    {"luna_s", 50.5, 169, "luna_d", 167, 171, fieldOf("form", "luna elib")},
    {"zi_s", 68, 168.5, "zi_d", 186, 170.5, fieldOf("form", "zi elib")},
};

// The 13 digits of the CNP, a box each. The missing list asks for "c1s", the stub's first box by
// this pattern, so a change of the pattern must be made there too.
const BoxPlacement boxes[] = {
    {{QStringLiteral("c%1s"), 13, 20.5, 94.5, 4.7, true}, {QStringLiteral("c%1d"), 13, 125, 98, 5, false},
     fieldOf("elevi", "Cnp")},
};

// The fiscal code is that of the school graduated, not of the issuing one: fillAttestationFront
// composes kFiscalCode from the graduated school.
const FiscalPlacement fiscal[] = {
    {{{QStringLiteral("s%1s"), 10, 18.5, 68, 6.3, true}, QStringLiteral("ros"), QStringLiteral("linia_cotor"), 17,
      69.5, 0.1},
     {{QStringLiteral("s%1d"), 10, 124.5, 73.5, 7.45, false}, QStringLiteral("rod"), QStringLiteral("linia"), 122.5, 75,
      0.1},
     composed(kFiscalCode)},
};

// The required data, for each of the two attestations (only the trade's line differs).
#define FORMAPF_MISSING(trade)                                                                                     \
    {"nume_s", "Elevi : NUME"}, {"c1s", "Elevi : CNP"}, {"filiera_s", "Clase : FILIERA"},                          \
        {"profil_s", "Clase : PROFIL"}, {"spec_s", "Clase : SPECIALIZARE"},                                       \
        {"loc1_s", "Scoli : LOCALITATE SCOALA ABSOLVIRE"}, {"jud1_s", "Scoli : JUDET SCOALA ABSOLVIRE"},           \
        {"loc2_s", "Scoli : LOCALITATE SCOALA EXAMEN"}, {"jud2_s", "Scoli : JUDET SCOALA EXAMEN"},                 \
        {"meserie1_s", "Clase : DOBANDIND ... ATESTAT PROFESIONAL " trade}, {"pres_s", "PRESEDINTE"},              \
        {"sesiune_s", "SESIUNE EXAMEN"}, {"an1_s", "AN EXAMEN"}, { "nr_s", "NUMAR INREGISTRARE" }
// The argument is a string literal, so it joins the one before it at compile time: "... ATESTAT
// PROFESIONAL " and "1" make one text. The entries name stub items only; a trade text empty on the
// body alone is told by tellEmptyTrade, not by this list.
const MissingCheck missingFirst[] = {FORMAPF_MISSING("1")};
const MissingCheck missingSecond[] = {FORMAPF_MISSING("2")};
#undef FORMAPF_MISSING

// Both attestations share the same places, so moving a label here moves it for the second one as
// well.
const SideTable table{labels, boxes, fiscal, missingFirst};
const SideTable tableSecond{labels, boxes, fiscal, missingSecond};

// The 0 is the extra lift of the stub, where the primary-school attestation has 10.
const SideSettings side{"fapf cotor", 0, "formap f left", "formap f top", "boldf form1", 19.5, 18.5};

const StrikeLine strikeLines[] = {
    {"l1", 10.7, 152, true, "ap l1"},    {"l3", 15.7, 138.5, true, "ap l3"},  {"l5", 15.7, 134.4, true, "ap l5"},
    {"l2", 115, 147.8, false, "ap l2"},  {"l4", 117.8, 141.6, false, "ap l4"}, {"l6", 117.8, 136.3, false, "ap l6"},
    {"l7", 117.8, 130.8, false, "ap l7"},
};

// The issue date's labels on both sides, handed to finishFront with the row's "data" flag. They
// repeat names from the label table and must be renamed together with it.
constexpr const char* kIssueLabels[] = {"an_s", "an_d", "luna_s", "luna_d", "zi_s", "zi_d"};

using printing::fields::flag;
using printing::fields::text;

// A school's name over two stub lines, split where Pozitia1 says (the exam
// school's nearer its start); the blank or line feed at the split belongs
// to neither line.
TwoParts stubLines(const QString& s, bool exam)
{
    return stubSplit(s, TmainTextSplit::Pozitia1(s, 10, exam ? 4 : 6));
}

}  // namespace

report::Layout Tformapf() { return documentLayout(QStringLiteral("attestations"), QStringLiteral("Tformapf")); }

// This is the first attestation's table; the second one's differs only in its missing list and is
// picked inside CreareFormapf.
const SideTable& formapfTable() { return table; }
const SideSettings& formapfSettings() { return side; }
std::span<const StrikeLine> formapfStrikeLines() { return strikeLines; }

// Opens only the two settings tables and the schools. The class, student, document row, commission
// and trades are taken as they stand, so the caller must already have them on the right records.
model::Tdm& attestationData()
{
    if (!model::dm) throw report::ReportError(QStringLiteral("Datele nu sunt deschise."));
    for (data::Table* t : {&model::dm->t_diverse, &model::dm->t_diversebis, &model::dm->t_scoli})
        if (!t->active()) t->open();
    return *model::dm;
}

FillResult CreareFormapf()
{
    model::Tdm& dm = attestationData();
    // Any document code other than "a1" gives the first attestation, with the class's first trade.
    return CreareFormapf(dm, {scoala_noastra, scoala_noastra_genitiv, cod_document == QLatin1String("a1")});
}

FillResult CreareFormapf(model::Tdm& dm, const FormapfContext& context)
{
    // The competences of the class's trade (its second trade for the second
    // attestation); an empty one is told, the body's before the stub's.
    data::Table& trade = context.second ? dm.t_meserii1 : dm.t_meserii;
    const QString body = text(trade, "Nume meserie"), stub = text(trade, "Nume meserie cotor");
    // An empty text does not stop the fill: the user is told and the blank is still written,
    // without that text. With both empty, two boxes come one after the other.
    if (body.isEmpty()) tellEmptyTrade(QStringLiteral("diploma"));
    if (stub.isEmpty()) tellEmptyTrade(QStringLiteral("cotor"));
    const TwoParts bodyParts = splitAtFirstLineFeed(body), stubParts = splitAtFirstLineFeed(stub);
    // AttestationFront keeps references to the table and the side settings. Both branches of the
    // choice are objects of static life and of the same type, so no temporary is made and the
    // reference stays good.
    const AttestationFront front{"Tformapf",  context.second ? tableSecond : table, side, strikeLines, &model::Tdm::t_form,
                                 "form",      stubLines};
    // The president is left empty here because this blank's table reads it straight from the
    // commission's row; only a front whose table uses kPresident has to pass it.
    return fillAttestationFront(dm, front, context.ourSchool, context.ourGenitive,
                                {stubParts.first, stubParts.rest, bodyParts.first, bodyParts.rest, {}});
}

// For "Liceul Teoretic" and p = 6 the result is "Liceul" and "Teoretic": the character at index 6
// is dropped. A p at or past the end keeps the whole name on the first line, which also covers an
// empty name. p must not be negative: with -1 both parts would be the whole name.
TwoParts stubSplit(const QString& s, int p)
{
    if (p >= s.size()) return {s, {}};
    return {s.left(p), s.mid(p + 1)};
}

void tellEmptyTrade(const QString& where)
{
    ui::MsgBox::message(QStringLiteral("Asigurati-va ca ati introdus datele corecte in Date generale - "
                                       "Meserii/Specializari/Calificari pentru specializarea de pe ") +
                        where + QLatin1Char('.'));
}

// The document row is reached through a pointer to a member of the data module, so the same steps
// serve t_form and t_alsp. Both rows must therefore have the fields read here under the same
// names.
FillResult fillAttestationFront(model::Tdm& dm, const AttestationFront& front, const QString& ourSchool,
                                const QString& ourGenitive, const FrontTexts& texts)
{
    const Settings settings(&dm.t_diverse, &dm.t_diversebis);
    SideFill sideFill(dm.t_diverse,
                      documentLayout(QStringLiteral("attestations"), QString::fromLatin1(front.layout)), front.side,
                      settings);
    BlankFill& fill = sideFill.fill();

    data::DataSet& student = dm.t_elevi;
    data::DataSet& row = dm.*front.row;
    // A closed or empty document table gives code 0, so no field is read without a record and the
    // school lookup still runs.
    auto code = [&](const char* field) {
        return row.active() && !row.isEmpty() ? row.fieldByName(QString::fromLatin1(field)).asInteger() : qint64(0);
    };
    const School graduated =
        findSchoolByCode(code("cod scoala absolvita"), ourSchool, ourGenitive, settings, &dm.t_scoli);
    const School issuing = findSchoolByCode(code("cod scoala elib"), ourSchool, ourGenitive, settings, &dm.t_scoli);
    const School exam = findSchoolByCode(code("cod scoala examen"), ourSchool, ourGenitive, settings, &dm.t_scoli);
    // The law text is added to a copy of the name before the split below, so it counts in the
    // choice of the split point and shows on the stub's two lines as well as on the body.
    QString examName = exam.name;
    if (exam.ours && settings.flag(QStringLiteral("conform"))) examName += QStringLiteral(" CONF. LEGII 71/1995");
    // The graduated school is split in its genitive form, the same text the body gets whole; the
    // exam school keeps its plain name. The flag tells the front's own splitter which of the two
    // rules to use.
    const TwoParts graduated2 = front.stubLines(graduated.genitive, false);
    const TwoParts exam2 = front.stubLines(examName, true);

    CaptionSource captions;
    // The row names must be those the tables use in fieldOf, which is why the document row's name
    // comes from the front ("form" or "alsp"). kArticle and kPresident are composed for every
    // front, though this file's table uses neither. The issuing school stays empty unless it was
    // found or is ours.
    captions.row(QStringLiteral("elevi"), &student)
        .row(QStringLiteral("clase"), &dm.t_clase)
        .row(QString::fromLatin1(front.rowName), &row)
        .row(QStringLiteral("comisii"), &dm.t_comisii)
        .text(kHonorific, honorific(text(student, "Sex"), flag(student, "cas")))
        .text(kEnding, graduateEnding(text(student, "Sex")))
        .text(kArticle, text(student, "Sex") == QLatin1String("M") ? QStringLiteral("l") : QString())
        .text(kGraduated, graduated.genitive)
        .text(kGraduated1, graduated2.first)
        .text(kGraduated2, graduated2.rest)
        .text(kLocality1, graduated.locality)
        .text(kCounty1, graduated.county)
        .text(kFiscalCode, graduated.fiscalCode)
        .text(kExamYear, twoDigitYear(text(row, "An examen")))
        .text(kIssuing, issuing.found || issuing.ours ? schoolText(issuing, settings) : QString())
        .text(kExam, examName)
        .text(kExam1, exam2.first)
        .text(kExam2, exam2.rest)
        .text(kLocality2, exam.locality)
        .text(kCounty2, exam.county)
        .text(kTradeBody1, texts.body1)
        .text(kTradeBody2, texts.body2)
        .text(kTradeStub1, texts.stub1)
        .text(kTradeStub2, texts.stub2)
        .text(kIssueYear, twoDigitYear(text(row, "an elib")))
        .text(kPresident, texts.president);
    fill.place(front.table, captions, settings);

    // The lines struck through the competences, each as the row asks, at its
    // own place on the paper (a stub line goes up with the stub).
    for (const StrikeLine& l : front.lines) {
        // The table holds the top of the shape and the bar goes through its middle: l1 at 152 is
        // placed at 155.3. Each bar is placed whether or not it is wanted, and the row's flag then
        // switches it on or off.
        fill.placeBar(QString::fromLatin1(l.name), l.x, l.y + kFrontStrikeMiddle, l.stub);
        fill.setEnabled(QString::fromLatin1(l.name), flag(row, l.flag));
    }

    fill.finishFront(front.table, front.side, settings, text(student, "cnpdanu"), flag(row, "data"), kIssueLabels);
    return sideFill.finish();
}

}  // namespace vel::documents::attestations
