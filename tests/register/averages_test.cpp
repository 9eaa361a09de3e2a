// The averages of a register sheet: the pure computation over the matrix,
// then the button that stores them, read back from the tables.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "editor_fixture.h"
#include "platform/data/errors.h"
#include "register/medii.h"

namespace vel::test {

namespace {

// One row of the matrix in short form: subject, area, grades from the first school year on, and
// the mark of an optional subject. A row may list fewer grades than there are years; intrare()
// leaves the cells after them empty.
struct Rand {
    QString disc, ac;
    QStringList note;  // one per school year
    QString opt = {};
};

// Builds the input of computeAverages() from short rows. School years count from 2016: the first
// class gets 2016-2017 and the second 2017-2018, which the error texts tested below quote.
reg::AverageInput intrare(const QStringList& clase, const std::vector<Rand>& rows, bool cuMedia = true,
                          QVariant med8 = {}, QString acs = {})
{
    reg::AverageInput in;
    in.clase = clase;
    for (int k = 1; k <= clase.size(); ++k) in.aniScolari << QString("%1-%2").arg(2015 + k).arg(2016 + k);
    reg::GradeMatrix& m = in.matrice;
    // Set before any row is added, because the lambda asks the matrix for its number of years and
    // for its optional column.
    m.nr_coloane_matrice = std::min<int>(int(clase.size()), reg::GradeMatrix::kAni) + 5;
    auto add = [&](qint64 cod, const Rand& r) {
        reg::GradeMatrix::Rand row;
        row[0] = QString::number(cod);
        row[1] = r.disc;
        row[2] = r.ac;
        // Grades start at column 3, after the code, the subject and the area. value() returns an
        // empty string past the end of the list, so short lists need no padding.
        for (int k = 0; k < m.aniScolari(); ++k) row[size_t(3 + k)] = r.note.value(k);
        row[size_t(m.optionalColumn())] = r.opt;
        m.randuri.push_back(row);
    };
    // Codes rise by 10000, so the rows stand in code order and the general-average row, with
    // 1000000001, comes after them.
    qint64 cod = 10000;
    for (const Rand& r : rows) add(cod, r), cod += 10000;
    if (cuMedia) add(1000000001, {"MEDIA GENERALĂ ANUALĂ", "X", {}});
    in.med8 = med8;
    in.acs = acs;
    return in;
}

// What a case expects, by key: "med05" (a "med" field as it is to be
// written, "<none>" when it is not), "m5", "med58", "purtare58" … (hundredths),
// "spec", "ix_x", "adm", "edit1", "arata", or "<subject>@<year>" (a cell).
QString look(const reg::AveragesResult& r, const QString& key)
{
    // Tested before the "med" prefix below: "med58" also has five characters with a digit in
    // fourth place, and would otherwise be looked up among the yearly fields.
    if (key == "med58") return QString::number(r.med58);
    if (key == "med913") return QString::number(r.med913);
    if (key.startsWith("med") && key.size() == 5 && key[3].isDigit()) {
        for (const auto& [f, t] : r.medAni)
            if (f == key) return t;
        return "<none>";
    }
    if (key.size() == 2 && key[0] == 'm') return QString::number(r.m5_8[key.mid(1).toInt() - 5]);
    if (key == "purtare58") return QString::number(r.purtare58);
    if (key == "purtare913") return QString::number(r.purtare913);
    if (key == "spec") return r.medie_specialitate;
    if (key == "ix_x") return r.medie_clase_ix_x;
    if (key == "adm") return r.medie_admitere;
    if (key == "edit1") return r.textAdmitere;
    if (key == "arata") return r.arataAdmitere ? "1" : "0";
    // A cell key is cut at its last "@": "MATEMATICĂ@1" gives the subject and year 1, and year 1
    // is column 3, hence k + 2.
    const int at = int(key.lastIndexOf('@'));
    const QString disc = key.left(at);
    const int k = key.mid(at + 1).toInt();
    // Searched from the bottom, so of two rows with the same name the later one is read. The case
    // with a general-average row of grade 4 needs this: the row that intrare() appends is the one
    // that gets the 9,00.
    for (int i = r.matrice.nr_randuri_matrice() - 1; i >= 0; --i)
        if (r.matrice.randuri[size_t(i)][1] == disc) return r.matrice.randuri[size_t(i)][size_t(k + 2)];
    return "<no row>";
}

const QString kMedia = "MEDIA GENERALĂ ANUALĂ";

}  // namespace

TEST(RegisterAverages, TheComputationGivesTheExactValues)
{
    struct Case {
        const char* name;
        QStringList clase;
        std::vector<Rand> rows;
        std::vector<std::pair<QString, QString>> expect;
        QVariant med8 = {};
        QString acs = {};
    };
    // Averages are cut to hundredths, not rounded: 9,33, 9,50, 8,75 and 9 give 36,58 / 4 = 9,145,
    // so 914. Conduct counts in the yearly average: (9 + 10 + 8 + 10) / 4 = 9,25. A grade of 0
    // counts while SCUTIT does not: (9,45 + 10 + 0 + 7) / 4 = 6,61. A year without an average
    // stays out of its cycle, so V with 9,50 and VI without one give 950. For a repeated class the
    // later year wins.
    const std::vector<Case> cases = {
        {"year V: 9, 10, 8 and conduct 10",
         {"V"},
         {{"MATEMATICĂ", "I", {"9"}}, {"ROMÂNĂ", "I", {"10"}}, {"ISTORIE", "II", {"8"}}, {"PURTARE", "X", {"10"}}},
         {{kMedia + "@1", "9,25"}, {"med05", "9,25"}, {"m5", "925"}, {"MATEMATICĂ@1", "9,00"}, {"ROMÂNĂ@1", "10"}}},
        {"year VI every grade 10",
         {"V", "VI"},
         {{"MATEMATICĂ", "I", {"9", "10"}}, {"PURTARE", "X", {"10", "10"}}},
         {{kMedia + "@2", "10"}, {"med06", "10"}, {"m6", "1000"}}},
        {"year VI graded only in an optional subject",
         {"V", "VI"},
         {{"MATEMATICĂ", "I", {"9", ""}}, {"OPŢIONAL", "I", {"", "9"}, "x"}, {"PURTARE", "X", {"10", ""}}},
         {{kMedia + "@2", ""}, {"med06", ""}, {"m6", "0"}, {"med58", "950"}}},
        {"year II graded with qualifiers only",
         {"I", "II"},
         {{"COMUNICARE", "I", {"FB", "FOARTE BINE"}}, {"PURTARE", "X", {"FB", "-"}}},
         {{kMedia + "@2", "PROM"}, {"med02", "PROM"}, {"med01", "PROM"}}},
        {"cycle V-VIII from 9,33 9,50 8,75 9,00",
         {"V", "VI", "VII", "VIII"},
         {{"MATEMATICĂ", "I", {"9,33", "9,50", "8,75", "9"}}},
         {{"med58", "914"}, {"m5", "933"}, {"m8", "900"}, {"med913", "0"}}},
        {"conduct 10 10 9, no year VIII",
         {"V", "VI", "VII"},
         {{"PURTARE", "X", {"10", "10", "9"}}},
         {{"purtare58", "966"}, {"purtare913", "0"}}},
        // A year without a conduct grade yet does not pull the cycle down.
        {"conduct missing in VIII",
         {"V", "VI", "VII", "VIII"},
         {{"MATEMATICĂ", "I", {"9", "9", "9", "9"}}, {"PURTARE", "X", {"10", "10", "9", ""}}},
         {{"purtare58", "966"}}},
        // The exact hundredths of 9,45: 945 × 0,2 + 950 × 0,8 = 949.
        {"admission into IX, 9,45 and 9,50",
         {"V", "VI", "VII", "VIII"},
         {{"MATEMATICĂ", "I", {"9,45", "9,45", "9,45", "9,45"}}},
         {{"med58", "945"}, {"edit1", "9,49"}, {"arata", "1"}, {"adm", ""}},
         9.5},
        {"admission into IX, 10 and 10",
         {"V", "VI", "VII", "VIII"},
         {{"MATEMATICĂ", "I", {"10", "10", "10", "10"}}},
         {{"med58", "1000"}, {"edit1", "10"}},
         10.0},
        {"admission into IX, 8 and 7,25",
         {"V", "VI", "VII", "VIII"},
         {{"MATEMATICĂ", "I", {"8", "8", "8", "8"}}},
         {{"edit1", "7,40"}},
         7.25},
        {"area d: not counted, only cleaned",
         {"IX"},
         {{"RELIGIE", "d", {" 9.5"}}, {"MATEMATICĂ", "I", {"8"}}},
         {{"RELIGIE@1", "9,5"}, {kMedia + "@1", "8,00"}, {"med09", "8,00"}}},
        {"the general-average row never counts",
         {"IX"},
         {{"MATEMATICĂ", "I", {"9"}}, {kMedia, "X", {"4"}}},
         {{kMedia + "@1", "9,00"}}},
        {"last year IX: no admission",
         {"IX"},
         {{"MATEMATICĂ", "I", {"9"}}},
         {{"arata", "0"}, {"adm", ""}, {"edit1", ""}, {"med913", "900"}}},
        {"admission into XI",
         {"IX", "X"},
         {{"MECANICĂ", "T", {"8", "10"}},
          {"DESEN", "T", {"9", "9"}},
          {"MATEMATICĂ", "I", {"10", "9"}},
          {"PURTARE", "X", {"8", "9"}}},
         {{"spec", "9,00"}, {"ix_x", "9,00"}, {"adm", "9,00"}, {"edit1", "9,00"}, {"arata", "1"},
          {kMedia + "@1", "8,75"}, {kMedia + "@2", "9,25"}, {"purtare913", "850"}, {"med913", "900"}},
         {},
         "T"},
        {"admission into XI without specialty rows",
         {"IX", "X"},
         {{"MATEMATICĂ", "I", {"9", "8"}}},
         {{"spec", "0,00"}, {"ix_x", "8,50"}, {"adm", "4,25"}},
         {},
         "T"},
        // The fixed rows carry the area "X": with "X" as the specialty area
        // conduct and the general average take part.
        {"specialty area X",
         {"IX", "X"},
         {{"MATEMATICĂ", "I", {"8", "8"}}, {"PURTARE", "X", {"10", "10"}}},
         {{"spec", "9,50"}, {"ix_x", "9,00"}, {"adm", "9,25"}},
         {},
         "X"},
        {"class V repeated",
         {"V", "V", "VI"},
         {{"MATEMATICĂ", "I", {"5", "7", "8"}}},
         {{kMedia + "@1", "5,00"}, {kMedia + "@2", "7,00"}, {"med05", "7,00"}, {"m5", "700"}, {"med58", "750"}}},
        {"grades brought to their stored form",
         {"IX"},
         {{"A", "I", {"9.456"}}, {"B", "I", {" 10 "}}, {"C", "I", {"0"}}, {"D", "I", {"7"}}, {"E", "I", {"SCUTIT"}}},
         {{"A@1", "9,45"}, {"B@1", "10"}, {"C@1", "0"}, {"D@1", "7,00"}, {"E@1", "SCUTIT"}, {kMedia + "@1", "6,61"}}},
        {"a class the averages do not know",
         {"PREG.", "a IX-a"},
         {{"MATEMATICĂ", "I", {"", "9"}}},
         {{kMedia + "@2", "9,00"}, {"med09", "<none>"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Admission into IX takes a fifth of the cycle average and four fifths of med8: 800 × 0,2
        // + 725 × 0,8 = 740. Admission into XI is the mean of the specialty average and the IX-X
        // average. With area "X" the specialty takes conduct 10 and the general average 9, so
        // 9,50, and (9,50 + 9,00) / 2 = 9,25.
        const reg::AveragesResult r = reg::computeAverages(intrare(c.clase, c.rows, true, c.med8, c.acs));
        ASSERT_FALSE(r.eroare) << r.eroare->toStdString();
        for (const auto& [key, value] : c.expect) EXPECT_EQ(look(r, key), value) << key.toStdString();
    }
}

// The row is found by its name and not by its place. The first part puts it between two subjects,
// the second leaves it out and expects it to be made.
TEST(RegisterAverages, TheYearlyAveragesGoIntoTheRowNamedForThem)
{
    // A subject stands after the general-average row in code order.
    reg::AverageInput in = intrare({"IX"}, {{"MATEMATICĂ", "I", {"9"}}, {"FIZICĂ", "I", {"8"}}}, false);
    reg::GradeMatrix::Rand media;
    media[0] = "15000";
    media[1] = kMedia;
    media[2] = "X";
    in.matrice.randuri.insert(in.matrice.randuri.begin() + 1, media);
    reg::AveragesResult r = reg::computeAverages(in);
    EXPECT_EQ(r.randMedia, 1);
    EXPECT_FALSE(r.mediaAdaugata);
    EXPECT_EQ(look(r, "FIZICĂ@1"), "8,00");
    EXPECT_EQ(look(r, kMedia + "@1"), "8,50");

    // None at all: one is appended, with a code above every other.
    in = intrare({"IX"}, {{"MATEMATICĂ", "I", {"9"}}}, false);
    // Raised above 1000000001, so a fixed code for the new row would not come last; the expected
    // code is the highest one plus 1.
    in.matrice.randuri[0][0] = "2000000000";
    r = reg::computeAverages(in);
    ASSERT_TRUE(r.mediaAdaugata);
    EXPECT_EQ(r.randMedia, 1);
    EXPECT_EQ(r.matrice.randuri[1][0], "2000000001");
    EXPECT_EQ(r.matrice.randuri[1][1], kMedia);
    EXPECT_EQ(r.matrice.randuri[1][3], "9,00");
}

TEST(RegisterAverages, ACellThatIsNoGradeStopsTheComputation)
{
    struct Case {
        const char* cell;
        const char* says;
    };
    // "9,5.1" is quoted as "9,5,1": the point has become a comma before the message is made. 11
    // reads as a number, so it gets a message of its own.
    for (const Case& c : {Case{"8-9", "„8-9” nu este o notă"}, Case{"11", "nota „11” este mai mare decât 10"},
                          Case{"9,5.1", "„9,5,1” nu este o notă"}}) {
        SCOPED_TRACE(c.cell);
        // The bad cell stands in the second year, so the message must name class X and 2017-2018,
        // not the good first year.
        const reg::AveragesResult r =
            reg::computeAverages(intrare({"IX", "X"}, {{"MATEMATICĂ", "I", {"9", c.cell}}}));
        ASSERT_TRUE(r.eroare);
        EXPECT_TRUE(r.eroare->contains(QString::fromUtf8(c.says))) << r.eroare->toStdString();
        EXPECT_TRUE(r.eroare->contains("la disciplina „MATEMATICĂ”, anul X (2017-2018)")) << r.eroare->toStdString();
    }
    // Not in a subject of area D, which never counts.
    EXPECT_FALSE(reg::computeAverages(intrare({"IX"}, {{"RELIGIE", "D", {"8-9"}}})).eroare);
}

TEST(RegisterAverages, StoredHundredthsAreExact)
{
    // 9.45 has no exact binary form, so multiplying by 100 and cutting could give 944. Digits past
    // the hundredths are cut, and a null or negative value counts as 0.
    EXPECT_EQ(reg::exactHundredths(9.45), 945);
    EXPECT_EQ(reg::exactHundredths(9.456), 945);
    EXPECT_EQ(reg::exactHundredths(10.0), 1000);
    EXPECT_EQ(reg::exactHundredths(QVariant()), 0);
    EXPECT_EQ(reg::exactHundredths(-3.0), 0);
}

// The button on the subjects tab, on the editor of a student with the
// school years V to VIII.
struct AveragesEditor : EditorFixture {
    // The data goes into the tables before open(). Year V averages (9 + 10 + 8) / 3 = 9,00 and the
    // later years (9,45 + 10) / 2 = 9,72, cut from 9,725. The "1,00" in med05 matches neither, so
    // a test can tell whether the field was rewritten.
    AveragesEditor() : EditorFixture({"V", "VI", "VII", "VIII"})
    {
        d.t_elevi.edit();
        d.t_elevi.fieldByName("med8").setAsFloat(9.5);
        d.t_elevi.fieldByName("med05").setAsString("1,00");
        d.t_elevi.post();
        setGrade("LIMBA ŞI LITERATURA ROMÂNĂ", 1, "9");
        setGrade("MATEMATICĂ", 1, "10");
        setGrade("PURTARE", 1, "8");
        // Written with a point, so the stored "9,45" shows that the button also rewrote the grade.
        for (int k = 2; k <= 4; ++k) setGrade("MATEMATICĂ", k, "9.45");
        for (int k = 2; k <= 4; ++k) setGrade("PURTARE", k, "10");
    }
};

TEST(RegisterAverages, TheButtonStoresEveryAverageAndTheStoredGrades)
{
    AveragesEditor e;
    e.open();
    e.showGrades();
    reg::SchoolRecordPage& p = e.note();
    p.Button9->click();
    EXPECT_EQ(e.boxes.count(), 0) << e.boxes.lastText().toStdString();
    EXPECT_EQ(e.stored("MATEMATICĂ", 2), "9,45");
    EXPECT_EQ(e.stored("MEDIA GENERALĂ ANUALĂ", 1), "9,00");
    EXPECT_EQ(e.stored("MEDIA GENERALĂ ANUALĂ", 2), "9,72");
    EXPECT_EQ(e.studentField("med05").toString(), "9,00");
    EXPECT_EQ(e.studentField("med06").toString(), "9,72");
    EXPECT_DOUBLE_EQ(e.studentField("m5").toDouble(), 9.0);
    EXPECT_DOUBLE_EQ(e.studentField("m6").toDouble(), 9.72);
    // (9,00 + 9,72 × 3) / 4 = 9,54.
    EXPECT_DOUBLE_EQ(e.studentField("med58").toDouble(), 9.54);
    // Conduct over V-VIII: (8 + 10 × 3) / 4 = 9,50.
    EXPECT_DOUBLE_EQ(e.extraField("purtare58").toDouble(), 9.5);
    // 954 × 0,2 + 950 × 0,8 = 950,8: 9,50.
    EXPECT_EQ(p.Edit1->text(), "9,50");
    // isHidden() tells whether the widget itself was hidden; isVisible() would also be false
    // whenever a parent is not on screen.
    EXPECT_FALSE(p.Edit1->isHidden());
    EXPECT_FALSE(p.Label13->isHidden());
    EXPECT_TRUE(reg::registru().medie_admitere.isEmpty());
}

TEST(RegisterAverages, AGuardedStepWarnsAndTheRestIsStored)
{
    AveragesEditor e;
    e.open();
    e.showGrades();
    const data::DataSet::Handler rule = e.d.t_elevi1.beforePost;
    // Posting t_elevi1 now throws. Two steps post there, the conduct averages of the two cycles,
    // and each must catch the error, show it and let the next step run.
    e.d.t_elevi1.beforePost = [](data::DataSet&) { throw data::DataError("înregistrare blocată"); };
    e.note().Button9->click();
    // The saved rule goes back before the values are read and the fixture ends, so later posts on
    // this table work again.
    e.d.t_elevi1.beforePost = rule;
    EXPECT_EQ(e.boxes.texts(), (QStringList{"Eroare la calculul mediei la purtare V-VIII.\nînregistrare blocată",
                                            "Eroare la calculul mediei la purtare IX-XII/XIII.\nînregistrare blocată"}));
    EXPECT_DOUBLE_EQ(e.studentField("med58").toDouble(), 9.54);
    EXPECT_EQ(e.stored("MEDIA GENERALĂ ANUALĂ", 1), "9,00");
}

TEST(RegisterAverages, ACellThatStopsItWritesNothing)
{
    AveragesEditor e;
    e.setGrade("MATEMATICĂ", 3, "8-9");
    e.open();
    e.showGrades();
    e.note().Button9->click();
    ASSERT_EQ(e.boxes.count(), 1);
    EXPECT_TRUE(e.boxes.lastText().contains("la disciplina „MATEMATICĂ”, anul VII")) << e.boxes.lastText().toStdString();
    // Still with its point: the calculation stops before any grade is stored in its new form.
    EXPECT_EQ(e.stored("MATEMATICĂ", 2), "9.45");
    EXPECT_EQ(e.stored("MEDIA GENERALĂ ANUALĂ", 1), "");
    EXPECT_EQ(e.studentField("med05").toString(), "1,00");
}

TEST(RegisterAverages, AViewerCannotComputeThem)
{
    AveragesEditor e;
    // Set after the fixture has written its grades and before the editor opens, since the button's
    // state is checked right after opening.
    doar_citire = true;
    e.open();
    EXPECT_FALSE(e.note().Button9->isEnabled());
    // Called directly because a disabled button would not reach it: mg1() refuses by itself,
    // returns false and shows the message.
    EXPECT_FALSE(e.f->mg1());
    EXPECT_EQ(e.boxes.lastText(), "Nu aveţi dreptul să utilizaţi această opţiune!");
    EXPECT_EQ(e.studentField("med05").toString(), "1,00");
}

}  // namespace vel::test
