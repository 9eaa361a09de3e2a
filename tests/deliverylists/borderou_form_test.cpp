// The delivery list from the main window while an entry form is open: the
// list reads what the form says of it (the lower-secondary year, the
// baccalaureate appeal filter) and the family's stored session; the print
// without a printer is told and gives the user-interface scale back.

#include <QAction>
#include <QComboBox>
#include <QPrinterInfo>
#include <tuple>

#include "documents/admission/F_tu.h"
#include "documents/baccalaureate/F_bac.h"
#include "documents/entry_fixture.h"
#include "platform/report/preview.h"

namespace vel::test {

using ui::Answer;

// Runs the list commands through a real form's actions. Previews are caught by a hook and kept as
// prepared pages, so the tests read the list's texts without a preview window.
class BorderouFromForm : public EntryForms {
protected:
    std::vector<report::PreparedReport> previews;

    void SetUp() override
    {
        EntryForms::SetUp();
        // The hook is global and holds this fixture's address, which is why TearDown empties it.
        report::previewHook = [this](const report::PreparedReport& r) { previews.push_back(r); };
        set(d->t_diversebis, "unde", "1");
    }
    void TearDown() override
    {
        // Emptied before the base class takes its objects down, so that no later preview can reach
        // a fixture that is gone.
        report::previewHook = {};
        EntryForms::TearDown();
    }

    // Writes to the table's current row, opening the table first if needed; the value is posted at
    // once, so the form's command finds it stored.
    void set(data::Table& t, const QString& field, const QVariant& v)
    {
        if (!t.active()) t.open();
        t.edit();
        t.fieldByName(field).setValue(v);
        t.post();
    }

    // Reads the latest preview, page after page. With no preview it returns a marker text, so a
    // comparison fails with a readable message instead of reaching into an empty vector.
    QStringList listed()
    {
        QStringList out;
        if (previews.empty()) return {"<no preview>"};
        for (const report::PreparedPage& p : previews.back().pages)
            for (const report::PageItem* it : p.findAll("nume")) out << it->text;
        return out;
    }

    void trigger(const char* action)
    {
        QAction* a = w->action(QString::fromLatin1(action));
        // In a helper this ASSERT leaves just the helper; the test goes on and then fails on what
        // the action did not produce.
        ASSERT_TRUE(a && a->isEnabled()) << action;
        a->trigger();
        settle();
    }
};

TEST_F(BorderouFromForm, TheLowerSecondaryListTakesTheYearTypedOnItsTab)
{
    const qint64 cls = addRow(d->datele2000, "clase", {{"clasa", "8A"}, {"nivel", "GIM"}, {"sort", "1"}});
    // The two rows of 2021 must come out by series, CRISAN (A) before ALBU (B), against the order
    // of names and of entry; BALAN falls out with 2020. The students carry 1990, so a list that
    // shows 2021 took the year from the "gim" row.
    for (const auto& [name, year, series] : std::vector<std::tuple<QString, QString, QString>>{
             {"ALBU ANA", "2021", "B"}, {"BALAN ION", "2020", "A"}, {"CRISAN DAN", "2021", "A"}}) {
        const qint64 s = addRow(d->datele2000, "elevi", {{"nume elev", name}, {"cod clasa", cls}, {"an abs", "1990"}});
        addRow(d->datele2000, "gim", {{"cod elev", s}, {"an_abs", year}, {"serie diploma", series}, {"nr diploma", "0000001"}});
    }
    boxes.answers({Answer::Ok});
    auto* f = open<admission::Ttu>("tu");
    ASSERT_TRUE(f);
    type(f, "Edit2", "2021");
    trigger("BorderouPreview");
    EXPECT_EQ(listed(), QStringList({"CRISAN DAN", "ALBU ANA"}));
    ASSERT_FALSE(previews.empty());
    EXPECT_EQ(previews.back().pages[0].find("an")->text, "2021");
    EXPECT_EQ(previews.back().pages[0].find("continut")->text, "Diplome de absolvire a învăţământului gimnazial");
    EXPECT_FALSE(d->q_bord.active());

    // Without a printer the print is told, and the scale is what it was.
    if (QPrinterInfo::defaultPrinter().isNull() && qEnvironmentVariableIsEmpty("VELMORA_TEST_CUPS")) {
        // A value set just for this check, so that a failed print which leaves another scale
        // behind is noticed. The boxes are cleared to count those of this print alone.
        procent_scalare = 120;
        boxes.clear();
        trigger("BorderouPrint");
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.shown()[0].caption, "Operatie esuata: Tiparire raport.");
        EXPECT_EQ(procent_scalare, 120);
        EXPECT_FALSE(d->q_bord.active());
    }
    f->close();
    settle();
}

TEST_F(BorderouFromForm, TheBaccalaureateListFollowsTheFormsAppealFilterAndTheStoredSession)
{
    const qint64 cls = addRow(d->datele2000, "clase", {{"clasa", "XII A"}, {"nivel", "LIC"}, {"sort1", "b"}});
    // The stored session IUNIE drops CRISAN; the form's choice 2 then drops ALBU, who lodged an
    // appeal, which leaves BALAN.
    for (const auto& [name, appeal, session] : std::vector<std::tuple<QString, bool, QString>>{
             {"ALBU ANA", true, "IUNIE"}, {"BALAN ION", false, "IUNIE"}, {"CRISAN DAN", false, "AUGUST"}}) {
        const qint64 s = addRow(d->datele2000, "elevi",
                                {{"nume elev", name}, {"cod clasa", cls}, {"sort1", "b"}, {"contestatie_BAC", appeal}});
        addRow(d->datele2000, "bac", {{"cod elev", s}, {"sesiune examen", session}, {"serie diploma", "A"},
                                      {"nr diploma", QString("000000%1").arg(s)}});
    }
    set(d->t_diversebis, "sesiune_bac", "IUNIE");
    auto* f = open<baccalaureate::Tbac>("bac");
    ASSERT_TRUE(f);
    trigger("BorderouPreview");
    EXPECT_EQ(listed(), QStringList({"ALBU ANA", "BALAN ION"}));
    f->ComboBox4Click(2);  // those who lodged no appeal
    trigger("BorderouPreview");
    EXPECT_EQ(listed(), QStringList({"BALAN ION"}));
    f->close();
    settle();
}

}  // namespace vel::test
