/*
 * Writes the back of an attestation: the session, the exam school, the marks in words and the
 * commission. There are two ways through it, both starting from backCaptions: CreareFormapv fills
 * this blank, whose test names move with their text, while fillAttestationBack is driven wholly by
 * the tables another back passes in. Each composes its captions, places the items, applies the
 * page offset and only then gathers the missing data, since that check reads the filled layout.
 */
#include "documents/attestations/R_formapv.h"

#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "documents/attestations/F_form1.h"
#include "documents/attestations/R_formapf.h"
#include "platform/data/dataset.h"
#include "platform/report/errors.h"
#include "printing/blanks.h"
#include "printing/text_helpers.h"

namespace vel::documents::attestations {

using namespace printing;

namespace {

using namespace backText;
// Keys that tie the label table to the texts composed in CreareFormapv; they are not field names
// (the mark under "nota 1" comes from the field "Nota proba1").
constexpr const char* kMark1 = "nota 1";
constexpr const char* kMark2 = "nota 2";
constexpr const char* kAverage = "media";

// On this side the stub is the right-hand table: its labels end in "_d" and
// take the stub offset; the body's end in "_s". The tests' names are placed
// apart, their places depending on their texts.
const Placement labels[] = {
    {"sesiune_d", 200, 28.5, "sesiune_s", 60, 28.5, composed(kSession)},
    {"scoala_d", 191, 36, "scoala_s", 19, 36, composed(kSchool)},
    {"loc_d", 200, 51.5, "loc_s", 19, 51, composed(kLocality)},
    {"jud_d", 200, 58.5, "jud_s", 19, 58.5, composed(kCounty)},
    {"nota1_d", 238.5, 86, "nota1_s", 120, 87, composed(kMark1)},
    {"nota2_d", 238.5, 101, "nota2_s", 120, 102, composed(kMark2)},
    {"disc3_d", 190, 118, "disc3_s", 12, 117, alwaysEmpty, inDiverse("ap forma v c"), inDiverse("ap forma v")},
    {"nota3_d", 238.5, 116, "nota3_s", 120, 117, alwaysEmpty},
    {"media_d", 238.5, 131, "media_s", 120, 132, composed(kAverage)},
    {"pres_d", 189, 148, "pres_s", 21, 152, fieldOf("comisii", "Presedinte")},
    {"secr_d", 134.5, 158.5, "secr_s", 1.5, 159.5, fieldOf("comisii", "secretar")},
};

// A test's name: its usual place, and the lower one for the name the blank
// has printed room for.
struct TestRow {
    Placement usual;
    // Only the heights change for the lower place; the horizontal positions stay those of the
    // usual one.
    double lowerStubY, lowerBodyY;
    const QString& lowerFor;
    const char* field;
};
// The source is alwaysEmpty because CreareFormapv reads the name from the row itself and passes it
// to the placing call.
const TestRow tests[] = {
    {{"disc1_d", 189, 83, "disc1_s", 9, 82.5, alwaysEmpty, inDiverse("ap forma v c"), inDiverse("ap forma v")}, 88,
     87.5, kPracticalTest, "nume proba1"},
    {{"disc2_d", 189, 101, "disc2_s", 9, 100, alwaysEmpty, inDiverse("ap forma v c"), inDiverse("ap forma v")}, 103,
     102, kProjectTest, "nume proba2"},
};

// The strike lines of the third row: scaled like the labels, no stub offset,
// through the middle of their shape.
struct Line {
    const char* name;
    double x, y;
};
const Line lines[] = {{"l1", 11, 119.2}, {"l2", 125.5, 119.2}, {"l3", 190, 119}, {"l4", 241, 119}};
constexpr double kStrikeMiddle = 2.25;

const MissingCheck missing[] = {
    {"loc_s", "Scoli : LOCALITATE SCOALA EXAMEN"},
    {"jud_s", "Scoli : JUDET SCOALA EXAMEN"},
    {"pres_s", "Comisii : PRESEDINTE COMISIE"},
};

// The two empty lists mean that this side has no digit boxes and no fiscal code.
const SideTable table{labels, {}, {}, missing};

const SideSettings side{"fapv cotor", 0, "formap v left", "formap v top", "bold form1", 23, 16.5};

using printing::fields::text;

}  // namespace

// A closed or empty table gives the mark 0, and NotaInLitere decides how that is written.
QString markInWords(data::DataSet& row, const char* field)
{
    const double v = row.active() && !row.isEmpty() ? row.fieldByName(QString::fromLatin1(field)).asFloat() : 0;
    return NotaInLitere(Mark::fromDouble(v));
}

report::Layout Tformapv() { return documentLayout(QStringLiteral("attestations"), QStringLiteral("Tformapv")); }

const SideTable& formapvTable() { return table; }
const SideSettings& formapvSettings() { return side; }

FillResult CreareFormapv()
{
    model::Tdm& dm = attestationData();
    FormapvContext ctx{scoala_noastra};
    // While the form is open, its own answer on the second and third tests is used; otherwise the
    // row's flags are. The two values only decide which test names are asked for as missing, not
    // what is printed.
    if (const ::vel::attestations::Tform1* f = ::vel::attestations::openForm1()) {
        ctx.secondTest = f->secondTest();
        ctx.thirdTest = f->thirdTest();
    } else {
        ctx.secondTest = fields::flag(dm.t_form, "proba2");
        ctx.thirdTest = fields::flag(dm.t_form, "proba3");
    }
    return CreareFormapv(dm, ctx);
}

// The row is a parameter because each attestation keeps its own. The caller adds its marks to the
// result before placing; the commission is passed by address, so the data module must outlive the
// captions.
CaptionSource backCaptions(model::Tdm& dm, data::DataSet& row, const QString& ourSchool, const Settings& settings)
{
    const qint64 examCode =
        row.active() && !row.isEmpty() ? row.fieldByName(QStringLiteral("cod scoala examen")).asInteger() : 0;
    // The genitive is passed empty because this side prints only the school's plain name.
    const School exam = findSchoolByCode(examCode, ourSchool, {}, settings, &dm.t_scoli);
    QString examName = exam.name;
    // The same condition and text as on the front; change both together, or the two sides will
    // name the exam school differently.
    if (exam.ours && settings.flag(QStringLiteral("conform"))) examName += QStringLiteral(" CONF. LEGII 71/1995");
    CaptionSource captions;
    // Session "Iunie" and year "2010" give "Iunie  2010", with two blanks between. With both
    // fields empty the caption is still two blanks, not an empty text, so the session is checked
    // in the row and not through the missing table.
    captions.row(QStringLiteral("comisii"), &dm.t_comisii)
        .text(kSession, text(row, "Sesiune examen") + QStringLiteral("  ") + text(row, "An examen"))
        .text(kSchool, examName)
        .text(kLocality, exam.locality)
        .text(kCounty, exam.county);
    return captions;
}

FillResult fillAttestationBack(model::Tdm& dm, const AttestationBack& back, const QString& ourSchool)
{
    const Settings settings(&dm.t_diverse, &dm.t_diversebis);
    SideFill sideFill(dm.t_diverse,
                      documentLayout(QStringLiteral("attestations"), QString::fromLatin1(back.layout)), back.side,
                      settings);
    BlankFill& fill = sideFill.fill();
    data::DataSet& row = dm.*back.row;

    CaptionSource captions = backCaptions(dm, row, ourSchool, settings);
    // Each key must be one the back's table uses in composed(), and all of them must be set before
    // the table is placed.
    for (const BackMark& m : back.marks) captions.text(m.key, markInWords(row, m.field));
    // The commission is looked up for this row, while CreareFormapv's table reads the current
    // record of the commissions directly.
    const Commission commission = commissionOf(row, dm.t_comisii);
    captions.text(kPresident, commission.president).text(kSecretary, commission.secretary);
    fill.place(back.table, captions, settings);
    // Done after the placing, so the empty text replaces whatever the table wrote in these labels.
    for (const char* name : back.emptied) fill.write(QString::fromLatin1(name), QString());
    for (const BackLine& l : back.lines) fill.placeBody(QString::fromLatin1(l.name), l.x, l.y);
    fill.pageOffset(back.side, settings);

    MissingFields& m = fill.missing();
    m.requireAll(fill.layout(), back.table.missing);
    // With the session filled and the year empty, only a back that sets sessionNeedsYear reports
    // it; one entry stands for both fields.
    if (text(row, "Sesiune examen").isEmpty() || (back.sessionNeedsYear && text(row, "An examen").isEmpty()))
        m.add(QStringLiteral("SESIUNE EXAMEN"));
    return sideFill.finish();
}

// Repeats the steps of fillAttestationBack with the movable test names and the shifted lines in
// between, so a change to the common steps belongs in both.
FillResult CreareFormapv(model::Tdm& dm, const FormapvContext& context)
{
    const Settings settings(&dm.t_diverse, &dm.t_diversebis);
    SideFill back(dm.t_diverse, Tformapv(), side, settings);
    BlankFill& fill = back.fill();
    data::DataSet& row = dm.t_form;

    CaptionSource captions = backCaptions(dm, row, context.ourSchool, settings);
    captions.text(kMark1, markInWords(row, "Nota proba1"))
        .text(kMark2, markInWords(row, "Nota proba2"))
        .text(kAverage, markInWords(row, "Media"));
    fill.place(table, captions, settings);

    for (const TestRow& t : tests) {
        const QString name = text(row, t.field);
        // A copy, since the table is shared by all fills and only this one may need the lower
        // place.
        Placement p = t.usual;
        // The match is exact, down to case and blanks. When the first test's name equals
        // kPracticalTest, its stub label goes from 83 to 88 and its body label from 82.5 to 87.5;
        // any other name keeps the usual place.
        if (name == t.lowerFor) {
            p.ys = t.lowerStubY;
            p.yd = t.lowerBodyY;
        }
        fill.place(p, name, settings);
    }
    for (const Line& l : lines) {
        report::Item& it = fill.placeBody(QString::fromLatin1(l.name), l.x, l.y);
        // Added once the item has its place, so the shift itself is not scaled. The item is held
        // by reference; a copy would leave the layout's line where it was.
        it.top += kStrikeMiddle;
    }
    fill.pageOffset(side, settings);

    // What the exam has and is left empty.
    MissingFields& m = fill.missing();
    m.requireAll(fill.layout(), table.missing);
    if (text(row, "Sesiune examen").isEmpty()) m.add(QStringLiteral("SESIUNE EXAMEN"));
    // The first test must have a name whatever the context says; the second and third only when
    // the exam has them.
    if (text(row, "nume proba1").isEmpty()) m.add(QStringLiteral("NUME PROBA 1"));
    if (context.secondTest && text(row, "nume proba2").isEmpty()) m.add(QStringLiteral("NUME PROBA 2"));
    // The third test is named missing only when the exam has one without a name.
    if (context.thirdTest && text(row, "nume proba3").isEmpty()) m.add(QStringLiteral("NUME PROBA 3"));
    return back.finish();
}

}  // namespace vel::documents::attestations
