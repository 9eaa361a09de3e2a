// The number continuation (">" beside a blank's number) of every family that
// numbers its blanks, driven from the form: one rule everywhere. The
// following students get consecutive numbers; a start that is not a whole
// number or a last number too long for the field is refused with a message
// and nothing is written; a student whose row refuses its number keeps his
// own, the next one is not given it, and he is named at the end, whether a
// rule around the row or the row's own statement refused it.

#include <QPushButton>

#include "datamodel/M_dm.h"
#include "documents/entry_fixture.h"
#include "platform/data/errors.h"
#include "platform/ui/dbnavigator.h"

namespace vel::test {

using ui::Answer;

namespace {

struct Family {
    const char* code;
    const char* prefix;  // the students' names: "<prefix> A", "<prefix> B", "<prefix> C"
    const char* column;  // membership; empty: the lower-secondary classes
    const char* member;
    const char* table;
    data::Table model::Tdm::* rows;
    const char* button;
};

const Family kFamilies[] = {
    {"lic", "LIC", "Sort4", "l", "lic", &model::Tdm::t_lic, "Button52"},
    {"l10", "ZECE", "Sort6", "i", "l10", &model::Tdm::t_l10, "Button52"},
    {"tu", "GIM", "", "", "gim", &model::Tdm::t_gim, "Button67"},
    {"bac", "BAC", "Sort1", "b", "bac", &model::Tdm::t_bac, "Button52"},
    {"bac1", "BACF", "Sort5", "s", "bac", &model::Tdm::t_bac, "Button17"},
};

}  // namespace

class Numbering : public EntryForms {
protected:
    void SetUp() override
    {
        EntryForms::SetUp();
        for (const Family& fam : kFamilies) {
            const QString p = QString::fromLatin1(fam.prefix);
            const QStringList names = {p + " A", p + " B", p + " C"};
            if (*fam.column) {
                addClass("XII " + p, fam.column, fam.member, names, fam.table);
                continue;
            }
            const qint64 cls =
                addRow(d->datele2000, "clase", {{"clasa", "8 " + p}, {"nivel", "GIM"}, {"forma inv", "ZI"}, {"sort", "1"}});
            int k = 0;
            for (const QString& s : names) {
                const qint64 id = addRow(d->datele2000, "elevi",
                                         {{"nume elev", s}, {"cod clasa", cls},
                                          {"cnp", QStringLiteral("50501010%1").arg(30000 + ++k)}});
                addRow(d->datele2000, fam.table, {{"cod elev", id}});
            }
        }
    }
};

TEST_F(Numbering, EveryFamilyContinuesOnlyFromAWholeNumberThatStillFitsAndNamesARefusedRow)
{
    for (const Family& fam : kFamilies) {
        SCOPED_TRACE(fam.code);
        const QString p = QString::fromLatin1(fam.prefix);
        const QString first = p + " A", second = p + " B", third = p + " C";
        boxes.answers({Answer::Ok});  // the admission form's opening note
        w->openDocument(fam.code);
        settle();
        auto* f = child<forms::EntryForm>();
        ASSERT_TRUE(f);
        boxes.clear();
        data::Table& rows = d.get()->*fam.rows;
        const int width = rows.fieldByName("nr diploma").size();
        ASSERT_GE(width, 3);
        const QString fits = QString(width - 1, '9') + '8';  // the next two: 99…9 fits, 100…0 does not

        struct Case {
            QString start, second, third;
            QString refusedWith;  // empty: numbered without a word
            QString refusingRow;  // a student whose row refuses any number
            QString refusedNumber;  // a number the table itself refuses to store
        };
        const Case cases[] = {
            {"0099", "0100", "0101", {}, {}},
            {"99", "100", "101", {}, {}},
            {"12A", "100", "101", "nu este un număr întreg", {}},
            {"", "100", "101", "nu este un număr întreg", {}},
            {fits.left(width - 1) + '7', QString(width, '9').left(width - 1) + '8', QString(width, '9'), {}, {}},
            {fits, QString(width - 1, '9') + '8', QString(width, '9'), "nu încape", {}},
            {"0500", QString(width - 1, '9') + '8', "0502", second + " (0501)", second},
            // Refused by the row's own statement, with no rule around it.
            {"0600", QString(width - 1, '9') + '8', "0602", second + " (0601)", {}, "0601"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.start.toStdString());
            goTo(*d, first);
            f->editNavigator()->click(ui::NavButton::Edit);
            rows.fieldByName("nr diploma").setAsString(c.start);
            const data::DataSet::Handler kept = rows.beforePost;
            if (!c.refusingRow.isEmpty())
                rows.beforePost = [&](data::DataSet&) {
                    if (d->t_elevi.fieldByName("nume elev").asString() == c.refusingRow) throw data::DataError("blocat");
                };
            const QString trigger = QStringLiteral("CREATE TRIGGER refuz BEFORE UPDATE ON \"%1\" WHEN "
                                                   "NEW.\"nr diploma\" = '%2' BEGIN SELECT RAISE(ABORT, 'blocat'); END")
                                        .arg(QString::fromLatin1(fam.table), c.refusedNumber);
            if (!c.refusedNumber.isEmpty()) d->datele2000.exec(trigger);
            boxes.clear();
            f->button(fam.button)->click();
            if (!c.refusedNumber.isEmpty()) d->datele2000.exec("DROP TRIGGER refuz");
            rows.beforePost = kept;
            f->editNavigator()->click(ui::NavButton::Post);
            if (c.refusedWith.isEmpty()) EXPECT_EQ(boxes.count(), 0) << boxes.lastText().toStdString();
            else EXPECT_TRUE(boxes.lastText().contains(c.refusedWith)) << boxes.lastText().toStdString();
            if (!c.refusedWith.isEmpty() && boxes.count() > 0) {
                EXPECT_EQ(boxes.shown().last().kind, ui::MsgKind::Warning);
            }
            EXPECT_EQ(valueOf(fam.table, first, "nr diploma"), c.start);
            EXPECT_EQ(valueOf(fam.table, second, "nr diploma"), c.second);
            EXPECT_EQ(valueOf(fam.table, third, "nr diploma"), c.third);
            EXPECT_EQ(d->t_elevi.fieldByName("nume elev").asString(), first);
        }
        // From the last student nothing follows: nothing changes, nothing is said.
        goTo(*d, third);
        boxes.clear();
        f->editNavigator()->click(ui::NavButton::Edit);
        f->button(fam.button)->click();
        f->editNavigator()->click(ui::NavButton::Post);
        EXPECT_EQ(boxes.count(), 0);
        EXPECT_EQ(valueOf(fam.table, third, "nr diploma"), "0602");
        f->close();
        settle();
    }
}

}  // namespace vel::test
