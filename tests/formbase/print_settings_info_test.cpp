// The print-settings tabs that explain themselves: each time "Poziţie text"
// or "Fonturi" comes to the front, an information box with OK tells what the
// tab changes; the families whose tabs say nothing stay silent.

#include "formbase/entry_form.h"
#include "formbase/form_builders.h"
#include "documents/entry_fixture.h"
#include "platform/ui/controls.h"

namespace vel::test {

using PrintSettingsInfo = EntryForms;

// Opens one document form after another, brings its two print-settings tabs to the front twice,
// and checks what the message script recorded each time. A family with empty expected texts must
// show no box. The expected texts come from the helpers themselves, so the last two checks pin
// part of their wording literally.
TEST_F(PrintSettingsInfo, ThePositionAndFontTabsExplainThemselvesEachTimeTheyShow)
{
    const QString certificate = forms::positionTabInfo(QStringLiteral("certificatului")),
                  diploma = forms::positionTabInfo(QStringLiteral("diplomei")), fonts = forms::fontsTabInfo();
    struct Case {
        const char* code;
        QString position, fonts;  // empty: no box
    } cases[] = {
        {"at", certificate, fonts}, {"a1", certificate, fonts}, {"def", diploma, fonts},
        {"ccp", diploma, fonts},    {"afc", diploma, fonts},    {"acl", {}, {}},
        {"alsp", {}, {}},           {"cppp", {}, {}},           {"lic", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        w->openDocument(QString::fromLatin1(c.code));
        settle();
        auto* f = qobject_cast<forms::EntryForm*>(w->activeMdiChild());
        ASSERT_TRUE(f);
        ui::PageControl* pages = f->pages();
        // Remembers the page the form opened on, the one each round goes back to.
        const QString first = pages->activePageCaption();
        for (int round = 0; round < 2; ++round) {
            for (const auto& [tab, text] : {std::pair{"Poziţie text", c.position}, {"Fonturi", c.fonts}}) {
                // Cleared before every switch, so the count covers this tab alone and not the
                // opening of the form or the tab before.
                boxes.clear();
                pages->setActivePage(QString::fromUtf8(tab));
                settle();
                if (text.isEmpty()) {
                    EXPECT_TRUE(boxes.shown().isEmpty()) << tab;
                } else {
                    ASSERT_EQ(boxes.count(), 1) << tab;
                    EXPECT_EQ(boxes.shown()[0].kind, ui::MsgKind::Information);
                    EXPECT_EQ(boxes.shown()[0].text, text);
                }
            }
            // Without going back, a form with a single page change left would not prove that the
            // box returns on a second visit.
            pages->setActivePage(first);
        }
        // The form is gone before the next code is opened, so activeMdiChild cannot return the
        // previous family's form.
        f->close();
        settle();
    }
    EXPECT_TRUE(certificate.endsWith("pentru FATA si VERSO-ul certificatului."));
    EXPECT_TRUE(diploma.startsWith("Pe pagina POZITIONARE TEXT se poate modifica pozitia textului tiparit, astfel:\n\n"));
}

}  // namespace vel::test
