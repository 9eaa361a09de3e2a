// The fronts of the four competence certificates on their blanks: every item,
// box, dash and fill line where the blank has it (read back from the PDF),
// the calibration, print offsets and stub offset, the level wordings, the
// overall level, the organising school's two lines, the fiscal-code bars, the
// font sizes and bold flag, the missing-fields list, and the commands.

#include <gtest/gtest.h>

#include "datamodel/dm_fixture.h"
#include "documents/competences/R_ccdf.h"
#include "documents/competences/R_ccl1f.h"
#include "documents/competences/R_ccl2f.h"
#include "documents/competences/R_ccl3f.h"
#include "documents/competences/competence_front.h"
#include "documents/competences/register_prints.h"
#include "documents/size_settings.h"
#include "pdf_probe.h"
#include "platform/report/errors.h"
#include "platform/report/render.h"

namespace vel::test {

using namespace vel::printing;
using namespace vel::report;
using namespace vel::competences;

namespace {

// A calibration and offsets away from the reference, so that a formula that
// leaves one of them out shows.
constexpr double kWidth = 268, kHeight = 191, kLeft = 7.5, kTop = 9;
// The stored stub setting is not the lift itself. The fills add 1 mm to it, so a setting of 2
// raises the stub by 3 mm.
constexpr double kOffLeft = -1.5, kOffTop = 2, kStubSetting = 2, kStub = kStubSetting + 1;
constexpr double sx = 270 / kWidth, sy = 190 / kHeight;

// A text item and its place on the blank in millimetres, before calibration and without the page
// margin. Its width and alignment are taken from the design.
struct Label {
    const char* name;
    double x, y;
};
// A run of single-character boxes. The pattern takes the box number, so "c%1s" with a count of 13
// stands for c1s to c13s. Calibration scales the first box's place, but the pitch between boxes
// stays as given.
struct Row {
    const char* pattern;
    int count;
    double x1, y, pitch;
};
// A line struck over unused fiscal-code boxes. Calibration does not scale its place, unlike that
// of the boxes it covers.
struct Bar {
    const char* name;
    double left, top;
};
// The dash printed in place of a level. The line runs through the middle of its frame, so it is
// expected at top + frame / 2.
struct DashAt {
    const char* name;
    double left, top, frame;
};

// What the blank of each certificate says of its items.
struct Front {
    // The code serves as the key for the context provider and the print registry, and as the name
    // of the PDF.
    const char* code;
    // A plain function pointer, so the wrapping lambdas must not capture anything. The fill takes
    // no arguments and finds its data through the global data module.
    FillResult (*fill)();
    // The layout before any data. The tests use it for widths, alignments and the fonts that a
    // fill must leave alone.
    Layout (*design)();
    // A pointer to member, so that one table of fronts serves whichever data module the current
    // fixture owns.
    data::Table model::Tdm::*row;
    const char* prefix;       // of the settings' names
    // Written out in full because it does not follow from the prefix: the digital certificate's is
    // "boldf ccd4".
    const char* boldFlag;
    // The page margin is this constant less the calibration's Left or Top, plus the front's own
    // print offset.
    double leftConst, topConst;
    // Added after scaling, to the stub's text labels alone. The CNP and fiscal-code boxes on the
    // stub do not take it.
    double stubShift;         // the stub labels beyond their scaled place
    std::vector<Label> stub, body;
    Row cnpStub, cnpBody, fiscalStub, fiscalBody;
    Bar barStub, barBody;
    std::vector<DashAt> dashes;
    // The field holding the level. For ccl3, which has five skills, it names just the first, so
    // tests that need all five set them one by one.
    const char* levelField;
};

// Returns the same object on each call, so tests can recognise a front by comparing addresses. A
// copy of it would not be recognised.
const Front& ccl3()
{
    // The third entry of both label lists must be the name: the calibration test takes index 2 as
    // nume_s and nume_d. The other three fronts keep the same order.
    static const Front f{
        "ccl3", [] { return CreareCcl3f(); }, Tccl3f, &model::Tdm::t_ccl3, "ccl3", "boldf ccl3", 23, 24.5, 0,
        {{"dl_s", 11.5, 42.5}, {"an_s", 31, 55}, {"nume_s", 30, 42.5}, {"durata_s", 10, 55}, {"sc_elib_s", 22, 95},
         {"sc_org_s", 23, 106}, {"sc_abs_s", 7, 59}, {"loc1_s", 23, 71.5}, {"jud1_s", 17, 75.5},
         {"niv1_s", 58, 122.5}, {"niv2_s", 58, 126.5}, {"niv3_s", 58, 131}, {"niv4_s", 58, 135}, {"niv5_s", 58, 139},
         {"moderna_s", 30, 102}, {"nivel3_s", 28, 110.5}, {"dir_s", 20, 154}, {"nr_s", 8, 158},
         {"an2_s", 35.5, 162}, {"luna_s", 46.5, 162}, {"zi_s", 68.5, 162}},
        {{"dl_d", 118, 59.5}, {"an_d", 119, 73}, {"nume_d", 138, 60}, {"durata_d", 232, 67},
         {"sc_elib_d", 128, 107.5}, {"sc_org_d", 131, 126.5}, {"sc_org_d1", 107.5, 133}, {"sc_abs_d", 138, 72.5},
         {"loc1_d", 108, 86.5}, {"jud1_d", 187, 86.5}, {"niv1_d", 235, 126.5}, {"niv2_d", 235, 132.5},
         {"niv3_d", 235, 138.3}, {"niv4_d", 235, 143.8}, {"niv5_d", 235, 149.5}, {"moderna_d", 117, 120},
         {"nivel3_d", 140, 139}, {"dir_d", 121, 158.5}, {"nr_d", 106.5, 160.5}, {"an2_d", 141, 165},
         {"luna_d", 154, 165}, {"zi_d", 182, 165}},
        {"c%1s", 13, 13.5, 81, 5}, {"c%1d", 13, 119.5, 94, 5}, {"s%1s", 10, 14, 65.5, 6.4},
        {"s%1d", 10, 119.5, 80, 7.55}, {"linia_cotor", 11.5, 66.5}, {"linia", 117.5, 82},
        {{"linie1_s", 63.6, 121.5, 4.8}, {"linie2_s", 63.6, 125, 4.8}, {"linie3_s", 63.6, 129.5, 4.8},
         {"linie4_s", 63.6, 133.8, 4.8}, {"linie5_s", 63.6, 138, 4.8}, {"linie1_d", 241.4, 126, 5.3},
         {"linie2_d", 241.4, 132, 5.3}, {"linie3_d", 241.4, 138, 5.3}, {"linie4_d", 241.4, 144, 5.3},
         {"linie5_d", 241.4, 149, 5.3}},
        "niv1"};
    return f;
}

// This front has one level on each side and prints the organising school on a single line, so it
// has no sc_org_d1. Of its two dashes the first belongs to the stub and the second to the body.
const Front& ccl1()
{
    static const Front f{
        "ccl1", [] { return CreareCcl1f(); }, Tccl1f, &model::Tdm::t_ccl1, "ccl1", "boldf ccl1", 25.5, 22, 0,
        {{"dl_s", 10, 50}, {"an_s", 31, 62}, {"nume_s", 28, 49.5}, {"durata_s", 8.5, 62}, {"sc_abs_s", 7, 66},
         {"sc_elib_s", 18, 118.5}, {"sc_org_s", 19, 133}, {"loc1_s", 22, 78}, {"jud1_s", 14, 82},
         {"nivel_s", 27, 138.5}, {"dir_s", 25, 153.5}, {"nr_s", 12, 157.5}, {"an2_s", 35.5, 161},
         {"luna_s", 45.5, 161}, {"zi_s", 69, 161}},
        {{"dl_d", 116, 64.5}, {"an_d", 114.5, 78.5}, {"nume_d", 135, 64.5}, {"durata_d", 231, 72},
         {"sc_abs_d", 135, 78.5}, {"sc_elib_d", 126, 119.5}, {"sc_org_d", 172, 132.5}, {"loc1_d", 105, 92},
         {"jud1_d", 172, 91.5}, {"nivel_d", 145, 138.5}, {"dir_d", 120.5, 157}, {"nr_d", 105, 160.5},
         {"an2_d", 138, 164}, {"luna_d", 150, 164}, {"zi_d", 181, 164}},
        {"c%1s", 13, 13, 89, 5}, {"c%1d", 13, 117.4, 99, 5.05}, {"s%1s", 10, 12.5, 72, 6.4},
        {"s%1d", 10, 117, 85.5, 7.55}, {"linia_cotor", 10.5, 73}, {"linia", 114.5, 87},
        {{"linie1", 43, 132, 6.6}, {"linie2", 207, 138, 6.6}},
        "nivel1"};
    return f;
}

// The mother-tongue front adds the language on both sides, and a second line for the organising
// school on the body.
const Front& ccl2()
{
    static const Front f{
        "ccl2", [] { return CreareCcl2f(); }, Tccl2f, &model::Tdm::t_ccl2, "ccl2", "boldf ccl2", 21.5, 22, 0,
        {{"dl_s", 13, 48.5}, {"an_s", 33, 60}, {"nume_s", 31, 48.5}, {"durata_s", 11.5, 60}, {"sc_elib_s", 22, 119},
         {"sc_org_s", 21, 133.5}, {"sc_abs_s", 6, 64.5}, {"loc1_s", 25, 76.5}, {"jud1_s", 17, 80.5},
         {"limba_s", 57, 129}, {"nivel_s", 32, 137.5}, {"dir_s", 25, 152}, {"nr_s", 12, 159.5}, {"an2_s", 32, 163},
         {"luna_s", 44, 163}, {"zi_s", 71, 163}},
        {{"dl_d", 120, 71.5}, {"an_d", 115, 84}, {"nume_d", 140, 71}, {"durata_d", 222, 77.5},
         {"sc_elib_d", 128, 125}, {"sc_org_d", 207, 137.5}, {"sc_org_d1", 108, 143}, {"sc_abs_d", 141, 84},
         {"loc1_d", 108, 97.5}, {"jud1_d", 182, 97}, {"limba_d", 137, 137.5}, {"nivel_d", 217, 144},
         {"dir_d", 125, 160}, {"nr_d", 117, 167.5}, {"an2_d", 142, 171.5}, {"luna_d", 156, 171.5},
         {"zi_d", 182, 171.5}},
        {"c%1s", 13, 17.5, 87, 4.72}, {"c%1d", 13, 122, 106.5, 4.9}, {"s%1s", 10, 16.5, 71.5, 6.3},
        {"s%1d", 10, 122, 91, 7.4}, {"linia_cotor", 14.5, 72.5}, {"linia", 118.5, 93},
        {{"linie1", 44, 135, 6.6}, {"linie2", 219, 142, 6.6}},
        "nivel2"};
    return f;
}

// The one front with a stub shift. At scale 1, nume_s given at 32 is expected at 31.5.
const Front& ccd()
{
    static const Front f{
        "ccd", [] { return CreareCcdf(); }, Tccdf, &model::Tdm::t_ccd, "ccd", "boldf ccd4", 21, 23, -0.5,
        {{"dl_s", 14, 48.5}, {"an_s", 34, 60.5}, {"nume_s", 32, 47.5}, {"durata_s", 14, 60.5}, {"sc_elib_s", 20, 113},
         {"sc_org_s", 24, 124}, {"sc_abs_s", 7, 64.5}, {"loc1_s", 25, 76}, {"jud1_s", 17, 80}, {"nivel_s", 55, 130},
         {"puncte_s", 23, 130}, {"dir_s", 27, 150}, {"nr_s", 13, 160}, {"an2_s", 39, 164}, {"luna_s", 51, 164.5},
         {"zi_s", 73, 164}},
        {{"dl_d", 121.5, 70}, {"an_d", 121, 82}, {"nume_d", 144, 68}, {"durata_d", 234.5, 76},
         {"sc_elib_d", 131, 121.5}, {"sc_org_d", 128, 133.5}, {"sc_abs_d", 141, 82.5}, {"loc1_d", 112, 96},
         {"jud1_d", 182, 95.5}, {"nivel_d", 165, 140.5}, {"puncte_d", 132, 140.5}, {"dir_d", 125, 160},
         {"nr_d", 105, 164}, {"an2_d", 144, 168}, {"luna_d", 157, 168}, {"zi_d", 185, 168}},
        {"c%1s", 13, 17.5, 86, 4.9}, {"c%1d", 13, 123, 105, 4.97}, {"s%1s", 10, 16.5, 70, 6.35},
        {"s%1d", 10, 123, 90.5, 7.4}, {"linia_cotor", 15, 71}, {"linia", 120, 92.5},
        {{"linie1", 64.5, 127, 6.6}, {"linie2", 205, 139, 6.6}},
        "nivel4"};
    return f;
}

// Built while the program starts. That works because each function creates its front on first
// call, whatever the order in which globals are set up.
const Front* const kFronts[] = {&ccl1(), &ccl2(), &ccl3(), &ccd()};

// Joins prefix and name without a separator, so the blank must be part of the argument: "ccl2" and
// " f left" give "ccl2 f left".
QString setting(const Front& f, const char* what) { return QString::fromLatin1(f.prefix) + QLatin1String(what); }

// A girl with every datum, graduated at another school, her certificates
// issued by ours and organised at a third school.
struct CompetenceFronts : DmRulesFixture {
    qint64 cls = 0, student = 0, commission = 0, otherCommission = 0;

    CompetenceFronts()
    {
        // The fills read this global, so it must point to the fixture's module before any of them
        // runs.
        model::dm = &d;
        scoala_noastra = "LICEUL NOSTRU";
        cls = addRow("clase", {{"clasa", "12A"}, {"nivel", "LIC"}, {"sort", 512}});
        student = addRow("elevi", {{"nume elev", "POPESCU ANDREEA"}, {"cod clasa", cls}, {"cnp", "2850230123456"},
                                   {"sex", "F"}, {"cas", false}, {"an abs", "2021"}, {"cnpdanu", "DA"}});
        // Added first on purpose. The table later stands on this row, so a fill that used the
        // current commission instead of the certificate's own code would print "ALTUL".
        otherCommission = addRow("comisii", {{"presedinte", "ALTUL"}});
        commission = addRow("comisii", {{"presedinte", "IONESCU"}});
        // The certificate data the four tables share. Each table then adds its own level fields.
        const QVariantMap common{{"cod elev", student},     {"sc abs", "LICEUL ALT"}, {"sc org", "COLEGIUL NATIONAL ORGANIZATOR"},
                                 {"sc elib", "LICEUL NOSTRU"}, {"durata", "4"},       {"cod comisie", commission},
                                 {"nr inreg", "1234"},       {"data", true},          {"zi elib", "15"},
                                 {"luna elib", "IULIE"},     {"an elib", "2022"}};
        // Takes the map by value and returns the extended copy, so the shared data stay as they
        // were for the next table.
        auto with = [&](QVariantMap m, const QVariantMap& more) {
            for (auto it = more.begin(); it != more.end(); ++it) m.insert(it.key(), it.value());
            return m;
        };
        addRow("Ccl1", with(common, {{"nivel1", "MEDIU"}}));
        addRow("Ccl2", with(common, {{"nivel2", "AVANSAT"}, {"materna", "MAGHIARA"}}));
        // The five skills differ, so the overall level comes from the stored "nivel". With five
        // alike that field would be passed over.
        addRow("Ccl3", with(common, {{"niv1", "B1"}, {"niv2", "B2"}, {"niv3", "B1"}, {"niv4", "A2"}, {"niv5", "B1"},
                                     {"nivel", "B1"}, {"moderna", "ENGLEZA"}}));
        addRow("Ccd", with(common, {{"nivel4", "AVANSAT"}, {"puncte", "80"}}));
        // The school of graduation and the only row of this table. The organising school has no
        // row here, so its name prints without a place.
        addRow("scoli", {{"nume scoala", "LICEUL ALT"}, {"loc scoala", "BALS"}, {"jud scoala", "OLT"},
                         {"tip_localitate", "ORAŞUL"}, {"tip_judet", "JUDEŢUL"}, {"cif", "12345678"}},
               &d.diverse);
        // Opened once the rows are in; a table that is already open is left as it is.
        for (data::Table* t : {&d.t_diverse, &d.t_diversebis, &d.t_scoli, &d.t_comisii, &d.t_clase, &d.t_elevi,
                               &d.t_ccl1, &d.t_ccl2, &d.t_ccl3, &d.t_ccd})
            if (!t->active()) t->open();
        set({{"Width", kWidth}, {"Height", kHeight}, {"Left", kLeft}, {"Top", kTop}, {"loc scoala", "CRAIOVA"},
             {"jud scoala", "DOLJ"}, {"cif", "4417214"}, {"ro", false}, {"bis:loca", false}, {"bis:jud", false},
             {"bis:tip_localitate", "MUNICIPIUL"}, {"bis:tip_judet", "JUDEŢUL"}});
        // The pointers from constData() refer to temporaries that live until the whole statement
        // ends. Storing the list in a variable first would leave them dangling.
        for (const Front* f : kFronts)
            set({{setting(*f, " f left").toLatin1().constData(), kOffLeft},
                 {setting(*f, " f top").toLatin1().constData(), kOffTop},
                 {setting(*f, " f cotor").toLatin1().constData(), kStubSetting},
                 {f->boldFlag, false}});
        // The commissions table stands on another commission than the rows'.
        d.t_comisii.first();
    }
    ~CompetenceFronts()
    {
        // The providers are global. One left behind would answer for the form in the next fixture,
        // with a school and a date box of its own.
        for (const Front* f : kFronts) printing::setFrontContextProvider(f->code, {});
        model::dm = nullptr;
    }

    data::Table& row(const Front& f) { return d.*f.row; }
    void setDoc(const Front& f, std::initializer_list<std::pair<const char*, QVariant>> values) { setRow(row(f), values); }
    // The "bis:" prefix picks the second settings table and is cut off before the field is looked
    // up. Each value is posted at once, so a fill started next sees it.
    void setSetting(const QString& name, const QVariant& v)
    {
        QString n = name;
        data::Table& t = n.startsWith("bis:") ? d.t_diversebis : d.t_diverse;
        if (n.startsWith("bis:")) n = n.mid(4);
        t.edit();
        t.fieldByName(n).setValue(v);
        t.post();
    }
};

struct Paper {
    double marginLeft = 0, marginTop = 0;
};
Paper paperOf(const Front& f) { return {f.leftConst - kLeft + kOffLeft, f.topConst - kTop + kOffTop}; }

// Renders the filled layout with its bindings and returns the path. The file lies in the caller's
// directory, which must outlive its use.
QString pdfOf(const FillResult& r, const TempDir& dir, const char* name)
{
    const QString path = dir.file(QString::fromLatin1(name) + ".pdf");
    exportPdf(prepare(*r.layout, r.bindings), path);
    return path;
}

// The words printed inside an item's place on the paper, on its first line.
QList<PdfWord> wordsIn(const PdfText& pdf, const QRectF& place)
{
    // A word belongs to the place when its centre lies within it, with half a millimetre of
    // tolerance. Words starting 1 mm or more below the highest one are then dropped as later
    // lines.
    QList<PdfWord> in;
    for (const PdfWord& w : pdf.words)
        if (place.adjusted(-0.5, -0.5, 0.5, 0.5).contains(w.mm.center())) in << w;
    if (in.isEmpty()) return in;
    double firstTop = 1e9;
    for (const PdfWord& w : in) firstTop = std::min(firstTop, w.mm.top());
    QList<PdfWord> line;
    for (const PdfWord& w : in)
        if (std::abs(w.mm.top() - firstTop) < 1) line << w;
    return line;
}

// The box around the words, used to measure a whole line. An empty list gives a null rectangle, so
// callers check the list first.
QRectF unionOf(const QList<PdfWord>& words)
{
    QRectF u;
    for (const PdfWord& w : words) u = u.isNull() ? w.mm : u.united(w.mm);
    return u;
}

// Checks one text item of the filled layout against where the blank has it.
void expectPrintedAt(const PdfText& pdf, const Item& design, const QString& text, QPointF at)
{
    SCOPED_TRACE(design.name.toStdString() + " \"" + text.toStdString() + "\"");
    // The PDF is read back word by word, so an item is recognised by its first word and then
    // measured as a line.
    const QString first = text.split(QLatin1Char(' '), Qt::SkipEmptyParts).value(0);
    if (design.width <= 0) {  // sized to its text: its first word starts at the place
        // The same word is often printed on both the stub and the body. The nearest occurrence is
        // measured, so the other copy cannot fail the check.
        double best = 1e9;
        for (const PdfWord& w : pdf.find(first)) best = std::min(best, QLineF(w.mm.topLeft(), at).length());
        EXPECT_LT(best, 0.5) << "expected at " << at.x() << ", " << at.y();
        return;
    }
    const QList<PdfWord> line = wordsIn(pdf, QRectF(at, QSizeF(design.width, design.height)));
    ASSERT_FALSE(line.isEmpty()) << "nothing printed at " << at.x() << ", " << at.y();
    EXPECT_EQ(line.first().text, first);
    const QRectF u = unionOf(line);
    EXPECT_NEAR(u.top(), at.y(), 0.6);
    // A centred text moves its left edge with its length, so its middle is compared with the
    // middle of the item instead.
    if (design.align == HAlign::Center)
        EXPECT_NEAR(u.center().x(), at.x() + design.width / 2, 0.5);
    else
        EXPECT_NEAR(u.left(), at.x(), 0.5);
}

// Dereferences the lookup, which gives null for an unknown name. The names in the front tables
// must therefore exist in the design.
const Item& designItem(const Layout& design, const char* name) { return *design.item(QString::fromLatin1(name)); }

// The share of dark pixels along a horizontal band of the page, in mm.
double darkAlong(const QImage& img, double y, double x0, double x1)
{
    // Pixels per millimetre, taken from the 297 mm width of the landscape page. The same factor
    // serves the vertical position.
    const double px = img.width() / 297.0;
    return darkShareOfRow(img, int(std::lround(y * px)), int(std::lround(x0 * px)), int(std::lround(x1 * px)));
}

}  // namespace

TEST(CompetenceFronts, EveryItemBoxAndBarWhereTheBlankHasItInThePdf)
{
    for (const Front* fp : kFronts) {
        const Front& f = *fp;
        SCOPED_TRACE(f.code);
        // A new fixture for each front, because a fill leaves its results in globals as well as in
        // the returned layout.
        CompetenceFronts s;
        const FillResult r = f.fill();
        ASSERT_TRUE(r.layout);
        EXPECT_EQ(r.missing, "");
        // The fill leaves the lift it used in this global: the stored 2 plus 1.
        EXPECT_DOUBLE_EQ(decalaj_cotor, kStub);
        const Paper p = paperOf(f);
        EXPECT_NEAR(r.layout->page().setup.marginLeft, p.marginLeft, 1e-9);
        EXPECT_NEAR(r.layout->page().setup.marginTop, p.marginTop, 1e-9);
        // The scanned blank stays on the paper's corner, and only the preview shows it.
        EXPECT_NEAR(r.layout->at("QRImage1").left, -p.marginLeft, 1e-9);
        // The image is moved back by exactly the margin, so a changed calibration or offset shifts
        // the items against the blank and not the blank itself.
        EXPECT_NEAR(r.layout->at("QRImage1").top, -p.marginTop, 1e-9);
        EXPECT_FALSE(r.layout->at("QRImage1").enabled);
        EXPECT_TRUE(r.layout->at("QRImage1").blank);

        TempDir dir;
        const QString path = pdfOf(r, dir, f.code);
        const PdfText pdf = pdfText(path);
        ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
        ASSERT_EQ(pdf.pages.size(), 1);
        EXPECT_NEAR(pdf.pages[0].width(), 297, 0.5);
        EXPECT_NEAR(pdf.pages[0].height(), 210, 0.5);
        Layout design = f.design();
        // Stub labels are scaled, shifted and lifted by 3 mm, while the body labels in the next
        // loop are scaled only. The text comes from the filled layout and the width from the
        // design.
        for (const Label& l : f.stub)
            expectPrintedAt(pdf, designItem(design, l.name), r.layout->at(l.name).text,
                            {p.marginLeft + sx * l.x + f.stubShift, p.marginTop + sy * l.y - kStub});
        for (const Label& l : f.body)
            expectPrintedAt(pdf, designItem(design, l.name), r.layout->at(l.name).text,
                            {p.marginLeft + sx * l.x, p.marginTop + sy * l.y});
        // The boxes: the CNP's 13 and the fiscal code's last eight, no shift.
        const QString cnp = "2850230123456", code = "..12345678";
        // The dots stand for empty boxes: a code of eight digits fills boxes 3 to 10 of the ten.
        // The flag tells which rows rise with the stub.
        for (auto [row, text, stub] : {std::tuple{f.cnpStub, cnp, true}, {f.cnpBody, cnp, false},
                                       {f.fiscalStub, code, true}, {f.fiscalBody, code, false}})
            for (int k = 1; k <= row.count; ++k) {
                if (text[k - 1] == '.') continue;
                const QString name = QString::fromLatin1(row.pattern).arg(k);
                SCOPED_TRACE(name.toStdString());
                const QPointF at(p.marginLeft + sx * row.x1 + (k - 1) * row.pitch,
                                 p.marginTop + sy * row.y - (stub ? kStub : 0));
                double best = 1e9;
                // A digit such as 2 is printed in several boxes, so the nearest one counts. The
                // pitches are at least 4.72 mm, so a neighbouring box cannot pass the 0.5 mm
                // limit.
                for (const PdfWord& w : pdf.find(QString(text[k - 1]))) best = std::min(best, QLineF(w.mm.topLeft(), at).length());
                EXPECT_LT(best, 0.5) << "expected at " << at.x() << ", " << at.y();
            }
        // The bars over the two empty leading boxes, at their own places:
        // the calibration does not move them, the stub offset lifts the
        // stub's with its boxes.
        const QImage img = pdfPageImage(path, 0, 200, nullptr);
        ASSERT_FALSE(img.isNull());
        for (const Bar& b : {f.barStub, f.barBody}) {
            SCOPED_TRACE(b.name);
            const Item& bar = r.layout->at(b.name);
            EXPECT_GT(bar.width, 10);
            // Compared as text, since comparing the two character pointers would compare
            // addresses.
            const bool onStub = QByteArray(b.name) == QByteArray(f.barStub.name);
            const double x0 = p.marginLeft + b.left, y = p.marginTop + b.top + 0.25 - (onStub ? kStub : 0);
            // Dark along its length, clear 1 mm above and clear just past its right end: together
            // these check the bar's place, its thinness and its width. The ends are trimmed by 0.3
            // mm to keep clear of blurred edges.
            EXPECT_GT(darkAlong(img, y, x0 + 0.3, x0 + bar.width - 0.3), 0.9);
            EXPECT_LT(darkAlong(img, y - 1, x0 + 0.3, x0 + bar.width - 0.3), 0.05);
            EXPECT_LT(darkAlong(img, y, x0 + bar.width + 0.3, x0 + bar.width + 1), 0.05);
        }
        // No dash where every level is a level.
        for (const DashAt& d : f.dashes) EXPECT_FALSE(r.layout->at(d.name).enabled) << d.name;
    }
}

TEST(CompetenceFronts, ALevelOfADashPrintsTheDashesInsteadOfTheLevel)
{
    for (const Front* fp : kFronts) {
        const Front& f = *fp;
        SCOPED_TRACE(f.code);
        CompetenceFronts s;
        // The international certificate strikes out each skill by itself, so its five fields are
        // set where the others need just one.
        if (&f == &ccl3())
            s.setDoc(f, {{"niv1", "-"}, {"niv2", "-"}, {"niv3", "-"}, {"niv4", "-"}, {"niv5", "-"}});
        else
            s.setDoc(f, {{f.levelField, "-"}});
        const FillResult r = f.fill();
        EXPECT_EQ(r.missing, "");  // the dash is a level
        TempDir dir;
        const QString path = pdfOf(r, dir, f.code);
        const QImage img = pdfPageImage(path, 0, 200, nullptr);
        const Paper p = paperOf(f);
        for (const DashAt& d : f.dashes) {
            SCOPED_TRACE(d.name);
            const Item& line = r.layout->at(d.name);
            EXPECT_TRUE(line.enabled);
            // Neither the calibration nor the stub offset enters here. A dash keeps its place on
            // the blank even on the stub, where the labels around it are lifted.
            const double x0 = p.marginLeft + d.left, y = p.marginTop + d.top + d.frame / 2;
            EXPECT_GT(darkAlong(img, y, x0 + 0.5, x0 + line.width - 0.5), 0.9);
            // Clear paper 1.2 mm above and below shows a thin line rather than a filled frame.
            EXPECT_LT(darkAlong(img, y - 1.2, x0 + 0.5, x0 + line.width - 0.5), 0.05);
            EXPECT_LT(darkAlong(img, y + 1.2, x0 + 0.5, x0 + line.width - 0.5), 0.05);
        }
        // The level labels keep the dash but do not print it.
        // Only the international language's overall level, five alike, prints its "-".
        const PdfText pdf = pdfText(path);
        // Two on ccl3, one for the overall level on the stub and one on the body. The skill labels
        // are switched off, so their dashes do not reach the PDF.
        EXPECT_EQ(pdf.find("-").size(), &f == &ccl3() ? 2 : 0);
        if (&f == &ccl3()) {
            for (int k = 1; k <= 5; ++k) EXPECT_FALSE(r.layout->at(QString("niv%1_d").arg(k)).enabled);
            EXPECT_EQ(r.layout->at("nivel3_d").text, "-");  // five alike: the overall level too
        } else {
            EXPECT_FALSE(r.layout->at("nivel_s").enabled);
            EXPECT_FALSE(r.layout->at("nivel_d").enabled);
        }
        if (&f == &ccd()) {
            EXPECT_FALSE(pdf.find("80").isEmpty());  // the points print all the same
        }
        // "--" is no dash.
        s.setDoc(f, {{f.levelField, "--"}});
        // On ccl3 only the first skill was changed to "--" and the other four still hold "-". That
        // is why the loop below looks there at the linie1 lines alone.
        const FillResult twice = f.fill();
        for (const DashAt& d : f.dashes)
            if (QByteArray(d.name).startsWith("linie1") || &f != &ccl3()) {
                EXPECT_FALSE(twice.layout->at(d.name).enabled) << d.name;
            }
    }
}

TEST(CompetenceFronts, CalibrationOffsetsAndStubOffsetMoveWhatTheyShould)
{
    // One set of calibration, print offsets and stub setting. The last case stretches one
    // direction and shrinks the other, with factors of about 0.964 and 1.056.
    struct Case {
        double width, height, left, top, offLeft, offTop, stub;
    } cases[] = {
        {270, 190, 0, 0, 0, 0, 0},     // the reference: a stored 0 still lifts the stub 1 mm
        {270, 190, 20, 22, 1, 0.5, 2}, // a stub offset of 2 lifts it 3 mm
        {280, 180, 7, 8, 0, 0, 0},
    };
    for (const Front* fp : kFronts)
        for (const Case& c : cases) {
            const Front& f = *fp;
            SCOPED_TRACE(std::string(f.code) + " width " + std::to_string(c.width) + " stub " + std::to_string(c.stub));
            CompetenceFronts s;
            s.set({{"Width", c.width}, {"Height", c.height}, {"Left", c.left}, {"Top", c.top}});
            s.setSetting(setting(f, " f left"), c.offLeft);
            s.setSetting(setting(f, " f top"), c.offTop);
            s.setSetting(setting(f, " f cotor"), c.stub);
            const FillResult r = f.fill();
            // The lift is stub + 1, so even a setting of 0 raises the stub by 1 mm. It is not
            // scaled by the calibration.
            const double ax = 270 / c.width, ay = 190 / c.height, lift = c.stub + 1;
            EXPECT_DOUBLE_EQ(decalaj_cotor, lift);
            EXPECT_NEAR(r.layout->page().setup.marginLeft, f.leftConst - c.left + c.offLeft, 1e-9);
            EXPECT_NEAR(r.layout->page().setup.marginTop, f.topConst - c.top + c.offTop, 1e-9);
            const Label& ns = f.stub[2];  // the name
            const Label& nd = f.body[2];
            EXPECT_NEAR(r.layout->at(ns.name).left, ax * ns.x + f.stubShift, 1e-4);
            EXPECT_NEAR(r.layout->at(ns.name).top, ay * ns.y - lift, 1e-4);
            EXPECT_NEAR(r.layout->at(nd.name).left, ax * nd.x, 1e-4);
            EXPECT_NEAR(r.layout->at(nd.name).top, ay * nd.y, 1e-4);
            // The last CNP box and the prefixes: pitches unscaled.
            EXPECT_NEAR(r.layout->at("c13s").left, ax * f.cnpStub.x1 + 12 * f.cnpStub.pitch, 1e-4);
            // The lift is taken off after scaling, so the boxes keep their distance from the
            // stub's labels, which are treated the same way.
            EXPECT_NEAR(r.layout->at("c13s").top, ay * f.cnpStub.y - lift, 1e-4);
            EXPECT_NEAR(r.layout->at("c13d").left, ax * f.cnpBody.x1 + 12 * f.cnpBody.pitch, 1e-4);
            // The "RO" prefix stands two pitches before the first box and 1 mm to the right. On
            // ccd at scale 1 that is 16.5 - 2 * 6.35 + 1 = 4.8.
            EXPECT_NEAR(r.layout->at("ros").left, ax * f.fiscalStub.x1 - 2 * f.fiscalStub.pitch + 1, 1e-4);
            EXPECT_NEAR(r.layout->at("ros").top, ay * f.fiscalStub.y - lift, 1e-4);
            EXPECT_NEAR(r.layout->at("rod").left, ax * f.fiscalBody.x1 - 2 * f.fiscalBody.pitch + 1, 1e-4);
            EXPECT_NEAR(r.layout->at("s10d").top, ay * f.fiscalBody.y, 1e-4);
            // The bars stay, the stub's lifted with its boxes.
            for (const Bar& b : {f.barStub, f.barBody}) {
                const bool onStub = QByteArray(b.name) == QByteArray(f.barStub.name);
                // The left place stays as given whatever Width is, while the boxes below it move.
                // The bar follows the stub's lift and nothing else.
                EXPECT_NEAR(r.layout->at(b.name).left, b.left, 1e-9) << b.name;
                EXPECT_NEAR(r.layout->at(b.name).top, b.top - (onStub ? lift : 0), 1e-9) << b.name;
            }
            for (const DashAt& d : f.dashes) {
                // Dashes ignore both the calibration and the lift, so one expected value holds for
                // the three cases.
                EXPECT_NEAR(r.layout->at(d.name).left, d.left, 1e-9) << d.name;
                EXPECT_NEAR(r.layout->at(d.name).top, d.top + d.frame / 2, 1e-9) << d.name;
            }
        }
}

TEST(CompetenceFronts, TheExamplesOfTheirBlanks)
{
    // At scale 1 and a stored stub offset of 0.
    CompetenceFronts s;
    // At the reference size both factors are 1, so the numbers below are plain sums of the blank's
    // measures. The stub is still lifted by 1 mm.
    s.set({{"Width", 270}, {"Height", 190}});
    for (const Front* f : kFronts) s.setSetting(setting(*f, " f cotor"), 0);
    const FillResult d = CreareCcdf();
    // 32 less the 0.5 shift is 31.5. In height, 47.5 less the lift of 1 gives 46.5.
    EXPECT_NEAR(d.layout->at("nume_s").left, 31.5, 1e-9);
    EXPECT_NEAR(d.layout->at("nume_s").top, 46.5, 1e-9);
    EXPECT_NEAR(d.layout->at("ros").left, 4.8, 1e-9);
    EXPECT_NEAR(d.layout->at("ros").top, 69, 1e-9);
    // The tenth box: 16.5 + 9 * 6.35 = 73.65. The -0.5 shift of the labels is not in it.
    EXPECT_NEAR(d.layout->at("s10s").left, 73.65, 1e-9);
    EXPECT_NEAR(d.layout->at("rod").left, 109.2, 1e-9);
    EXPECT_NEAR(d.layout->at("s10d").left, 189.6, 1e-9);
    EXPECT_NEAR(d.layout->at("c13s").left, 76.3, 1e-9);
    // 123 + 12 * 4.97 = 182.64, the thirteenth box counted from the first.
    EXPECT_NEAR(d.layout->at("c13d").left, 182.64, 1e-9);
    const FillResult two = CreareCcl2f();
    EXPECT_NEAR(two.layout->at("nume_s").top, 47.5, 1e-9);
    EXPECT_NEAR(two.layout->at("c13d").left, 180.8, 1e-9);
    // 17.5 + 12 * 4.72 = 74.14. The stub's pitch is smaller than the body's 4.9, so mixing up the
    // two sides would show.
    EXPECT_NEAR(two.layout->at("c13s").left, 74.14, 1e-9);
    // Margins.
    struct Margins {
        // Worked margins: for ccl3 the left is 23 - 20 + 1 = 4 and the top 24.5 - 22 + 0.5 = 3.
        const Front* front;
        double calLeft, calTop, offLeft, offTop, left, top;
    } margins[] = {
        {&ccl3(), 20, 22, 1, 0.5, 4, 3},
        {&ccl1(), 20, 22, 1, 0.5, 6.5, 0.5},
        {&ccl2(), 7, 8, 0, 0, 14.5, 14},
        {&ccd(), 20, 22, 1, 0.5, 2, 1.5},
    };
    for (const Margins& m : margins) {
        SCOPED_TRACE(m.front->code);
        // The calibration is shared by the four fronts, whereas the offsets below belong to one.
        // Each round therefore sets both again.
        s.set({{"Left", m.calLeft}, {"Top", m.calTop}});
        s.setSetting(setting(*m.front, " f left"), m.offLeft);
        s.setSetting(setting(*m.front, " f top"), m.offTop);
        const FillResult r = m.front->fill();
        EXPECT_NEAR(r.layout->page().setup.marginLeft, m.left, 1e-9);
        EXPECT_NEAR(r.layout->page().setup.marginTop, m.top, 1e-9);
    }
}

TEST(CompetenceFronts, ACalibrationWithoutSizeIsRefusedAndASizeOfNoughtKeepsTheDesign)
{
    for (const Front* fp : kFronts) {
        SCOPED_TRACE(fp->code);
        // Both fields are divisors in the scale factors, so a stored 0 has no usable result and
        // must stop the fill.
        for (const char* field : {"Width", "Height"}) {
            CompetenceFronts s;
            s.set({{field, 0}});
            try {
                fp->fill();
                // Reached when the fill did not throw. A different kind of exception would leave
                // the test altogether.
                ADD_FAILURE() << "no refusal for " << field;
            } catch (const ReportError& e) {
                EXPECT_TRUE(e.message().contains("LATIME")) << e.message().toStdString();
            }
        }
        CompetenceFronts s;
        // A size of 0 counts as "not set": the label keeps the design's font size instead of
        // shrinking to nothing.
        s.setSetting(setting(*fp, " niv d"), 0);
        const FillResult r = fp->fill();
        const char* level = fp == &ccl3() ? "nivel3_d" : "nivel_d";
        EXPECT_DOUBLE_EQ(r.layout->at(level).font.size, fp->design().at(level).font.size);
    }
}

TEST(CompetenceFronts, LevelWordings)
{
    // The language forms put "UTILIZATOR" before three known words, in any case, and pass other
    // texts through unchanged. The digital form puts it before whatever is stored, except for
    // "FĂRĂ NIVEL", and gives MEDIU a wording of its own.
    struct Case {
        const char* stored;
        const char* user;     // ccl1, ccl2
        const char* digital;  // ccd
    } cases[] = {
        {"MEDIU", "UTILIZATOR MEDIU", "UTILIZATOR DE NIVEL MEDIU"},
        {"mediu", "UTILIZATOR MEDIU", "UTILIZATOR DE NIVEL MEDIU"},
        {"Avansat", "UTILIZATOR AVANSAT", "UTILIZATOR AVANSAT"},
        {"experimentat", "UTILIZATOR EXPERIMENTAT", "UTILIZATOR EXPERIMENTAT"},
        {"ÎNCEPĂTOR", "ÎNCEPĂTOR", "UTILIZATOR ÎNCEPĂTOR"},
        {"FĂRĂ NIVEL", "FĂRĂ NIVEL", "FĂRĂ NIVEL"},
        {"fără nivel", "fără nivel", "fără nivel"},
        {"MEDIU ", "MEDIU ", "UTILIZATOR MEDIU "},  // a blank after the word: not the word
        {"UTILIZATOR MEDIU", "UTILIZATOR MEDIU", "UTILIZATOR UTILIZATOR MEDIU"},
        {"B1", "B1", "UTILIZATOR B1"},
        {"", "", "UTILIZATOR "},
        {"-", "-", "UTILIZATOR -"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Both functions are checked directly first, so a wrong word is told apart from a fill
        // that puts it in the wrong label.
        EXPECT_EQ(userLevelText(QString::fromUtf8(c.stored)), QString::fromUtf8(c.user));
        EXPECT_EQ(digitalLevelText(QString::fromUtf8(c.stored)), QString::fromUtf8(c.digital));
    }
    // Through the fills, on both sides, and the level asked for when empty.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        CompetenceFronts s;
        // The international front is left out, since it prints its levels as stored.
        for (const Front* f : {&ccl1(), &ccl2(), &ccd()}) {
            s.setDoc(*f, {{f->levelField, QString::fromUtf8(c.stored)}});
            const FillResult r = f->fill();
            const QString want = QString::fromUtf8(f == &ccd() ? c.digital : c.user);
            EXPECT_EQ(r.layout->at("nivel_s").text, want) << f->code;
            EXPECT_EQ(r.layout->at("nivel_d").text, want) << f->code;
            const QString line = f == &ccd() ? "CCD : NIVEL\n" : "Clase : NIVEL\n";
            // What counts is the stored text and not the wording: an empty level on ccd prints
            // "UTILIZATOR " and is still asked for.
            EXPECT_EQ(r.missing, QString(c.stored).isEmpty() ? line : QString()) << f->code;
        }
    }
}

TEST(CompetenceFronts, TheOverallLevelOfTheInternationalLanguage)
{
    // Five equal skills decide the overall level, even when they are empty or dashes. Otherwise
    // the stored level is used: with B1 and a single B2, the stored "A2" is printed.
    struct Case {
        const char* skills[5];
        const char* stored;
        const char* overall;
        bool missing;
    } cases[] = {
        {{"B1", "B1", "B1", "B1", "B1"}, "A2", "B1", false},  // five alike win over the stored
        {{"B1", "B2", "B1", "B1", "B1"}, "A2", "A2", false},
        {{"-", "-", "-", "-", "-"}, "B2", "-", false},
        {{"", "", "", "", ""}, "", "", true},
        {{"", "", "", "", ""}, "B2", "", true},  // five empty alike: empty
        {{"B1", "", "B1", "B1", "B1"}, "", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.overall);
        CompetenceFronts s;
        s.setDoc(ccl3(), {{"niv1", c.skills[0]}, {"niv2", c.skills[1]}, {"niv3", c.skills[2]}, {"niv4", c.skills[3]},
                          {"niv5", c.skills[4]}, {"nivel", c.stored}});
        const FillResult r = CreareCcl3f();
        EXPECT_EQ(r.layout->at("nivel3_s").text, c.overall);
        EXPECT_EQ(r.layout->at("nivel3_d").text, c.overall);
        // The printed overall level is what is tested, so a stored "B2" does not help when the
        // five skills are empty.
        EXPECT_EQ(r.missing, c.missing ? "CCL3 : NIVEL\n" : "");
        for (int k = 1; k <= 5; ++k) {
            const bool dash = QString(c.skills[k - 1]) == "-";
            EXPECT_EQ(r.layout->at(QString("linie%1_s").arg(k)).enabled, dash);
            EXPECT_EQ(r.layout->at(QString("linie%1_d").arg(k)).enabled, dash);
            // Label and line exclude each other: a skill shows either its text or its dash.
            EXPECT_EQ(r.layout->at(QString("niv%1_s").arg(k)).enabled, !dash);
            EXPECT_EQ(r.layout->at(QString("niv%1_d").arg(k)).text, c.skills[k - 1]);
        }
    }
    // One skill struck out, the others printed.
    CompetenceFronts s;
    // The other four keep the fixture's B1, B2, A2 and B1, so just the third pair of lines may
    // come on.
    s.setDoc(ccl3(), {{"niv3", "-"}});
    const FillResult r = CreareCcl3f();
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(r.layout->at(QString("linie%1_d").arg(k)).enabled, k == 3) << k;
    EXPECT_EQ(r.layout->at("moderna_d").text, "ENGLEZA");
}

TEST(CompetenceFronts, TheOrganisingSchoolSplitOverTheBodysTwoLines)
{
    // The whole name and its two lines. The blank or line feed at the break belongs to neither.
    // "LICEUL SCURT" has a blank too, but with 12 characters it is too short to split.
    struct Case {
        QString text, first, second;
    } cases[] = {
        {"LICEUL SCURT", "LICEUL SCURT", ""},  // under 15 characters
        {"COLEGIUL NATIONAL ORGANIZATOR", "COLEGIUL", "NATIONAL ORGANIZATOR"},
        // Blanks at 14 and 18 of 40: from 16, the one at 14 is found first.
        {QString("A").repeated(13) + " BBB " + QString("C").repeated(22), QString("A").repeated(13),
         "BBB " + QString("C").repeated(22)},
        {"ABCDEFGHIJKLMNOPQRS", "ABCDEFGHIJKLMNOPQRS", ""},  // no blank: whole
        {"COLEGIUL\nNATIONAL X", "COLEGIUL", "NATIONAL X"},   // a line feed breaks too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // The rule is tested by itself and then through the fills, where it applies to the body of
        // two fronts.
        const TwoLines t = splitOrganisingSchool(c.text);
        EXPECT_EQ(t.first, c.first);
        EXPECT_EQ(t.second, c.second);
        CompetenceFronts s;
        for (const Front* f : kFronts) {
            s.setDoc(*f, {{"sc org", c.text}});
            const FillResult r = f->fill();
            // The stub has a single label for the school and keeps the whole text, even a line
            // feed in it.
            EXPECT_EQ(r.layout->at("sc_org_s").text, c.text) << f->code;
            const bool split = f == &ccl2() || f == &ccl3();
            EXPECT_EQ(r.layout->at("sc_org_d").text, split ? c.first : c.text) << f->code;
            if (split) {
                EXPECT_EQ(r.layout->at("sc_org_d1").text, c.second) << f->code;
            } else {
                // The lookup gives null here: these designs have no second line at all, rather
                // than an empty one.
                EXPECT_EQ(r.layout->item("sc_org_d1"), nullptr) << f->code;
            }
        }
    }
}

TEST(CompetenceFronts, TheSchoolsOfIssueAndOrganisationKeepTheirOwnTests)
{
    // The two texts are built from the same row but test different things. The issue text looks at
    // our own settings where the organising text looks at the school's, so each case names both
    // results.
    struct Case {
        const char* what;
        const char* school;  // the row's "sc org" and the form's school of issue
        const char* ourType;
        const char* ourCountyType;
        const char* ourLocality;
        const char* issue;
        const char* organising;
    } cases[] = {
        {"another school, every setting", "LICEUL ALT", "MUNICIPIUL", "JUDEŢUL", "CRAIOVA",
         "LICEUL ALT, ORAŞUL BALS, JUDEŢUL OLT", "LICEUL ALT, ORAŞUL BALS, JUDEŢUL OLT"},
        // Our empty locality kind leaves the school's out of the issue text only.
        {"our locality kind empty", "LICEUL ALT", "", "JUDEŢUL", "CRAIOVA", "LICEUL ALT,  BALS, JUDEŢUL OLT",
         "LICEUL ALT, ORAŞUL BALS, JUDEŢUL OLT"},
        // Our empty county kind leaves it out of the organising text only.
        {"our county kind empty", "LICEUL ALT", "MUNICIPIUL", "", "CRAIOVA", "LICEUL ALT, ORAŞUL BALS, JUDEŢUL OLT",
         "LICEUL ALT, ORAŞUL BALS, OLT"},
        // Our locality in Bucharest (in either spelling): the issue text drops the kind.
        {"ours in Bucharest", "LICEUL ALT", "MUNICIPIUL", "JUDEŢUL", "BUCUREȘTI", "LICEUL ALT, ORAŞUL BALS, OLT",
         "LICEUL ALT, ORAŞUL BALS, JUDEŢUL OLT"},
        {"our school", "LICEUL NOSTRU", "MUNICIPIUL", "JUDEŢUL", "CRAIOVA",
         "LICEUL NOSTRU, MUNICIPIUL CRAIOVA, JUDEŢUL DOLJ", "LICEUL NOSTRU, MUNICIPIUL CRAIOVA, JUDEŢUL DOLJ"},
        {"no such school", "LICEUL NICAIERI", "MUNICIPIUL", "JUDEŢUL", "CRAIOVA", "LICEUL NICAIERI",
         "LICEUL NICAIERI"},
        {"no name", "", "MUNICIPIUL", "JUDEŢUL", "CRAIOVA", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CompetenceFronts s;
        // The fixture has locality and county switched off, which is why schools print as bare
        // names in the other tests. Here both are on, each with its comma.
        s.set({{"bis:loca", true}, {"bis:virgula_loca", true}, {"bis:jud", true}, {"bis:virgula_jud", true},
               {"bis:tip_localitate", QString::fromUtf8(c.ourType)},
               {"bis:tip_judet", QString::fromUtf8(c.ourCountyType)}, {"loc scoala", QString::fromUtf8(c.ourLocality)}});
        for (const Front* f : kFronts) {
            s.setDoc(*f, {{"sc org", QString::fromUtf8(c.school)}, {"sc elib", QString::fromUtf8(c.school)}});
            const FillResult r = f->fill();
            EXPECT_EQ(r.layout->at("sc_elib_s").text, QString::fromUtf8(c.issue)) << f->code;
            EXPECT_EQ(r.layout->at("sc_elib_d").text, QString::fromUtf8(c.issue)) << f->code;
            // The stub label alone is checked for the organiser, because the body splits a long
            // text over two lines on ccl2 and ccl3.
            EXPECT_EQ(r.layout->at("sc_org_s").text, QString::fromUtf8(c.organising)) << f->code;
        }
    }
    // A Bucharest school organising, we elsewhere: the school's own locality decides.
    CompetenceFronts s;
    s.set({{"bis:loca", true}, {"bis:virgula_loca", true}, {"bis:jud", true}, {"bis:virgula_jud", true}});
    // The table has a single row, the school "LICEUL ALT", so moving it to Bucharest affects that
    // school and not ours.
    s.d.t_scoli.first();
    s.setRow(s.d.t_scoli, {{"loc scoala", "BUCUREŞTI"}, {"jud scoala", "SECTOR 2"}});
    const FillResult r = CreareCcl1f();
    // The fixture's organiser has no row in the schools table, so it prints as a bare name
    // although place and county are switched on.
    EXPECT_EQ(r.layout->at("sc_org_d").text, "COLEGIUL NATIONAL ORGANIZATOR");
    s.setDoc(ccl1(), {{"sc org", "LICEUL ALT"}});
    EXPECT_EQ(CreareCcl1f().layout->at("sc_org_d").text, "LICEUL ALT, ORAŞUL BUCUREŞTI, SECTOR 2");
    s.setDoc(ccl1(), {{"sc elib", "LICEUL ALT"}});
    // The issue text keeps "JUDEŢUL" for the same school, because it asks whether our own locality
    // is Bucharest, and ours is Craiova.
    EXPECT_EQ(CreareCcl1f().layout->at("sc_elib_d").text, "LICEUL ALT, ORAŞUL BUCUREŞTI, JUDEŢUL SECTOR 2");
}

TEST(CompetenceFronts, FiscalCodeBoxesAndTheirBarsWidths)
{
    // Bar widths for a code of eight digits and for an empty one. They differ by eight pitches: on
    // ccl3's body 74.594 - 14.194 = 60.4, which is 8 * 7.55.
    struct Widths {
        double body8, stub8, bodyEmpty, stubEmpty;
    };
    const std::pair<const Front*, Widths> fronts[] = {
        {&ccl3(), {14.194, 12.032, 74.594, 63.232}},
        {&ccl1(), {14.345, 12.032, 74.745, 63.232}},
        {&ccl2(), {15.614, 12.6, 74.814, 63}},
        {&ccd(), {14.8, 12.7, 74, 63.5}},
    };
    for (const auto& [f, w] : fronts) {
        // The expected boxes as ten characters, a dot for an empty one. Codes are set to the
        // right, so the empty boxes come first.
        struct Case {
            const char* code;
            bool ro;
            const char* boxes;
            double body, stub;
        } cases[] = {
            {"12345678", false, "..12345678", w.body8, w.stub8},
            {"12345678", true, "..12345678", w.body8, w.stub8},
            {"", false, "..........", w.bodyEmpty, w.stubEmpty},
            // A full code leaves no box to strike: no bar, with or without the prefix.
            {"1234567890", false, "1234567890", 0, 0},
            {"1234567890", true, "1234567890", 0, 0},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(f->code) + " " + c.code + (c.ro ? " RO" : ""));
            CompetenceFronts s;
            s.d.t_scoli.first();
            // The code printed is that of the school of graduation, found in the schools table,
            // and not our own from the settings.
            s.setRow(s.d.t_scoli, {{"cif", c.code}});
            s.set({{"ro", c.ro}});
            const FillResult r = f->fill();
            for (int k = 1; k <= 10; ++k) {
                const QString want = c.boxes[k - 1] == '.' ? QString() : QString(QChar(c.boxes[k - 1]));
                EXPECT_EQ(r.layout->at(QString("s%1s").arg(k)).text, want) << k;
                EXPECT_EQ(r.layout->at(QString("s%1d").arg(k)).text, want) << k;
            }
            // The prefix follows the setting alone. It is printed for a code of any length and
            // takes none of the ten boxes.
            EXPECT_EQ(r.layout->at("ros").text, c.ro ? "RO" : "");
            EXPECT_EQ(r.layout->at("rod").text, c.ro ? "RO" : "");
            report::Layout& l = *r.layout;
            EXPECT_NEAR(l.at("linia").width, c.body, 1e-9);
            // With no empty box the width is 0, and the bar must then not print at all instead of
            // leaving a mark.
            EXPECT_EQ(l.at("linia").printed(), c.body > 0);
            EXPECT_NEAR(l.at("linia_cotor").width, c.stub, 1e-9);
            EXPECT_EQ(l.at("linia_cotor").printed(), c.stub > 0);
        }
    }
}

TEST(CompetenceFronts, FontSizesFromTheirRecordsAndBoldOnEveryFilledLabel)
{
    // One font size setting and the items it governs. A setting can govern several items, as with
    // the two lines of the organising school.
    struct Size {
        const char* setting;  // "bis:" for the document settings, %1 for the prefix
        QStringList items;
    };
    auto sizes = [](const Front& f) {
        const bool split = &f == &ccl2() || &f == &ccl3();
        const QStringList org = split ? QStringList{"sc_org_d", "sc_org_d1"} : QStringList{"sc_org_d"};
        const QStringList levels = &f == &ccl3()
                                       ? QStringList{"niv1_%1", "niv2_%1", "niv3_%1", "niv4_%1", "niv5_%1", "moderna_%1",
                                                     "nivel3_%1"}
                                   : &f == &ccd() ? QStringList{"nivel_%1", "puncte_%1"}
                                                  : QStringList{"nivel_%1"};
        // Puts the side into the item patterns, so "nivel_%1" becomes nivel_s or nivel_d.
        auto side = [&](const char* s) {
            QStringList l;
            for (const QString& n : levels) l << n.arg(QLatin1String(s));
            return l;
        };
        // The stored names are irregular and must be kept to the letter. The body's organiser on
        // ccl1 is written with blanks where the other fronts use underscores, and "%1f jud s" has
        // no blank after the prefix.
        return std::vector<Size>{
            {"bis:%1_nume_s", {"nume_s"}},
            {"%1_nume", {"nume_d"}},
            {"bis:%1_sc_elib_s", {"sc_elib_s"}},
            {"bis:%1_sc_elib_d", {"sc_elib_d"}},
            {"bis:%1_sc_org_s", {"sc_org_s"}},
            {&f == &ccl1() ? "bis:%1 sc org d" : "bis:%1_sc_org_d", org},
            {"%1 sc abs s", {"sc_abs_s"}},
            {"%1 sc abs d", {"sc_abs_d"}},
            {"%1 loc d", {"loc1_d"}},
            {"%1f jud s", {"jud1_s"}},
            {"%1 niv s", side("s")},
            {"%1 niv d", side("d")},
            {"bis:%1 pres s", {"dir_s"}},
            {"bis:%1 pres d", {"dir_d"}},
        };
    };
    for (const Front* f : kFronts) {
        SCOPED_TRACE(f->code);
        CompetenceFronts s;
        const std::vector<Size> table = sizes(*f);
        // One setting at a time, at a size every text fits: its own items
        // take it, no other item does.
        std::vector<SizeSettingItems> each;
        // Fills in the prefix and keeps "bis:" in front, because setSetting needs it to find the
        // table.
        for (const Size& c : table) each.push_back({QString::fromLatin1(c.setting).arg(QLatin1String(f->prefix)), c.items});
        expectEachSizeOnItsItems(each, [&](const QString& n, int v) { s.setSetting(n, v); }, [&] { return f->fill(); });
        // All at once, each at a size its texts fit.
        auto sizeOf = [](size_t k) { return 5 + int(k % 3); };
        // The sizes run 5, 6, 7 and start again, so settings next to each other in the table never
        // share a size and a mix-up between them shows.
        for (size_t k = 0; k < each.size(); ++k) s.setSetting(each[k].setting, sizeOf(k));
        s.setSetting(QString::fromLatin1(f->boldFlag), true);
        const FillResult r = f->fill();
        for (size_t k = 0; k < each.size(); ++k)
            for (const QString& item : each[k].items)
                EXPECT_DOUBLE_EQ(r.layout->at(item).font.size, sizeOf(k)) << table[k].setting << " " << item.toStdString();
        Layout design = f->design();
        // Items with no size setting of their own. Some have a twin on the other side that does,
        // such as jud1_s, so a setting applied to both sides would be caught here.
        for (const char* kept : {"loc1_s", "jud1_d", "nr_d", "an_d", "dl_s", "c1d", "s1d"})
            EXPECT_DOUBLE_EQ(r.layout->at(kept).font.size, design.at(kept).font.size) << kept;
        int labels = 0;
        for (const Band& b : r.layout->page().bands)
            for (const Item& it : b.items)
                if (it.isText()) {
                    ++labels;
                    EXPECT_TRUE(it.font.bold) << it.name.toStdString();
                    // Bold is added to the style. The italics of the design must survive it.
                    EXPECT_EQ(it.font.italic, design.at(it.name).font.italic) << it.name.toStdString();
                }
        // The count proves that the loop met every text. For ccl1 it is 15 labels on each side, 26
        // CNP boxes, 20 fiscal-code boxes and the two prefixes: 30 + 26 + 20 + 2 = 78.
        EXPECT_EQ(labels, f == &ccl3() ? 91 : f == &ccl2() ? 81 : f == &ccd() ? 80 : 78);
        // Off: the design's own styles (the name and boxes bold, the rest not).
        s.setSetting(QString::fromLatin1(f->boldFlag), false);
        // Filled again after the flag went off: the design's styles must come back, so the earlier
        // bold may not stick to a shared layout.
        const FillResult plain = f->fill();
        EXPECT_TRUE(plain.layout->at("nume_d").font.bold);
        EXPECT_TRUE(plain.layout->at("c1s").font.bold);
        EXPECT_TRUE(plain.layout->at("s1d").font.bold);
        EXPECT_FALSE(plain.layout->at("sc_abs_d").font.bold);
        EXPECT_FALSE(plain.layout->at("dir_s").font.bold);
    }
}

TEST(CompetenceFronts, EveryRequiredDatumEmptyIsAskedForInTheFixedOrder)
{
    for (const Front* f : kFronts) {
        SCOPED_TRACE(f->code);
        CompetenceFronts s;
        // The CNP is emptied and its boxes are switched off as well. It is still asked for, so the
        // request does not depend on the boxes being printed.
        s.setRow(s.d.t_elevi, {{"nume elev", ""}, {"cnp", ""}, {"an abs", ""}, {"cnpdanu", "NU"}});
        // A school without a row in the schools table yields neither locality nor county, which
        // accounts for two of the expected lines.
        s.setDoc(*f, {{"sc abs", "LICEUL NICAIERI"}, {"nr inreg", ""}, {"cod comisie", QVariant()}});
        if (f == &ccl3())
            s.setDoc(*f, {{"niv1", ""}, {"niv2", ""}, {"niv3", ""}, {"niv4", ""}, {"niv5", ""}, {"nivel", ""}});
        else
            s.setDoc(*f, {{f->levelField, ""}});
        const FillResult r = f->fill();
        // The two language fronts ccl1 and ccl2 share one wording, while ccl3 and ccd name
        // themselves.
        const QString level = f == &ccl3() ? "CCL3 : NIVEL\n" : f == &ccd() ? "CCD : NIVEL\n" : "Clase : NIVEL\n";
        EXPECT_EQ(r.missing, "Elevi : NUME\nElevi : CNP\nAN ABSOLVIRE\nScoli : LOCALITATE SCOALA ABSOLVIRE\n"
                             "Scoli : JUDET SCOALA ABSOLVIRE\n" +
                                 level + "Comisii : PRESEDINTE COMISIE\nNUMAR INREGISTRARE\n");
        // The same list is left in a global, in step with the returned one.
        EXPECT_EQ(text_lucru, r.missing);
        // Not found: the school's name, place and code all empty.
        EXPECT_EQ(r.layout->at("sc_abs_d").text, "");
        EXPECT_EQ(r.layout->at("s10d").text, "");
        for (int k = 1; k <= 13; ++k) {
            EXPECT_FALSE(r.layout->at(QString("c%1s").arg(k)).enabled);
            EXPECT_FALSE(r.layout->at(QString("c%1d").arg(k)).enabled);
        }
    }
}

TEST(CompetenceFronts, TheHolderTheCnpThePresidentByTheRowsCodeAndTheIssueDate)
{
    // The form of address on the certificate, by sex and marriage. Sex is compared as stored: the
    // lower-case "m" does not count as a man, so the married row with it reads "oamnei".
    struct Holder {
        const char* sex;
        bool married;
        const char* word;
    } holders[] = {{"M", false, "omnului"}, {"m", true, "oamnei"}, {"F", false, "omnişoarei"}};
    for (const Front* f : kFronts) {
        SCOPED_TRACE(f->code);
        for (const Holder& h : holders) {
            CompetenceFronts s;
            s.setRow(s.d.t_elevi, {{"sex", h.sex}, {"cas", h.married}});
            const FillResult r = f->fill();
            EXPECT_EQ(r.layout->at("dl_s").text, QString::fromUtf8(h.word));
            EXPECT_EQ(r.layout->at("dl_d").text, QString::fromUtf8(h.word));
        }
        CompetenceFronts s;
        // The commissions table stands on another row: the row's code decides.
        s.d.t_comisii.locate("cod", s.otherCommission);
        // Eight digits fill boxes 1 to 8 and leave the ninth empty. A CNP that is too short is not
        // reported, as the empty list further down shows.
        s.setRow(s.d.t_elevi, {{"cnp", "28502301"}});
        s.setDoc(*f, {{"data", false}});
        const FillResult r = f->fill();
        EXPECT_EQ(r.layout->at("dir_s").text, "IONESCU");
        EXPECT_EQ(r.layout->at("dir_d").text, "IONESCU");
        EXPECT_EQ(r.layout->at("c8d").text, "1");
        EXPECT_EQ(r.layout->at("c9d").text, "");
        EXPECT_EQ(r.missing, "");
        for (const char* item : kIssueDateLabels) EXPECT_FALSE(r.layout->at(item).enabled) << item;
        // The year label holds the last two digits of "2022". Hiding the date switches the labels
        // off but does not empty them.
        EXPECT_EQ(r.layout->at("an2_d").text, "22");  // set all the same
        EXPECT_TRUE(r.layout->at("nr_d").enabled);
        // The open form's school and box come before the row's.
        printing::setFrontContextProvider(f->code, [] { return FrontContext{"LICEUL ALT", true}; });
        // The row still names our school and has the date off. Both results must come from the
        // provider, which stands for an open form.
        const FillResult formed = f->fill();
        EXPECT_EQ(formed.layout->at("sc_elib_d").text, "LICEUL ALT");
        EXPECT_TRUE(formed.layout->at("zi_d").enabled);
        // A commission no longer there: nothing, and it is asked for.
        s.setDoc(*f, {{"cod comisie", 999}});
        // The certificate still holds a code, but no commission has it, so the president counts as
        // empty and is the one thing asked for.
        EXPECT_EQ(f->fill().missing, "Comisii : PRESEDINTE COMISIE\n");
    }
}

TEST(CompetenceFronts, TheFrontsThroughTheCommandsAndTheirBacksRefused)
{
    PrintRegistry registry;
    registerCompetencePrints(registry);
    for (const Front* f : kFronts) {
        SCOPED_TRACE(f->code);
        EXPECT_TRUE(registry.fill(f->code, Side::Front));
        CompetenceFronts s;
        // The scale and the counters live in this block, and the context below points to them. It
        // must not be used after the block ends.
        int scale = 125, previews = 0, prints = 0;
        QStringList asked;
        QList<bool> answers;
        PrintContext c;
        c.documentCode = [f] { return QString::fromLatin1(f->code); };
        c.students = &s.d.t_elevi;
        c.classes = &s.d.t_clase;
        c.uiScale = &scale;
        // Records the question and takes the next queued answer. With none queued it says No, so
        // an unexpected question stops the command and shows in the list.
        c.messages.confirm = [&](const QString&, const QString& text) {
            asked << text;
            return answers.isEmpty() ? false : answers.takeFirst();
        };
        // The "i " in front tells a plain message from a question, since both go into the same
        // list.
        c.messages.inform = [&](const QString& text) { asked << "i " + text; };
        c.output.preview = [&](const PreparedReport&) { ++previews; };
        c.output.print = [&](const PreparedReport& r) {
            ++prints;
            EXPECT_EQ(r.pages.size(), 1u);
        };
        previewFront(registry, c);
        EXPECT_EQ(previews, 1);
        // With complete data the preview asks nothing. Printing, below, asks for confirmation even
        // then.
        EXPECT_TRUE(asked.isEmpty());
        answers = {true};
        printFront(registry, c);
        EXPECT_EQ(prints, 1);
        EXPECT_EQ(asked, QStringList{printConfirmation("DIPLOMA", Side::Front, "POPESCU ANDREEA")});
        // A missing datum asked about: No shows and prints nothing.
        asked.clear();
        s.setDoc(*f, {{"nr inreg", ""}});
        answers = {false};
        previewFront(registry, c);
        EXPECT_EQ(previews, 1);
        // The preview stops at the question about the empty number, and the counter above stays at
        // 1.
        EXPECT_EQ(asked, QStringList{missingFieldsQuestion("NUMAR INREGISTRARE\n")});
        asked.clear();
        previewBack(registry, c);
        printBack(registry, c);
        const QString refusal = f == &ccd() ? "i Certificatele de competente digitale nu se imprima pe verso."
                                            : "i Certificatele de competenta lingvistică nu se imprima pe verso.";
        // One refusal for the preview and one for the print. Both are plain messages, so nothing
        // is asked on the way.
        EXPECT_EQ(asked, QStringList({refusal, refusal}));
    }
}

TEST(CompetenceFronts, WithoutAnOpenFormTheRowGivesTheSchoolOfIssueAndTheDate)
{
    CompetenceFronts s;
    // Both fields are changed from the fixture's values, so a default could not pass for the row's
    // own data.
    s.setDoc(ccl3(), {{"sc elib", "LICEUL ALT"}, {"data", false}});
    // Called directly, without a fill or a provider: this is the source used when no form is open.
    const FrontContext ctx = frontContextOfRow(s.d.t_ccl3);
    EXPECT_EQ(ctx.issuingSchool, "LICEUL ALT");
    EXPECT_FALSE(ctx.printIssueDate);
}

}  // namespace vel::test
