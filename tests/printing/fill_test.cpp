#include <gtest/gtest.h>

#include "hard_values.h"
#include "printing/fill.h"
#include "printing/fixture.h"
#include "platform/report/errors.h"
#include "platform/report/fit.h"
#include "platform/report/prepare.h"

namespace vel::test {

using namespace vel::printing;
using namespace vel::report;

namespace {

constexpr double tol = 1e-9;

// A front with a stub and a body, as the diploma layouts are built: one band
// from the paper's corner, the scanned blank, label pairs, CNP and
// fiscal-code boxes with their bars.
Layout blankFront()
{
    Layout l("Tproba");
    DesignPage& p = l.addPage(PageSetup::a4(Orientation::Landscape));
    Band& b = p.addBand(BandKind::Title, "TitleBand1", 210);
    b.items.push_back(Item::blankPicture("QRImage1", 0, 0, 297, 210, "proba.jpg"));
    b.items.push_back(Item::label("nume_s", 0, 0, {}, FontSpec{"Arial", 10}));
    b.items.push_back(Item::label("nume_d", 0, 0, {}, FontSpec{"Times New Roman", 12, true, true}));
    b.items.push_back(Item::label("ros", 0, 0));
    b.items.push_back(Item::label("rod", 0, 0));
    for (int k = 1; k <= 13; ++k) {
        b.items.push_back(Item::charBox(QStringLiteral("c%1s").arg(k), 0, 0, 4, 5));
        b.items.push_back(Item::charBox(QStringLiteral("c%1d").arg(k), 0, 0, 4, 5));
    }
    for (int k = 1; k <= 10; ++k) {
        b.items.push_back(Item::charBox(QStringLiteral("s%1s").arg(k), 0, 0, 4, 5));
        b.items.push_back(Item::charBox(QStringLiteral("s%1d").arg(k), 0, 0, 4, 5));
    }
    b.items.push_back(Item::rectangle("linia", 0, 0, 0, 0.6, Pen{0}, Qt::black));
    b.items.push_back(Item::rectangle("linia_cotor", 0, 0, 0, 0.6, Pen{0}, Qt::black));
    return l;
}

const LabelPair nume{"nume_s", 34, 63, "nume_d", 140, 65};

}  // namespace

TEST(BlankFill, CalibrationScalesAndShiftsEveryPositionByTheFormulas)
{
    struct Case {
        const char* what;
        double width, height, left, top;    // calibration
        double offLeft, offTop, stub;       // print offset of the side, stub offset
    } cases[] = {
        {"exact printer", 270, 190, 0, 0, 0, 0, 0},
        {"wider and to the right", 280, 190, 3, 0, 0, 0, 0},
        {"taller, lower, with a page offset", 270, 200, 0, 2.5, 1.5, -2, 0},
        {"stub offset only", 270, 190, 0, 0, 0, 0, 4},
        {"all together", 268.5, 191.2, 9.7, 10.3, -0.5, 0.5, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrintFixture f;
        f.set({{"Width", c.width}, {"Height", c.height}, {"Left", c.left}, {"Top", c.top}});
        Layout l = blankFront();
        BlankFill fill(l, Calibration::read(f.diverse));
        fill.setStubOffset(c.stub);
        fill.pair(nume, "POPESCU ION");
        fill.pageOffset(19, 22, c.offLeft, c.offTop);
        const PreparedPage page = prepare(l).pages.at(0);

        const double sx = 270 / c.width, sy = 190 / c.height;
        const double marginLeft = 19 - c.left + c.offLeft, marginTop = 22 - c.top + c.offTop;
        const QRectF body = page.find("nume_d")->rect, stub = page.find("nume_s")->rect;
        EXPECT_NEAR(body.left(), marginLeft + sx * 140, tol);
        EXPECT_NEAR(body.top(), marginTop + sy * 65, tol);
        EXPECT_NEAR(stub.left(), marginLeft + sx * 34, tol);
        EXPECT_NEAR(stub.top(), marginTop + sy * 63 - c.stub, tol);
        // The scanned blank stays on the paper's corner.
        EXPECT_NEAR(page.find("QRImage1")->rect.left(), 0, tol);
        EXPECT_NEAR(page.find("QRImage1")->rect.top(), 0, tol);
        // With the reference calibration an item lands at its design position.
        if (c.width == 270 && c.height == 190 && c.left == 0 && c.top == 0 && c.offLeft == 0 && c.offTop == 0) {
            EXPECT_NEAR(l.at("nume_d").left, 140, tol);
            EXPECT_NEAR(l.at("nume_d").top, 65, tol);
            EXPECT_NEAR(l.at("nume_s").top, 63 - c.stub, tol);
            EXPECT_NEAR(l.page().setup.marginLeft, 19, tol);
            EXPECT_NEAR(l.page().setup.marginTop, 22, tol);
        }
    }
}

TEST(BlankFill, ACalibrationWithoutSizeIsRefused)
{
    for (double bad : {0.0, -270.0}) {
        PrintFixture f;
        f.set({{"Width", bad}});
        EXPECT_THROW(Calibration::read(f.diverse), ReportError) << bad;
        PrintFixture g;
        g.set({{"Height", QVariant()}});
        EXPECT_THROW(Calibration::read(g.diverse), ReportError);
    }
}

TEST(BlankFill, BoldFlagAddsBoldAndKeepsTheDesignStyle)
{
    for (bool flag : {false, true}) {
        SCOPED_TRACE(flag);
        Layout l = blankFront();
        BlankFill fill(l, Calibration{});
        fill.setBold(flag);
        fill.pair(nume, "POP ANA");
        fill.cnpBoxes({"c%1d", 13, 123, 114.5, 5, false}, "2850230123456");
        EXPECT_EQ(l.at("nume_s").font.bold, flag);
        EXPECT_FALSE(l.at("nume_s").font.italic);
        // Designed bold and italic: stays so either way.
        EXPECT_TRUE(l.at("nume_d").font.bold);
        EXPECT_TRUE(l.at("nume_d").font.italic);
        EXPECT_EQ(l.at("c7d").font.bold, flag);
    }
}

TEST(BlankFill, FontSizesComeFromTheSettingsAndAnEmptyOneKeepsTheDesign)
{
    PrintFixture f;
    Settings s(&f.diverse, &f.diversebis);
    struct Case {
        QVariant stored;
        double size;  // the label's size after the fill; design 10
    } cases[] = {{12, 12}, {14.4, 14}, {14.5, 15}, {QVariant(), 10}, {0, 10}, {-3, 10}};
    for (const Case& c : cases) {
        f.set({{"l nume s", c.stored}});
        Layout l = blankFront();
        BlankFill fill(l, Calibration{});
        fill.pair(nume, "X", s.fontSize("l nume s"), s.fontSize("lic_nume_d"));
        EXPECT_DOUBLE_EQ(l.at("nume_s").font.size, c.size) << c.stored.toString().toStdString();
    }
    // "lic_nume_d" starts at 14 in a new database; a bis field is found too.
    EXPECT_EQ(s.fontSize("lic_nume_d"), 14);
    EXPECT_NO_THROW(s.bisFontSize("Lic_sc_elib_s"));
    EXPECT_THROW(s.fontSize("nu exista"), ReportError);
}

// A signatory's name in a wrapped item of fixed height (two lines at 12 pt
// in 35 x 10 mm) shrinks from the size it is given, the design's or the
// school's, a point at a time, until no word of it is lost; one that fits
// keeps its size; one that cannot fit even at 6 pt is named before printing.
TEST(BlankFill, AWrappedNameShrinksFromItsSetSizeUntilItFits)
{
    struct Case {
        const char* what;
        QString text;
        std::optional<int> set;  // the size the settings give; design 12
        double size;             // the size it prints at
        bool named;
    } cases[] = {
        {"a short name keeps the size set", "POPA ION", 14, 14, false},
        {"a short name keeps the design size", "POPA ION", std::nullopt, 12, false},
        {"a long name at the size set", "CONSTANTINESCU MARIA-MAGDALENA", 14, 10, false},
        {"a long name at the design size", "CONSTANTINESCU MARIA-MAGDALENA", std::nullopt, 10, false},
        {"a size set small stays", "CONSTANTINESCU MARIA-MAGDALENA", 8, 8, false},
        {"too long even at the smallest", QStringList(8, "CONSTANTINESCU").join(' '), 14, report::kFitFloor, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Layout l = blankFront();
        l.page().bands[0].items.push_back(Item::memo("pres_d", 0, 0, 35, 10, {}, FontSpec{"Arial", 12}));
        BlankFill fill(l, Calibration{});
        fill.write("pres_d", c.text, c.set);
        EXPECT_DOUBLE_EQ(l.at("pres_d").font.size, c.size);
        EXPECT_EQ(!cutTexts(l).isEmpty(), c.named) << cutTexts(l).join('|').toStdString();
        const PreparedReport r = prepare(l);
        const PageItem* it = r.pages[0].find("pres_d");
        ASSERT_TRUE(it);
        EXPECT_EQ(it->lostLines > 0, c.named);
    }
}

TEST(BlankFill, CnpBoxesOneCharacterEachAtTheirPitch)
{
    Layout l = blankFront();
    BlankFill fill(l, Calibration{280, 200, 0, 0});
    fill.setStubOffset(2);
    fill.cnpBoxes({"c%1s", 13, 21, 115.5, 4.75, true}, "18502301");  // short: the rest stays empty
    const double sx = 270.0 / 280, sy = 190.0 / 200;
    for (int k = 1; k <= 13; ++k) {
        const Item& box = l.at(QStringLiteral("c%1s").arg(k));
        EXPECT_NEAR(box.left, sx * 21 + (k - 1) * 4.75, tol) << k;
        EXPECT_NEAR(box.top, sy * 115.5 - 2, tol) << k;
        EXPECT_EQ(box.text, k <= 8 ? QString("18502301"[k - 1]) : QString()) << k;
    }
}

TEST(BlankFill, FiscalCodeRightAlignedWithItsBarsAndPrefix)
{
    // The bars stand at their own unscaled places (the stub's lifted by the
    // offset) and strike the empty leading boxes alone, to the last of them
    // less its trim, stopping a millimetre before the first digit wherever
    // the calibration puts the boxes; a code that fills every box has none.
    struct Case {
        const char* code;
        bool ro;
        double width;  // of the calibration's frame: the boxes move, the bars do not
        QString boxes;  // the ten boxes, "." for an empty one
        double bodyBar, stubBar;  // mm; 0: not printed
        QString prefix;
    } cases[] = {
        {"12345678", false, 270, "..12345678", 1.9 * 7.6, 1.88 * 6.3, ""},
        {"12345678", true, 270, "..12345678", 1.9 * 7.6, 1.88 * 6.3, "RO"},
        {"1234567890", false, 270, "1234567890", 0, 0, ""},
        {"1234567890", true, 270, "1234567890", 0, 0, "RO"},
        {"", false, 270, "..........", 9.9 * 7.6, 9.88 * 6.3, ""},
        {"", true, 270, "..........", 9.9 * 7.6, 9.88 * 6.3, "RO"},
        {"RO123456789012", false, 270, "3456789012", 0, 0, ""},
        {"123456789", false, 270, ".123456789", 0.9 * 7.6, 0.88 * 6.3, ""},
        // A printer that prints large: the boxes come out further left than
        // the bars, which end a millimetre before the first digit.
        {"12345678", false, 290, "..12345678", 270.0 / 290 * 122 + 2 * 7.6 - 1 - 119.5, 1.88 * 6.3, ""},
        // So far left on the body that its one empty box leaves no room for
        // a bar there.
        {"123456789", false, 300, ".123456789", 0, 270.0 / 300 * 19.5 + 6.3 - 1 - 17.5, ""},
    };
    const double bodyPitch = 7.6, stubPitch = 6.3;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + (c.ro ? " RO" : "") + " at " + std::to_string(c.width));
        Layout l = blankFront();
        BlankFill fill(l, Calibration{c.width, 190, 0, 0});
        fill.setStubOffset(1);
        fill.fiscalCode({{"s%1d", 10, 122, 86, bodyPitch, false}, "rod", "linia", 119.5, 87.5, 0.1}, c.code, c.ro);
        fill.fiscalCode({{"s%1s", 10, 19.5, 86.5, stubPitch, true}, "ros", "linia_cotor", 17.5, 87.5, 0.12}, c.code,
                        c.ro);
        QString body, stub;
        for (int k = 1; k <= 10; ++k) {
            const QString b = l.at(QStringLiteral("s%1d").arg(k)).text, s = l.at(QStringLiteral("s%1s").arg(k)).text;
            body += b.isEmpty() ? "." : b;
            stub += s.isEmpty() ? "." : s;
        }
        EXPECT_EQ(body, c.boxes);
        EXPECT_EQ(stub, c.boxes);
        const Item &bodyBar = l.at("linia"), &stubBar = l.at("linia_cotor");
        EXPECT_NEAR(bodyBar.width, c.bodyBar, 1e-9);
        EXPECT_NEAR(stubBar.width, c.stubBar, 1e-9);
        EXPECT_EQ(bodyBar.printed(), c.bodyBar > 0);
        EXPECT_EQ(stubBar.printed(), c.stubBar > 0);
        EXPECT_NEAR(bodyBar.left, 119.5, tol);
        EXPECT_NEAR(bodyBar.top, 87.5, tol);
        EXPECT_NEAR(stubBar.left, 17.5, tol);
        EXPECT_NEAR(stubBar.top, 86.5, tol);
        EXPECT_EQ(l.at("rod").text, c.prefix);
        EXPECT_NEAR(l.at("rod").left, 270.0 / c.width * 122 - 2 * bodyPitch + 1, tol);
        EXPECT_NEAR(l.at("ros").top, 86.5 - 1, tol);
        // On the prepared page no bar reaches within a millimetre of a digit.
        const PreparedPage page = prepare(l).pages.at(0);
        for (const char* name : {"linia", "linia_cotor"}) {
            const PageItem* bar = page.find(name);
            EXPECT_EQ(bar != nullptr, l.at(name).printed()) << name;
            if (!bar) continue;
            for (const PageItem& it : page.items)
                if (it.name.startsWith('s') && !it.text.isEmpty() && std::abs(it.rect.top() - bar->rect.top()) < 5) {
                    EXPECT_TRUE(it.rect.left() >= bar->rect.right() + 1 - tol || it.rect.right() <= bar->rect.left())
                        << name << " ends at " << bar->rect.right() << ", " << it.name.toStdString() << " starts at "
                        << it.rect.left();
                }
        }
    }
}

TEST(BlankFill, MissingFieldsAndTheQuestionBeforePrinting)
{
    Layout l = blankFront();
    BlankFill fill(l, Calibration{});
    fill.pair(nume, "");
    fill.cnpBoxes({"c%1s", 13, 21, 115.5, 4.75, true}, "");
    fill.missing().requireText(l, "nume_s", "Elevi : NUME");
    fill.missing().requireText(l, "c1s", "Elevi : CNP");
    fill.missing().requireText(l, "nume_d_nu_exista", "AN ABSOLVIRE");
    EXPECT_EQ(fill.missing().text(), "Elevi : NUME\nElevi : CNP\nAN ABSOLVIRE\n");
    EXPECT_EQ(missingFieldsQuestion("Elevi : NUME\nClase : FILIERA\n"),
              "Urmatoarele campuri lipsesc:\n\nElevi : NUME\nClase : FILIERA\n\nContinuati?");

    Layout full = blankFront();
    BlankFill ok(full, Calibration{});
    ok.pair(nume, "POP ANA");
    ok.missing().requireText(full, "nume_s", "Elevi : NUME");
    EXPECT_TRUE(ok.missing().isEmpty());
}

TEST(BlankFill, HonorificEndingAndYear)
{
    struct Case {
        const char* sex;
        bool married;
        const char* honorific;
        const char* ending;
    } cases[] = {{"M", false, "omnului", ""}, {"M", true, "omnului", ""}, {"F", false, "omnişoarei", "ă"},
                 {"F", true, "oamnei", "ă"},   {"m", false, "omnişoarei", "ă"}, {"", true, "oamnei", "ă"}};
    for (const Case& c : cases) {
        EXPECT_EQ(honorific(c.sex, c.married), QString::fromUtf8(c.honorific)) << c.sex << c.married;
        EXPECT_EQ(graduateEnding(c.sex), QString::fromUtf8(c.ending)) << c.sex;
    }
    EXPECT_EQ(twoDigitYear("2022"), "22");
    EXPECT_EQ(twoDigitYear("20"), "");
}

// A school is the first of its name (or code) in the list, as a walk from
// the first row finds it, and the cursor is left on it; a row being edited
// is found by what was typed.
TEST(BlankFill, SchoolsAreTheFirstOfTheirNameOrCodeAndTheCursorStaysOnThem)
{
    PrintFixture f;
    f.addSchool({{"nume scoala", "SCOALA 1"}, {"director", "D1"}});
    f.addSchool({{"nume scoala", "LICEUL ALT"}, {"director", "PRIMUL"}});
    f.addSchool({{"nume scoala", "LICEUL ALT"}, {"director", "AL DOILEA"}});
    Settings s(&f.diverse, &f.diversebis);
    f.scoli.first();
    f.scoli.next();
    const qint64 second = f.scoli.fieldByName("cod").asInteger();
    f.scoli.last();
    const qint64 third = f.scoli.fieldByName("cod").asInteger();

    EXPECT_EQ(findSchool("LICEUL ALT", "LICEUL NOSTRU", s, &f.scoli).director, "PRIMUL");
    EXPECT_EQ(f.scoli.fieldByName("cod").asInteger(), second);
    EXPECT_EQ(findSchoolByCode(third, "LICEUL NOSTRU", {}, s, &f.scoli).director, "AL DOILEA");
    EXPECT_EQ(f.scoli.fieldByName("cod").asInteger(), third);
    EXPECT_FALSE(findSchoolByCode(third + 100, "LICEUL NOSTRU", {}, s, &f.scoli).found);
    EXPECT_TRUE(f.scoli.eof());

    f.scoli.first();
    f.scoli.edit();
    f.scoli.fieldByName("nume scoala").setAsString("SCOALA NOUA");
    EXPECT_EQ(findSchool("SCOALA NOUA", "LICEUL NOSTRU", s, &f.scoli).director, "D1");
    EXPECT_FALSE(f.scoli.editing());
}

// A school found by its name carries its genitive as one found by its code
// does: both read the one row the same way.
TEST(BlankFill, ASchoolFoundByNameOrByCodeReadsItsGenitive)
{
    PrintFixture f;
    f.addSchool({{"nume scoala", "ŞCOALA GIMNAZIALĂ NR. 1"}, {"nume scoala art", "ŞCOLII GIMNAZIALE NR. 1"}});
    f.addSchool({{"nume scoala", hard::kSchool}, {"nume scoala art", hard::kGenitive}, {"loc scoala", hard::kTown},
                 {"jud scoala", "SUCEAVA"}, {"tip_localitate", "MUNICIPIUL"}, {"tip_judet", "JUDEŢUL"}});
    f.scoli.last();
    const qint64 code = f.scoli.fieldByName("cod").asInteger();
    Settings s(&f.diverse, &f.diversebis);

    struct Case {
        const char* how;
        School school;
    };
    for (const Case& c : {Case{"by name", findSchool(hard::kSchool, "LICEUL NOSTRU", s, &f.scoli)},
                          Case{"by code", findSchoolByCode(code, "LICEUL NOSTRU", {}, s, &f.scoli)}}) {
        SCOPED_TRACE(c.how);
        EXPECT_TRUE(c.school.found);
        EXPECT_FALSE(c.school.ours);
        EXPECT_EQ(c.school.name, hard::kSchool);
        EXPECT_EQ(c.school.genitive, hard::kGenitive);
        EXPECT_EQ(c.school.locality, hard::kTown);
        EXPECT_EQ(c.school.county, "SUCEAVA");
        EXPECT_EQ(c.school.localityType, "MUNICIPIUL");
    }
}

TEST(BlankFill, SchoolsOursOthersAndUnknown)
{
    PrintFixture f;
    f.set({{"loc scoala", "CRAIOVA"}, {"jud scoala", "DOLJ"}, {"director", "ION ION"}, {"secretar", "ANA POP"},
           {"cif", "4417214"}, {"secr", true}, {"bis:secretar_sef", "MARIA SEF"}, {"bis:tip_localitate", "MUNICIPIUL"},
           {"bis:tip_judet", "JUDEŢUL"}});
    f.addSchool({{"nume scoala", "LICEUL ALT"}, {"loc scoala", "BALS"}, {"jud scoala", "OLT"},
                 {"tip_localitate", "ORAŞUL"}, {"tip_judet", "JUDEŢUL"}, {"director", "DAN DIR"},
                 {"secretar", "SECRETAR ALT"}, {"secr", false}, {"cif", "123"}});
    Settings s(&f.diverse, &f.diversebis);

    const School ours = findSchool("LICEUL NOSTRU", "LICEUL NOSTRU", s, &f.scoli);
    EXPECT_TRUE(ours.ours);
    EXPECT_EQ(ours.locality, "CRAIOVA");
    EXPECT_EQ(ours.secretary, "MARIA SEF");
    EXPECT_EQ(ours.fiscalCode, "4417214");
    const School other = findSchool("LICEUL ALT", "LICEUL NOSTRU", s, &f.scoli);
    EXPECT_TRUE(other.found);
    EXPECT_FALSE(other.ours);
    EXPECT_EQ(other.director, "DAN DIR");
    EXPECT_EQ(other.secretary, "SECRETAR ALT");
    const School none = findSchool("LICEUL ALT ", "LICEUL NOSTRU", s, &f.scoli);  // names compare exactly
    EXPECT_FALSE(none.found);
    EXPECT_TRUE(none.locality.isEmpty());

    struct Case {
        bool loca, virgulaLoca, jud, virgulaJud;
        const char* ourType;
        const char* ourLocality;
        const char* text;
    } cases[] = {
        {false, false, false, false, "MUNICIPIUL", "CRAIOVA", "LICEUL ALT"},
        {true, true, true, true, "MUNICIPIUL", "CRAIOVA", "LICEUL ALT, ORAŞUL BALS, JUDEŢUL OLT"},
        {true, false, true, false, "MUNICIPIUL", "CRAIOVA", "LICEUL ALT ORAŞUL BALS JUDEŢUL OLT"},
        // Our empty type setting leaves the type out, and its blank stays.
        {true, true, false, false, "", "CRAIOVA", "LICEUL ALT,  BALS"},
        // Our school in Bucharest: no county word, in either spelling of ş.
        {false, false, true, true, "MUNICIPIUL", "BUCUREŞTI", "LICEUL ALT, OLT"},
        {false, false, true, true, "MUNICIPIUL", "BUCUREȘTI", "LICEUL ALT, OLT"},
    };
    for (const Case& c : cases) {
        f.set({{"bis:loca", c.loca}, {"bis:virgula_loca", c.virgulaLoca}, {"bis:jud", c.jud},
               {"bis:virgula_jud", c.virgulaJud}, {"bis:tip_localitate", QString::fromUtf8(c.ourType)},
               {"loc scoala", QString::fromUtf8(c.ourLocality)}});
        EXPECT_EQ(schoolText(other, s), QString::fromUtf8(c.text));
    }

    // The same school under the other tests a document can choose.
    using Test = SchoolTextRules::KindTest;
    School bucharest = other;
    bucharest.locality = QStringLiteral("BUCUREŞTI");
    struct RuleCase {
        const char* what;
        SchoolTextRules rules;
        const School* school;
        const char* ourType;
        const char* ourCountyType;
        const char* ourLocality;
        const char* text;
    } ruleCases[] = {
        {"the school's own locality kind, whatever ours", {.localityKind = Test::SchoolHasOne}, &other, "", "JUDEŢUL",
         "CRAIOVA", "LICEUL ALT, ORAŞUL BALS, JUDEŢUL OLT"},
        {"our county kind decides", {.countyKind = Test::OursHasOne}, &other, "MUNICIPIUL", "", "CRAIOVA",
         "LICEUL ALT, ORAŞUL BALS, OLT"},
        {"the school's own locality is the Bucharest test", {.bucharestByOurLocality = false}, &bucharest,
         "MUNICIPIUL", "JUDEŢUL", "CRAIOVA", "LICEUL ALT, ORAŞUL BUCUREŞTI, OLT"},
        {"our locality is not, then", {}, &bucharest, "MUNICIPIUL", "JUDEŢUL", "CRAIOVA",
         "LICEUL ALT, ORAŞUL BUCUREŞTI, JUDEŢUL OLT"},
    };
    for (const RuleCase& c : ruleCases) {
        f.set({{"bis:loca", true}, {"bis:virgula_loca", true}, {"bis:jud", true}, {"bis:virgula_jud", true},
               {"bis:tip_localitate", QString::fromUtf8(c.ourType)}, {"bis:tip_judet", QString::fromUtf8(c.ourCountyType)},
               {"loc scoala", QString::fromUtf8(c.ourLocality)}});
        EXPECT_EQ(composeSchoolText(*c.school, s, c.rules), QString::fromUtf8(c.text)) << c.what;
    }
}

}  // namespace vel::test

namespace vel::test {

using namespace vel::printing;
using namespace vel::report;

TEST(BlankFill, APlacementTableRunsEveryRowWithItsCaptionSizeBoldAndWidth)
{
    PrintFixture f;
    f.seed();
    f.elevi.open();
    f.elevi.locate("nume elev", "POPESCU ION");
    f.set({{"l nume s", 9}, {"bis:lic_dir_d", 16}});
    Layout l("Tproba");
    Band& b = l.addPage(PageSetup::a4(Orientation::Landscape)).addBand(BandKind::Title, "TitleBand1", 210);
    for (const char* n : {"nume_s", "nume_d", "x_s", "x_d", "e_s", "e_d"}) b.items.push_back(Item::label(n, 0, 0));
    for (int k = 1; k <= 3; ++k) {
        b.items.push_back(Item::charBox(QString("k%1s").arg(k), 0, 0, 4, 5));
        b.items.push_back(Item::charBox(QString("k%1d").arg(k), 0, 0, 4, 5));
    }
    const Placement labels[] = {
        {"nume_s", 34, 63, "nume_d", 140, 65, fieldOf("elevi", "Nume elev"), inDiverse("l nume s"),
         inBis("lic_dir_d"), true, 40},
        {"x_s", 10, 20, "x_d", 110, 20, composed("compus"), designSize, designSize, false},
        {"e_s", 1, 2, "e_d", 3, 4, alwaysEmpty},
    };
    const BoxPlacement boxes[] = {{{"k%1s", 3, 10, 30, 4, true}, {"k%1d", 3, 110, 30, 5, false}, composed("cod")}};
    const MissingCheck missing[] = {{"e_s", "GOL"}, {"nume_s", "Elevi : NUME"}, {"k3s", "COD"}};
    const SideTable side{labels, boxes, {}, missing};

    const Calibration cal{280, 200, 0, 0};
    BlankFill fill(l, cal);
    fill.setStubOffset(1.5);
    fill.setBold(true);
    CaptionSource captions;
    captions.row("elevi", &f.elevi).text("compus", "ALTCEVA").text("cod", "AB");
    fill.place(side, captions, Settings(&f.diverse, &f.diversebis));
    fill.missing().requireAll(l, side.missing);

    const double sx = 270.0 / 280, sy = 190.0 / 200;
    EXPECT_EQ(l.at("nume_d").text, "POPESCU ION");
    EXPECT_NEAR(l.at("nume_s").left, sx * 34, 1e-9);
    EXPECT_NEAR(l.at("nume_s").top, sy * 63 - 1.5, 1e-9);
    EXPECT_NEAR(l.at("nume_d").top, sy * 65, 1e-9);
    EXPECT_NEAR(l.at("nume_d").width, sx * 40, 1e-9);
    EXPECT_DOUBLE_EQ(l.at("nume_s").font.size, 9);
    EXPECT_DOUBLE_EQ(l.at("nume_d").font.size, 16);
    EXPECT_TRUE(l.at("nume_s").font.bold);
    // A row outside the bold flag keeps its design style; the flag holds after it.
    EXPECT_EQ(l.at("x_d").text, "ALTCEVA");
    EXPECT_FALSE(l.at("x_s").font.bold);
    EXPECT_TRUE(l.at("k1d").font.bold);
    EXPECT_EQ(l.at("k2d").text, "B");
    EXPECT_NEAR(l.at("k2d").left, sx * 110 + 5, 1e-9);
    EXPECT_NEAR(l.at("k2s").top, sy * 30 - 1.5, 1e-9);
    EXPECT_EQ(fill.missing().text(), "GOL\nCOD\n");

    // A name the fill does not give is an error that names it, never an empty text.
    for (Caption bad : {composed("nu exista"), fieldOf("clase", "clasa"), fieldOf("elevi", "nu exista")})
        EXPECT_THROW(captions.caption(bad), ReportError) << bad.name;
    // A cursor without rows gives empty captions.
    f.elevi.setFilter("\"nume elev\" = 'NIMENI'");
    f.elevi.setFiltered(true);
    EXPECT_EQ(captions.caption(fieldOf("elevi", "Nume elev")), "");
}

}  // namespace vel::test
