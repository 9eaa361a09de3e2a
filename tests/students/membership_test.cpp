// Students into document families: the selection window with the lic form
// open, the class move, the removal from the records and the search over
// the school years, driven as a secretary would, boxes answered by script.

#include "selection_fixture.h"
#include "students/F_schimbscoala.h"

namespace vel::test {

using ui::Answer;

// Drives the window both ways: 12B's three students go in by one button, one comes out singly and
// the rest together. The row ALBU ANA of 12A has in "lic" from the start is the control that must
// survive.
TEST_F(Selection, AWholeClassAndSingleStudentsInAndOutMarksAndRowsFollow)
{
    ASSERT_TRUE(open<highschool::Tlic>("lic"));
    // The lambda runs from the modal hook while the window is shown. select() closes the window
    // and settles before it returns, so the checks after it see the state left behind by the
    // closing.
    select([&](students::Timport& s) {
        d->t_clase.locate("cod", b);
        // Two cursors follow the current class here: t_elevi_i lists its students still outside
        // the family, t_elevi those inside. ">>" must empty the first into the second, 3 and 0
        // becoming 0 and 3.
        EXPECT_EQ(d->t_elevi_i.recordCount(), 3);
        s.Button2->click();  // ">>"
        EXPECT_EQ(d->t_elevi_i.recordCount(), 0);
        EXPECT_EQ(d->t_elevi.recordCount(), 3);
    });
    EXPECT_EQ(classMark(b, "Sort4"), "l");
    // ALBU ANA's row plus the three new ones: 1 + 3 = 4.
    EXPECT_EQ(rows(d->datele2000, "lic"), 4);
    for (const char* n : {"BALAN ION", "CRISAN DAN", "DOBRE EMA"}) EXPECT_EQ(valueOf("elevi", n, "Sort4"), "l");
    EXPECT_EQ(w->StatusBar2->panelText(1), "Total: 4 elevi");
    // The class filter is back: both classes are listed now.
    EXPECT_EQ(d->t_clase.recordCount(), 2);

    // Taken in order by the buttons that ask: Yes for "<", Yes for "<<" on 12B, No for "<<" on
    // 12A.
    boxes.answers({Answer::Yes, Answer::Yes, Answer::No});
    select([&](students::Timport& s) {
        d->t_clase.locate("cod", b);
        goTo(*d, "BALAN ION");
        s.Button4->click();  // "<" on one of three
        // CRISAN and DOBRE still hold "l", so the class keeps its mark; it falls to "-" only when
        // its last member leaves.
        EXPECT_EQ(classMark(b, "Sort4"), "l");
        s.Button3->click();  // "<<" the rest
        EXPECT_EQ(classMark(b, "Sort4"), "-");
        d->t_clase.locate("cod", a);
        s.Button3->click();  // answered No: nothing
    });
    EXPECT_EQ(rows(d->datele2000, "lic"), 1);
    EXPECT_EQ(valueOf("elevi", "BALAN ION", "Sort4"), "-");
    EXPECT_EQ(classMark(a, "Sort4"), "l");
    EXPECT_EQ(boxes.texts()[0], "Datele de examen ale elevului BALAN ION\nvor fi sterse din baza de date.\n\nContinuati?");
    // "<" and "<<" are warnings that ask Yes or No.
    for (const ui::MsgRecord& r : boxes.shown()) {
        EXPECT_EQ(r.icon, ui::MsgIcon::Warning) << r.text.toStdString();
        EXPECT_EQ(r.buttons, ui::MsgButtons::YesNo) << r.text.toStdString();
    }
}

// In SQLite, RAISE(ABORT) takes back just the statement that fired it. A student stored before
// CRISAN DAN would therefore stay a member unless the selection is undone as a whole, which the
// counts and marks below check.
TEST_F(Selection, AFailureInTheMiddleOfSelectAllLeavesNothingHalfDone)
{
    // The engine refuses the second student's row.
    d->datele2000.exec(QStringLiteral("CREATE TRIGGER refuz BEFORE INSERT ON \"lic\" WHEN NEW.\"cod elev\" = %1 "
                                      "BEGIN SELECT RAISE(ABORT, 'refuzat'); END")
                           .arg(id("CRISAN DAN")));
    ASSERT_TRUE(open<highschool::Tlic>("lic"));
    select([&](students::Timport& s) {
        d->t_clase.locate("cod", b);
        s.Button2->click();
        // The list in the window must agree with the data again: three candidates, as before the
        // click.
        EXPECT_EQ(d->t_elevi_i.recordCount(), 3);
    });
    EXPECT_EQ(rows(d->datele2000, "lic"), 1);
    for (const char* n : {"BALAN ION", "CRISAN DAN", "DOBRE EMA"}) EXPECT_EQ(valueOf("elevi", n, "Sort4"), "-");
    EXPECT_EQ(classMark(b, "Sort4"), "-");
    EXPECT_GE(boxes.count(), 1);  // the error was shown
}

// The families "bac" and "bac1" mark their members in different columns, Sort1 and Sort5, but keep
// them in the one table "bac". Leaving a family clears its column at once, while the row must wait
// until neither column claims it.
TEST_F(Selection, ASharedTableRowGoesOnlyWithTheLastFamilyThatUsesIt)
{
    const auto& bac = *model::documentFamily("bac");
    const auto& bac1 = *model::documentFamily("bac1");
    // Two commissions exist, so the check on "cod comisie" shows that a new row takes the first
    // one and not the last.
    const qint64 first = addRow(d->datele2000, "comisii", {});
    addRow(d->datele2000, "comisii", {});
    const qint64 s = id("BALAN ION");
    students::selectIntoFamily(*d, bac, s);
    students::selectIntoFamily(*d, bac1, s);
    EXPECT_EQ(rows(d->datele2000, "bac"), 1);  // one shared row
    EXPECT_EQ(valueOf("bac", "BALAN ION", "cod comisie"), QString::number(first));
    EXPECT_EQ(valueOf("bac", "BALAN ION", "materna"), "False");
    students::deselectFromFamily(*d, bac, s);
    EXPECT_EQ(rows(d->datele2000, "bac"), 1);  // still the German baccalaureate's
    // The class mark follows the column of the family left, even though the shared row stays.
    EXPECT_EQ(classMark(b, "Sort1"), "-");
    EXPECT_EQ(classMark(b, "Sort5"), "s");
    students::deselectFromFamily(*d, bac1, s);
    EXPECT_EQ(rows(d->datele2000, "bac"), 0);
}

// "c3" and "c4" share the column Sort8, which holds one code per student. Whoever has "3" there is
// no candidate for "c4", whose filter asks for "-".
TEST_F(Selection, LevelThreeAndFourCandidatesHoldNoLevelMark)
{
    const qint64 s = id("BALAN ION");
    students::selectIntoFamily(*d, *model::documentFamily("c3"), s);
    EXPECT_EQ(valueOf("Cal3", "BALAN ION", "cod scoala examen"), "0");
    // The refusal has to come before anything is written: the checks below want Sort8 still at "3"
    // and no row in "cal4".
    EXPECT_THROW(students::selectIntoFamily(*d, *model::documentFamily("c4"), s), data::DataError);
    EXPECT_EQ(valueOf("elevi", "BALAN ION", "Sort8"), "3");
    EXPECT_EQ(rows(d->datele2000, "cal4"), 0);
    EXPECT_EQ(model::documentFamily("c4")->candidateFilter(), "Sort8='-'");
}

TEST_F(Selection, AMoveCarriesTheCodesAndTheOldClassKeepsOnlyWhatOthersHold)
{
    const qint64 c = addClass("12C", "Sort4", "-", {}, QString());
    // Written straight into "elevi", with no row in "lic": the code in the student's own column is
    // enough to keep the class mark.
    addRow(d->datele2000, "elevi", {{"nume elev", "ZAHARIA ION"}, {"cod clasa", a}, {"Sort4", "l"}});
    students::moveToClass(d->datele2000, id("ALBU ANA"), c);
    EXPECT_EQ(classMark(c, "Sort4"), "l");
    EXPECT_EQ(classMark(a, "Sort4"), "l");  // ZAHARIA still holds it
    students::moveToClass(d->datele2000, id("ZAHARIA ION"), c);
    EXPECT_EQ(classMark(a, "Sort4"), "-");
    // The document row is tied to the student by "cod elev", not to the class, so it needs no
    // change when the student moves.
    EXPECT_EQ(valueOf("lic", "ALBU ANA", "cod elev").toLongLong(), id("ALBU ANA"));  // the row follows
    // A catch instead of EXPECT_THROW, because the message is compared too; ADD_FAILURE reports a
    // move that was not refused.
    try {
        students::moveToClass(d->datele2000, id("ALBU ANA"), c);
        ADD_FAILURE();
    } catch (const data::DataError& e) {
        EXPECT_EQ(e.message(), students::kSameClassRefusal);
    }
    EXPECT_EQ(classMark(c, "Sort4"), "l");
}

TEST_F(Selection, IntoAReserveClassEveryMembershipEnds)
{
    // The level "REZERVA" makes it a reserve class, whatever its name; 12B lacks it and is refused
    // below.
    const qint64 r = addRow(d->datele2000, "clase", {{"clasa", "XX"}, {"nivel", "REZERVA"}});
    const qint64 s = id("ALBU ANA");
    // ALBU ANA now belongs to two families, "lic" and "ccl1", so the move has two rows to remove
    // and two class marks to clear.
    students::selectIntoFamily(*d, *model::documentFamily("ccl1"), s);
    EXPECT_EQ(classMark(a, "Sort9"), "c1");
    EXPECT_THROW(students::moveToReserve(d->datele2000, s, b), data::DataError);  // not a reserve class
    students::moveToReserve(d->datele2000, s, r);
    EXPECT_EQ(rows(d->datele2000, "lic"), 0);
    EXPECT_EQ(rows(d->datele2000, "Ccl1"), 0);
    EXPECT_EQ(classMark(a, "Sort4"), "-");
    EXPECT_EQ(classMark(a, "Sort9"), "-");
    EXPECT_EQ(valueOf("elevi", "ALBU ANA", "cod clasa").toLongLong(), r);
    EXPECT_EQ(valueOf("elevi", "ALBU ANA", "Sort4"), "-");
}

TEST_F(Selection, TheSearchReadsEveryYearAndMatchesTextsLiterally)
{
    // Two more school years beside the open one, copies of it.
    const QString data = QDir(dir.path()).filePath("Data");
    for (const char* y : {"2020-21", "2021-22"}) {
        QDir().mkpath(QDir(data).filePath(y));
        data::Database copy("copy");
        copy.setFolder(QDir(data).filePath(y));
        copy.open(true);
        copy.copyFrom(d->datele2000);
        copy.close();
    }
    // Added after the copies were made, so no other year holds a "%" in a name. A search for "%"
    // there finds nobody if it is read literally, and everybody if it is a wildcard.
    addRow(d->datele2000, "elevi", {{"nume elev", "O'NEIL 50%"}, {"cod clasa", b}, {"cnp", "6050101123456"}});
    students::YearAccess years;
    years.years = [] { return QStringList{"2000", "2020-21", "2021-22", "notes"}; };
    years.openYear = [] { return QStringLiteral("2000"); };
    // Binding only points the database at the year's folder; it does not open it.
    years.bind = [data](data::Database& db, const QString& y) { db.setFolder(QDir(data).filePath(y)); };
    // Small letters find "ALBU ANA", once in each of the two copies, and the matches come in the
    // order of the years.
    students::SearchResult r = students::searchAllYears(*d, years, {.nume = "albu"}, "elv");
    ASSERT_EQ(r.matches.size(), 2);
    EXPECT_EQ(r.matches[0].year, "2020-21");
    EXPECT_EQ(r.matches[1].year, "2021-22");
    // The open year ("2000") is not a school year name and is not read here;
    // a "%" is a letter, not a wildcard.
    EXPECT_TRUE(students::searchAllYears(*d, years, {.nume = "%"}, "elv").matches.isEmpty());
    years.openYear = [] { return QStringLiteral("2021-22"); };
    EXPECT_EQ(students::searchYear(d->datele2000, "x", {.nume = "O'NEIL 50%"}, {}).size(), 1);
    // The two texts differ in case and also in the S: one is written with a cedilla, the other
    // with a comma below. Both spellings occur in Romanian texts and must compare equal.
    EXPECT_TRUE(students::containsRo(QString::fromUtf8("BĂIEŞU"), QString::fromUtf8("băieșu")));
    // Limited to the lic family: only its member.
    EXPECT_EQ(students::searchYear(d->datele2000, "x", {.clasa = "12"}, students::searchLimit("lic")).size(), 1);
    // "12" is part of both class names: ALBU ANA in 12A, three students in 12B and the one added
    // above, 1 + 3 + 1 = 5.
    EXPECT_EQ(students::searchYear(d->datele2000, "x", {.clasa = "12"}, {}).size(), 5);
}

TEST_F(Selection, TheJumpInTheOpenYearKeepsThePositionWhenTheStudentIsNotListed)
{
    ASSERT_TRUE(open<highschool::Tlic>("lic"));
    students::YearAccess years;
    // Only openYear is set: the jump's target is the open year itself, so it has to manage without
    // listing or binding years.
    years.openYear = [] { return QStringLiteral("2000"); };
    const QString before = d->t_elevi.fieldByName("nume elev").asString();
    // A student of the open year outside the family: not in the form's list.
    EXPECT_FALSE(students::jumpTo(*d, years, {"2000", "LIC", "12B", valueOf("elevi", "BALAN ION", "cnp"), "BALAN ION"}));
    EXPECT_EQ(d->t_elevi.fieldByName("nume elev").asString(), before);
    EXPECT_TRUE(students::jumpTo(*d, years, {"2000", "LIC", "12A", valueOf("elevi", "ALBU ANA", "cnp"), "ALBU ANA"}));
    EXPECT_EQ(d->t_elevi.fieldByName("nume elev").asString(), "ALBU ANA");
}

TEST_F(Selection, OutOfTheRecordsByTheCascadeDeleteWithTheClassMarkFollowing)
{
    // As from the students form: the class and its student current.
    cod_document = QStringLiteral("elv");
    d->t_clase.open();
    d->t_elevi.open();
    d->t_clase.locate("cod", a);
    // t_elevi follows the class located in t_clase; the window takes its student from this
    // position.
    ASSERT_EQ(d->t_elevi.fieldByName("nume elev").asString(), "ALBU ANA");
    {
        // Answered No: nothing changes.
        boxes.answers({Answer::No});
        auto* f = new students::Tschimbscoala(*d);
        f->OKBtn->click();
        settle();
        EXPECT_EQ(rows(d->datele2000, "lic"), 1);
    }
    // The removal asks twice, and it goes ahead only after both are answered Yes.
    boxes.answers({Answer::Yes, Answer::Yes});
    auto* f = new students::Tschimbscoala(*d);
    EXPECT_EQ(f->Edit1->text(), "ALBU ANA");
    f->OKBtn->click();
    settle();
    EXPECT_EQ(rows(d->datele2000, "lic"), 0);
    EXPECT_EQ(valueOf("elevi", "ALBU ANA", "cod"), "<no student>");
    EXPECT_EQ(classMark(a, "Sort4"), "-");
    // With no reserve class the second way says so and changes nothing.
    d->t_clase.locate("cod", b);
    auto* g = new students::Tschimbscoala(*d);
    // Chooses the second way out, into a reserve class, of which this fixture has none.
    g->RadioButton2Click();
    g->OKBtn->click();
    settle();
    EXPECT_EQ(boxes.lastText(), "Nu exista clase de REZERVA. Acestea trebuie create mai intai.");
    EXPECT_EQ(valueOf("elevi", "BALAN ION", "cod clasa").toLongLong(), b);
}

}  // namespace vel::test

namespace vel::test {

// Into a reserve class from every membership the records know, the legacy
// codes included: the row of its table goes, the column and the old class's
// mark become "-".
TEST_F(Selection, IntoAReserveClassFromEveryCodeItsRowGoes)
{
    struct Case {
        const char *column, *code, *table;
    };
    // Column and code together decide the table, never the code alone: "c" means "cap" in Sort1
    // but "Anc" in Sort7, and "s" means "bac" in Sort5 but "sam" in Sort7.
    const Case cases[] = {
        {"Sort1", "b", "bac"},      {"Sort1", "c", "cap"},     {"Sort1", "d", "ccp_ccd"},  {"Sort2", "at", "form"},
        {"Sort2", "pl", "form"},    {"Sort2", "pla", "form"},  {"Sort2", "sm", "form"},    {"Sort2", "sma", "form"},
        {"Sort2", "sp", "form"},    {"Sort2", "su", "form"},   {"Sort2", "c5", "form"},    {"Sort3", "a1", "form1"},
        {"Sort3", "a", "afc_ccd"},  {"Sort4", "l", "lic"},     {"Sort5", "s", "bac"},      {"Sort6", "i", "l10"},
        {"Sort7", "s", "sam"},      {"Sort7", "c", "Anc"},     {"Sort8", "1", "cal1"},     {"Sort8", "2", "Cal2"},
        {"Sort8", "3", "Cal3"},     {"Sort8", "4", "cal4"},    {"Sort9", "c1", "Ccl1"},    {"Sort10", "c2", "Ccl2"},
        {"Sort11", "c3", "Ccl3"},   {"Sort12", "cd", "Ccd"},   {"Sort13", "f", "bac"},     {"Sort14", "cpp", "cpp"},
        {"Sort15", "acl", "acl"},   {"Sort16", "df", "def"},   {"Sort17", "alsp", "alsp"}, {"Sort18", "cppp", "cppp"},
    };
    const qint64 reserve = addRow(d->datele2000, "clase", {{"clasa", "R"}, {"nivel", "REZERVA"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + "=" + c.code);
        // A new class for each case, so that the moved student is the only holder of its mark;
        // with another holder the mark would rightly stay.
        const qint64 cls = addRow(d->datele2000, "clase", {{"clasa", "X"}, {"nivel", "LIC"}, {c.column, c.code}});
        const qint64 s = addRow(d->datele2000, "elevi", {{"nume elev", "MUTAT"}, {"cod clasa", cls}, {c.column, c.code}});
        addRow(d->datele2000, c.table, {{"cod elev", s}});
        students::moveToReserve(d->datele2000, s, reserve);
        // Opened after the move, so it reads what was stored and not an earlier cursor's view.
        data::Table t("t", &d->datele2000);
        t.setTableName(c.table);
        t.open();
        EXPECT_FALSE(t.locate("cod elev", s));
        EXPECT_EQ(classMark(cls, c.column), "-");
        // Unlike an ordinary class move, this one must not carry the code along to the new class.
        EXPECT_EQ(classMark(reserve, c.column), "-");
        data::Table e("e", &d->datele2000);
        e.setTableName("elevi");
        e.open();
        ASSERT_TRUE(e.locate("cod", s));
        EXPECT_EQ(e.fieldByName(c.column).asString(), "-");
        EXPECT_EQ(e.fieldByName("cod clasa").asInteger(), reserve);
    }
}

}  // namespace vel::test
