// Every side of every blank, filled as a school fills it (a long name with
// diacritics, a national college with its town and county, a ten-character
// fiscal code, every optional part on) at the reference calibration, comes out
// whole: each text fits its item, no two texts print over each other, all of
// it lies on the sheet.

#include <gtest/gtest.h>

#include <QDebug>
#include <functional>

#include "datamodel/dm_fixture.h"
#include "datamodel/families.h"
#include "documents/admission/R_anexa1_vr.h"
#include "documents/admission/R_anexa_vr.h"
#include "documents/admission/R_adevtu.h"
#include "documents/admission/R_fisa_vr.h"
#include "documents/baccalaureate/R_adev3.h"
#include "documents/baccalaureate/R_adev_bac1.h"
#include "documents/baccalaureate/R_adev_goethe.h"
#include "documents/baccalaureate/R_adevbac.h"
#include "documents/baccalaureate/R_adevbac2.h"
#include "documents/baccalaureate/R_supliment_bac.h"
#include "documents/europass/europass_fill.h"
#include "documents/competences/R_adev2_ccl3.h"
#include "documents/competences/R_ccdf_supliment.h"
#include "documents/competences/R_ccdv_supliment.h"
#include "documents/competences/R_ccl1f_supliment.h"
#include "documents/competences/R_ccl1v_supliment.h"
#include "documents/competences/R_ccl2f_supliment.h"
#include "documents/competences/R_ccl2v_supliment.h"
#include "documents/competences/R_ccl3f_supliment.h"
#include "documents/competences/R_ccl3v_supliment.h"
#include "documents/highschool/R_adevl10.h"
#include "documents/level5/R_adevspl.h"
#include "documents/qualification3/R_adevcal3.h"
#include "documents/qualification4/R_adevcal4.h"
#include "documents/teachers/R_adevccd.h"
#include "documents/admission/F_tu.h"
#include "documents/attestations/F_acl.h"
#include "documents/attestations/F_alsp.h"
#include "documents/attestations/F_form1.h"
#include "documents/baccalaureate/F_bac.h"
#include "documents/competences/competence_form.h"
#include "documents/highschool/F_l10.h"
#include "documents/highschool/F_lic.h"
#include "documents/level5/F_spl.h"
#include "documents/qualification3/F_cal3.h"
#include "documents/qualification4/F_cal4.h"
#include "documents/teachers/F_afc_ccd.h"
#include "documents/teachers/F_ccp_ccd.h"
#include "documents/teachers/F_cppp.h"
#include "documents/teachers/F_def.h"
#include "masterdata/class_rules.h"
#include "hard_values.h"
#include "page_check.h"
#include "testutil.h"
#include "platform/report/textmetrics.h"
#include "registry_sides.h"
#include "platform/report/prepare.h"
#include "platform/report/render.h"
#include "printing/dispatch.h"
#include "printing/fill.h"

namespace vel::test {

using namespace vel::printing;

namespace {

// With VEL_FIT_REPORT set, every text the fit rule changed on a side is
// written out: where the layout put it, its size and the room it needed
// against the room it had, to be looked at.
void reportFitted(const QString& what, const report::Layout& layout, const report::PreparedReport& rep)
{
    // The presence of the variable counts, not its value: setting it to 0 turns the report on as
    // well.
    if (!qEnvironmentVariableIsSet("VEL_FIT_REPORT")) return;
    for (const report::PreparedPage& page : rep.pages)
        for (const report::PageItem& pi : page.items) {
            const report::Item* it = layout.item(pi.name);
            // Page items the layout does not know, and those that are no text, have no drawn font
            // size to compare with.
            if (!it || !it->isText()) continue;
            if (pi.font.size == it->font.size) continue;
            // Breaks the text once more at the size the layout gives it, to learn the room it
            // wanted before it was shrunk. The gap counts on both sides: an item 60 mm wide with a
            // gap of 1 mm wraps at 58 mm.
            const report::TextBlock natural = report::breakText(it->font, pi.text, it->width - 2 * it->gapX, it->wordWrap);
            // The side and the item name go into one arg call, so a percent sign with a digit in
            // the first cannot be taken for the marker of the second. An item that sizes itself is
            // reported as needing the natural width of its text, another one its own width, since
            // its text has to stay within that. The height needed is the larger of the item's
            // height and that of the unshrunk text.
            qInfo().noquote() << QStringLiteral("%1: %2 at %3, %4 mm: %5 pt -> %6 pt, %7 lines; needs %8 x %9 mm, has %10 x %11 mm")
                                     .arg(what, pi.name)
                                     .arg(it->left, 0, 'f', 1)
                                     .arg(it->top, 0, 'f', 1)
                                     .arg(it->font.size)
                                     .arg(pi.font.size)
                                     .arg(pi.lines.size())
                                     .arg(it->autoSize ? natural.width : it->width, 0, 'f', 1)
                                     .arg(std::max(it->height, natural.height()), 0, 'f', 1)
                                     .arg(pi.rect.width(), 0, 'f', 1)
                                     .arg(pi.rect.height(), 0, 'f', 1);
        }
}

// Prepared pages printed on plain paper, checked whole.
void expectWholePages(const char* what, const report::PreparedReport& rep)
{
    SCOPED_TRACE(what);
    // The pages are handed to keepPdf before the check, so those with faults get there too and can
    // be looked at next to the message.
    keepPdf(rep, QString::fromUtf8(what));
    const QStringList faults = reportFaults(rep, Paper::Plain);
    // One failure lists the faults of the whole report, one to a line, instead of stopping at the
    // first.
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// One document printed on plain paper, filled and checked whole.
void expectWholeOnPlainPaper(const char* what, const std::function<FillResult()>& fill)
{
    FillResult r;
    // A fill that throws becomes a failure under the document's name and ends this call alone, so
    // the caller's loop goes on to the next document.
    try {
        r = fill();
    } catch (const std::exception& e) {
        ADD_FAILURE() << what << ": the fill failed: " << e.what();
        return;
    }
    // The layout is dereferenced just below. ASSERT leaves this helper and not the test that
    // called it, which is why the documents after this one are still checked.
    ASSERT_TRUE(r.layout) << what;
    const report::PreparedReport rep = report::prepare(*r.layout, r.bindings);
    reportFitted(QString::fromUtf8(what), *r.layout, rep);
    expectWholePages(what, rep);
}

// Writes the values a table has fields for and passes over the rest: one
// description of a realistic student serves every family's table.
qint64 addKnown(data::Database& db, const QString& table, const QVariantMap& values)
{
    // The result serves callers as the key of the new row: the one for the trade, for instance,
    // goes into "cod meserie" of the class and of the student.
    return appendKnownRow(db, table, values);
}

// Changes the current row of an open table in place. Names the table has no field for are skipped,
// and a value that a field refuses with an exception is passed over, so the fields after it are
// still written. A misspelt field name therefore goes unnoticed here and shows only in what the
// pages print.
void setKnown(data::Table& t, const QVariantMap& values)
{
    t.edit();
    for (auto it = values.begin(); it != values.end(); ++it)
        if (data::Field* f = t.findField(it.key())) try {
                f->setValue(it.value());
            } catch (const std::exception&) {
            }
    t.post();
}

const QString kSchool = hard::kSchool;
const QString kGenitive = hard::kGenitive;
const QString kTown = hard::kTown;
const QString kCounty = hard::kCounty;
const QString kName = hard::kName;
const QString kSignatory = hard::kSignatory;
// A qualification of level 4 as the national list of qualifications names it
// (the trades are the school's own list, typed in).
const QString kQualification = QStringLiteral("TEHNICIAN PROIECTANT PRODUSE FINITE DIN LEMN");

// The entry that prints widest.
QString widest(const QStringList& list)
{
    // One font serves as the yardstick for the comparison; the items print in fonts of their own.
    // Measuring matters because the number of letters misleads: "WWW" is wider than "iiiii". An
    // empty list gives an empty string, and of two entries equally wide the earlier one stays.
    const report::FontSpec font{QStringLiteral("Arial"), 10, true};
    QString out;
    for (const QString& s : list)
        if (report::textWidth(font, s) > report::textWidth(font, out)) out = s;
    return out;
}

// For every list field an entry form offers, by its field's name: its
// widest entry. A yes/no choice is no text to fit.
QVariantMap widestOfTheForms()
{
    // The list holds callables, so that forms whose spec takes a code, such as bacSpec with "bac",
    // "bac1" and "bac2", can stand beside those without an argument. The lists of a new form enter
    // the test data only once its spec is added here.
    std::vector<std::function<forms::EntryFormSpec()>> specs = {
        &highschool::licSpec, &highschool::l10Spec, [] { return baccalaureate::bacSpec(QStringLiteral("bac")); },
        [] { return baccalaureate::bacSpec(QStringLiteral("bac1")); },
        [] { return baccalaureate::bacSpec(QStringLiteral("bac2")); }, &qualification::cal3Spec,
        &qualification::cal4Spec, &level5::splSpec, &attestations::aclSpec, &attestations::alspSpec,
        [] { return attestations::form1Spec(QStringLiteral("at")); },
        [] { return attestations::form1Spec(QStringLiteral("a1")); }, &admission::tuSpec, &teachers::afcSpec,
        &teachers::ccpSpec, &teachers::cpppSpec, &teachers::defSpec};
    // The lambda copies m, because it is called in the loop further down, when this loop variable
    // no longer exists.
    for (competences::Member m : {competences::Member::Ccl1, competences::Member::Ccl2, competences::Member::Ccl3,
                                  competences::Member::Ccd})
        specs.push_back([m] { return competences::competenceSpec(m); });
    QVariantMap out;
    auto take = [&](const forms::FieldSpec& f) {
        // Passes over fields that are no list, have no field name or offer no entries. A list with
        // the exact entry "NU" counts as a yes/no choice; an entry that merely begins with those
        // letters does not make it one.
        if ((f.kind != forms::FieldKind::List && f.kind != forms::FieldKind::TypedList) || f.field.isEmpty() ||
            f.items.isEmpty() || f.items.contains(QStringLiteral("NU")))
            return;
        // Forms may spell the same field in different case, so the lower-case name is the key and
        // their lists meet in one entry.
        const QString key = f.field.toLower();
        // The widest entry found so far competes again. If one form offers "BINE" for a field and
        // a later one "FOARTE BINE", the longer text stays, whichever form comes first. For a
        // field not met before the value is an empty string, which loses to a printable entry.
        const QString w = widest(f.items + QStringList{out.value(key).toString()});
        out.insert(key, w);
    };
    for (const auto& spec : specs) {
        const forms::EntryFormSpec s = spec();
        for (const forms::FieldSpec& f : s.headerFields) take(f);
        // Fields sit both in the header of a form and on its tabs, and a list in either place can
        // print.
        for (const forms::TabSpec& t : s.tabs)
            for (const forms::FieldSpec& f : t.fields) take(f);
    }
    return out;
}

// The field of that name in the map, whatever case either spells it in.
QVariantMap merged(QVariantMap into, const QVariantMap& lists)
{
    // The lists win over what the map had. The map is taken by value, so the caller's own is left
    // unchanged.
    for (auto it = lists.begin(); it != lists.end(); ++it) {
        // QVariantMap tells "Media" from "media", so keys equal but for case have to be removed by
        // hand. Otherwise both would stay, both would be written to the same field, and their
        // sorting order would decide which value is left. erase returns the next position, hence
        // the step forward in the else branch alone.
        for (auto k = into.begin(); k != into.end();)
            if (k.key().compare(it.key(), Qt::CaseInsensitive) == 0) k = into.erase(k);
            else ++k;
        into.insert(it.key(), it.value());
    }
    return into;
}

// One student of a lyceum class with a row in every family's table, the
// school's settings and a commission, all written long.
struct Everything : DmRulesFixture {
    // Key of the student's row, needed by tests that add further rows for the same student, such
    // as the supplements.
    qint64 student = 0;
    QVariantMap lists;  // the widest entry of each list the forms offer

    Everything()
    {
        // The global pointer must lead to this fixture's tables before code that reaches the data
        // through it runs; the destructor clears it again, so it does not outlive them.
        model::dm = &d;
        scoala_noastra = kSchool;
        scoala_noastra_genitiv = kGenitive;
        localitate_scoala = kTown;
        // One description for three places: the two settings records and the school's row in the
        // list of schools. Each takes the values it has fields for.
        QVariantMap school{{"nume scoala", kSchool},
                           {"nume scoala art", scoala_noastra_genitiv},
                           {"loc scoala", kTown},
                           {"jud scoala", kCounty},
                           {"tip_localitate", QStringLiteral("MUNICIPIUL")},
                           {"tip_judet", QStringLiteral("JUDEŢUL")},
                           {"director", kSignatory},
                           {"secretar", kSignatory},
                           {"secretar_sef", kSignatory},
                           {"cif", QStringLiteral("4319878100")},
                           {"sirues", QStringLiteral("071234567")},
                           {"minister", QStringLiteral("MINISTERUL EDUCAŢIEI")}};
        // The settings tables have to be open before setKnown can edit their current row.
        for (data::Table* t : {&d.t_diverse, &d.t_diversebis})
            if (!t->active()) t->open();
        setKnown(d.t_diverse, school);
        setKnown(d.t_diversebis, school);
        // Added after the settings records are written, because it is the key for the row in
        // "scoli" alone. The document rows below refer to that row with "cod scoala examen" 1.
        school.insert(QStringLiteral("cod"), 1);
        addKnown(d.diverse, QStringLiteral("scoli"), school);
        // The reference calibration: the blank as the layouts draw it.
        set({{"Width", 270}, {"Height", 190}, {"Left", 0}, {"Top", 0}});
        // Every optional part of a school's address on.
        set({{"bis:loca", true}, {"bis:jud", true}, {"bis:virgula_loca", true}, {"bis:virgula_jud", true}});
        // Has to be filled before the document rows are put together, as they take their widest
        // entries from it.
        lists = widestOfTheForms();

        // Trade, class and student are added in this order because each row carries a key of the
        // ones before: the class names the trade, the student names both.
        const qint64 trade = addKnown(d.diverse, QStringLiteral("meserii"),
                                      {{"nume meserie", kQualification}, {"nume meserie cotor", kQualification}});
        const qint64 cls = addKnown(d.datele2000, QStringLiteral("clase"),
                                    {{"clasa", QStringLiteral("a XII-a A")},
                                     {"nivel", QStringLiteral("LIC")},
                                     {"sort", 512},
                                     {"filiera", widest(masterdata::classPathways())},
                                     {"profil", widest(masterdata::classProfiles())},
                                     {"specializare", widest(masterdata::classSpecialisations())},
                                     {"domeniu", widest(masterdata::classDomains())},
                                     {"calificare", kQualification},
                                     {"cod meserie", trade}});

        // Both keys are stored with the student, so the sides that go by the class and those that
        // go by the trade find the same long qualification.
        student = addKnown(d.datele2000, QStringLiteral("elevi"),
                           {{"nume elev", kName},
                            {"cod clasa", cls},
                            {"cnp", QStringLiteral("2850230123456")},
                            {"sex", QStringLiteral("F")},
                            {"an abs", QStringLiteral("2024")},
                            {"cnpdanu", QStringLiteral("DA")},
                            {"unic", QStringLiteral("12")},
                            {"cod meserie", trade},
                            {"loc nastere", kTown},
                            {"jud nastere", kCounty}});
        // The same long signatory serves as president and secretary, so both signature items get a
        // full-length name.
        const qint64 commission = addKnown(d.datele2000, QStringLiteral("comisii"),
                                           {{"presedinte", kSignatory}, {"secretar", kSignatory}});
        // The values written here are realistic defaults. Where a form offers a list for one of
        // these fields, its widest entry replaces the default, so the pages are tested with the
        // longest text a user can pick from it.
        const QVariantMap row = merged({{"cod elev", student},
                              {"cod comisie", commission},
                              {"cod scoala examen", 1},
                              // The school graduated and the one issuing, as
                              // the form's buttons copy our school in.
                              {"sc abs", kSchool},
                              {"sc_elib", kSchool},
                              {"sesiune examen", QStringLiteral("IUNIE-IULIE")},
                              {"an examen", QStringLiteral("2024")},
                              {"an elib", QStringLiteral("2024")},
                              {"luna elib", QStringLiteral("iulie")},
                              {"zi elib", QStringLiteral("15")},
                              {"nr inreg", QStringLiteral("12345")},
                              {"media bac", 8.89},
                              {"nume proba1", QStringLiteral("PROBĂ PRACTICĂ")},
                              {"nume proba2", QStringLiteral("PROBĂ SCRISĂ")},
                              {"nume proba3", QStringLiteral("PROIECT")},
                              {"cal1", QStringLiteral("FOARTE BINE")},
                              {"cal2", QStringLiteral("FOARTE BINE")},
                              {"cal3", QStringLiteral("FOARTE BINE")},
                              {"puncte1", QStringLiteral("85")},
                              {"puncte2", QStringLiteral("90")},
                              {"puncte3", QStringLiteral("88")},
                              {"media cal", QStringLiteral("ADMIS")},
                              {"nota proba1", 9.5},
                              {"nota proba2", 8.75},
                              {"nota proba3", 10},
                              {"media", 9.42}}, lists);
        QStringList done;
        for (const model::DocumentFamily& fam : model::documentFamilies()) {
            // Families can share a document table, and some name none. Remembering the tables
            // already served gives each one a single row for the student; a second row would leave
            // it open which of them the table stands on.
            if (fam.documentTable.isEmpty() || done.contains(fam.documentTable, Qt::CaseInsensitive)) continue;
            done << fam.documentTable;
            addKnown(d.datele2000, fam.documentTable, row);
        }
        // The cursors are opened after the rows are added, so the rows are there when the tables
        // are read. A family without a cursor has a null member pointer, which must be tested
        // before it is applied to the data module.
        for (const model::DocumentFamily& fam : model::documentFamilies())
            if (fam.cursor && !(d.*fam.cursor).active()) (d.*fam.cursor).open();
        for (data::Table* t : {&d.t_scoli, &d.t_comisii, &d.t_clase, &d.t_elevi, &d.t_elevi1, &d.t_meserii})
            if (!t->active()) t->open();
    }
    // The data module goes away with the fixture, so the global must not keep pointing at it for
    // the next test.
    ~Everything() { model::dm = nullptr; }

    // Every side's stub offset ("… cotor") in both settings records.
    void setStubOffsets(double mm)
    {
        // The fields are found by the ending of their names, so the offset of a newly added side
        // is included without a change here. A field of another meaning with that ending would be
        // overwritten too.
        for (data::Table* t : {&d.t_diverse, &d.t_diversebis}) {
            t->edit();
            for (int i = 0; i < t->fieldCount(); ++i)
                if (t->field(i).name().endsWith(QStringLiteral("cotor"), Qt::CaseInsensitive)) t->field(i).setValue(mm);
            t->post();
        }
    }
};

}  // namespace

TEST(WholePages, EverySideOfEveryBlankIsWholeFilledAsASchoolFillsIt)
{
    // Built once and used for both passes; between them only the stub offsets change.
    Everything f;
    const PrintRegistry registry = everyFamilysPrints();
    QStringList sides, sidesNamingTexts;
    // At the reference calibration, then with every stub 5 mm higher.
    for (const double stub : {0.0, 5.0}) {
        SCOPED_TRACE(stub ? "stub offset 5 mm" : "no stub offset");
        f.setStubOffsets(stub);
        forEveryRegisteredSide(registry, [&](const QString& what, bool direct, const FillResult& r) {
            // Filled in both passes, so a side is listed twice. That does no harm, as the list is
            // only asked whether it contains a name.
            sides << what;
            // A document printed straight away goes on plain paper.
            const report::PreparedReport rep = report::prepare(*r.layout, r.bindings);
            // The suffix keeps the second pass from using the same file name as the first.
            keepPdf(rep, what + (stub ? QStringLiteral(" stub") : QString()));
            // The report on shrunk texts is written for the pass without an offset, so that a side
            // does not appear in it twice.
            if (!stub) reportFitted(what, *r.layout, rep);
            // The kind of paper decides how close to the edge a text may come: 2 mm from the edge
            // is a fault on plain paper and none on a blank.
            const QStringList faults = reportFaults(rep, direct ? Paper::Plain : Paper::Blank);
            EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
            // Gathered over both passes and checked once after them, with the name of the side in
            // front, so a single message shows where texts were cut.
            for (const QString& n : report::lostTexts(rep)) sidesNamingTexts << what + QStringLiteral(": ") + n;
        });
    }
    // A signatory's long name at the size the settings give shrinks to its
    // item like every other wrapped text: nothing is left to name before
    // printing.
    EXPECT_TRUE(sidesNamingTexts.isEmpty()) << sidesNamingTexts.join(QLatin1Char('\n')).toStdString();
    // Every family that prints a blank was looked at, on both its sides.
    for (const char* side : {"lic front", "l10 front", "bac front", "bac1 back", "c3 front", "c4 front", "c4 back",
                             "c5 front", "c5 back", "at front", "acl back", "alsp front", "cppp front", "def front"})
        EXPECT_TRUE(sides.contains(QString::fromLatin1(side))) << side;
}

// The attestations, supplements and papers printed on plain A4 from a
// family's entry form, filled for the same student: each page whole, at
// least 4 mm inside the sheet's edges.
TEST(WholePages, EveryAttestationAndPaperOnPlainPaperIsWhole)
{
    Everything f;
    using Fill = FillResult (*)(model::Tdm&, const QString&);
    // These fills share one signature, the data module and the school's name, so plain function
    // pointers are enough. A fill that needs more from its form belongs in the next test.
    const std::pair<const char*, Fill> documents[] = {
        {"Adev. 1 level 3", &qualification::CreareAdevCal3_1},
        {"Adev. 2 level 3", &qualification::CreareAdevCal3_2},
        {"Adev. 1 level 4", &qualification::CreareAdevCal4_1},
        {"Adev. 2 level 4", &qualification::CreareAdevCal4_2},
        {"bac attestation 1", &documents::baccalaureate::CreareAdevBac1},
        {"bac attestation 2", &documents::baccalaureate::CreareAdevBac2},
        {"bac supplement", &documents::baccalaureate::CreareSuplimentBac},
        {"ccl3 attestation", &competences::CreareAdevCcl3},
        {"l10 attestation 1", &documents::highschool::CreareAdevL10},
        {"l10 attestation 2", &documents::highschool::CreareAdevL10_2},
        {"level 5 attestation 2", &level5::CreareAdevSpl2},
        {"level 5 attestation 3", &level5::CreareAdevSpl3},
        {"ccd teachers' attestation", &documents::teachers::CreareAdevCcd},
        {"afc teachers' attestation", &documents::teachers::CreareAdevAfc},
        {"admission annex", &admission::CreareAnexaFisa},
        {"enrolment form", &admission::CreareFisaInscriere},
    };
    // The binding is copied into the lambda under its own name, since C++17 does not let a lambda
    // capture a structured binding directly.
    for (const auto& [what, fill] : documents)
        expectWholeOnPlainPaper(what, [&, fill = fill] { return fill(f.d, scoala_noastra); });
}

// The attestations that take what their entry form shows (our school, the
// exam school, the registration number and date, the optional paragraphs
// switched on), filled for the same student on plain A4: each page whole.
TEST(WholePages, EveryAttestationFilledFromItsFormIsWhole)
{
    Everything f;
    namespace bac = documents::baccalaureate;
    // The constructor of the fixture sets the school's globals, so they can be read only after f
    // exists.
    const QString genitive = scoala_noastra_genitiv;
    const QString exam = kSchool + QStringLiteral(" ") + kTown;
    // Each fill takes a different set of values, so the calls are wrapped in lambdas of one type.
    // They capture by reference and run in the loop below, while f and the strings are still
    // alive.
    const std::pair<const char*, std::function<FillResult()>> documents[] = {
        {"bac attestation 3",
         [&] { return bac::CreareAdevBac3(f.d, {scoala_noastra, genitive, exam, QStringLiteral("nr. 12 din 05.07.2026")}); }},
        {"German-language attestation", [&] { return bac::CreareAdevGerm(f.d, {scoala_noastra, genitive, true, true}); }},
        {"Goethe attestation",
         [&] { return bac::CreareAdevGoethe(f.d, {scoala_noastra, genitive, exam, QStringLiteral("https://bacalaureat.edu.ro/")}); }},
        {"national evaluation attestation",
         [&] { return admission::CreareAdevTuVr(f.d, {scoala_noastra, QStringLiteral("12345"), QStringLiteral("15.07.2024")}); }},
        {"national evaluation attestation, second model",
         [&] { return admission::CreareAdevTu(f.d, {scoala_noastra, QStringLiteral("12345"), QStringLiteral("15.07.2024")}); }},
        {"personal record", [&] { return admission::CreareFisaPersonala(f.d, scoala_noastra, QStringLiteral("2024-2025")); }},
    };
    for (const auto& [what, fill] : documents) expectWholeOnPlainPaper(what, fill);
}

// A certificate supplement's texts as a school writes them for a
// technician of level 4: the long qualification, our school with its seat,
// several competences and occupations, every chapter on a page of its own.
QVariantMap longSupplement(qint64 student)
{
    // School, seat and status in one string, so the issuing institution needs several lines in its
    // item.
    const QString institution = kSchool + QStringLiteral(", MUNICIPIUL ") + kTown + QStringLiteral(", JUDEŢUL ") + kCounty +
                                QStringLiteral(", unitate de învăţământ de stat, acreditată");
    // The shares and hours agree with one another: 72 % of 4 900 hours is 3 528, 28 % is 1 372,
    // and the third part is empty. Line breaks separate the competences and the occupations. The
    // three "cap" values ask for chapters to start on new pages, on which the page count in the
    // test below relies.
    return {{"cod_elev", student},
            {"seria", "AB"},
            {"nr", "0123456"},
            {"titlu", "CERTIFICAT DE CALIFICARE PROFESIONALĂ NIVEL 4 - TEHNICIAN ÎN AUTOMATIZĂRI"},
            {"titlu_tradus", "PROFESSIONAL QUALIFICATION CERTIFICATE LEVEL 4 - AUTOMATION TECHNICIAN"},
            {"abilitati_cheie",
             "Organizează locul de muncă în condiţii de securitate şi sănătate în muncă.\n"
             "Montează, pune în funcţiune şi întreţine echipamentele de automatizare ale instalaţiilor "
             "industriale, respectând documentaţia tehnică.\n"
             "Programează automatele programabile şi verifică funcţionarea buclelor de reglare automată.\n"
             "Comunică eficient cu membrii echipei şi cu beneficiarii lucrărilor."},
            {"ocupatii", "Tehnician în automatizări\nTehnician electromecanic\nElectrician de întreţinere şi "
                         "reparaţii instalaţii de automatizare"},
            {"institutia", institution},
            {"nivelul", "Nivelul 4 al Cadrului Naţional al Calificărilor, corespunzător nivelului 4 al Cadrului "
                        "European al Calificărilor"},
            {"acces", "Învăţământ postliceal, învăţământ superior, după promovarea examenului de bacalaureat"},
            {"autoritatea", "MINISTERUL EDUCAŢIEI, Centrul Naţional de Dezvoltare a Învăţământului Profesional şi "
                            "Tehnic (CNDIPT)"},
            {"grila", "Note de la 1 la 10; nota minimă de promovare a examenului de certificare: 6,00"},
            {"acorduri", "Directiva 2005/36/CE privind recunoaşterea calificărilor profesionale"},
            {"baza_legala", "Legea învăţământului preuniversitar nr. 198/2023, cu modificările şi completările "
                            "ulterioare; Ordinul ministrului educaţiei privind certificarea calificării profesionale"},
            {"obtinere", "Absolvirea învăţământului liceal, filiera tehnologică, şi promovarea examenului de "
                         "certificare a calificării profesionale"},
            {"procent1", "72"},
            {"procent2", "28"},
            {"procent3", "0"},
            {"durata1", "4 ani (3 528 de ore)"},
            {"durata2", "1 372 de ore"},
            {"durata3", "-"},
            {"durata_totala", "4 ani (4 900 de ore)"},
            {"conditii_admitere", "Certificat de absolvire a învăţământului gimnazial şi admitere în clasa a IX-a"},
            {"informatii_suplimentare", "www.edu.ro, www.tvet.ro, www.europass.ro"},
            {"cap4", true},
            {"cap5", true},
            {"cap6", true}};
}

// The certificate supplements (the Europass supplement of levels 3, 4 and 5,
// for the student and for the whole class; the fronts and backs of the
// competence supplements) on plain A4 for the same student, every datum
// long: each page whole.
TEST(WholePages, EverySupplementIsWholeFilledWithLongData)
{
    Everything f;
    // Settings the other tests do without, written on top of those of the fixture.
    f.set({{"adr scoala", QStringLiteral("STR. MIHAIL KOGĂLNICEANU NR. 101")}, {"cif_da_nu", true}, {"secr", true}});
    // The current row of the students' table is changed, not one looked up by key. The address is
    // long enough to need more than one line in a narrow item.
    setKnown(f.d.t_elevi, {{"data nastere", QStringLiteral("30.12.2006")},
                           {"domiciliu1", kTown + QStringLiteral(", STR. MIHAIL KOGĂLNICEANU NR. 123, BL. A4, SC. B, AP. 45, JUDEŢUL ") + kCounty},
                           {"nationalitate", QStringLiteral("ROMÂNĂ")}});

    namespace q = qualification;
    // The levels differ only in the tables they read, so each is given by the function that
    // returns its description, and one loop body serves the three.
    const std::pair<const char*, const q::SupplementRows& (*)()> europass[] = {
        {"level 3", &q::cal3Supplement}, {"level 4", &q::cal4Supplement}, {"level 5", &q::cal5Supplement}};
    for (const auto& [level, rows] : europass) {
        // The description holds a pointer to a member of the data module, which becomes a real
        // table only together with f.d.
        data::Table& supplement = f.d.*rows().supplement;
        addKnown(f.d.datele2000, supplement.tableName(), longSupplement(f.student));
        // The row was added through the database and not through this table, so a table that is
        // already open has to be read again to show it.
        if (supplement.active()) supplement.refresh();
        // The same student is printed alone and as part of the class, so that both ways of
        // collecting the pages are checked with the same long data.
        for (const bool wholeClass : {false, true}) {
            const std::string what =
                std::string("Europass supplement, ") + level + (wholeClass ? ", the whole class" : "");
            // Declared inside the loop, so that messages of one run do not count against the next.
            QStringList failures;
            const report::PreparedReport pages = q::supplementPages(f.d, rows(), wholeClass, &failures, f.dir.path());
            EXPECT_TRUE(failures.isEmpty()) << what << ": " << failures.join('\n').toStdString();
            EXPECT_GE(pages.pageCount(), 3) << what;  // a page for each chapter asked to start one
            expectWholePages(what.c_str(), pages);
        }
    }

    // Starting values for the four competence tables. Where a form offers a list for a field, its
    // widest entry takes the place of the value given here.
    const QVariantMap levels{{"sc abs", kSchool},
                             {"serie diploma", QStringLiteral("CCL")},
                             {"nr diploma", QStringLiteral("0123456")},
                             {"data", true},
                             {"nivel1", QStringLiteral("EXPERIMENTAT")},
                             {"nivel2", QStringLiteral("EXPERIMENTAT")},
                             {"nivel4", QStringLiteral("EXPERIMENTAT")},
                             {"puncte", QStringLiteral("100")},
                             {"materna", QStringLiteral("UCRAINEANĂ")},
                             {"moderna", QStringLiteral("PORTUGHEZĂ")},
                             // The levels of a language of international circulation, of 5 characters.
                             {"niv1", QStringLiteral("B2")},
                             {"niv2", QStringLiteral("MEDIU")},
                             {"niv3", QStringLiteral("MEDIU")},
                             {"niv4", QStringLiteral("B1")},
                             {"niv5", QStringLiteral("MEDIU")}};
    using Front = FillResult (*)(model::Tdm&, const competences::SupplementContext&);
    using Back = FillResult (*)();
    // One supplement of two sides. The member pointer names the table whose current row the front
    // prints; the back is filled without data, so its function takes no argument.
    struct Competence {
        const char *front, *back;
        data::Table model::Tdm::*row;
        Front fillFront;
        Back fillBack;
    };
    namespace c = competences;
    const Competence members[] = {
        {"ccl1 supplement front", "ccl1 supplement back", &model::Tdm::t_ccl1, &c::CreareSuplimentCcl1F,
         &c::CreareSuplimentCcl1V},
        {"ccl2 supplement front", "ccl2 supplement back", &model::Tdm::t_ccl2, &c::CreareSuplimentCcl2F,
         &c::CreareSuplimentCcl2V},
        {"ccl3 supplement front", "ccl3 supplement back", &model::Tdm::t_ccl3, &c::CreareSuplimentCcl3F,
         &c::CreareSuplimentCcl3V},
        {"ccd supplement front", "ccd supplement back", &model::Tdm::t_ccd, &c::CreareSuplimentCcdF,
         &c::CreareSuplimentCcdV},
    };
    for (const Competence& m : members) {
        // The row must be written before the front is filled, because the fill reads it from the
        // table. Each member has its own table, so the changes do not run into one another.
        setKnown(f.d.*m.row, merged(levels, f.lists));
        // Both schools in the context are ours, so each place that prints a school gets the long
        // name.
        expectWholeOnPlainPaper(m.front, [&] { return m.fillFront(f.d, {scoala_noastra, scoala_noastra}); });
        expectWholeOnPlainPaper(m.back, m.fillBack);
    }
}

// An item as drawn, before the fit rule gave it its box: the page the check
// has to see through.
report::PageItem asDrawn(const report::Item& it)
{
    // Built without prepare, which would shrink a text that is too long and so remove the very
    // fault a case wants to show. The item's own position becomes the position on the sheet, with
    // no margin added.
    report::PageItem pi;
    report::copyTextStyle(it, pi);
    pi.text = it.text;
    // An item that sizes itself is as wide as its text and the gap on both sides; another one
    // keeps its drawn width, however long its text is.
    const double w = it.autoSize ? report::textWidth(it.font, it.text) + 2 * it.gapX : it.width;
    // A height of 1000 mm stands for no limit, so an item that sizes itself loses no lines. For
    // the others the drawn height decides how many lines are shown.
    const report::FittedLines f = report::fitLines(it, it.text, w, it.autoSize ? 1e3 : it.height);
    pi.rect = QRectF(it.left, it.top, w, it.autoSize ? f.lineHeight * f.lines.size() : it.height);
    // Keeps the lines that are shown; the rest are only counted. A text that breaks into two lines
    // in a box with room for one leaves one line here and a lostLines of 1, which the check words
    // as "loses 1 of its 2 lines".
    pi.lines = f.lines.mid(0, f.shown);
    pi.lineHeight = f.lineHeight;
    pi.lostLines = int(f.lines.size()) - f.shown;
    return pi;
}

// The check itself names each kind of fault, and nothing on a sound page.
TEST(WholePages, TheCheckNamesEachKindOfFault)
{
    using report::Item;
    // A case is built to have one fault or none. An item that broke two rules at once would fail
    // the count below, even if the expected fault were among them.
    struct Case {
        const char* what;
        std::vector<Item> items;
        Paper paper;
        const char* fault;  // a part of the one fault named; empty: none
    };
    // Returns the item unchanged. It marks in the table the cases that depend on wrapping, next to
    // those where it is switched off.
    auto wrapped = [](Item it) { return it; };  // a memo wraps its text
    // The item comes in by value, so the change stays with this copy.
    auto unwrapped = [](Item it) {
        it.wordWrap = false;
        return it;
    };
    // The gap is the distance between text and frame. The table uses the same text with 0 and with
    // 1 mm, so the gap alone makes the difference between a fault and none.
    auto framed = [](Item it, double gap) {
        it.frameSides = report::FrameAll;
        it.gapX = gap;
        return it;
    };
    // Several cases come in pairs that differ in one thing, to show where a rule begins. The item
    // at 2 mm is a fault on plain paper and none on a blank. At 195 mm a sheet 210 mm wide leaves
    // 15 mm, too little for the title. The no-break space ties "(şase 81%)" into one word, so a
    // break there counts as a break inside a word, while a row of dots may be broken.
    const Case cases[] = {
        {"two texts apart", {Item::memo("a", 20, 20, 60, 5, "POPESCU ANA"), Item::memo("b", 20, 26, 60, 5, "ION")},
         Paper::Plain, ""},
        {"a wrapped line lost", {wrapped(Item::memo("a", 20, 20, 28, 5, "Unitatea de învăţământ:"))}, Paper::Plain,
         "loses 1 of its 2 lines"},
        {"a label wider than its item",
         {unwrapped(Item::memo("a", 20, 20, 20, 5, "COLEGIUL NAŢIONAL „MIHAI EMINESCU”"))}, Paper::Blank,
         "mm wide in its"},
        {"a word broken inside", {wrapped(Item::memo("a", 20, 20, 14.55, 12.7, "6,81 (şase\u00a081%)"))},
         Paper::Blank, "breaks its word"},
        {"a rule of dots may break", {wrapped(Item::memo("a", 20, 20, 30, 10, QString(60, QLatin1Char('.'))))},
         Paper::Plain, ""},
        {"one text over another",
         {Item::memo("a", 20, 20, 60, 5, "PREŞEDINTE"), Item::memo("b", 30, 21, 60, 5, "Obs.: Media generală")},
         Paper::Blank, "prints over"},
        {"a text on its own frame", {framed(Item::memo("a", 20, 20, 60, 20, "Voluntariat la biblioteca şcolii"), 0)},
         Paper::Plain, "touches its frame"},
        {"a text inside its frame", {framed(Item::memo("a", 20, 20, 60, 20, "Voluntariat la biblioteca şcolii"), 1)},
         Paper::Plain, ""},
        {"off the sheet", {Item::memo("a", 195, 20, 60, 5, "MINISTERUL EDUCAŢIEI")}, Paper::Blank,
         "outside the sheet"},
        {"on the sheet but in a plain page's edge", {Item::memo("a", 2, 20, 60, 5, "MINISTERUL")}, Paper::Plain,
         "outside the printable sheet"},
        {"the same at the edge of a blank", {Item::memo("a", 2, 20, 60, 5, "MINISTERUL")}, Paper::Blank, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        report::PreparedReport drawn;
        drawn.pages.emplace_back();
        // A4 upright, set by hand, because no layout gives these pages a size and the edge rules
        // are measured against it.
        drawn.pages[0].size = QSizeF(210, 297);
        for (const Item& it : c.items) drawn.pages[0].items.push_back(asDrawn(it));
        const QStringList faults = reportFaults(drawn, c.paper);
        // An empty string in the table means that no fault is expected; the case ends here, as
        // there is no message to compare.
        if (!*c.fault) {
            EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
            continue;
        }
        // Exactly one fault is asked for, so a case also fails when the check names the same
        // trouble twice. The assertion guards the access to the first entry, and a mismatch ends
        // the whole test, leaving the later cases unchecked.
        ASSERT_EQ(faults.size(), 1) << faults.join('\n').toStdString();
        EXPECT_TRUE(faults[0].contains(QString::fromUtf8(c.fault))) << faults[0].toStdString();
    }
}

}  // namespace vel::test
