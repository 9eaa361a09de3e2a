// Choosing, deleting and changing the school year: the promotion of the
// classes, the memberships cleared with their document rows, the texts, and
// every failure leaving the program in the year it was in.

#include <QLineEdit>

#include "datamodel/M_dm.h"
#include "platform/data/errors.h"
#include "shell/F_anscolar.h"
#include "shell/F_schimban.h"
#include "shell/maintenance_fixture.h"

namespace vel::test {

using ui::Answer;

namespace {

const QString kQuestion = "Această operaţie se execută o singură dată\nla începutul fiecărui an şcolar.\n\nContinuaţi?";
const QString kDone = "S-a schimbat anul şcolar.\nElevii au fost promovaţi în anul şcolar curent.";

// Joins "sort1" to "sort18" of the first row with the given name. For a missing row it gives
// "(none)", which cannot equal the expected dashes, so a lost row fails the comparison.
QString allMemberships(data::Database& db, const QString& table, const QString& nameField, const QString& name)
{
    data::Table t("r", &db);
    t.setTableName(table);
    t.open();
    for (t.first(); !t.eof(); t.next()) {
        if (t.fieldByName(nameField).asString() != name) continue;
        QStringList v;
        for (int i = 1; i <= 18; ++i) v << t.fieldByName(QString("sort%1").arg(i)).asString();
        return v.join(',');
    }
    return "(none)";
}

// A cleared membership is "-", not an empty text; there are eighteen of them, as many as
// allMemberships() reads.
const QString kCleared = QStringList(18, "-").join(',');

}  // namespace

// The keys of the four students are kept by fill(), so the tests can tell whose document rows
// remain.
class SchoolYear : public Maintenance {
protected:
    qint64 ion = 0, ana = 0, mihai = 0, dan = 0;

    // 09A and 12B of the high school, a class outside the grades, the last
    // grade; students in families, with their document rows.
    void fill()
    {
        // The values of "sort" follow the class names, 500 + 9 for "09A" here, so the promotion
        // has a number to raise in both columns.
        const qint64 c09 = addRow("clase", {{"clasa", "09A"}, {"nivel", "LIC"}, {"sort", 509}, {"sort4", "l"}, {"sort1", "b"}});
        const qint64 c12 = addRow("clase", {{"clasa", "12B"}, {"nivel", "LIC"}, {"sort", 512}, {"sort6", "i"}});
        // "XXC" has no number to raise. It and its student DAN carry a "sort6" membership, which
        // must survive the promotion.
        const qint64 cxx = addRow("clase", {{"clasa", "XXC"}, {"nivel", "REZERVA"}, {"sort", 1414}, {"sort6", "i"}});
        // The membership is put in "sort18", the last column, so that a clearing which stops short
        // is noticed.
        addRow("clase", {{"clasa", "15D"}, {"nivel", "LIC"}, {"sort", 515}, {"sort18", "cppp"}});
        ion = addRow("elevi", {{"nume elev", "ION"}, {"cod clasa", c09}, {"sort4", "l"}, {"sort1", "b"}});
        ana = addRow("elevi", {{"nume elev", "ANA"}, {"cod clasa", c09}});
        mihai = addRow("elevi", {{"nume elev", "MIHAI"}, {"cod clasa", c12}, {"sort6", "i"}, {"sort2", "at"}});
        dan = addRow("elevi", {{"nume elev", "DAN"}, {"cod clasa", cxx}, {"sort6", "i"}});
        // The document rows match the memberships above: ION has "sort4" with a row in "lic" and
        // "sort1" with one in "bac"; MIHAI has "sort6" with "l10" and "sort2" with "form".
        addRow("lic", {{"cod elev", ion}});
        addRow("bac", {{"cod elev", ion}});
        addRow("l10", {{"cod elev", mihai}});
        addRow("form", {{"cod elev", mihai}});
        addRow("l10", {{"cod elev", dan}});
        addRow("gim", {{"cod elev", ana}});  // no membership column: not the promotion's
    }

    // The command, OK pressed in its window; what the window proposed.
    QString runChange()
    {
        QString proposed;
        // The hook must be in place before the command runs. It reads the proposed years before
        // pressing OK; if the window does not open, the result stays empty.
        onModal([&](ui::Form& f) {
            proposed = f.findChild<QLineEdit*>("Edit1")->text() + " - " + f.findChild<QLineEdit*>("Edit2")->text();
            click(f, "OKBtn");
        });
        shell::Schimbareanscolar1Click(*d, nullptr);
        return proposed;
    }
};

TEST_F(SchoolYear, TheNewYearIsAPromotedCopyAndBecomesCurrent)
{
    fill();
    boxes.answer(Answer::Yes);
    // The proposal follows from the year in use: 2021-22 gives 2022 and 2023.
    EXPECT_EQ(runChange(), "2022 - 2023");
    EXPECT_EQ(boxes.texts(), (QStringList{kQuestion, kDone}));

    EXPECT_EQ(shell::readSession(*d), "2022-23");
    EXPECT_EQ(shell::linkedSchoolYear(*d), "2022-23");
    EXPECT_EQ(host.status.value("1.1"), "An şcolar curent (2022-2023)");
    EXPECT_EQ(host.status.value("2.2"), "An şcolar curent (2022-2023)");
    EXPECT_EQ(host.status.value("1.0"), "");

    data::Database& now = d->datele2000;
    // Both the name and "sort" go up by one: "09A" with 509 becomes "10A" with 510. "XXC" keeps
    // its name, its "sort" and its "i". The last grade is not dropped, so "15D" becomes "16D".
    EXPECT_EQ(column("clase", {"clasa", "sort", "sort6"}),
              (QStringList{"10A|510|-", "13B|513|-", "XXC|1414|i", "16D|516|-"}));
    EXPECT_EQ(allMemberships(now, "clase", "clasa", "10A"), kCleared);
    EXPECT_EQ(allMemberships(now, "clase", "clasa", "16D"), kCleared);
    for (const char* s : {"ION", "ANA", "MIHAI"}) EXPECT_EQ(allMemberships(now, "elevi", "nume elev", s), kCleared) << s;
    // DAN was added last, so he is the last row in stored order.
    EXPECT_EQ(column("elevi", {"nume elev", "sort6"}).last(), "DAN|i");
    // Rows of cleared memberships are gone; the class outside the grades and
    // the certificate without a membership column keep theirs.
    EXPECT_EQ(column("lic", {"cod elev"}), QStringList());
    EXPECT_EQ(column("bac", {"cod elev"}), QStringList());
    EXPECT_EQ(column("form", {"cod elev"}), QStringList());
    // MIHAI's row in this table is removed and DAN's stays, so the rows are chosen by student; the
    // table is not simply emptied.
    EXPECT_EQ(column("l10", {"cod elev"}), QStringList{QString::number(dan)});
    EXPECT_EQ(column("gim", {"cod elev"}), QStringList{QString::number(ana)});

    // The old year is as it was.
    data::Database old("old");
    // Opened through its own handle, because the data module is now on the new year. The "-"
    // values in "sort4" are those of classes that fill() gave no such membership.
    old.setFolder(data("2021-22"));
    old.open();
    EXPECT_EQ(column("clase", {"clasa", "sort", "sort4"}, &old),
              (QStringList{"09A|509|l", "12B|512|-", "XXC|1414|-", "15D|515|-"}));
    EXPECT_EQ(column("lic", {"cod elev"}, &old), QStringList{QString::number(ion)});
    EXPECT_FALSE(QFileInfo::exists(dir.file("server.scr")));
    // Nothing of the work is left in the data folder.
    EXPECT_EQ(QDir(data()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name),
              (QStringList{"2000", "2021-22", "2022-23", "Matricol", "Portofoliu", "diverse"}));
}

TEST_F(SchoolYear, AnExistingYearIsOnlySwitchedTo)
{
    fill();
    // The module is closed while its folder is copied. The copy holds the rows of fill(), so an
    // unwanted promotion would be visible in the class names.
    d->closeAll();
    ASSERT_TRUE(os::copyFolder(data("2021-22"), data("2022-23")));
    shell::connectData(*d, "2021-22");
    boxes.answer(Answer::Yes);
    runChange();
    EXPECT_EQ(boxes.texts(), (QStringList{kQuestion, "Anul 2022-23 exista deja."}));
    EXPECT_EQ(shell::readSession(*d), "2022-23");
    EXPECT_EQ(shell::linkedSchoolYear(*d), "2022-23");
    // The names are still those of fill(): switching to a year that exists promotes nothing.
    EXPECT_EQ(column("clase", {"clasa"}), (QStringList{"09A", "12B", "XXC", "15D"}));
    EXPECT_EQ(host.status.value("1.1"), "An scolar: 2022-2023");
}

TEST_F(SchoolYear, RefusalsAndCancelChangeNothing)
{
    struct Case {
        const char* what;
        std::function<void()> setup;
        QList<Answer> answers;
        const char* button;  // pressed in the window, if it opens
        QStringList texts;
    };
    // The refused cases also name "OKBtn": should the window open against expectation, OK would be
    // pressed and the folder "2022-23" would give it away.
    const Case cases[] = {
        {"read-only user", [] { doar_citire = true; }, {}, "OKBtn", {"Nu aveţi dreptul să utilizaţi această opţiune!"}},
        {"network client",
         [] {
             mod_retea = true;
             calculator_server = false;
         },
         {},
         "OKBtn",
         {"Această opţiune este disponibilă numai pe server!"}},
        {"question declined", [] {}, {Answer::No}, "OKBtn", {kQuestion}},
        {"window cancelled", [] {}, {Answer::Yes}, "CancelBtn", {kQuestion}},
    };
    fill();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        // A case's setup changes globals, so they are put back before the next one; otherwise the
        // read-only refusal would hide those that follow.
        doar_citire = mod_retea = false;
        calculator_server = true;
        c.setup();
        for (Answer a : c.answers) boxes.answer(a);
        const char* button = c.button;
        onModal([button](ui::Form& f) { click(f, button); });
        shell::Schimbareanscolar1Click(*d, nullptr);
        EXPECT_EQ(boxes.texts(), c.texts);
        EXPECT_EQ(shell::readSession(*d), "2021-22");
        EXPECT_FALSE(QFileInfo::exists(data("2022-23")));
    }
}

TEST_F(SchoolYear, AFailureMidPromotionLeavesTheYearAndTheDataAsTheyWere)
{
    struct Case {
        const char* what;
        std::function<void()> prepare;
        shell::ProgresPromovare progress;
        const char* message;  // part of the error
    };
    // The first case fails through the progress callback at the second class, when the work has
    // already begun. The second adds a class of a numbered level whose name does not begin with a
    // number; unlike "XXC" in REZERVA it cannot be promoted, and the error must name it. Its empty
    // progress callback must be accepted.
    const Case cases[] = {
        {"interrupted at the second class", [] {},
         [](const QString&, int done, int) {
             if (done == 2) throw data::DataError("întrerupt");
         },
         "întrerupt"},
        {"a class without a number",
         [this] { addRow("clase", {{"clasa", "A1"}, {"nivel", "LIC"}}); }, {}, "„A1”"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The year is rebuilt from the template for each case, so fill() starts from the same
        // tables. The module must be closed before its folder is deleted and connected again
        // before fill(), which writes through it.
        d->closeAll();
        QDir(data("2021-22")).removeRecursively();
        ASSERT_TRUE(os::copyFolder(data("2000"), data("2021-22")));
        shell::connectData(*d, "2021-22");
        fill();
        c.prepare();
        const QStringList before = snapshot(data());
        try {
            // Called directly, without the question and the window, so that the error itself
            // reaches the test.
            shell::changeSchoolYear(*d, "2022-23", c.progress);
            ADD_FAILURE() << "no error";
        } catch (const data::DataError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << e.message().toStdString();
        }
        // These checks must come before the second snapshot, which closes the module and connects
        // it again and would so cover up a module left closed.
        EXPECT_EQ(shell::readSession(*d), "2021-22");
        EXPECT_EQ(shell::linkedSchoolYear(*d), "2021-22");
        EXPECT_TRUE(d->datele2000.isOpen());
        EXPECT_EQ(snapshot(data()), before);
    }
}

TEST_F(SchoolYear, TheYearsOfTheDataFolderAreListedAndSwitchedTo)
{
    d->closeAll();
    ASSERT_TRUE(os::copyFolder(data("2000"), data("2020-21")));
    QDir().mkpath(data("2019-20"));  // a folder without a database
    shell::connectData(*d, "2021-22");

    struct Case {
        const char* what;
        QString choose;  // empty: nothing selected
        QString text;    // the box shown, empty for none
        QString year;    // the year the program is in afterwards
    };
    // The successful switch comes last, because the other cases expect the program to be still in
    // 2021-22.
    const Case cases[] = {
        {"nothing selected", "", "Nu aţi selectat niciun an şcolar", "2021-22"},
        {"a year without a database", "2019-20", "Baza de date datele2000 nu există în folderul " + data("2019-20") + ".",
         "2021-22"},
        {"another year", "2020-21", "", "2020-21"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        QStringList listed;
        onModal([&](ui::Form& f) {
            listed = items(f);
            if (!c.choose.isEmpty()) choose(f, c.choose);
            click(f, "OKBtn");
        });
        shell::Anscolar1Click(*d, nullptr);
        // The template year and the folder without a database are offered as well; the missing
        // database is reported when that year is chosen.
        EXPECT_EQ(listed, (QStringList{"2000", "2019-20", "2020-21", "2021-22"}));
        EXPECT_EQ(boxes.texts(), c.text.isEmpty() ? QStringList() : QStringList{c.text});
        EXPECT_EQ(shell::readSession(*d), c.year);
        EXPECT_EQ(shell::linkedSchoolYear(*d), c.year);
        // A failed switch must also leave the module open on the former year.
        EXPECT_TRUE(d->datele2000.isOpen());
    }
    EXPECT_EQ(host.status.value("1.1"), "An şcolar curent: 2020-2021");
}

TEST_F(SchoolYear, DeletingAYearIsRefusedOrAskedNamingIt)
{
    d->closeAll();
    ASSERT_TRUE(os::copyFolder(data("2000"), data("2020-21")));
    shell::connectData(*d, "2021-22");
    // The question spells out the second year in full: the folder "2020-21" is asked about as
    // 2020-2021.
    const QString ask = "Anul scolar 2020-2021 va fi sters din baza de date.\n\nContinuati?";
    struct Case {
        const char* what;
        bool readOnly;
        QString choose;
        QList<Answer> answers;
        QStringList texts;
        bool gone;
    };
    // The confirmed deletion comes last, since the cases before it need the folder "2020-21" to
    // exist.
    const Case cases[] = {
        {"nothing selected", false, "", {}, {"Nu ati selectat nici un an scolar"}, false},
        {"the current year", false, "2021-22", {}, {"Anul scolar curent nu poate fi sters."}, false},
        {"a read-only user", true, "2020-21", {}, {"Nu aveţi dreptul să utilizaţi această opţiune!"}, false},
        {"answered No", false, "2020-21", {Answer::No}, {ask}, false},
        {"answered Yes", false, "2020-21", {Answer::Yes}, {ask}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        doar_citire = c.readOnly;
        for (Answer a : c.answers) boxes.answer(a);
        QStringList after;
        onModal([&](ui::Form& f) {
            if (!c.choose.isEmpty()) choose(f, c.choose);
            // Button1 asks for the deletion and leaves the window open, so the list can be read
            // again to see whether the year has gone from it too. CancelBtn then closes the window
            // without switching years.
            click(f, "Button1");
            after = items(f);
            click(f, "CancelBtn");
        });
        shell::Anscolar1Click(*d, nullptr);
        EXPECT_EQ(boxes.texts(), c.texts);
        EXPECT_EQ(QFileInfo::exists(data("2020-21")), !c.gone);
        EXPECT_EQ(after.contains("2020-21"), !c.gone);
        // Whatever the answer, the year in use keeps its database file.
        EXPECT_TRUE(QFileInfo::exists(data("2021-22/velmora.db")));
        EXPECT_EQ(shell::readSession(*d), "2021-22");
    }
}

}  // namespace vel::test
