// The two attestations of the level-5 certificates on plain A4, for a boy, a
// married and an unmarried girl: every text where the layout puts it, read
// back from the PDF; the heading school's SIRUES or fiscal-code boxes with
// their strike lines; the composed sentence and the marks in words.

#include <gtest/gtest.h>

#include "datamodel/dm_fixture.h"
#include "documents/level5/R_adevspl.h"
#include "documents/placement_probe.h"
#include "pdf_probe.h"

namespace vel::test {

using namespace vel::printing;
using namespace vel::report;
using namespace vel::level5;

namespace {

// The second attestation puts U+00A0 between the mark's word and its hundredths, so expected texts
// splice it in; an ordinary space there would compare unequal though it looks the same.
const QString nbsp = QString(QChar(0x00A0));

// A student of a post-secondary class with a trade; our school and one
// other, where she may have studied or taken the exam.
struct SplAttestations : DmRulesFixture {
    // Row keys, filled in by the constructor. Tests store other or exam in the form's school
    // columns, and use exam + 50 for a code that no school row has.
    qint64 student = 0, other = 0, exam = 0;

    // Builds one complete student whose certificate leaves nothing to ask for. Tests then change
    // single fields with setRow and set, and must do so before calling first() or second(), which
    // fill the layout from the data as it stands.
    SplAttestations()
    {
        // A global pointer to this fixture's own data module; the destructor clears it, so it
        // doesn't dangle between tests.
        model::dm = &d;
        scoala_noastra = "SCOALA POSTLICEALA";
        // Keys are needed in this order: the class row stores the trade's key, the student row the
        // class's, and the form row those of the student and the exam school.
        const qint64 trade = addRow("meserii", {{"nume meserie", "ASISTENT MEDICAL GENERALIST"}}, &d.diverse);
        const qint64 cls = addRow("clase", {{"clasa", "PL1"}, {"nivel", "SPL"}, {"sort", 100}, {"cod meserie", trade}});
        // The year here, 2023, differs from the form's 2024, which shows where each paper reads
        // it: the second one's sentence says "promoţia 2023", while the first one prints 2024.
        student = addRow("elevi", {{"nume elev", "POPESCU ANA"}, {"cod clasa", cls}, {"cnp", "2850230123456"},
                                   {"sex", "F"}, {"cas", false}, {"an abs", "2023"}, {"data nastere", "30.01.1985"},
                                   {"loc nastere", "BALS"}, {"jud nastere", "OLT"}, {"unic", "U7"}});
        // Both codes are shorter than their boxes: the eight-digit fiscal code leaves two of ten
        // empty, the six-digit SIRUES code three of nine.
        other = addRow("scoli", {{"nume scoala", "SCOALA SANITARA"}, {"loc scoala", "SLATINA"}, {"jud scoala", "OLT"},
                                 {"cif", "12345678"}, {"sirues", "123456"}, {"director", "DIR ALT"},
                                 {"secretar", "SECR ALT"}},
                       &d.diverse);
        exam = addRow("scoli", {{"nume scoala", "CENTRUL DE EXAMEN"}, {"loc scoala", "CARACAL"}, {"jud scoala", "OLT"}},
                      &d.diverse);
        // School code 0 stands for our own school, whose name and details come from scoala_noastra
        // and the settings below, not from a scoli row.
        addRow("form", {{"cod elev", student}, {"cod scoala absolvita", 0}, {"cod scoala examen", exam},
                        {"sesiune examen", "IULIE"}, {"an examen", "2024"}, {"invatamant", "POSTLICEAL"},
                        {"an abs", "2024"}, {"data absolvire", "30.06.2024"}, {"examen", "EXAMEN DE CERTIFICARE"},
                        {"cererea", "TITULARULUI"}, {"servi", "ANGAJARE"}, {"servi1", "INSCRIERE"},
                        {"opt adev spl1", true}, {"opt adev spl2", true}, {"nr adev1", "25"},
                        {"data adev1", "12.07.2024"}, {"nr adev2", "26"}, {"data adev2", "13.07.2024"},
                        {"nume proba1", "PROBA PRACTICA"}, {"nume proba2", "PROBA SCRISA"},
                        {"nume proba3", "PROIECT"}, {"nota proba1", 10}, {"nota proba2", 9.56},
                        {"nota proba3", 7}, {"media", 8.85}});
        // Opens just the tables that aren't active yet, after the rows above have been added.
        for (data::Table* t : {&d.t_diverse, &d.t_diversebis, &d.t_scoli, &d.t_comisii, &d.t_clase, &d.t_meserii,
                               &d.t_elevi, &d.t_form})
            if (!t->active()) t->open();
        set({{"minister", "MINISTERUL EDUCATIEI"}, {"adr scoala", "STR. MARE 1"}, {"sirues", "987654321"},
             {"cif", "4417214"}, {"loc scoala", "CRAIOVA"}, {"jud scoala", "DOLJ"}, {"director", "DIRECTORUL"},
             {"secretar", "SECRETARA"}, {"secr", false}, {"cif_da_nu", false}});
    }
    ~SplAttestations() { model::dm = nullptr; }

    // The numbers are one apart: the first attestation is CreareAdevSpl2 with the layout
    // Tadevspl2, the second CreareAdevSpl3 with Tadevspl3, while the form's fields call them adev1
    // and adev2.
    FillResult first() { return CreareAdevSpl2(d, scoala_noastra); }
    FillResult second() { return CreareAdevSpl3(d, scoala_noastra); }
};

// The students of the table cases.
struct Person {
    // Goes into the student's "sex" field; "F" brings the feminine ending "ă" after "născut".
    const char* sex;
    // Goes into "cas". It shows in the second attestation, where it decides between "doamna" and
    // "domnişoara".
    bool married;
};
const Person kBoy{"M", false}, kMarried{"F", true}, kUnmarried{"F", false};

// Each expected text at its place on the A4 portrait page (the band starts
// at the 15 mm left and 10 mm top margins).
Expected at(const Layout& design, const QString& item, const QString& text)
{
    // Dereferenced unchecked, so the name must exist in the design. Callers pass a newly made
    // design and not the filled layout, which keeps the expected place independent of what filling
    // may move.
    const Item& it = *design.item(item);
    return expectation(design, item, text, QPointF(15 + it.left, 10 + it.top));
}

// Joins the texts of the boxes prefix1 to prefixN into one string, so a whole code compares at
// once: "x" for a box that doesn't print, "." for one that prints empty. Printing is tested first,
// so a hidden box reads "x" even if it holds text.
QString boxTexts(const Layout& l, const char* prefix, int count)
{
    QString s;
    for (int k = 1; k <= count; ++k) {
        const Item& it = *l.item(QString::fromLatin1(prefix) + QString::number(k));
        s += !it.printed() ? QStringLiteral("x") : it.text.isEmpty() ? QStringLiteral(".") : it.text;
    }
    return s;
}

// One character for each of linia1 to linia5, "|" where the line prints. Two empty leading boxes
// therefore read "||...".
QString struckLines(const Layout& l)
{
    QString s;
    for (int k = 1; k <= 5; ++k) s += l.item(QStringLiteral("linia%1").arg(k))->printed() ? "|" : ".";
    return s;
}

}  // namespace

// Calls codeBoxes directly, without the fixture. A SIRUES code fills its nine boxes from the left
// and is never struck in these cases; a fiscal code ends in the last of its ten.
TEST(SplAttestations, CodeBoxesRightAlignAFiscalCodeAndStrikeTheEmptyLeadingBoxes)
{
    struct Case {
        const char* code;
        bool fiscal;
        const char* boxes;  // "." for an empty box
        // At most five strike lines exist, so emptiness beyond the fifth box shows as dashes.
        // "123" leaves seven boxes empty: the first five are struck, the sixth and seventh hold
        // "-", and the digits follow, giving ".....--123" with "|||||".
        const char* struck;
    } cases[] = {
        {"987654321", false, "987654321", "....."},
        {"123456", false, "123456...", "....."},
        {"", false, ".........", "....."},
        {"12345678", true, "..12345678", "||..."},
        {"1234567890", true, "1234567890", "....."},
        {"4417214", true, "...4417214", "|||.."},
        {"123", true, ".....--123", "|||||"},
        {"", true, ".....-----", "|||||"},
        // Longer than the boxes: the last ten characters.
        {"RO12345678", true, "RO12345678", "....."},
        {"X1234567890", true, "1234567890", "....."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + (c.fiscal ? " CIF" : " SIRUES"));
        const CodeBoxes b = codeBoxes(QString::fromLatin1(c.code), c.fiscal);
        QString boxes, struck;
        const int n = c.fiscal ? 10 : 9;
        // Empty boxes become "." here, in the notation of boxTexts; simply joined, they would
        // vanish and a code shifted by some boxes would still compare equal.
        for (int k = 0; k < n; ++k) {
            const QString t = c.fiscal ? b.fiscal[k] : b.sirues[k];
            boxes += t.isEmpty() ? QStringLiteral(".") : t;
        }
        // Walks the whole of b.struck, so the comparison with five characters also checks how many
        // flags there are.
        for (bool s : b.struck) struck += s ? "|" : ".";
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_EQ(struck, c.struck);
    }
}

// Ten is written without decimals. Other marks get two decimals after a comma, then the whole part
// in words and the hundredths as a percentage: 5.05 gives "5,05 (cinci 05%)", keeping the leading
// zero. A null mark reads like 0.
TEST(SplAttestations, TheMarkInWordsOfTheSecond)
{
    const struct {
        // A QVariant, since a mark may be null as well as a whole or a fractional number.
        QVariant mark;
        QString text;
    } cases[] = {
        {10, "10 (zece)"},          {9.56, "9,56 (nouă" + nbsp + "56%)"}, {7, "7,00 (şapte" + nbsp + "00%)"},
        {0, "0,00 (zero" + nbsp + "00%)"}, {QVariant(), "0,00 (zero" + nbsp + "00%)"},
        {9.5, "9,50 (nouă" + nbsp + "50%)"}, {5.05, "5,05 (cinci" + nbsp + "05%)"},
    };
    for (const auto& c : cases) EXPECT_EQ(splAttestationMark(c.mark), c.text) << c.mark.toString().toStdString();
}

// Takes the fixture unchanged and checks the first attestation twice: the texts in the filled
// layout, then the same texts at their design positions in the PDF.
TEST(SplAttestations, TheFirstOnItsPlacesInThePdf)
{
    SplAttestations f;
    const FillResult r = f.first();
    // ASSERT and not EXPECT, because the layout is dereferenced from here on.
    ASSERT_TRUE(r.layout);
    EXPECT_EQ(r.missing, "");
    const Layout design = Tadevspl2();
    // Most texts come straight from a field, some are composed: the heading joins the school's
    // name and town, "loc_n" the birthplace and county, and QRLabel21 the number and date.
    const struct {
        const char* item;
        const char* text;
    } rows[] = {
        {"minister", "MINISTERUL EDUCATIEI"},
        {"scoala", "SCOALA POSTLICEALA CRAIOVA"},
        {"QRLabel13", "Codul SIRUES:"},
        {"QRLabel21", "Nr. 25 / 12.07.2024"},
        {"nume", "POPESCU ANA"},
        {"nascut", "ă"},
        {"loc_n", "BALS, OLT"},
        {"data_n", "30.01.1985"},
        {"liceal", "POSTLICEAL"},
        {"spec", "ASISTENT MEDICAL GENERALIST"},
        {"scoala1", "SCOALA POSTLICEALA"},
        {"loc", "CRAIOVA"},
        {"jud", "DOLJ"},
        {"an_abs", "2024"},
        {"examen", "EXAMEN DE CERTIFICARE"},
        {"absolvire", "30.06.2024"},
        {"cererea", "TITULARULUI"},
        {"QRLabel28", "spre a-i servi la"},
        {"pentru", "ANGAJARE"},
        {"secr", "SECRETAR,"},
        {"director", "DIRECTORUL"},
        {"secretar", "SECRETARA"},
        {"QRLabel5", "A D E V E R I N Ţ Ă"},
        {"QRLabel2", "DE ABSOLVIRE A STUDIILOR"},
    };
    QList<Expected> expected;
    for (const auto& row : rows) {
        // These captions are compared trimmed, so spaces around them in the layout don't count;
        // the other texts must match exactly.
        if (QByteArray(row.item).startsWith("QRLabel5") || QByteArray(row.item) == "QRLabel2" ||
            QByteArray(row.item) == "QRLabel28")
            EXPECT_EQ(r.layout->at(row.item).text.trimmed(), QString::fromUtf8(row.text)) << row.item;
        else
            EXPECT_EQ(r.layout->at(row.item).text, QString::fromUtf8(row.text)) << row.item;
        expected << at(design, row.item, QString::fromUtf8(row.text));
    }
    // Our SIRUES code from the first box, the CNP: one character centred in each.
    EXPECT_EQ(boxTexts(*r.layout, "s", 9), "987654321");
    // With the SIRUES code chosen, the ten fiscal boxes don't print at all, which is different
    // from printing empty.
    EXPECT_EQ(boxTexts(*r.layout, "ci", 10), "xxxxxxxxxx");
    EXPECT_EQ(struckLines(*r.layout), ".....");
    EXPECT_EQ(boxTexts(*r.layout, "c", 13), "2850230123456");
    // Checks the design's box spacing and queues each character for the PDF check. Boxes stand
    // 5.29 mm apart: s3 is at 29.1 + 2 × 5.29 = 39.68 mm in the band, so 54.68 mm on the page.
    auto boxesAt = [&](const char* prefix, const QString& chars) {
        for (int k = 1; k <= int(chars.size()); ++k) {
            const QString box = QStringLiteral("%1%2").arg(prefix).arg(k);
            const Item& it = *design.item(box);
            // The QByteArray makes this a comparison of contents; two const char pointers would be
            // compared by address.
            EXPECT_NEAR(it.left, (QByteArray(prefix) == "c" ? 94.7 : 29.1) + 5.29 * (k - 1), 0.01) << box.toStdString();
            expected << Expected{box, QString(chars[k - 1]), QPointF(15 + it.left, 10 + it.top), it.width, true};
        }
    };
    boxesAt("s", "987654321");
    boxesAt("c", "2850230123456");
    TempDir dir;
    expectOnPortrait(pdfOf(r, dir, "adev1.pdf"), expected);
}

// Varies the school, the code, the number and date, the purpose and the secretary's title
// together, one combination per case, and follows each through the filled layout, the PDF and the
// prepared page.
TEST(SplAttestations, TheFirstForEachStudentSchoolAndCode)
{
    struct Case {
        const char* what;
        Person person;
        qint64 school;  // 0 ours, 1 the other school, -1 a code no school has
        bool fiscal;
        // An empty number or date must leave a ruled blank in its half of the line, and the other
        // half still prints: "7" without a date gives "Nr. 7 / ____________".
        const char* number;
        const char* date;
        bool purpose;
        bool chief;
        int tradeSize;  // 0: none stored
        const char* born;
        const char* numberLine;
        const char* heading;
        const char* sirues;  // the nine boxes; "x" where not printed
        const char* cif;     // the ten boxes
        const char* struck;
    } cases[] = {
        {"a boy of ours, SIRUES", kBoy, 0, false, "25", "12.07.2024", true, false, 0, "", "Nr. 25 / 12.07.2024",
         "SCOALA POSTLICEALA CRAIOVA", "987654321", "xxxxxxxxxx", "....."},
        {"a married girl of the other school, its fiscal code, no number nor date", kMarried, 1, true, "", "", false,
         true, 9, "ă", "Nr. ______ / ____________", "SCOALA SANITARA SLATINA", "xxxxxxxxx", "..12345678", "||..."},
        {"an unmarried girl of ours, our fiscal code, a number without date", kUnmarried, 0, true, "7", "", true,
         false, 12, "ă", "Nr. 7 / ____________", "SCOALA POSTLICEALA CRAIOVA", "xxxxxxxxx", "...4417214", "|||.."},
        {"the other school's SIRUES code", kBoy, 1, false, "", "01.09.2024", false, false, 0, "",
         "Nr. ______ / 01.09.2024", "SCOALA SANITARA SLATINA", "123456...", "xxxxxxxxxx", "....."},
        // A code no school has names no school: never another's, never ours.
        {"a school no row has, fiscal code", kUnmarried, -1, true, "25", "12.07.2024", false, false, 0, "ă",
         "Nr. 25 / 12.07.2024", "", "xxxxxxxxx", ".....-----", "|||||"},
        {"a school no row has, SIRUES", kMarried, -1, false, "25", "12.07.2024", false, false, 0, "ă",
         "Nr. 25 / 12.07.2024", "", ".........", "xxxxxxxxxx", "....."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new fixture for each case, so that rows and settings changed by one don't carry over
        // into the next.
        SplAttestations f;
        const qint64 code = c.school == 1 ? f.other : c.school == -1 ? f.exam + 50 : 0;
        f.setRow(f.d.t_elevi, {{"sex", c.person.sex}, {"cas", c.person.married}});
        f.setRow(f.d.t_form, {{"cod scoala absolvita", code}, {"nr adev1", c.number}, {"data adev1", c.date},
                              {"opt adev spl1", c.purpose}});
        // A size of 0 is stored as a null value, not as zero, and the qualification is then
        // expected at 12 points.
        f.set({{"bis:cal5_calif_adev1", c.tradeSize ? QVariant(c.tradeSize) : QVariant()},
               {"secr", c.chief},
               {"cif_da_nu", c.fiscal}});
        const FillResult r = f.first();
        const Layout& l = *r.layout;
        EXPECT_EQ(l.item("nascut")->text, QString::fromUtf8(c.born));
        EXPECT_EQ(l.item("QRLabel21")->text, c.numberLine);
        EXPECT_EQ(l.item("scoala")->text, c.heading);
        EXPECT_EQ(boxTexts(l, "s", 9), c.sirues);
        EXPECT_EQ(boxTexts(l, "ci", 10), c.cif);
        EXPECT_EQ(struckLines(l), c.struck);
        const Item& caption = *l.item("QRLabel13");
        EXPECT_EQ(caption.text, c.fiscal ? "CIF:" : "Codul SIRUES:");
        // The shorter fiscal caption must end at 25.7 mm in the band, so its right edge is checked
        // and not its left.
        if (c.fiscal) {
            EXPECT_EQ(caption.align, HAlign::Right);
            EXPECT_NEAR(caption.left + caption.width, 25.7, 1e-9);
        }
        EXPECT_EQ(l.item("secr")->text, c.chief ? "SECRETAR ŞEF," : "SECRETAR,");
        // Both are false for a code that no school has, and the choices below then fall through to
        // empty texts.
        const bool ours = c.school == 0, theOther = c.school == 1;
        EXPECT_EQ(l.item("director")->text, ours ? "DIRECTORUL" : theOther ? "DIR ALT" : "");
        EXPECT_EQ(l.item("secretar")->text, ours ? "SECRETARA" : theOther ? "SECR ALT" : "");
        EXPECT_EQ(l.item("scoala1")->text, ours ? "SCOALA POSTLICEALA" : theOther ? "SCOALA SANITARA" : "");
        EXPECT_EQ(l.item("loc")->text, ours ? "CRAIOVA" : theOther ? "SLATINA" : "");
        EXPECT_EQ(l.item("jud")->text, ours ? "DOLJ" : theOther ? "OLT" : "");
        // The purpose and its words print together, or neither.
        EXPECT_EQ(l.item("pentru")->text, c.purpose ? "ANGAJARE" : "");
        EXPECT_EQ(l.item("QRLabel28")->printed(), c.purpose);
        // Only the qualification line takes its size from the setting.
        EXPECT_DOUBLE_EQ(l.item("spec")->font.size, c.tradeSize ? c.tradeSize : 12);
        // The married girl's case, with size 9, is the one that shows the setting leaves the name
        // alone; 12 is also the size without a setting.
        EXPECT_DOUBLE_EQ(l.item("nume")->font.size, 12);

        // The boxes that print, and the strike lines through the empty
        // leading ones, on their places in the PDF.
        const Layout design = Tadevspl2();
        // Positions again come from a new design, while the characters come from the case's own
        // strings.
        QList<Expected> expected;
        const char* prefix = c.fiscal ? "ci" : "s";
        const QString chars = QString::fromLatin1(c.fiscal ? c.cif : c.sirues);
        for (int k = 1; k <= int(chars.size()); ++k) {
            // Empty and hidden boxes put no text on the page. Dashes are not skipped: for
            // ".....-----" a "-" is looked for in each of ci6 to ci10.
            if (chars[k - 1] == '.' || chars[k - 1] == 'x') continue;
            const Item& it = *design.item(QStringLiteral("%1%2").arg(prefix).arg(k));
            expected << Expected{it.name, QString(chars[k - 1]), QPointF(15 + it.left, 10 + it.top), it.width, true};
        }
        expected << at(design, "QRLabel21", c.numberLine);
        // A school that isn't found leaves the heading empty, and there is no text to look for.
        if (*c.heading) expected << at(design, "scoala", c.heading);
        TempDir dir;
        const QString pdf = pdfOf(r, dir, "adev1.pdf");
        expectOnPortrait(pdf, expected);
        // The strike lines carry no text, so they are looked up by name among the items of the
        // prepared page and not with the expected texts.
        const PreparedReport pages = prepare(l, r.bindings);
        for (int k = 1; k <= 5; ++k) {
            const PageItem* line = pages.pages[0].find(QStringLiteral("linia%1").arg(k));
            EXPECT_EQ(line != nullptr, c.struck[k - 1] == '|') << k;
            // EXPECT_EQ lets the test go on after a failure, so a line that isn't there has to be
            // skipped before it is dereferenced.
            if (!line) continue;
            // Through the middle of its box, across its width.
            const Item& box = *design.item(QStringLiteral("ci%1").arg(k));
            EXPECT_NEAR(line->rect.left(), 15 + box.left, 0.01);
            EXPECT_NEAR(line->rect.width(), box.width, 0.01);
            // Half the box's height below its top, with a looser tolerance of 0.5 mm; left edge
            // and width must agree within 0.01 mm.
            EXPECT_NEAR(line->rect.top(), 10 + box.top + box.height / 2, 0.5);
        }
    }
}

// Checks the composed sentence whole in the layout, but just its opening in the PDF. Between them
// the cases cover the three forms of address, both codes, and the two ways of sharing study and
// exam between our school and another.
TEST(SplAttestations, TheSecondForEachStudentWithItsMarksAndPurpose)
{
    struct Case {
        const char* what;
        Person person;
        bool fiscal;
        // Also sets "secr" below, so the case without a purpose is the one with the plain
        // "SECRETAR," title.
        bool purpose;
        bool otherSchools;  // the school attended is the other one, the exam ours
        // Ends in a space, because the name follows it directly in the sentence.
        const char* honorific;
        const char* born;
    } cases[] = {
        {"a boy", kBoy, false, true, false, "domnul ", ""},
        {"a married girl, our fiscal code", kMarried, true, false, true, "doamna ", "ă"},
        {"an unmarried girl", kUnmarried, false, true, true, "domnişoara ", "ă"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SplAttestations f;
        f.setRow(f.d.t_elevi, {{"sex", c.person.sex}, {"cas", c.person.married}});
        // The two school codes change together: either she studied with us and took the exam at
        // the centre, or studied at the other school and took it with us. Each place in the
        // sentence is thus tried with code 0 and with a stored school.
        f.setRow(f.d.t_form, {{"opt adev spl2", c.purpose},
                              {"cod scoala absolvita", c.otherSchools ? f.other : 0},
                              {"cod scoala examen", c.otherSchools ? 0 : f.exam}});
        f.set({{"cif_da_nu", c.fiscal}, {"secr", c.purpose}});
        const FillResult r = f.second();
        const Layout& l = *r.layout;
        const QString attended = c.otherSchools ? "SCOALA SANITARA, din localitatea SLATINA, judeţul OLT"
                                                : "SCOALA POSTLICEALA, din localitatea CRAIOVA, judeţul DOLJ";
        const QString examined = c.otherSchools ? "SCOALA POSTLICEALA, din localitatea CRAIOVA, judeţul DOLJ"
                                                : "CENTRUL DE EXAMEN, din localitatea CARACAL, judeţul OLT";
        // The sentence draws on both rows: the class year 2023 is the student's, the session
        // "IULIE 2024" the form's. The form's "POSTLICEAL" appears in lower case.
        const QString text = "Prin prezenta se adevereşte că " + QString::fromUtf8(c.honorific) +
                             "POPESCU ANA, născut" + QString::fromUtf8(c.born) +
                             " la data de 30.01.1985, în localitatea BALS, judeţul OLT, având CNP 2850230123456, a "
                             "absolvit învăţământul postliceal, promoţia 2023, specializarea ASISTENT MEDICAL "
                             "GENERALIST, la " +
                             attended + " şi a promovat examenul din sesiunea IULIE 2024, susţinut la " + examined +
                             ", cu următoarele rezultate:";
        EXPECT_EQ(l.item("text")->text, text);
        // The heading always names our school.
        EXPECT_EQ(l.item("scoala")->text, "SCOALA POSTLICEALA CRAIOVA");
        // Unlike the first attestation, this one is signed by our school's people even when the
        // student attended the other school.
        EXPECT_EQ(l.item("director")->text, "DIRECTORUL");
        EXPECT_EQ(l.item("secretar")->text, "SECRETARA");
        // Caption and code share a single label here, so there are no boxes to fill or strike.
        EXPECT_EQ(l.item("sirues")->text, c.fiscal ? "CIF: 4417214" : "COD SIRUES: 987654321");
        EXPECT_EQ(l.item("adresa")->text, "STR. MARE 1");
        EXPECT_EQ(l.item("minister")->text, "MINISTERUL EDUCATIEI");
        EXPECT_EQ(l.item("QRLabel21")->text, "Nr. 26 / 13.07.2024");
        EXPECT_EQ(l.item("p1")->text, "PROBA PRACTICA 10 (zece)");
        EXPECT_EQ(l.item("p2")->text, "PROBA SCRISA 9,56 (nouă" + nbsp + "56%)");
        EXPECT_EQ(l.item("p3")->text, "PROIECT 7,00 (şapte" + nbsp + "00%)");
        EXPECT_EQ(l.item("m")->text, "Media generală 8,85 (opt" + nbsp + "85%)");
        // The purpose is the form's "servi1", INSCRIERE; the first attestation prints "servi",
        // ANGAJARE.
        const QString purpose =
            "Prezenta adeverinţă se eliberează la cerere spre a-i servi la INSCRIERE, până la eliberarea "
            "Certificatului de competenţe profesionale, dar nu mai târziu de maximum 12 luni de la data eliberării "
            "adeverinţei.";
        EXPECT_EQ(l.item("text1")->text, c.purpose ? purpose : "");
        EXPECT_EQ(l.item("secr")->text, c.purpose ? "SECRETAR ŞEF," : "SECRETAR,");

        const Layout design = Tadevspl3();
        QList<Expected> expected;
        // The texts were compared with fixed values above, so they can be taken from the filled
        // layout here; the places still come from the design.
        for (const char* item : {"minister", "scoala", "adresa", "sirues", "QRLabel21", "p1", "p2", "p3", "m", "secr",
                                 "director", "secretar"})
            expected << at(design, item, l.item(item)->text);
        // The sentence from the top-left of its memo.
        expected << at(design, "text", "Prin prezenta se adevereşte că");
        // Just the opening words are looked for, as with the sentence above, and only if the
        // purpose was asked for.
        if (c.purpose) expected << at(design, "text1", "Prezenta adeverinţă se eliberează la cerere");
        expected << at(design, "QRLabel2", "DE PROMOVARE A NIVELULUI 5 DE CALIFICARE PROFESIONALĂ");
        TempDir dir;
        expectOnPortrait(pdfOf(r, dir, "adev2.pdf"), expected);
    }
}

// Puts several gaps into one form: a test without a name but with a mark, a test with a name but
// no mark, and an exam school code that no row has. The average of 10 also tries the form without
// decimals.
TEST(SplAttestations, TheSecondLeavesAnUnnamedTestBlankAndSpellsAnEmptyMark)
{
    SplAttestations f;
    f.setRow(f.d.t_form, {{"nume proba2", ""}, {"nota proba3", QVariant()}, {"media", 10},
                          {"cod scoala examen", f.exam + 50}});
    const FillResult r = f.second();
    const Layout& l = *r.layout;
    EXPECT_EQ(l.item("p1")->text, "PROBA PRACTICA 10 (zece)");
    // The stored mark 9.56 must not print by itself: without a name the whole line stays empty.
    EXPECT_EQ(l.item("p2")->text, "");
    EXPECT_EQ(l.item("p3")->text, "PROIECT 0,00 (zero" + nbsp + "00%)");
    EXPECT_EQ(l.item("m")->text, "Media generală 10 (zece)");
    // The empty mark is named before the paper shows; the unnamed test's is not asked for.
    EXPECT_EQ(r.missing, "NOTA PROBA 3\n");
    // The line under an empty one keeps its place.
    EXPECT_DOUBLE_EQ(l.item("p3")->top, 124.9);
    // An exam school no row has leaves its texts empty.
    EXPECT_TRUE(l.item("text")->text.contains(", susţinut la , din localitatea , judeţul , cu următoarele"));
}

}  // namespace vel::test
