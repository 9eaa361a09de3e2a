// The attestation for teaching a foreign language in primary school on its
// blank, front and back: every item and box where the blank has it, read
// back from the PDF (calibration, print offset, the front's stub lifted by
// its setting and 10 mm more, the back's stub labels on the right), the
// fiscal-code bars and the strike lines at their own places, the schools by
// code, the qualification split at its first line feed, the marks in words,
// the commission of the row, and the missing-fields lists.

#include <gtest/gtest.h>

#include "datamodel/dm_fixture.h"
#include "documents/attestations/R_alspf.h"
#include "documents/attestations/R_alspv.h"
#include "documents/attestations/register_prints.h"
#include "documents/placement_probe.h"
#include "pdf_probe.h"
#include "platform/ui/msgbox.h"

namespace vel::test {

using namespace vel::printing;
using namespace vel::report;
using namespace vel::documents::attestations;

namespace {

constexpr double kWidth = 268, kHeight = 191, kLeft = 7.5, kTop = 9;
constexpr double sx = 270 / kWidth, sy = 190 / kHeight;
constexpr double kFrontLeft = -1.5, kFrontTop = 2, kFrontStub = 2;
constexpr double kBackLeft = 1, kBackTop = -0.5, kBackStub = 1.5;
constexpr double frontMl = 23 - kLeft + kFrontLeft, frontMt = 19.5 - kTop + kFrontTop;
constexpr double backMl = 28 - kLeft + kBackLeft, backMt = 31 - kTop + kBackTop;
constexpr double kFrontLift = kFrontStub + 10;  // the front's stub goes 10 mm higher than its setting

const char* const kTradeBox =
    "Asigurati-va ca ati introdus datele corecte in Date generale - Meserii/Specializari/Calificari pentru "
    "specializarea de pe diploma.";

// A boy of a pedagogical class, graduated and examined at the pedagogical
// college of another town, given the attestation by our school; the
// qualification is the class's second trade, in two parts on each side.
struct PrimaryAttestation : DmRulesFixture {
    qint64 cls = 0, student = 0, college = 0, commission = 0;

    PrimaryAttestation()
    {
        model::dm = &d;
        cod_document = "alsp";
        scoala_noastra = "LICEUL NOSTRU";
        scoala_noastra_genitiv = "LICEULUI NOSTRU";
        const qint64 first = addRow("meserii", {{"nume meserie", "ALTA"}, {"nume meserie cotor", "ALTA"}}, &d.diverse);
        const qint64 second = addRow("meserii",
                                     {{"nume meserie", "PROFESOR PENTRU INVATAMANTUL PRIMAR\nLIMBA ENGLEZA"},
                                      {"nume meserie cotor", "PROFESOR\nLIMBA ENGLEZA"}},
                                     &d.diverse);
        cls = addRow("clase", {{"clasa", "12P"}, {"nivel", "LIC"}, {"filiera", "VOCATIONALA"}, {"profil", "PEDAGOGIC"},
                               {"specializare", "INVATATOR"}, {"cod meserie", first}, {"cod meserie1", second},
                               {"Sort17", "alsp"}});
        student = addRow("elevi", {{"nume elev", "IONESCU DAN"}, {"cod clasa", cls}, {"cnp", "1850230123456"},
                                   {"sex", "M"}, {"cnpdanu", "DA"}, {"Sort17", "alsp"}});
        college = addRow("scoli", {{"nume scoala", "COLEGIUL NATIONAL PEDAGOGIC"},
                                   {"nume scoala art", "COLEGIULUI NATIONAL PEDAGOGIC"}, {"loc scoala", "BALS"},
                                   {"jud scoala", "OLT"}, {"cif", "12345678"}},
                         &d.diverse);
        addRow("comisii", {{"presedinte", "ALT PRESEDINTE"}, {"secretar", "ALT SECRETAR"}});
        commission = addRow("comisii", {{"presedinte", "PRESEDINTELE"}, {"secretar", "SECRETARUL"}});
        addRow("alsp", {{"cod elev", student}, {"cod scoala absolvita", college}, {"cod scoala examen", college},
                        {"cod scoala elib", 0}, {"cod comisie", commission}, {"sesiune examen", "IUNIE"},
                        {"an examen", "2026"}, {"nr inreg", "77"}, {"data", true}, {"zi elib", "3"},
                        {"luna elib", "IULIE"}, {"an elib", "2026"}, {"nota proba0", 9.35}, {"nota proba3", 8.7},
                        {"media", 9.02}, {"ap l1", true}, {"ap l2", false}, {"ap l3", true}});
        for (data::Table* t : {&d.t_diverse, &d.t_diversebis, &d.t_scoli, &d.t_clase, &d.t_elevi, &d.t_alsp,
                               &d.t_meserii, &d.t_meserii1, &d.t_comisii})
            if (!t->active()) t->open();
        d.t_comisii.first();  // not the row's commission: the fills look it up
        set({{"Width", kWidth}, {"Height", kHeight}, {"Left", kLeft}, {"Top", kTop}, {"bis:alsp f left", kFrontLeft},
             {"bis:alsp f top", kFrontTop}, {"bis:alsp f cotor", kFrontStub}, {"bis:alsp v left", kBackLeft},
             {"bis:alsp v top", kBackTop}, {"bis:alsp v cotor", kBackStub}, {"bis:boldf alsp", false},
             {"bis:boldv alsp", false}, {"loc scoala", "CRAIOVA"}, {"jud scoala", "DOLJ"}, {"cif", "4417214"},
             {"ro", false}, {"conform", true}, {"bis:loca", true}, {"bis:virgula_loca", true}, {"bis:jud", false},
             {"bis:tip_localitate", "MUN."}, {"bis:alsp cal d", 10}, {"bis:alsp loc d", 11},
             {"bis:alsp probe s", 10}, {"bis:alsp probe d", 7}});
    }
    ~PrimaryAttestation() { model::dm = nullptr; }

    FillResult front() { return CreareAlspf(d, {scoala_noastra, scoala_noastra_genitiv}); }
    FillResult back() { return CreareAlspv(d, {scoala_noastra}); }
};

QPointF frontPaper(double x, double y, bool stub) { return {frontMl + sx * x, frontMt + sy * y - (stub ? kFrontLift : 0)}; }
QPointF backPaper(double x, double y, bool stub) { return {backMl + sx * x, backMt + sy * y - (stub ? kBackStub : 0)}; }

// Every row printed where it belongs on the paper and nothing else; the
// layout holds each item at its place.
void expectSide(const FillResult& r, const Layout& design, std::span<const Row> rows, std::span<const Boxes> boxes,
                QPointF (*paper)(double, double, bool), double ml, double mt, const QString& pdfName)
{
    ASSERT_TRUE(r.layout);
    EXPECT_NEAR(r.layout->page().setup.marginLeft, ml, 1e-9);
    EXPECT_NEAR(r.layout->page().setup.marginTop, mt, 1e-9);
    EXPECT_NEAR(r.layout->at("QRImage1").left, -ml, 1e-9);
    EXPECT_NEAR(r.layout->at("QRImage1").top, -mt, 1e-9);
    EXPECT_FALSE(r.layout->at("QRImage1").enabled);
    QList<Expected> expected;
    auto add = [&](const char* item, double x, double y, bool stub, const char* text) {
        const QPointF at = paper(x, y, stub);
        const Item& it = r.layout->at(item);
        EXPECT_NEAR(ml + it.left, at.x(), 1e-6) << item;
        EXPECT_NEAR(mt + it.top, at.y(), 1e-6) << item;
        EXPECT_EQ(it.text, QString::fromUtf8(text)) << item;
        if (*text) expected << expectation(design, item, QString::fromUtf8(text), at);
    };
    for (const Row& row : rows) {
        if (row.stub) add(row.stub, row.xs, row.ys, true, row.text);
        if (row.body) add(row.body, row.xd, row.yd, false, row.text);
    }
    // A box's character starts where the box does.
    QList<std::pair<QString, QPointF>> boxed;
    for (const Boxes& b : boxes)
        for (int k = 1; k <= b.count; ++k) {
            const QString name = QString::fromLatin1(b.pattern).arg(k);
            const QPointF at = paper(b.x1, b.y, b.stub) + QPointF((k - 1) * b.pitch, 0);
            const Item& it = r.layout->at(name);
            EXPECT_NEAR(ml + it.left, at.x(), 1e-6) << name.toStdString();
            EXPECT_NEAR(mt + it.top, at.y(), 1e-6) << name.toStdString();
            const char c = b.text[k - 1];
            EXPECT_EQ(it.text, c == '.' ? QString() : QString(QChar(c))) << name.toStdString();
            if (c != '.') boxed << std::pair{QString(QChar(c)), at};
        }
    TempDir dir;
    const QString path = pdfOf(r, dir, pdfName);
    expectPage(path, expected, false);
    const PdfText pdf = pdfText(path);
    for (const auto& [c, corner] : boxed) {
        double best = 1e9;
        for (const PdfWord& w : pdf.find(c)) best = std::min(best, QLineF(w.mm.topLeft(), corner).length());
        EXPECT_LT(best, 0.5) << c.toStdString() << " expected at " << corner.x() << ", " << corner.y();
    }
    // Nothing else is printed.
    qsizetype words = boxed.size();
    for (const Expected& e : expected) words += wordsOf(e.text).size();
    EXPECT_EQ(Tokens(pdf).list.size(), words);
}

}  // namespace

TEST(PrimaryAttestationFront, EveryItemAndBoxWhereTheBlankHasIt)
{
    PrimaryAttestation f;
    ui::MsgBoxScript boxes;
    const FillResult r = f.front();
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_EQ(r.missing, "");
    EXPECT_DOUBLE_EQ(decalaj_cotor, kFrontLift);
    const Row rows[] = {
        {"dl_s", 11, 60.5, "dl_d", 115, 64.5, "omnului"},
        {"nume_s", 28, 60, "nume_d", 137, 63.5, "IONESCU DAN"},
        {"abs_s", 18.5, 68.5, "abs_d", 125, 70, ""},
        {"al_s", 23.5, 68.5, "al_d", 134, 70, "l"},  // "al" after the printed "a"
        // The graduated school: split at the blank nearest its middle.
        {"sc_abs1_s", 23, 68, nullptr, 0, 0, "COLEGIULUI"},
        {"sc_abs2_s", 2.5, 72, nullptr, 0, 0, "NATIONAL PEDAGOGIC"},
        {nullptr, 0, 0, "sc_abs_d", 139, 69.5, "COLEGIULUI NATIONAL PEDAGOGIC"},
        {"loc1_s", 23, 83.5, "loc1_d", 134, 85, "BALS"},
        {"jud1_s", 14, 87.5, "jud1_d", 205, 85, "OLT"},
        {"filiera_s", 14, 91, "filiera_d", 121, 90.5, "VOCATIONALA"},
        {"profil_s", 16, 95, "profil_d", 185, 90.5, "PEDAGOGIC"},
        {"spec_s", 23.5, 99, "spec_d", 135, 96, "INVATATOR"},
        {"sc_abs_s1", 18.5, 121, "sc_abs_d1", 123.6, 120.5, "LICEUL NOSTRU, MUN. CRAIOVA"},
        {"sesiune_s", 4, 130, "sesiune_d", 201, 125.5, "IUNIE"},
        {"an1_s", 28, 130, "an1_d", 245, 125.5, "26"},
        // The exam school, not ours: no law text; its stub broken early, at
        // the blank nearest four tenths of it.
        {"sc_ex1_s", 50, 130, nullptr, 0, 0, "COLEGIUL"},
        {"sc_ex2_s", 6, 134, nullptr, 0, 0, "NATIONAL PEDAGOGIC"},
        {nullptr, 0, 0, "sc_ex_d", 130, 130.5, "COLEGIUL NATIONAL PEDAGOGIC"},
        {"loc2_s", 22, 138.5, "loc2_d", 133.5, 136, "BALS"},
        {"jud2_s", 15, 142.5, "jud2_d", 192, 136, "OLT"},
        // The qualification, each side's text up to its first line feed and after it.
        {"meserie1_s", 21.5, 146, nullptr, 0, 0, "PROFESOR"},
        {nullptr, 0, 0, "meserie_d", 128, 141, "PROFESOR PENTRU INVATAMANTUL PRIMAR"},
        {"meserie2_s", 6, 150.5, "meserie2_d", 108, 146, "LIMBA ENGLEZA"},
        {"pres_s", 14, 171, "pres_d", 119, 161, "PRESEDINTELE"},
        {"nr_s", 10, 177, "nr_d", 98, 164.5, "77"},
        {"an_s", 30, 181, "an_d", 139, 168.5, "26"},
        {"luna_s", 45, 181.5, "luna_d", 160, 168.5, "IULIE"},
        {"zi_s", 61.5, 181, "zi_d", 180, 168.5, "3"},
    };
    const Boxes boxRows[] = {
        {"c%1s", 13, 15, 105, 4.75, true, "1850230123456"},
        {"c%1d", 13, 120.5, 103.5, 4.9, false, "1850230123456"},
        {"s%1s", 10, 13.5, 78, 6.35, true, "..12345678"},
        {"s%1d", 10, 119.5, 78, 7.43, false, "..12345678"},
    };
    expectSide(r, Talspf(), rows, boxRows, &frontPaper, frontMl, frontMt, "alspf.pdf");

    // The sizes of the document settings; the design's elsewhere.
    const std::pair<const char*, int> sizes[] = {{"meserie_d", 10}, {"meserie2_d", 10}, {"loc2_d", 11},
                                                 {"loc1_d", 11},    {"nume_d", 16},     {"sc_abs_d", 12},
                                                 {"meserie1_s", 8}, {"sc_abs_s1", 10}};
    for (const auto& [item, points] : sizes) EXPECT_EQ(r.layout->at(item).font.size, points) << item;

    // The prefixes before the boxes; two empty boxes struck through by bars
    // at their own places on the paper, the stub's lifted with its boxes.
    EXPECT_NEAR(r.layout->at("ros").left, sx * 13.5 - 2 * 6.35 + 1, 1e-6);
    EXPECT_NEAR(r.layout->at("ros").top, sy * 78 - kFrontLift, 1e-6);
    EXPECT_NEAR(r.layout->at("rod").left, sx * 119.5 - 2 * 7.43 + 1, 1e-6);
    struct Bar {
        const char* name;
        double left, top, width;
    } bars[] = {{"linia", 117.5, 80, 1.9 * 7.43}, {"linia_cotor", 12, 69.5 - kFrontLift, 1.9 * 6.35}};
    for (const Bar& b : bars) {
        const Item& it = r.layout->at(b.name);
        EXPECT_NEAR(it.left, b.left, 1e-9) << b.name;
        EXPECT_NEAR(it.top, b.top, 1e-9) << b.name;
        EXPECT_NEAR(it.width, b.width, 1e-9) << b.name;
    }
    // The strike lines the row asks for, at their own places too; the
    // stub's go up with the stub as the texts they strike do.
    struct Line {
        const char* name;
        double left, top;
        bool shown;
    } lines[] = {{"l1", 15.7, 149 - kFrontLift, true}, {"l3", 15.7, 153 - kFrontLift, true}, {"l2", 118.2, 145.3, false}};
    for (const Line& l : lines) {
        const Item& it = r.layout->at(l.name);
        EXPECT_NEAR(it.left, l.left, 1e-9) << l.name;
        EXPECT_NEAR(it.top, l.top + kFrontStrikeMiddle, 1e-9) << l.name;
        EXPECT_EQ(it.enabled, l.shown) << l.name;
    }
}

TEST(PrimaryAttestationFront, TheHonorificOurSchoolAndBold)
{
    struct Case {
        const char* sex;
        bool married;
        const char *honorific, *ending, *article;
    } cases[] = {{"M", false, "omnului", "", "l"},
                 {"F", true, "oamnei", "ă", ""},
                 {"F", false, "omnişoarei", "ă", ""},
                 {"m", false, "omnişoarei", "ă", ""}};
    for (const Case& c : cases) {
        PrimaryAttestation f;
        f.setRow(f.d.t_elevi, {{"sex", c.sex}, {"cas", c.married}});
        const FillResult r = f.front();
        SCOPED_TRACE(c.sex);
        for (const char* side : {"_s", "_d"}) {
            EXPECT_EQ(r.layout->at(QString("dl") + side).text, QString::fromUtf8(c.honorific));
            EXPECT_EQ(r.layout->at(QString("abs") + side).text, QString::fromUtf8(c.ending));
            EXPECT_EQ(r.layout->at(QString("al") + side).text, QString::fromUtf8(c.article));
        }
    }
    // Ours as the exam and the graduated school: the law text after the name
    // on both sides, the stub's broken early; the prefix before a full code.
    PrimaryAttestation f;
    f.setRow(f.d.t_alsp, {{"cod scoala examen", 0}, {"cod scoala absolvita", 0}});
    f.set({{"ro", true}, {"bis:boldf alsp", true}});
    const FillResult r = f.front();
    EXPECT_EQ(r.layout->at("sc_ex_d").text, "LICEUL NOSTRU CONF. LEGII 71/1995");
    EXPECT_EQ(r.layout->at("sc_ex1_s").text, "LICEUL NOSTRU");
    EXPECT_EQ(r.layout->at("sc_ex2_s").text, "CONF. LEGII 71/1995");
    EXPECT_EQ(r.layout->at("loc2_d").text, "CRAIOVA");
    EXPECT_EQ(r.layout->at("sc_abs_d").text, "LICEULUI NOSTRU");
    EXPECT_EQ(r.layout->at("rod").text, "RO");
    EXPECT_NEAR(r.layout->at("linia").width, 2.9 * 7.43, 1e-9);  // "4417214": three empty boxes
    for (const char* l : {"dl_s", "al_d", "sc_abs1_s", "s3d", "c1s", "meserie2_d", "pres_d", "zi_s", "sc_abs_d1"})
        EXPECT_TRUE(r.layout->at(l).font.bold) << l;
}

TEST(PrimaryAttestationFront, TheMissingFieldsAndTheEmptyQualification)
{
    PrimaryAttestation f;
    f.setRow(f.d.t_elevi, {{"nume elev", ""}, {"cnp", ""}, {"cnpdanu", "NU"}});
    // A school gone since: nothing of another school printed, its place asked for.
    f.setRow(f.d.t_alsp, {{"cod scoala examen", 999}, {"sesiune examen", ""}, {"an examen", ""}, {"nr inreg", ""},
                          {"data", false}, {"cod comisie", 0}, {"ap l1", false}, {"ap l2", true}});
    f.setRow(f.d.t_meserii1, {{"nume meserie cotor", ""}, {"nume meserie", ""}});
    f.setRow(f.d.t_clase, {{"profil", ""}});
    ui::MsgBoxScript boxes;
    const FillResult r = f.front();
    // The box once for each side's empty text.
    EXPECT_EQ(boxes.texts(), (QStringList{kTradeBox, kTradeBox}));
    EXPECT_EQ(r.missing, "Elevi : NUME\nElevi : CNP\nClase : PROFIL\nScoli : LOCALITATE SCOALA EXAMEN\n"
                         "Scoli : JUDET SCOALA EXAMEN\nClase : DOBANDIND ... ATESTAT PREDARE LIMBA STRAINA LA PRIMAR\n"
                         "PRESEDINTE\nSESIUNE EXAMEN\nAN EXAMEN\nNUMAR INREGISTRARE\n");
    EXPECT_EQ(text_lucru, r.missing);
    for (const char* l : {"sc_ex_d", "sc_ex1_s", "loc2_d", "pres_s", "meserie_d", "meserie2_s"})
        EXPECT_EQ(r.layout->at(l).text, "") << l;
    for (int k = 1; k <= 13; ++k) EXPECT_FALSE(r.layout->at(QString("c%1d").arg(k)).enabled);
    for (const char* l : {"an_s", "an_d", "luna_s", "luna_d", "zi_s", "zi_d"}) EXPECT_FALSE(r.layout->at(l).enabled);
    EXPECT_FALSE(r.layout->at("l1").enabled);
    EXPECT_TRUE(r.layout->at("l2").enabled);

    // Only the body's text: one box, and no line in the list.
    f.setRow(f.d.t_meserii1, {{"nume meserie cotor", "PROFESOR"}});
    boxes.clear();
    const FillResult stubOnly = f.front();
    EXPECT_EQ(boxes.texts(), QStringList{kTradeBox});
    EXPECT_FALSE(stubOnly.missing.contains("DOBANDIND"));
}

TEST(PrimaryAttestationBack, EveryItemWhereTheBlankHasItAndTheStubOnTheRight)
{
    PrimaryAttestation f;
    const FillResult r = f.back();
    EXPECT_EQ(r.missing, "");
    EXPECT_DOUBLE_EQ(decalaj_cotor, kBackStub);
    // On the back the stub labels are the "_d" ones: Row's stub side.
    const Row rows[] = {
        {"sesiune_d", 205, 26.5, "sesiune_s", 60, 24.5, "IUNIE  2026"},
        {"scoala_d", 194, 33.5, "scoala_s", 16, 32, "COLEGIUL NATIONAL PEDAGOGIC"},
        {"loc_d", 200, 48.5, "loc_s", 19, 47, "BALS"},
        {"jud_d", 201, 56, "jud_s", 19, 54.5, "OLT"},
        {"disc1_d", 199, 88, "disc1_s", 19, 89, ""},
        {"disc2_d", 199, 111.5, "disc2_s", 19, 110.5, ""},
        {"disc3_d", 199, 117, "disc3_s", 21, 117, ""},
        {"nota0_d", 243, 81.5, "nota0_s", 131, 82.5, "9,35 (nouă\u00a035%)"},
        {"nota1_d", 245, 97.5, "nota1_s", 134, 95.5, ""},
        {"nota2_d", 245, 113, "nota2_s", 134, 110.5, ""},
        {"nota3_d", 243, 97.5, "nota3_s", 131, 97.5, "8,70 (opt\u00a070%)"},
        {"media_d", 243, 113, "media_s", 131, 112.5, "9,02 (nouă\u00a002%)"},
        {"pres_d", 197, 135, "pres_s", 29, 135, "PRESEDINTELE"},
        {"secr_d", 160, 142, "secr_s", 43, 140, "SECRETARUL"},
    };
    expectSide(r, Talspv(), rows, {}, &backPaper, backMl, backMt, "alspv.pdf");
    // The tests' sizes of the document settings, on the labels left empty.
    for (const char* l : {"disc1_s", "disc2_s", "disc3_s"}) EXPECT_EQ(r.layout->at(l).font.size, 10) << l;
    for (const char* l : {"disc1_d", "disc2_d", "disc3_d"}) EXPECT_EQ(r.layout->at(l).font.size, 7) << l;
    EXPECT_EQ(r.layout->at("nota0_s").font.size, 12);
    // The eight lines: placed by the calibration, no stub offset, never printed.
    const std::pair<double, double> at[] = {{23, 117.2}, {136.5, 117.2}, {200, 117}, {252, 117},
                                            {23, 101.2}, {136.5, 101.2}, {200, 101}, {252, 101}};
    for (int i = 0; i < 8; ++i) {
        const Item& l = r.layout->at(QString("l%1").arg(i + 1));
        EXPECT_NEAR(l.left, sx * at[i].first, 1e-6) << i + 1;
        EXPECT_NEAR(l.top, sy * at[i].second, 1e-6) << i + 1;
        EXPECT_FALSE(l.enabled) << i + 1;
    }
}

TEST(PrimaryAttestationBack, OurSchoolTheCommissionOfTheRowAndTheMissingFields)
{
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, QVariant>> row;
        const char *school, *president, *secretary, *missing;
    };
    const Case cases[] = {
        {"ours, with the law text", {{"cod scoala examen", 0}}, "LICEUL NOSTRU CONF. LEGII 71/1995", "PRESEDINTELE",
         "SECRETARUL", ""},
        {"a school gone since", {{"cod scoala examen", 999}}, "", "PRESEDINTELE", "SECRETARUL",
         "Scoli : LOCALITATE SCOALA EXAMEN\nScoli : JUDET SCOALA EXAMEN\n"},
        {"no commission", {{"cod comisie", 0}}, "COLEGIUL NATIONAL PEDAGOGIC", "", "",
         "Comisii : PRESEDINTE COMISIE\n"},
        {"a commission gone since", {{"cod comisie", 999}}, "COLEGIUL NATIONAL PEDAGOGIC", "", "",
         "Comisii : PRESEDINTE COMISIE\n"},
        {"no session", {{"sesiune examen", ""}}, "COLEGIUL NATIONAL PEDAGOGIC", "PRESEDINTELE", "SECRETARUL",
         "SESIUNE EXAMEN\n"},
        {"no exam year", {{"an examen", ""}}, "COLEGIUL NATIONAL PEDAGOGIC", "PRESEDINTELE", "SECRETARUL",
         "SESIUNE EXAMEN\n"},
        {"nothing", {{"cod scoala examen", 999}, {"cod comisie", 0}, {"sesiune examen", ""}}, "", "", "",
         "Scoli : LOCALITATE SCOALA EXAMEN\nScoli : JUDET SCOALA EXAMEN\nComisii : PRESEDINTE COMISIE\n"
         "SESIUNE EXAMEN\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrimaryAttestation f;
        f.d.t_alsp.edit();
        for (const auto& [field, v] : c.row) f.d.t_alsp.fieldByName(field).setValue(v);
        f.d.t_alsp.post();
        const FillResult r = f.back();
        for (const char* l : {"scoala_s", "scoala_d"}) EXPECT_EQ(r.layout->at(l).text, c.school) << l;
        EXPECT_EQ(r.layout->at("pres_s").text, c.president);
        EXPECT_EQ(r.layout->at("secr_d").text, c.secretary);
        EXPECT_EQ(r.missing, c.missing);
    }
    // Marks: an empty one reads 0; bold: every label of the side.
    PrimaryAttestation f;
    f.setRow(f.d.t_alsp, {{"nota proba0", 10}, {"nota proba3", QVariant()}});
    f.set({{"bis:boldv alsp", true}});
    const FillResult r = f.back();
    EXPECT_EQ(r.layout->at("nota0_d").text, "10 (zece)");
    EXPECT_EQ(r.layout->at("nota3_s").text, QString::fromUtf8("0,00 (zero\u00a000%)"));
    for (const char* l : {"sesiune_s", "scoala_d", "disc1_s", "nota1_d", "nota0_s", "media_d", "pres_d", "secr_s"})
        EXPECT_TRUE(r.layout->at(l).font.bold) << l;
}

TEST(PrimaryAttestationPrints, PreviewAndPrintBothSidesThroughTheCommands)
{
    PrimaryAttestation f;
    PrintRegistry registry;
    registerAttestationPrints(registry);
    CommandSession s;
    s.code = "alsp";
    const PrintContext c = s.context(&f.d.t_elevi, &f.d.t_clase);
    previewFront(registry, c);
    previewBack(registry, c);
    EXPECT_EQ(s.previews, 2);
    EXPECT_TRUE(s.asked.isEmpty()) << s.asked.join("|").toStdString();
    s.answers = {true, true};
    printFront(registry, c);
    printBack(registry, c);
    EXPECT_EQ(s.prints, 2);
    EXPECT_EQ(s.asked, QStringList({printConfirmation("ATESTAT", Side::Front, "IONESCU DAN"),
                                    printConfirmation("ATESTAT", Side::Back, "IONESCU DAN")}));
    // The data missing asked first; No prints nothing.
    s.asked.clear();
    f.setRow(f.d.t_alsp, {{"cod comisie", 0}});
    s.answers = {false, false};
    printFront(registry, c);
    printBack(registry, c);
    EXPECT_EQ(s.prints, 2);
    EXPECT_EQ(s.asked, QStringList({missingFieldsQuestion("PRESEDINTE\n"),
                                    missingFieldsQuestion("Comisii : PRESEDINTE COMISIE\n")}));
}

}  // namespace vel::test
