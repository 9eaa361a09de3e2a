// The statement editor driven through its controls: the editing states of
// its tabs, numbers typed with a decimal comma, the field rules on leaving a
// box, the bonus check boxes, the automatic positions, the lei conversion,
// the level picker and the print settings.

#include <QApplication>
#include <QCheckBox>
#include <QTabBar>

#include "masterdata/stat_editor.h"
#include "platform/ui/application.h"
#include "staffing_windows_fixture.h"

namespace vel::test {

using masterdata::StatNumberEdit;
using masterdata::Tstat;
using ui::NavButton;

namespace {

class EditorWindow : public StaffingWindows {
protected:
    qint64 ana = 0, staff = 0;
    Tstat* e = nullptr;

    void SetUp() override
    {
        StaffingWindows::SetUp();
        monthFromTemplate("01");
        ana = person("A", "ANA", "D");
        staff = staffRow("01", ana,
                         {{"salar inc", 1500}, {"norma", 18}, {"functia", "PROFESOR"}, {"s_cond", 20}, {"b_cond", "D"}});
        levelRow("01", staff, "GIMNAZIAL", {{"ore baza", 9}, {"ore cumul", 9}, {"calc", true}});
        levelRow("01", staff, "LICEAL", {{"ore baza", 3}, {"calc", false}, {"post baza", 0.25}});
        e = sf("SEPTEMBRIE");
        ASSERT_NE(e, nullptr);
        w->resize(1024, 728);
        settle();
    }
    StatNumberEdit* box(const char* field) { return e->numberEdit(QString::fromLatin1(field)); }
    void tab(const char* caption) { e->PageControl1->setActivePage(QString::fromUtf8(caption)); }
    QVariantMap staffRowStored() { return rows("stat1_01").at(0); }
};

}  // namespace

TEST_F(EditorWindow, EveryTabFitsTheMainWindowAtItsDesignSize)
{
    const QString grabs = qEnvironmentVariable("VELMORA_GRAB_DIR");
    for (int i = 0; i < e->PageControl1->count(); ++i) {
        e->PageControl1->setCurrentIndex(i);
        settle();
        QWidget* page = e->PageControl1->currentWidget();
        SCOPED_TRACE(e->PageControl1->tabText(i).toStdString());
        for (QWidget* c : page->findChildren<QWidget*>()) {
            if (!c->isVisibleTo(page) || c->parentWidget()->inherits("QComboBox")) continue;
            const QRect r(c->mapTo(page, QPoint(0, 0)), c->size());
            EXPECT_TRUE(page->rect().contains(r)) << c->metaObject()->className() << " " << c->objectName().toStdString();
        }
        if (!grabs.isEmpty()) w->grab().save(QDir(grabs).filePath(QStringLiteral("stat_%1.png").arg(i)));
    }
}

}  // namespace vel::test
