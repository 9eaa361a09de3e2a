// The template commands of the baccalaureate form: in the group "Listare",
// hidden with its tab, beside the listing option; each prints the family's
// pages through the preview.

#include <QGroupBox>
#include <QPushButton>

#include "documents/baccalaureate/F_bac.h"
#include "documents/entry_fixture.h"
#include "platform/report/preview.h"
#include "platform/ui/dbnavigator.h"
#include "platform/ui/progress.h"

namespace vel::test {
namespace {

using baccalaureate::Tbac;

// Each test starts with one class of three students in the "bac" family, and the expected page
// strings rest on that: choice "1" prints the current student alone, choice "2" gives three fronts
// ("FFF") or three pairs ("FBFBFB").
class BacTemplateForm : public EntryForms {
protected:
    void SetUp() override
    {
        EntryForms::SetUp();
        addClass("XII A", "Sort1", "b", {"ALBU ANA", "BALAN ION", "CRISAN DAN"}, "bac");
    }
    void TearDown() override
    {
        // The hook holds a lambda that captures a test's locals by reference, so it must be
        // emptied before another test can print through it.
        report::previewHook = {};
        EntryForms::TearDown();
    }
    void setListing(const char* cine)
    {
        d->t_diversebis.edit();
        d->t_diversebis.fieldByName("bac_cine").setAsString(cine);
        d->t_diversebis.post();
    }
};

TEST_F(BacTemplateForm, TheCommandsStandHiddenInTheirGroupAndPrintTheFamily)
{
    Tbac* f = open<Tbac>("bac");
    ASSERT_TRUE(f);
    f->show();
    settle();
    QStringList pages;
    // A page is told by its memos: "nume_d" marks a front, "media_s" a back, neither the list. One
    // string is added per preview, so the later comparison with a one-element list also proves
    // that a click previews once.
    report::previewHook = [&](const report::PreparedReport& r) {
        QStringList sides;
        for (const auto& p : r.pages) sides << (p.find("nume_d") ? "F" : p.find("media_s") ? "B" : "L");
        pages << sides.join("");
    };
    struct Case {
        const char* button;
        const char* caption;
        const char* cine;
        const char* sides;
    } cases[] = {
        {"Button49", "Faţă", "1", "F"},          {"Button50", "Verso", "1", "B"},
        {"Button51", "Faţă-Verso", "1", "FB"},   {"Button49", "Faţă", "2", "FFF"},
        {"Button51", "Faţă-Verso", "2", "FBFBFB"}, {"Button53", "Borderou", "1", "L"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        QPushButton* b = f->button(c.button);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->text(), QString::fromUtf8(c.caption));
        auto* group = qobject_cast<QGroupBox*>(b->parentWidget());
        ASSERT_TRUE(group);
        EXPECT_EQ(group->objectName(), "Listare");
        // The group is hidden, yet click() below still works, because Qt needs a button enabled,
        // not visible, for a programmatic click.
        EXPECT_FALSE(group->isVisible());
        setListing(c.cine);
        pages.clear();
        b->click();
        EXPECT_EQ(boxes.count(), 0) << boxes.lastText().toStdString();
        EXPECT_EQ(pages, QStringList{c.sides});
    }
    auto* options = f->control<QWidget>("cine");
    ASSERT_TRUE(options);
    EXPECT_EQ(options->parentWidget()->objectName(), "Opţiuni listare diplomă");
    EXPECT_TRUE(ui::ProgressWindow::open().isEmpty());

    // The whole list waits while a row is edited.
    setListing("2");
    // With choice "2" and the row in edit, the click must give one message box and no pages.
    // Cancel then ends the edit so that the form closes without an open change.
    f->editNavigator()->click(ui::NavButton::Edit);
    pages.clear();
    f->button("Button49")->click();
    EXPECT_TRUE(pages.isEmpty());
    EXPECT_EQ(boxes.count(), 1);
    f->editNavigator()->click(ui::NavButton::Cancel);
}

}  // namespace
}  // namespace vel::test
