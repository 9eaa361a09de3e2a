// The professional-competence attestation on its blank, front and back: every
// item, box, bar and strike line where the blank has it (calibration, print
// offset and stub offset applied, read back from the layout and the PDF),
// the competences over two items, the schools by code, the marks in words,
// and the missing-fields lists; the language-competence attestation's front
// and back on theirs.

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "datamodel/dm_fixture.h"
#include "documents/attestations/R_aclf.h"
#include "documents/attestations/R_aclv.h"
#include "documents/attestations/R_formapf.h"
#include "documents/attestations/R_formapv.h"
#include "pdf_probe.h"
#include "platform/report/render.h"
#include "platform/ui/msgbox.h"
#include "printing/competence_text.h"

namespace vel::test {

using namespace vel::printing;
using namespace vel::report;
using namespace vel::documents::attestations;

namespace {

// A calibration and offsets away from the reference, so that a formula that
// leaves one of them out shows.
constexpr double kWidth = 268, kHeight = 191, kLeft = 7.5, kTop = 9;
// The left and top offsets move the page margins and so the whole print, while kStub lifts the
// stub's items alone. All three are nonzero, and the left one is negative, so a lost term or a
// wrong sign moves an expected place.
constexpr double kOffLeft = -1.5, kOffTop = 2, kStub = 2;
constexpr double sx = 270 / kWidth, sy = 190 / kHeight;

// A girl, married, graduated at another school, examined and issued at ours.
struct Attestation : DmRulesFixture {
    qint64 cls = 0, student = 0, school = 0;

    // Fills the database, opens the tables and stores the settings, so that a test can call
    // front() or back() at once. The global model::dm is pointed at this fixture's d first. A test
    // that needs other data changes these rows before the fill.
    Attestation()
    {
        model::dm = &d;
        scoala_noastra = "LICEUL NOSTRU";
        scoala_noastra_genitiv = "LICEULUI NOSTRU";
        // The line feeds are deliberate: the text before the first one goes to one item of the
        // blank and the rest to the next. The certificate and the stub have separate names, so the
        // two splits can be told apart in the results.
        const qint64 trade = addRow("meserii",
                                    {{"nume meserie", "TEHNICIAN IN INFORMATICA\nPROGRAMATOR"},
                                     {"nume meserie cotor", "TEHNICIAN\nPROGRAMATOR AJUTOR"}},
                                    &d.diverse);
        cls = addRow("clase", {{"clasa", "12A"}, {"nivel", "LIC"}, {"filiera", "TEHNOLOGICA"}, {"profil", "TEHNIC"},
                               {"specializare", "INFORMATICA"}, {"cod meserie", trade}, {"Sort2", "at"}});
        student = addRow("elevi", {{"nume elev", "POPESCU MARIA"}, {"cod clasa", cls}, {"cnp", "2850230123456"},
                                   {"sex", "F"}, {"cas", true}, {"cnpdanu", "DA"}, {"Sort2", "at"}});
        // The fiscal code has 7 digits for the 10 boxes of the blank, which leaves three empty
        // boxes to strike through.
        school = addRow("scoli", {{"nume scoala", "LICEUL ALT"}, {"nume scoala art", "LICEULUI ALT DIN ORAS"},
                                  {"loc scoala", "BALS"}, {"jud scoala", "OLT"}, {"cif", "1234567"}},
                        &d.diverse);
        const qint64 commission = addRow("comisii", {{"presedinte", "PRESEDINTELE"}, {"secretar", "SECRETARUL"}});
        // School codes: a real code takes the name, place and fiscal code from "scoli", while 0
        // stands for our own school, taken from the globals and settings. The flags "ap l1", "ap
        // l4" and "ap l7" each ask for a strike line on the front.
        addRow("form", {{"cod elev", student}, {"cod scoala absolvita", school}, {"cod scoala examen", 0},
                        {"cod scoala elib", 0}, {"cod comisie", commission}, {"sesiune examen", "IUNIE"},
                        {"an examen", "2026"}, {"nr inreg", "321"}, {"data", true}, {"zi elib", "15"},
                        {"luna elib", "IULIE"}, {"an elib", "2026"}, {"nume proba1", "PROBĂ PRACTICĂ"},
                        {"nota proba1", 9.5}, {"nume proba2", "PROIECT TEHNIC"}, {"nota proba2", 10},
                        {"media", 9.75}, {"ap l1", true}, {"ap l4", true}, {"ap l7", true}});
        for (data::Table* t : {&d.t_diverse, &d.t_diversebis, &d.t_scoli, &d.t_clase, &d.t_elevi, &d.t_form,
                               &d.t_meserii, &d.t_meserii1, &d.t_comisii})
            if (!t->active()) t->open();
        // Leaves the commissions table on the commission that the attestation's row names.
        d.t_comisii.locate("cod", commission);
        set({{"Width", kWidth}, {"Height", kHeight}, {"Left", kLeft}, {"Top", kTop}, {"formap f left", kOffLeft},
             {"formap f top", kOffTop}, {"fapf cotor", kStub}, {"formap v left", kOffLeft}, {"formap v top", kOffTop},
             {"fapv cotor", kStub}, {"boldf form1", false}, {"bold form1", false}, {"loc scoala", "CRAIOVA"},
             {"jud scoala", "DOLJ"}, {"cif", "4417214"}, {"ro", false}, {"conform", false}, {"bis:loca", false},
             {"bis:jud", false}});
    }
    // The global must not outlive d. Tests that build one fixture after another depend on this
    // order: the old one is destroyed, which clears the pointer, before the next sets it again.
    ~Attestation() { model::dm = nullptr; }

    // With second set, the trade comes from the class's second code, "cod meserie1", and not from
    // "cod meserie".
    FillResult front(bool second = false) { return CreareFormapf(d, {scoala_noastra, scoala_noastra_genitiv, second}); }
    // The two flags say which tests the exam had. A second or third test that was held must have a
    // name, or its name is reported as missing. The defaults describe an exam with two tests.
    FillResult back(bool secondTest = true, bool thirdTest = false)
    {
        return CreareFormapv(d, {scoala_noastra, secondTest, thirdTest});
    }
};

// One item as measured on the blank. The x and y are before calibration; checkSide applies the
// scale and, where stub is set, the lift.
struct Expected {
    const char* item;
    double x, y;
    bool stub;
    const char* text;  // the whole text of the item
};

// Every item's place on the layout and its text; its first word found in the
// PDF inside the item's box on the paper.
void checkSide(const FillResult& r, std::span<const Expected> expected, double marginLeft, double marginTop,
               const QString& pdfName)
{
    // An ASSERT in a helper returns from the helper alone, so the calling test goes on to its own
    // checks afterwards.
    ASSERT_TRUE(r.layout);
    EXPECT_NEAR(r.layout->page().setup.marginLeft, marginLeft, 1e-9);
    EXPECT_NEAR(r.layout->page().setup.marginTop, marginTop, 1e-9);
    // Items are placed relative to the margins, so the image sits at minus the margins to land on
    // the corner of the sheet. It must follow when calibration or offsets change them.
    EXPECT_NEAR(r.layout->at("QRImage1").left, -marginLeft, 1e-9);
    EXPECT_NEAR(r.layout->at("QRImage1").top, -marginTop, 1e-9);
    TempDir dir;
    const QString path = dir.file(pdfName);
    exportPdf(prepare(*r.layout, r.bindings), path);
    const PdfText pdf = pdfText(path);
    ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
    // An item pushed off the bottom could start a second page; the front and the back must each
    // stay on one.
    ASSERT_EQ(pdf.pages.size(), 1);
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.item);
        const Item& it = r.layout->at(e.item);
        // The lift is taken off after scaling, so it stays 2 whatever the calibration. For y 50 on
        // the stub: 50 * 190 / 191 is about 49.74, less 2 gives 47.74.
        EXPECT_NEAR(it.left, sx * e.x, 1e-6);
        EXPECT_NEAR(it.top, sy * e.y - (e.stub ? kStub : 0), 1e-6);
        EXPECT_EQ(it.text, QString::fromUtf8(e.text));
        // The PDF is searched word by word, so the item's first word stands for its text. Leading
        // blanks are skipped, and an item without text has nothing to find.
        const QString first = QString::fromUtf8(e.text).section(QRegularExpression("\\s"), 0, 0, QString::SectionSkipEmpty);
        if (first.isEmpty()) continue;
        // A label that sizes itself to its text has no width of its own yet.
        const double width = it.autoSize || it.width <= 0 ? 60 : it.width;
        // From margin-relative to sheet coordinates, with a millimetre of slack on each side. A
        // height under 4 is raised to 4, because a label with little or no height of its own would
        // give a box too thin for its word.
        const QRectF box(marginLeft + it.left - 1, marginTop + it.top - 1, width + 2, std::max(it.height, 4.0) + 2);
        bool inside = false;
        // The same word may be printed several times, as "LICEUL" is, so one occurrence whose
        // centre lies in this item's box is enough.
        for (const PdfWord& w : pdf.find(first)) inside = inside || box.contains(w.mm.center());
        EXPECT_TRUE(inside) << first.toStdString() << " not inside its item at " << box.x() << ", " << box.y();
    }
}

// A row of one-character boxes: box k at the first box's place plus k - 1
// pitches, the stub's lifted, each printed with its character.
struct BoxRowCheck {
    const char* pattern;
    // The place of the first box is scaled, but the pitch is not: the boxes keep their printed
    // distance whatever the calibration.
    double x1, y, pitch;
    bool stub;
    const char* text;  // a dot: an empty box
};

// The length of the text sets how many boxes are checked: 13 for a CNP, 10 for a fiscal code. Box
// 3 of the certificate's CNP, for example, is expected at 125 * 270 / 268 + 2 * 5, about 135.93.
// An empty box stays enabled and has no text.
void checkBoxRows(const FillResult& r, std::span<const BoxRowCheck> rows)
{
    for (const BoxRowCheck& row : rows)
        for (int k = 1; k <= int(strlen(row.text)); ++k) {
            const Item& box = r.layout->at(QString::fromLatin1(row.pattern).arg(k));
            SCOPED_TRACE(box.name.toStdString());
            EXPECT_NEAR(box.left, sx * row.x1 + (k - 1) * row.pitch, 1e-6);
            EXPECT_NEAR(box.top, sy * row.y - (row.stub ? kStub : 0), 1e-6);
            EXPECT_EQ(box.text, row.text[k - 1] == '.' ? QString() : QString(QChar(row.text[k - 1])));
            EXPECT_TRUE(box.enabled);
        }
}

}  // namespace

TEST(AttestationFront, EveryItemBoxBarAndStrikeLineWhereTheBlankHasIt)
{
    Attestation f;
    ui::MsgBoxScript boxes;
    const FillResult r = f.front();
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_EQ(r.missing, "");
    // The fill also leaves the stub offset in this global, so its value after the call is part of
    // the result.
    EXPECT_DOUBLE_EQ(decalaj_cotor, kStub);
    // The _s items are the stub's and the _d items the certificate's. The stub is narrow, so a
    // school name is split over two items there and printed whole on the certificate. Years appear
    // by their last two digits: "2026" gives "26".
    const Expected items[] = {
        {"dl_s", 18, 50, true, "oamnei"},
        {"dl_d", 120.5, 60, false, "oamnei"},
        {"abs_s", 24.5, 58, true, "ă"},
        {"abs_d", 131, 65.5, false, "ă"},
        {"nume_s", 34, 50.5, true, "POPESCU MARIA"},
        {"nume_d", 142, 59, false, "POPESCU MARIA"},
        {"sc_abs1_s", 29, 58, true, "LICEULUI ALT"},
        {"sc_abs2_s", 3.5, 62, true, "DIN ORAS"},
        {"sc_abs_d", 145, 65.5, false, "LICEULUI ALT DIN ORAS"},
        {"loc1_s", 26, 73.5, true, "BALS"},
        {"loc1_d", 138.5, 79, false, "BALS"},
        {"jud1_s", 14, 77, true, "OLT"},
        {"jud1_d", 206, 79, false, "OLT"},
        {"filiera_s", 17, 81, true, "TEHNOLOGICA"},
        {"filiera_d", 126, 84, false, "TEHNOLOGICA"},
        {"profil_s", 20, 85, true, "TEHNIC"},
        {"profil_d", 190, 84.5, false, "TEHNIC"},
        {"spec_s", 27.5, 88.5, true, "INFORMATICA"},
        {"spec_d", 135, 90, false, "INFORMATICA"},
        {"sesiune_s", 6, 120, true, "IUNIE"},
        {"sesiune_d", 207, 117.5, false, "IUNIE"},
        {"an1_s", 34, 120, true, "26"},
        {"an1_d", 251, 117.5, false, "26"},
        {"sc_abs_s1", 25, 112, true, "LICEUL NOSTRU"},
        {"sc_abs_d1", 131, 111.5, false, "LICEUL NOSTRU"},
        {"sc_ex1_s", 53, 120, true, "LICEUL"},
        {"sc_ex2_s", 3, 123.5, true, "NOSTRU"},
        {"sc_ex_d", 135, 122, false, "LICEUL NOSTRU"},
        {"loc2_s", 25, 128, true, "CRAIOVA"},
        {"loc2_d", 139, 127.5, false, "CRAIOVA"},
        {"jud2_s", 10, 132, true, "DOLJ"},
        {"jud2_d", 192, 127.5, false, "DOLJ"},
        {"meserie1_s", 27, 137, true, "TEHNICIAN"},
        {"meserie2_s", 10, 141, true, "PROGRAMATOR AJUTOR"},
        {"dobandind_d", 135, 133.5, false, "TEHNICIAN IN INFORMATICA"},
        {"meserie_d", 115, 138, false, "PROGRAMATOR"},
        {"pres_s", 19, 161, true, "PRESEDINTELE"},
        {"pres_d", 125, 162.5, false, "PRESEDINTELE"},
        {"nr_s", 17, 165, true, "321"},
        {"nr_d", 115, 166.5, false, "321"},
        {"an_s", 36, 168.5, true, "26"},
        {"an_d", 144, 170.5, false, "26"},
        {"luna_s", 50.5, 169, true, "IULIE"},
        {"luna_d", 167, 171, false, "IULIE"},
        {"zi_s", 68, 168.5, true, "15"},
        {"zi_d", 186, 170.5, false, "15"},
    };
    // The margins come to 19.5 - 7.5 - 1.5 = 10.5 and 18.5 - 9 + 2 = 11.5.
    checkSide(r, items, 19.5 - kLeft + kOffLeft, 18.5 - kTop + kOffTop, "formapf.pdf");

    // The boxes: each character at its place, the stub's lifted.
    const BoxRowCheck rows[] = {
        {"c%1s", 20.5, 94.5, 4.7, true, "2850230123456"},
        {"c%1d", 125, 98, 5, false, "2850230123456"},
        {"s%1s", 18.5, 68, 6.3, true, "...1234567"},
        {"s%1d", 124.5, 73.5, 7.45, false, "...1234567"},
    };
    checkBoxRows(r, rows);
    // Three empty boxes struck through; the bars at their own places.
    EXPECT_NEAR(r.layout->at("linia").width, 2.9 * 7.45, 1e-9);
    // A bar is a tenth of a pitch shorter than the empty boxes it crosses: three boxes of 6.3 give
    // 2.9 * 6.3 = 18.27. Its place below is a fixed number without the calibration scale; the
    // stub's bar still gets the lift.
    EXPECT_NEAR(r.layout->at("linia_cotor").width, 2.9 * 6.3, 1e-9);
    EXPECT_NEAR(r.layout->at("linia").left, 122.5, 1e-9);
    EXPECT_NEAR(r.layout->at("linia").top, 75, 1e-9);
    EXPECT_NEAR(r.layout->at("linia_cotor").left, 17, 1e-9);
    EXPECT_NEAR(r.layout->at("linia_cotor").top, 69.5 - kStub, 1e-9);

    // The strike lines: exactly those the row asks for, at their places.
    for (const StrikeLine& l : formapfStrikeLines()) {
        const Item& it = r.layout->at(l.name);
        SCOPED_TRACE(l.name);
        // The fixture sets these three flags and no others, so every other line must be off. A
        // line left on would cross out words that hold for this student.
        EXPECT_EQ(it.enabled, QString(l.flag) == "ap l1" || QString(l.flag) == "ap l4" || QString(l.flag) == "ap l7");
        // Strike lines on the front take their places from the table unscaled. kFrontStrikeMiddle
        // is added to y, and the stub's are lifted last.
        EXPECT_NEAR(it.left, l.x, 1e-9);
        EXPECT_NEAR(it.top, l.y + kFrontStrikeMiddle - (l.stub ? kStub : 0), 1e-9);
    }
}

TEST(AttestationFront, TheMissingFieldsAndTheEmptyTrade)
{
    Attestation f;
    // The student loses both the name and the CNP, and "cnpdanu" is "NU", so the boxes of the CNP
    // must be disabled altogether.
    f.setRow(f.d.t_elevi, {{"nume elev", ""}, {"cnp", ""}, {"cnpdanu", "NU"}});
    // The code 999 belongs to no school and differs from 0, which would mean our own. With "data"
    // off, the day, month and year of issue are disabled instead of being reported as missing.
    f.setRow(f.d.t_form, {{"cod scoala absolvita", 999}, {"sesiune examen", ""}, {"an examen", ""}, {"nr inreg", ""},
                          {"data", false}, {"cod comisie", 0}});
    f.d.t_meserii.edit();
    f.d.t_meserii.fieldByName("nume meserie").setAsString("");
    f.d.t_meserii.fieldByName("nume meserie cotor").setAsString("");
    f.d.t_meserii.post();
    f.d.t_comisii.first();
    f.d.t_comisii.edit();
    f.d.t_comisii.fieldByName("presedinte").setAsString("");
    f.d.t_comisii.post();
    ui::MsgBoxScript boxes;
    // The second trade is asked for, but the class has no code for one. The report therefore names
    // attestation 2, and one box is shown for the certificate and another for the stub.
    const FillResult r = f.front(true);
    EXPECT_EQ(boxes.texts(),
              (QStringList{"Asigurati-va ca ati introdus datele corecte in Date generale - "
                           "Meserii/Specializari/Calificari pentru specializarea de pe diploma.",
                           "Asigurati-va ca ati introdus datele corecte in Date generale - "
                           "Meserii/Specializari/Calificari pentru specializarea de pe cotor."}));
    // A school code that names no school leaves its data empty and asks for them.
    EXPECT_EQ(r.missing, "Elevi : NUME\nElevi : CNP\nScoli : LOCALITATE SCOALA ABSOLVIRE\n"
                         "Scoli : JUDET SCOALA ABSOLVIRE\nClase : DOBANDIND ... ATESTAT PROFESIONAL 2\n"
                         "PRESEDINTE\nSESIUNE EXAMEN\nAN EXAMEN\nNUMAR INREGISTRARE\n");
    // The same list is left in the global text_lucru, so the global and the returned value must
    // agree.
    EXPECT_EQ(text_lucru, r.missing);
    // An unknown school must not fall back on our own name, which would print a false statement on
    // the certificate.
    EXPECT_EQ(r.layout->at("sc_abs_d").text, "");
    for (int k = 1; k <= 13; ++k) EXPECT_FALSE(r.layout->at(QString("c%1s").arg(k)).enabled);
    for (const char* l : {"an_s", "an_d", "luna_s", "luna_d", "zi_s", "zi_d"}) EXPECT_FALSE(r.layout->at(l).enabled);
    EXPECT_NEAR(r.layout->at("linia").width, 9.9 * 7.45, 1e-9);  // no fiscal code: every box struck
}

TEST(AttestationFront, TheHonorificTheSecondTradeTheFiscalPrefixAndConform)
{
    // Exactly "M" gives the masculine form, with no ending. Everything else, even an empty sex or
    // a small "m", is treated as feminine, where being married chooses between "oamnei" and
    // "omnişoarei".
    struct Case {
        const char* sex;
        bool married;
        const char *honorific, *ending;
    } cases[] = {{"M", false, "omnului", ""}, {"F", true, "oamnei", "ă"}, {"F", false, "omnişoarei", "ă"},
                 {"", false, "omnişoarei", "ă"}, {"m", true, "oamnei", "ă"}};
    for (const Case& c : cases) {
        Attestation f;
        f.setRow(f.d.t_elevi, {{"sex", c.sex}, {"cas", c.married}});
        const FillResult r = f.front();
        EXPECT_EQ(r.layout->at("dl_d").text, QString::fromUtf8(c.honorific)) << c.sex;
        EXPECT_EQ(r.layout->at("abs_s").text, QString::fromUtf8(c.ending)) << c.sex;
    }
    Attestation f;
    const qint64 second = f.addRow("meserii", {{"nume meserie", "OPERATOR"}, {"nume meserie cotor", "OPERATOR"}},
                                   &f.d.diverse);
    // The new trade goes into the class's second code and the first stays filled, so "OPERATOR" on
    // the blank proves that front(true) picked the second.
    f.setRow(f.d.t_clase, {{"cod meserie1", second}});
    // Code 0 for the school of graduation means our own, and its name must then appear in the
    // genitive, "LICEULUI NOSTRU", with our locality.
    f.setRow(f.d.t_form, {{"cod scoala absolvita", 0}});
    f.set({{"ro", true}, {"conform", true}});
    const FillResult r = f.front(true);
    EXPECT_EQ(r.layout->at("dobandind_d").text, "OPERATOR");
    // "OPERATOR" has no line feed, so the first item takes it whole and the second stays empty.
    EXPECT_EQ(r.layout->at("meserie_d").text, "");
    EXPECT_EQ(r.layout->at("sc_abs_d").text, "LICEULUI NOSTRU");
    EXPECT_EQ(r.layout->at("loc1_d").text, "CRAIOVA");
    EXPECT_EQ(r.layout->at("sc_ex_d").text, "LICEUL NOSTRU CONF. LEGII 71/1995");
    // The prefix has its own item and takes none of the digit boxes, so the bar checked next still
    // spans three empty ones.
    EXPECT_EQ(r.layout->at("rod").text, "RO");
    EXPECT_NEAR(r.layout->at("linia").width, 2.9 * 7.45, 1e-9);  // "4417214": three empty boxes
}

TEST(CompetenceText, SplitAtTheFirstLineFeed)
{
    // Only the first line feed splits: "A\nB\nC" gives "A" and "B\nC". A carriage return before it
    // stays with the first part. A line feed with nothing after it does not split at all, so "A\n"
    // comes back whole, while "\nB" gives an empty first part.
    struct Case {
        const char *text, *first, *rest;
    } cases[] = {
        {"A\nB", "A", "B"},          {"A\r\nB", "A\r", "B"}, {"A\nB\nC", "A", "B\nC"},
        {"A\n", "A\n", ""},          {"A", "A", ""},         {"", "", ""},
        {"\nB", "", "B"},
    };
    for (const Case& c : cases) {
        const TwoParts p = splitAtFirstLineFeed(c.text);
        EXPECT_EQ(p.first, c.first) << c.text;
        EXPECT_EQ(p.rest, c.rest) << c.text;
    }
}

TEST(AttestationBack, EveryItemAndLineWhereTheBlankHasIt)
{
    Attestation f;
    const FillResult r = f.back();
    EXPECT_EQ(r.missing, "");
    // On the back the stub is on the right, so here the _d items are lifted. Session and year are
    // joined by two blanks. A mark of 10 is printed without decimals, while 9.5 becomes "9,50"
    // with its hundredths as a percentage after a non-breaking space.
    const Expected items[] = {
        {"sesiune_s", 60, 28.5, false, "IUNIE  2026"},
        {"sesiune_d", 200, 28.5, true, "IUNIE  2026"},
        {"scoala_s", 19, 36, false, "LICEUL NOSTRU"},
        {"scoala_d", 191, 36, true, "LICEUL NOSTRU"},
        {"loc_s", 19, 51, false, "CRAIOVA"},
        {"loc_d", 200, 51.5, true, "CRAIOVA"},
        {"jud_s", 19, 58.5, false, "DOLJ"},
        {"jud_d", 200, 58.5, true, "DOLJ"},
        {"disc1_s", 9, 87.5, false, "PROBĂ PRACTICĂ"},  // the name the blank prints lower
        {"disc1_d", 189, 88, true, "PROBĂ PRACTICĂ"},
        {"nota1_s", 120, 87, false, "9,50 (nouă\u00a050%)"},
        {"nota1_d", 238.5, 86, true, "9,50 (nouă\u00a050%)"},
        {"disc2_s", 9, 100, false, "PROIECT TEHNIC"},  // not exactly "PROIECT"
        {"disc2_d", 189, 101, true, "PROIECT TEHNIC"},
        {"nota2_s", 120, 102, false, "10 (zece)"},
        {"nota2_d", 238.5, 101, true, "10 (zece)"},
        {"disc3_s", 12, 117, false, ""},
        {"disc3_d", 190, 118, true, ""},
        {"nota3_s", 120, 117, false, ""},
        {"nota3_d", 238.5, 116, true, ""},
        {"media_s", 120, 132, false, "9,75 (nouă\u00a075%)"},
        {"media_d", 238.5, 131, true, "9,75 (nouă\u00a075%)"},
        {"pres_s", 21, 152, false, "PRESEDINTELE"},
        {"pres_d", 189, 148, true, "PRESEDINTELE"},
        {"secr_s", 1.5, 159.5, false, "SECRETARUL"},
        {"secr_d", 134.5, 158.5, true, "SECRETARUL"},
    };
    // The back has reference margins of its own: -1.5 + 23 - 7.5 = 14 and 2 + 16.5 - 9 = 9.5.
    checkSide(r, items, kOffLeft + (23 - kLeft), kOffTop + (16.5 - kTop), "formapv.pdf");
    // The third row struck through: scaled, without the stub offset.
    struct Line {
        const char* name;
        double x, y;
    } lines[] = {{"l1", 11, 119.2}, {"l2", 125.5, 119.2}, {"l3", 190, 119}, {"l4", 241, 119}};
    for (const Line& l : lines) {
        const Item& it = r.layout->at(l.name);
        EXPECT_TRUE(it.enabled) << l.name;
        // Unlike the front's strike lines, these are scaled with the sheet. The 2.25 is added
        // after scaling: 119.2 * 190 / 191 + 2.25 is about 120.83.
        EXPECT_NEAR(it.left, sx * l.x, 1e-6) << l.name;
        EXPECT_NEAR(it.top, sy * l.y + 2.25, 1e-6) << l.name;
    }
}

TEST(AttestationBack, TheTestsPlacesTheMissingFieldsAndASchoolThatIsGone)
{
    // Two exact names move their items down: "PROBĂ PRACTICĂ" from 82.5 to 87.5 and "PROIECT" from
    // 100 to 102. Other case or extra letters, as in "Probă practică" or "PROIECTUL", keep the
    // usual place. A missing name is reported for the first test in any case, for the second and
    // third if the exam had them.
    struct Case {
        const char *first, *second, *third, *session;
        bool secondTest, thirdTest;
        double y1, y2;  // body places of the two names
        const char* missing;
    } cases[] = {
        {"PROBĂ PRACTICĂ", "PROIECT", "", "IUNIE", true, false, 87.5, 102, ""},
        {"Probă practică", "PROIECTUL", "", "IUNIE", true, false, 82.5, 100, ""},
        {"", "", "", "", false, false, 82.5, 100, "SESIUNE EXAMEN\nNUME PROBA 1\n"},
        {"A", "", "", "IUNIE", true, false, 82.5, 100, "NUME PROBA 2\n"},
        {"A", "B", "", "IUNIE", true, true, 82.5, 100, "NUME PROBA 3\n"},
        {"A", "B", "ORAL", "IUNIE", true, true, 82.5, 100, ""},  // a third test with its name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + "/" + c.second + "/" + c.third);
        Attestation f;
        f.setRow(f.d.t_form, {{"nume proba1", QString::fromUtf8(c.first)}, {"nume proba2", QString::fromUtf8(c.second)},
                              {"nume proba3", QString::fromUtf8(c.third)}, {"sesiune examen", c.session}});
        const FillResult r = f.back(c.secondTest, c.thirdTest);
        EXPECT_NEAR(r.layout->at("disc1_s").top, sy * c.y1, 1e-6);
        EXPECT_NEAR(r.layout->at("disc2_s").top, sy * c.y2, 1e-6);
        // The stub's first name sits half a unit lower than the body's on the blank, and the lift
        // is taken off after scaling. With y1 at 87.5 this is 88 * 190 / 191 - 2, about 85.54.
        EXPECT_NEAR(r.layout->at("disc1_d").top, sy * (c.y1 + 0.5) - kStub, 1e-6);
        EXPECT_EQ(r.missing, c.missing);
    }
    // An exam school deleted since: nothing of another school is printed, and
    // its place is asked for; an empty average reads 0.
    Attestation f;
    f.setRow(f.d.t_form, {{"cod scoala examen", 999}, {"media", QVariant()}});
    // The place of the missing school is reported, but its empty name is not. The average's null
    // reads as "0,00" with decimals, although a whole mark such as 10 is printed without them.
    const FillResult r = f.back();
    EXPECT_EQ(r.layout->at("scoala_s").text, "");
    EXPECT_EQ(r.missing, "Scoli : LOCALITATE SCOALA EXAMEN\nScoli : JUDET SCOALA EXAMEN\n");
    EXPECT_EQ(r.layout->at("media_s").text, QString::fromUtf8("0,00 (zero\u00a000%)"));
    // Bold: every label of the side.
    f.set({{"bold form1", true}});
    const FillResult bold = f.back();
    for (const char* l : {"sesiune_s", "sesiune_d", "disc1_s", "nota1_d", "media_s", "pres_d", "secr_s"})
        EXPECT_TRUE(bold.layout->at(l).font.bold) << l;
}

}  // namespace vel::test

// ---------------------------------------------------------------- the language-competence attestation

namespace vel::test {

namespace {

// A boy, graduated at another school, examined and issued at ours; the
// qualification is the class's second trade.
struct LanguageAttestation : DmRulesFixture {
    qint64 cls = 0, student = 0, school = 0, commission = 0;

    // Mirrors the fixture above for the table "acl", with decoys added: a first trade and a first
    // commission that must not show up on the blank. The settings differ as well, with the law
    // text and the locality after the school's name switched on, and font sizes given for some
    // items.
    LanguageAttestation()
    {
        model::dm = &d;
        scoala_noastra = "LICEUL NOSTRU";
        scoala_noastra_genitiv = "LICEULUI NOSTRU";
        // "ALTA" is the class's first trade. This attestation reads the second, so "ALTA" on the
        // blank would mean that the wrong code was used.
        const qint64 first = addRow("meserii", {{"nume meserie", "ALTA"}, {"nume meserie cotor", "ALTA"}}, &d.diverse);
        const qint64 second = addRow("meserii",
                                     {{"nume meserie", "COMPETENTE LINGVISTICE ENGLEZA NIVEL B2"},
                                      {"nume meserie cotor", "ENGLEZA B2"}},
                                     &d.diverse);
        cls = addRow("clase", {{"clasa", "12B"}, {"nivel", "LIC"}, {"filiera", "TEORETICA"}, {"profil", "UMAN"},
                               {"specializare", "FILOLOGIE"}, {"cod meserie", first}, {"cod meserie1", second},
                               {"Sort15", "acl"}});
        student = addRow("elevi", {{"nume elev", "IONESCU DAN"}, {"cod clasa", cls}, {"cnp", "1850230123456"},
                                   {"sex", "M"}, {"cnpdanu", "DA"}, {"Sort15", "acl"}});
        // The fiscal code has 8 digits here, one more than in the other fixture, so two boxes stay
        // empty and the bar must shorten with them.
        school = addRow("scoli", {{"nume scoala", "COLEGIUL VECIN"}, {"nume scoala art", "COLEGIULUI VECIN DIN ORAS"},
                                  {"loc scoala", "BALS"}, {"jud scoala", "OLT"}, {"cif", "12345678"}},
                        &d.diverse);
        addRow("comisii", {{"presedinte", "ALT PRESEDINTE"}, {"secretar", "ALT SECRETAR"}});
        commission = addRow("comisii", {{"presedinte", "PRESEDINTELE"}, {"secretar", "SECRETARUL"}});
        addRow("acl", {{"cod elev", student}, {"cod scoala absolvita", school}, {"cod scoala examen", 0},
                       {"cod scoala elib", 0}, {"cod comisie", commission}, {"sesiune examen", "IUNIE"},
                       {"an examen", "2026"}, {"nr inreg", "55"}, {"data", true}, {"zi elib", "3"},
                       {"luna elib", "IULIE"}, {"an elib", "2026"}, {"nume proba1", "ELABORARE PROIECT"},
                       {"nota proba1", 9.5}, {"media", 9.5}, {"ap l1", true}, {"ap l2", false}});
        for (data::Table* t : {&d.t_diverse, &d.t_diversebis, &d.t_scoli, &d.t_clase, &d.t_elevi, &d.t_acl,
                               &d.t_meserii, &d.t_meserii1, &d.t_comisii})
            if (!t->active()) t->open();
        d.t_comisii.first();  // not the row's commission: the fills look it up
        set({{"Width", kWidth}, {"Height", kHeight}, {"Left", kLeft}, {"Top", kTop}, {"bis:acl f left", kOffLeft},
             {"bis:acl f top", kOffTop}, {"bis:acl f cotor", kStub}, {"bis:acl v left", kOffLeft},
             {"bis:acl v top", kOffTop}, {"bis:acl v cotor", kStub}, {"bis:boldf acl", false},
             {"bis:boldv acl", false}, {"loc scoala", "CRAIOVA"}, {"jud scoala", "DOLJ"}, {"cif", "4417214"},
             {"ro", false}, {"conform", true}, {"bis:loca", true}, {"bis:virgula_loca", true}, {"bis:jud", false},
             {"bis:tip_localitate", "MUN."}, {"bis:acl f nume s", 11}, {"bis:acl f nume d", 14},
             {"bis:acl cal d", 10}, {"bis:acl_pres_s", 11}, {"bis:acl_pres_d", 9}});
    }
    // Clears the global before the next fixture takes it over; the loops and the inner block below
    // build several in a row.
    ~LanguageAttestation() { model::dm = nullptr; }

    // No flag for the second trade is needed, as this attestation takes it without being told.
    FillResult front() { return CreareAclf(d, {scoala_noastra, scoala_noastra_genitiv}); }
    FillResult back() { return CreareAclv(d, {scoala_noastra}); }
};

}  // namespace

TEST(LanguageAttestationFront, EveryItemBoxBarAndStrikeLineWhereTheBlankHasIt)
{
    LanguageAttestation f;
    ui::MsgBoxScript boxes;
    const FillResult r = f.front();
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_EQ(r.missing, "");
    EXPECT_DOUBLE_EQ(decalaj_cotor, kStub);
    // For a boy the feminine endings stay empty. The school of graduation is split for the stub
    // near its middle: "COLEGIULUI VECIN DIN ORAS" has 25 characters with blanks at 10, 16 and 20
    // counted from zero, and 10 is the closest to 12, which leaves "COLEGIULUI" on the first line.
    const Expected items[] = {
        {"dl_s", 13, 58, true, "omnului"},
        {"dl_d", 117, 66, false, "omnului"},
        {"nume_s", 30, 56.5, true, "IONESCU DAN"},
        {"nume_d", 139, 65.5, false, "IONESCU DAN"},
        {"abs_s", 20.5, 65.5, true, ""},
        {"abs_d", 127, 71.5, false, ""},
        {"al_s", 24.5, 69, true, ""},
        {"al_d", 135.5, 72, false, ""},
        {"sc_abs1_s", 23, 65.5, true, "COLEGIULUI"},
        {"sc_abs2_s", 2.5, 69.5, true, "VECIN DIN ORAS"},
        {"sc_abs_d", 141, 71, false, "COLEGIULUI VECIN DIN ORAS"},
        {"loc1_s", 23, 81, true, "BALS"},
        {"loc1_d", 134, 86.5, false, "BALS"},
        {"jud1_s", 14, 85, true, "OLT"},
        {"jud1_d", 205, 86.5, false, "OLT"},
        {"filiera_s", 14, 88.5, true, "TEORETICA"},
        {"filiera_d", 121, 92, false, "TEORETICA"},
        {"profil_s", 16, 92.5, true, "UMAN"},
        {"profil_d", 185, 92, false, "UMAN"},
        {"spec_s", 23.5, 96.5, true, "FILOLOGIE"},
        {"spec_d", 137, 98, false, "FILOLOGIE"},
        {"sesiune_s", 5, 129, true, "IUNIE"},
        {"sesiune_d", 207, 125, false, "IUNIE"},
        {"an1_s", 30, 129, true, "26"},
        {"an1_d", 247, 125, false, "26"},
        // Ours with its locality after a comma and its kind; no county asked.
        {"sc_abs_s1", 20.5, 120.5, true, "LICEUL NOSTRU, MUN. CRAIOVA"},
        {"sc_abs_d1", 127, 119.5, false, "LICEUL NOSTRU, MUN. CRAIOVA"},
        // Ours as the exam school with the law text, split at the blank
        // nearest the middle (the left one of two as near).
        {"sc_ex1_s", 50, 129, true, "LICEUL NOSTRU"},
        {"sc_ex2_s", 8, 133, true, "CONF. LEGII 71/1995"},
        {"sc_ex_d", 132, 130, false, "LICEUL NOSTRU CONF. LEGII 71/1995"},
        {"loc2_s", 22, 137, true, "CRAIOVA"},
        {"loc2_d", 133.5, 135.5, false, "CRAIOVA"},
        {"jud2_s", 15, 141, true, "DOLJ"},
        {"jud2_d", 192, 135.5, false, "DOLJ"},
        {"meserie1_s", 25.5, 145, true, "ENGLEZA B2"},
        {"meserie2_s", 9, 150, true, ""},
        {"meserie_d", 130, 140.5, false, "COMPETENTE LINGVISTICE ENGLEZA NIVEL B2"},
        {"pres_s", 14, 162, true, "PRESEDINTELE"},
        {"pres_d", 121, 161, false, "PRESEDINTELE"},
        {"nr_s", 12, 169, true, "55"},
        {"nr_d", 105, 168.5, false, "55"},
        {"an_s", 32, 172, true, "26"},
        {"an_d", 139.5, 172.5, false, "26"},
        {"luna_s", 47.5, 173, true, "IULIE"},
        {"luna_d", 161, 173, false, "IULIE"},
        {"zi_s", 62, 172, true, "3"},
        {"zi_d", 181, 172.5, false, "3"},
    };
    // The margins here are 25 - 7.5 - 1.5 = 16 and 13 - 9 + 2 = 6.
    checkSide(r, items, 25 - kLeft + kOffLeft, 13 - kTop + kOffTop, "aclf.pdf");

    // The sizes of the document settings; the design's elsewhere.
    struct Size {
        const char* item;
        int points;
    } sizes[] = {{"nume_s", 11}, {"nume_d", 14}, {"meserie_d", 10}, {"sc_abs_d", 12}, {"loc2_d", 12}, {"dl_d", 12}};
    // The 11, 14 and 10 come from the settings in the fixture. The other items have no setting
    // there and must stay at 12, so a size applied too widely shows.
    for (const Size& s : sizes) EXPECT_EQ(r.layout->at(s.item).font.size, s.points) << s.item;

    // The boxes: each character at its place, the stub's lifted.
    const BoxRowCheck rows[] = {
        {"c%1s", 17, 102, 4.7, true, "1850230123456"},
        {"c%1d", 121.2, 105.5, 5, false, "1850230123456"},
        {"s%1s", 15.5, 75.5, 6.3, true, "..12345678"},
        {"s%1d", 121, 79, 7.5, false, "..12345678"},
    };
    checkBoxRows(r, rows);
    // The prefix stands two pitches left of the first digit box, plus 1. As with the boxes, the
    // first place is scaled and the pitch is not: on the stub about 15.62 - 12.6 + 1 = 4.02.
    EXPECT_NEAR(r.layout->at("ros").left, sx * 15.5 - 2 * 6.3 + 1, 1e-6);
    EXPECT_NEAR(r.layout->at("rod").left, sx * 121 - 2 * 7.5 + 1, 1e-6);
    // Two empty boxes struck through; the bars at their own places.
    EXPECT_NEAR(r.layout->at("linia").width, 1.9 * 7.5, 1e-9);
    EXPECT_NEAR(r.layout->at("linia_cotor").width, 1.9 * 6.3, 1e-9);
    EXPECT_NEAR(r.layout->at("linia").left, 119, 1e-9);
    EXPECT_NEAR(r.layout->at("linia").top, 81, 1e-9);
    EXPECT_NEAR(r.layout->at("linia_cotor").left, 13.5, 1e-9);
    EXPECT_NEAR(r.layout->at("linia_cotor").top, 77 - kStub, 1e-9);

    // The strike lines: the row asks for the stub's only.
    ASSERT_EQ(aclfStrikeLines().size(), 2u);
    for (const StrikeLine& l : aclfStrikeLines()) {
        const Item& it = r.layout->at(l.name);
        SCOPED_TRACE(l.name);
        // The fixture turns "ap l1" on and "ap l2" off, so just the stub's line may show.
        EXPECT_EQ(it.enabled, QString(l.name) == "l1");
        EXPECT_NEAR(it.left, l.x, 1e-9);
        EXPECT_NEAR(it.top, l.y + kFrontStrikeMiddle - (l.stub ? kStub : 0), 1e-9);
    }
    // The layout holds these further lines too, and they must stay off on this blank.
    for (const char* other : {"l3", "l4", "l5", "l6", "l7"}) EXPECT_FALSE(r.layout->at(other).enabled) << other;
    // The loop above compares the layout with the table it was built from, so a wrong number in
    // the table would pass there. These two checks hold one coordinate of each line to a literal
    // value.
    EXPECT_NEAR(r.layout->at("l1").left, 15.7, 1e-9);
    EXPECT_NEAR(r.layout->at("l2").top, 145.8 + kFrontStrikeMiddle, 1e-9);
}

TEST(LanguageAttestationFront, TheMissingFieldsTheHonorificAndBold)
{
    {
        // The inner block ends this fixture, and so clears model::dm, before the second one below
        // sets the pointer again.
        LanguageAttestation f;
        f.setRow(f.d.t_elevi, {{"nume elev", ""}, {"cnp", ""}, {"cnpdanu", "NU"}, {"sex", "F"}, {"cas", false}});
        // The two flags are swapped against the fixture, so l1 must go off and l2 on, which shows
        // that each line follows its own flag.
        f.setRow(f.d.t_acl, {{"cod scoala examen", 999}, {"sesiune examen", ""}, {"an examen", ""}, {"nr inreg", ""},
                             {"data", false}, {"cod comisie", 0}, {"ap l1", false}, {"ap l2", true}});
        // Only the stub's name of the trade is emptied. That is enough for the trade to be
        // reported as missing, although the certificate still prints the full name, as checked
        // below.
        f.setRow(f.d.t_meserii1, {{"nume meserie cotor", ""}});
        f.setRow(f.d.t_clase, {{"filiera", ""}});
        ui::MsgBoxScript boxes;
        const FillResult r = f.front();
        EXPECT_TRUE(boxes.texts().isEmpty());  // no box about the trade on this blank
        // A school code that names no school leaves its data empty and asks
        // for them; a commission of none prints no other's president.
        EXPECT_EQ(r.missing, "Elevi : NUME\nElevi : CNP\nClase : FILIERA\nScoli : LOCALITATE SCOALA EXAMEN\n"
                             "Scoli : JUDET SCOALA EXAMEN\nClase : DOBANDIND ... ATESTAT COMPETENTE LINGVISTICE\n"
                             "PRESEDINTE\nSESIUNE EXAMEN\nAN EXAMEN\nNUMAR INREGISTRARE\n");
        EXPECT_EQ(text_lucru, r.missing);
        EXPECT_EQ(r.layout->at("sc_ex_d").text, "");
        EXPECT_EQ(r.layout->at("dl_s").text, QString::fromUtf8("omnişoarei"));
        EXPECT_EQ(r.layout->at("abs_d").text, QString::fromUtf8("ă"));
        EXPECT_EQ(r.layout->at("meserie_d").text, "COMPETENTE LINGVISTICE ENGLEZA NIVEL B2");
        for (int k = 1; k <= 13; ++k) EXPECT_FALSE(r.layout->at(QString("c%1d").arg(k)).enabled);
        for (const char* l : {"an_s", "an_d", "luna_s", "luna_d", "zi_s", "zi_d"}) EXPECT_FALSE(r.layout->at(l).enabled);
        EXPECT_FALSE(r.layout->at("l1").enabled);
        EXPECT_TRUE(r.layout->at("l2").enabled);
    }
    LanguageAttestation f;
    f.set({{"bis:boldf acl", true}, {"ro", true}, {"conform", false}});
    const FillResult r = f.front();
    // The list mixes plain labels, digit boxes and items with a size setting, since bold has to
    // reach all of them.
    for (const char* l : {"dl_s", "sc_abs1_s", "s3d", "c1s", "meserie_d", "pres_d", "zi_s", "sc_abs_d1"})
        EXPECT_TRUE(r.layout->at(l).font.bold) << l;
    EXPECT_EQ(r.layout->at("rod").text, "RO");
    // With the law text off, the exam school is our bare name, and its one blank is where the stub
    // splits it.
    EXPECT_EQ(r.layout->at("sc_ex1_s").text, "LICEUL");
    EXPECT_EQ(r.layout->at("sc_ex2_s").text, "NOSTRU");
}

TEST(LanguageAttestationBack, EveryItemWhereTheBlankHasItAndTheStubOnTheRight)
{
    LanguageAttestation f;
    const FillResult r = f.back();
    EXPECT_EQ(r.missing, "");
    // The stub is on the right here as well, so the _d items are lifted. Our school's name carries
    // the law text, but not the locality that follows it on the front.
    const Expected items[] = {
        {"sesiune_s", 60, 30, false, "IUNIE  2026"},
        {"sesiune_d", 205, 30.5, true, "IUNIE  2026"},
        {"scoala_s", 16, 37.5, false, "LICEUL NOSTRU CONF. LEGII 71/1995"},
        {"scoala_d", 194, 38, true, "LICEUL NOSTRU CONF. LEGII 71/1995"},
        {"loc_s", 19, 52, false, "CRAIOVA"},
        {"loc_d", 205, 53, true, "CRAIOVA"},
        {"jud_s", 19, 59.5, false, "DOLJ"},
        {"jud_d", 201, 60.5, true, "DOLJ"},
        {"media_s", 127, 83, false, "9,50 (nouă\u00a050%)"},
        {"media_d", 245, 81, true, "9,50 (nouă\u00a050%)"},
        {"pres_s", 30, 103, false, "PRESEDINTELE"},
        {"pres_d", 205, 103, true, "PRESEDINTELE"},
        {"secr_s", 150, 110, false, "SECRETARUL"},
        {"secr_d", 244, 110, true, "SECRETARUL"},  // left of the blank's 250: a long name stays on the sheet
    };
    // The margins are -1.5 + 20 - 7.5 = 11 and 2 + 20 - 9 = 13.
    checkSide(r, items, kOffLeft + (20 - kLeft), kOffTop + (20 - kTop), "aclv.pdf");
    // The president's name has one size setting for each half, 11 and 9, so a swap of the two
    // would show.
    EXPECT_EQ(r.layout->at("pres_s").font.size, 11);
    EXPECT_EQ(r.layout->at("pres_d").font.size, 9);
    // The blank prints the test itself: its name and the single marks stay empty.
    for (const char* l : {"disc1_s", "disc1_d", "disc2_s", "nota1_s", "nota1_d", "nota3_d"})
        EXPECT_EQ(r.layout->at(l).text, "") << l;
    // No strike line is wanted on this side, so all eight of the layout must be off.
    for (int i = 1; i <= 8; ++i) EXPECT_FALSE(r.layout->at(QString("l%1").arg(i)).enabled) << i;
}

TEST(LanguageAttestationBack, TheMarkInWordsTheMissingFieldsAndASchoolThatIsGone)
{
    // Just "nota proba1" changes and "media" keeps its 9.5, yet the text in media_d follows the
    // mark: this blank prints the single test's mark there. An empty mark reads as zero with
    // decimals.
    struct Case {
        QVariant mark;
        const char* words;
    } cases[] = {{10, "10 (zece)"}, {7.25, "7,25 (şapte\u00a025%)"}, {QVariant(), "0,00 (zero\u00a000%)"}};
    for (const Case& c : cases) {
        LanguageAttestation f;
        f.setRow(f.d.t_acl, {{"nota proba1", c.mark}});
        EXPECT_EQ(f.back().layout->at("media_d").text, QString::fromUtf8(c.words));
    }
    LanguageAttestation f;
    // The exam school is now the other one while the law text is still switched on, so its name
    // must come without that text. With no session, the two blanks before the year remain.
    f.setRow(f.d.t_acl, {{"cod scoala examen", f.school}, {"sesiune examen", ""}});
    f.set({{"bis:boldv acl", true}});
    const FillResult other = f.back();
    EXPECT_EQ(other.layout->at("scoala_s").text, "COLEGIUL VECIN");  // never with the law text
    EXPECT_EQ(other.layout->at("sesiune_d").text, "  2026");
    EXPECT_EQ(other.missing, "SESIUNE EXAMEN\n");
    for (const char* l : {"sesiune_s", "scoala_d", "disc1_s", "nota2_d", "media_s", "pres_d", "secr_s"})
        EXPECT_TRUE(other.layout->at(l).font.bold) << l;
    // The same fixture is filled a second time, so nothing of the first result may linger. The
    // session is set again to keep it out of the report.
    f.setRow(f.d.t_acl, {{"cod scoala examen", 999}, {"cod comisie", 0}, {"sesiune examen", "IUNIE"}});
    const FillResult gone = f.back();
    EXPECT_EQ(gone.layout->at("scoala_d").text, "");
    // Without a commission the secretary's name is blank too, but the report asks only for the
    // president.
    EXPECT_EQ(gone.layout->at("secr_d").text, "");
    EXPECT_EQ(gone.missing,
              "Scoli : LOCALITATE SCOALA EXAMEN\nScoli : JUDET SCOALA EXAMEN\nComisii : PRESEDINTE COMISIE\n");
}

}  // namespace vel::test
