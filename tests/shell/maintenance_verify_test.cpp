// The verify command: duplicates, rows of non-members and orphan rows of the
// current document's table, the families that share a table, the totals in
// the status bar, and the cases in which nothing happens.

#include "datamodel/M_dm.h"
#include "shell/maintenance_fixture.h"
#include "shell/verify.h"

namespace vel::test {

using ui::Answer;

namespace {
const QString kQuestion =
    "Se va face o verificare a tabelei curente pentru eliminarea inregistrarilor eronate;\noperatia poate dura pana la "
    "cateva minute, in functie de volumul datelor.\nAsigurati-va ca ati arhivat baza de date inainte de a "
    "continua.\n\nContinuati?";
}

class Verify : public Maintenance {
protected:
    qint64 a = 0, b = 0, c = 0;
    QStringList kept;  // the "lic" rows that must stay, as "cod elev|cod"

    // Two classes of the high school: in 12A a member with three rows and a
    // non-member with two, in 12B a member with one; a row of a student who
    // is gone. The entry window of the family shows its members.
    void fill()
    {
        const qint64 c12a = addRow("clase", {{"clasa", "12A"}, {"nivel", "LIC"}, {"sort", 512}});
        const qint64 c12b = addRow("clase", {{"clasa", "12B"}, {"nivel", "LIC"}, {"sort", 513}});
        a = addRow("elevi", {{"nume elev", "A"}, {"cod clasa", c12a}, {"sort4", "l"}});
        b = addRow("elevi", {{"nume elev", "B"}, {"cod clasa", c12a}});
        c = addRow("elevi", {{"nume elev", "C"}, {"cod clasa", c12b}, {"sort4", "l"}});
        const qint64 first = addRow("lic", {{"cod elev", a}});
        addRow("lic", {{"cod elev", a}});
        addRow("lic", {{"cod elev", b}});
        addRow("lic", {{"cod elev", 999}});
        addRow("lic", {{"cod elev", a}});
        addRow("lic", {{"cod elev", b}});
        const qint64 onlyC = addRow("lic", {{"cod elev", c}});
        kept = QStringList{QString("%1|%2").arg(a).arg(first), QString("%1|%2").arg(c).arg(onlyC)};
        cod_document = "lic";
        d->t_clase.open();
        d->t_elevi.setFilter("Sort4='l'");
        d->t_elevi.setFiltered(true);
        d->t_elevi.open();
        d->t_lic.open();
        d->t_clase.first();
    }
    QStringList licRows()
    {
        QStringList r = column("lic", {"cod elev", "cod"});
        r.sort();
        return r;
    }
};

TEST_F(Verify, ThreePassesLeaveOneRowPerMemberAndReportTheTotals)
{
    fill();
    boxes.answer(Answer::Yes);
    shell::Verificare1Click(*d, nullptr);
    EXPECT_EQ(boxes.texts(), QStringList{kQuestion});
    QStringList expected = kept;
    expected.sort();
    EXPECT_EQ(licRows(), expected);
    EXPECT_EQ(host.status.value("2.1"), "Total: 2 elevi");
    EXPECT_EQ(host.status.value("2.0"), "Clasa  12B: 1 elevi");
    // The entry window's list is filtered and linked again.
    EXPECT_TRUE(d->t_elevi.filtered());
    EXPECT_TRUE(d->ds_clase.enabled());
    EXPECT_TRUE(d->ds_elevi.enabled());
    EXPECT_EQ(d->t_elevi.recordCount(), 1);
    EXPECT_EQ(d->t_lic.recordCount(), 1);  // the shared cursor sees what is left
    EXPECT_TRUE(activ_scroll_clase && activ_scroll_elevi);
}

TEST_F(Verify, EachPassCountsWhatItRemoves)
{
    fill();
    const shell::CheckResult r = shell::checkTable(*d, "lic");
    EXPECT_EQ(r.duplicate, 2);  // the member's extra rows; the non-member is not in the window's list
    EXPECT_EQ(r.nemembri, 2);
    EXPECT_EQ(r.orfani, 1);
}

TEST_F(Verify, AFamilyNeverLosesTheRowsOfASiblingSharingItsTable)
{
    struct Case {
        const char* code;
        const char* table;
        QVariantMap member;     // memberships of the student who keeps his row
        QVariantMap nonMember;  // and of the one who loses it
    };
    const Case cases[] = {
        {"bac", "bac", {{"sort13", "f"}}, {{"sort1", "-"}}},
        {"bac2", "bac", {{"sort1", "b"}}, {}},
        {"at", "form", {{"sort2", "c5"}}, {{"sort2", "-"}}},
        {"c5", "form", {{"sort2", "su"}}, {{"sort3", "a1"}}},
        {"a1", "form1", {{"sort3", "a1"}}, {{"sort2", "at"}}},
        {"def", "def", {{"sort16", "df"}}, {{"sort16", "-"}}},
        {"cppp", "cppp", {{"sort18", "cppp"}}, {{"sort16", "df"}}},
    };
    const qint64 cls = addRow("clase", {{"clasa", "09A"}, {"nivel", "LIC"}});
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.code);
        QVariantMap m = k.member, o = k.nonMember;
        m["cod clasa"] = o["cod clasa"] = cls;
        m["nume elev"] = QString("M%1").arg(++n);
        o["nume elev"] = QString("N%1").arg(n);
        const qint64 member = addRow("elevi", m), other = addRow("elevi", o);
        addRow(k.table, {{"cod elev", member}});
        addRow(k.table, {{"cod elev", other}});
        const QStringList otherTables = column(k.table == QString("form") ? "form1" : "form", {"cod elev"});
        cod_document = k.code;
        shell::checkTable(*d, k.code);
        const QStringList left = column(k.table, {"cod elev"});
        EXPECT_TRUE(left.contains(QString::number(member)));
        EXPECT_FALSE(left.contains(QString::number(other)));
        EXPECT_EQ(column(k.table == QString("form") ? "form1" : "form", {"cod elev"}), otherTables);
    }
}

TEST_F(Verify, NothingHappensWithoutATableARightOrAYes)
{
    struct Case {
        const char* what;
        const char* code;
        bool readOnly;
        QList<Answer> answers;
        QStringList texts;
    };
    const Case cases[] = {
        {"a document without verification", "tu", false, {}, {}},
        {"a section code", "cls", false, {}, {}},
        {"a read-only user", "lic", true, {}, {"Nu aveţi dreptul să utilizaţi această opţiune!"}},
        {"the question declined", "lic", false, {Answer::No}, {kQuestion}},
    };
    fill();
    const QStringList before = licRows();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        boxes.clear();
        cod_document = k.code;
        doar_citire = k.readOnly;
        for (Answer x : k.answers) boxes.answer(x);
        shell::Verificare1Click(*d, nullptr);
        EXPECT_EQ(boxes.texts(), k.texts);
        EXPECT_EQ(licRows(), before);
    }
}

}  // namespace vel::test
