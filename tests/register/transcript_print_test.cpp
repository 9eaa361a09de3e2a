// "Foaia matricolă" and "Adeverinţa studii": the settings' rules, the joint
// edit of the five records, the year boxes per student, the print selection,
// the one-student and the class runs on small templates of our own, and the
// click on the student's name in the preview.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "datamodel/templates.h"
#include "editor_fixture.h"
#include "pdf_probe.h"
#include "platform/report/preview.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/inputbox.h"
#include "platform/ui/progress.h"
#include "printing/blanks.h"
#include "register/F_matricol_tiparire.h"
#include "register/tiparire_foaie.h"

namespace vel::test {

using ui::Answer;
using ui::NavButton;

namespace {

// A transcript template of our own: the student's name, the school years and
// the subjects the print keeps, a page footer.
QByteArray smallTemplate(const QString& model)
{
    // The %1 in the "model" memo is the one placeholder, filled with "A4" or "A3", so a printed
    // page tells which template it came from. The detail bands are bound to matricol_a and
    // matricol and give one row for each record the cursor holds. That is why the tests can read
    // the applied filters from the texts of "clasa" and "disc".
    return QString(R"(<?xml version="1.0" encoding="UTF-8"?>
<layout name="t" version="50">
  <page name="Page1" width="210" height="297">
    <band name="ReportTitle1" kind="title" height="30">
      <memo name="nume1" left="10" top="10" width="120" height="8">[elevi."Nume elev"]</memo>
      <memo name="model" left="10" top="20" width="100" height="8">%1</memo>
    </band>
    <band name="MasterData1" kind="detail" height="6" dataset="matricol_a">
      <memo name="clasa" left="10" top="0" width="60" height="6">[matricol_a."An scolar"]</memo>
    </band>
    <band name="MasterData2" kind="detail" height="6" dataset="matricol">
      <memo name="disc" left="10" top="0" width="150" height="6">[matricol."Disc"]</memo>
    </band>
    <band name="PageFooter1" kind="page-footer" height="10">
      <memo name="subsol" left="10" top="0" width="60" height="6">SUBSOL</memo>
    </band>
  </page>
</layout>
)")
        .arg(model)
        .toUtf8();
}

// Owns the two template files for the length of a test. They go into the folder the program itself
// loads from, so the print code runs on its ordinary path. The folder member is initialised before
// the constructor body, which needs it for mkpath and the writes. As a member of Transcript it
// outlives that destructor's body, so the files go last.
struct Templates {
    QString folder = printing::templatesFolder(model::defaultInstallationRoot());
    Templates()
    {
        QDir().mkpath(folder);
        write("r_matricol_FR.fr3", smallTemplate("A4"));
        write("r_matricol_A3_FR.fr3", smallTemplate("A3"));
    }
    ~Templates()
    {
        for (const char* n : {"r_matricol_FR.fr3", "r_matricol_A3_FR.fr3"}) QFile::remove(QDir(folder).filePath(n));
    }
    // A template of a newer version that does not read: it stays in place
    // and its load fails.
    void breakOne(const char* name) { write(name, "<layout name=\"t\" version=\"99\"><nothing/></layout>"); }
    // Truncate makes a second write replace the whole file, which breakOne relies on. The function
    // returns void because ASSERT_TRUE needs that. On a failed open it leaves this function alone
    // and the caller goes on, so the failure is recorded but the test still runs. The file is
    // flushed and closed when f goes out of scope.
    void write(const char* name, const QByteArray& content)
    {
        QFile f(QDir(folder).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }
};

// Gives a test the editor on small templates, with prepared reports collected in previews instead
// of shown. It changes process-wide state (the preview hook, the page fills), so the constructor
// and the destructor have to stay in step: whatever one replaces, the other puts back.
struct Transcript : EditorFixture {
    Templates templates;
    std::vector<report::PreparedReport> previews;
    std::function<void(const report::PreparedReport&)> before;

    explicit Transcript(const QStringList& classes = {"IX", "X", "XI"}) : EditorFixture(classes)
    {
        // The exchange installs the recording hook and keeps the former one in a single step. The
        // lambda holds this, so the hook must not outlive the object; the destructor restores it
        // before previews is destroyed.
        before = std::exchange(report::previewHook,
                               [this](const report::PreparedReport& r) { previews.push_back(r); });
        // The run alone, on the small templates: no fill of the program's.
        reg::sheetFill() = {};
        // The settings records are open for the whole session.
        d.t_diverse.open();
        d.t_diversebis.open();
        set({{"format fm", "A4v1"}});
    }
    // Runs also when an ASSERT ends a test early, so the next test starts from the default fills
    // and the former hook. doar_citire is cleared here too, although the constructor does not set
    // it, because a test may turn it on and stop before turning it off.
    ~Transcript()
    {
        report::previewHook = before;
        reg::sheetFill() = reg::defaultFill();
        doar_citire = false;
    }

    // The page is asked from the editor at each call instead of being kept, since a test may close
    // and reopen the editor. A reference taken before a close must not be used after it; call this
    // again.
    reg::RegisterSheetPage& fm() { return *f->pagina<reg::RegisterSheetPage>(); }
    reg::CertificatePage& adev() { return *f->pagina<reg::CertificatePage>(); }
    // The answer has to be queued before the tab changes, because the change itself raises the
    // question. Answering No keeps the averages as the test left them.
    void showTranscript()
    {
        boxes.answer(Answer::No);  // "Doriti recalcularea mediei?"
        f->PageControl1->setCurrentWidget(f->TabSheet3);
    }
    // The editor open on the transcript tab, the given years ticked.
    void ready(const QList<int>& years)
    {
        // The order matters: the pages exist once the editor is open, the year boxes are set up
        // when the tab is shown, and then they can be ticked. The numbers in years are positions
        // counted from 1, so {1, 3} means the first and the third school year.
        open();
        showTranscript();
        tick(years);
    }
    // The "An scolar" of each school-years row the cursor holds.
    QStringList filteredYears()
    {
        // Walks the table's own cursor, so it sees just the rows the current filter lets through,
        // in their order. It leaves the cursor at the end; a test that needs a certain record must
        // move there afterwards.
        QStringList out;
        data::Table& a = d.t_matricol_a;
        for (a.first(); !a.eof(); a.next()) out << a.fieldByName("An scolar").asString();
        return out;
    }
    static QStringList texts(const report::PreparedReport& r, const QString& name)
    {
        // Collects by page and then by item, so the list follows the printed order and can be
        // compared as a whole. A detail row repeats its memo's name, so two printed years give two
        // entries for "clasa".
        QStringList out;
        for (const report::PreparedPage& p : r.pages)
            for (const report::PageItem* i : p.findAll(name)) out << i->text;
        return out;
    }
    void addYear(const QString& cls, const QString& an)
    {
        // Appends to whichever student's school-years table is open at the moment. The caller must
        // have located the student and opened the tables first, or the year lands with someone
        // else.
        data::Table& a = d.t_matricol_a;
        a.append();
        a.fieldByName("Clasa").setAsString(cls);
        a.fieldByName("An scolar").setAsString(an);
        a.post();
    }
};

}  // namespace

TEST(TranscriptSettings, TheFormatRuleShowsAndHidesItsControlsForEveryStoredValue)
{
    struct Case {
        const char* format;
        bool mentions, annex, perArea, older;
    };
    // Starting from shown boxes: a value the rule does not know leaves them.
    for (const Case& c : {Case{"A4v1", true, true, false, false}, Case{"A4v2", true, true, true, false},
                          Case{"A4v3", true, true, false, true}, Case{"A3v1", false, true, false, false},
                          Case{"A3v2", false, true, false, true}, Case{"A3v3", false, true, true, false},
                          Case{"", true, true, false, false}, Case{"a4v1", true, true, false, false}}) {
        SCOPED_TRACE(c.format);
        // A new fixture for each value, because an unknown value keeps whatever was shown before.
        // With one shared editor, "A3v3" would hide the mentions and the following "" would leave
        // them hidden, while the case expects them shown.
        Transcript t;
        t.open();
        t.set({{"format fm", c.format}});
        t.showTranscript();
        auto& p = t.fm();
        // isHidden is asked instead of isVisible: a widget counts as not visible whenever a parent
        // is not on screen, whereas isHidden tells whether the widget itself was hidden. This also
        // works for controls on a page that is not the current one.
        EXPECT_EQ(!p.DBCheckBox1->isHidden(), c.mentions);
        EXPECT_EQ(!p.DBCheckBox3->isHidden(), c.annex);
        EXPECT_EQ(!p.GroupBox3->isHidden(), c.perArea);
        EXPECT_EQ(!p.GroupBox4->isHidden(), c.older);
        EXPECT_EQ(!p.GroupBox11->isHidden(), c.older);
    }
    // The value's change alone applies it: "A3v1" hides the mentions, "A4v1"
    // shows them again, an unknown value leaves them hidden.
    Transcript t;
    t.open();
    t.showTranscript();
    t.set({{"format fm", "A3v1"}});
    EXPECT_TRUE(t.fm().DBCheckBox1->isHidden());
    t.set({{"format fm", "X"}});
    EXPECT_TRUE(t.fm().DBCheckBox1->isHidden());
    t.set({{"format fm", "A4v1"}});
    EXPECT_FALSE(t.fm().DBCheckBox1->isHidden());
}

TEST(TranscriptSettings, TheManualSizesShowTheirEditsOnlyForModi)
{
    Transcript t;
    t.open();
    t.showTranscript();
    auto& p = t.fm();
    auto& a = t.adev();
    struct Case {
        const char* value;
        bool shown;  // from shown edits; "" and other values leave them
    };
    // The order of the cases carries the check. "auto" hides the edits and "" must leave them
    // hidden; "modi" shows them and "xyz" must leave them shown. Reordered, the expected values
    // for "" and "xyz" would no longer hold.
    for (const Case& c : {Case{"auto", false}, Case{"", false}, Case{"modi", true}, Case{"xyz", true}}) {
        SCOPED_TRACE(c.value);
        // The class record is in edit while the editor is open.
        for (const char* field : {"rand_fm_set", "col_fm_set", "rand_adev_set", "col_adev_set"})
            t.d.t_clase.fieldByName(field).setAsString(c.value);
        // The fields were written directly, without the radio groups, so the rule is run by hand
        // here. The clicks on the groups have their own test.
        t.f->casute_rand_coloane();
        for (QWidget* w : std::initializer_list<QWidget*>{p.DBEdit22, p.Label12, p.DBEdit27, p.Label31, a.DBEdit25,
                                                          a.DBEdit26})
            EXPECT_EQ(!w->isHidden(), c.shown) << w->objectName().toStdString();
    }
}

// The user's own click on a switch shows or hides its edit and unit at
// once, without the class being read again.
TEST(TranscriptSettings, AClickOnASizeSwitchShowsOrHidesItsEditAtOnce)
{
    Transcript t;
    t.open();
    t.showTranscript();
    auto& p = t.fm();
    auto& a = t.adev();
    struct Switch {
        ui::DBRadioGroup* group;
        QWidget* edit;
        QWidget* unit;
        const char* field;
    } switches[] = {
        {p.DBRadioGroup5, p.DBEdit22, p.Label12, "rand_fm_set"},
        {p.DBRadioGroup6, p.DBEdit27, p.Label31, "col_fm_set"},
        {a.DBRadioGroup3, a.DBEdit25, a.LabelRand, "rand_adev_set"},
        {a.DBRadioGroup4, a.DBEdit26, a.LabelCol, "col_adev_set"},
    };
    for (const Switch& s : switches) {
        SCOPED_TRACE(s.field);
        // Item 1 stores "modi" and item 0 stores "auto". The sequence shows the edit, hides it and
        // shows it again, so a handler that works in one direction only is caught.
        for (int item : {1, 0, 1}) {
            ASSERT_TRUE(s.group->button(item));
            s.group->button(item)->click();
            EXPECT_EQ(t.d.t_clase.fieldByName(s.field).asString(), item ? "modi" : "auto");
            EXPECT_EQ(!s.edit->isHidden(), item == 1);
            EXPECT_EQ(!s.unit->isHidden(), item == 1);
        }
    }
}

TEST(TranscriptSettings, TheExportRuleAndTheOlderRowHeight)
{
    Transcript t;
    t.open();
    t.showTranscript();
    auto& p = t.fm();
    for (int i : {0, 1, 2}) {
        // Item i must show its own group and hide the other two: 0 leaves DBRadioGroup9, 1 leaves
        // DBRadioGroup10 and 2 leaves DBRadioGroup11.
        p.DBRadioGroup8->clickItem(i);
        EXPECT_EQ(!p.DBRadioGroup9->isHidden(), i == 0);
        EXPECT_EQ(!p.DBRadioGroup10->isHidden(), i == 1);
        EXPECT_EQ(!p.DBRadioGroup11->isHidden(), i == 2);
    }
    // The position counts tenths of the stored height: 20 gives 2.0 and 70 gives 7.0. The handler
    // is called by hand after the position is set, and it writes into the class record, which is
    // already in edit.
    for (auto [pos, height] : {std::pair{20, 2.0}, std::pair{70, 7.0}}) {
        p.UpDown30->setPosition(pos);
        p.UpDown30Click();
        EXPECT_DOUBLE_EQ(t.d.t_clase.fieldByName("height fm").asFloat(), height);
    }
}

TEST(TranscriptSettings, TheJointEditOpensAndPostsTheFiveRecordsFromAnyNavigator)
{
    Transcript t;
    t.open();
    t.showTranscript();
    auto& p = t.fm();
    auto& a = t.adev();
    // The three navigators sit on different pages but drive one joint edit. The loops open from
    // one and post from another in all nine pairs, so none of them may depend on having started
    // the edit itself.
    const QList<ui::DBNavigator*> navs = {p.DBNavigator3, a.DBNavigator6, t.f->DBNavigator10};
    for (int start = 0; start < 3; ++start) {
        for (int end = 0; end < 3; ++end) {
            // The pair makes a number that differs on each pass: start 1 and end 2 give 12. It
            // goes into the typed values, so a value left from an earlier pass cannot satisfy the
            // checks. The last pass writes "M22", which the cancel check further down expects to
            // find.
            SCOPED_TRACE(start * 10 + end);
            // These two globals may change during the joint edit but must come back to what they
            // were, not to a fixed value. That is why they are read before the click on Edit.
            const bool wasScroll = activ_scroll_elevi, wasPost = activ_post_clase;
            EXPECT_FALSE(p.GroupBox10->isEnabled());
            EXPECT_FALSE(t.f->Button26->isEnabled());
            navs[start]->click(NavButton::Edit);
            EXPECT_TRUE(p.GroupBox10->isEnabled());
            EXPECT_TRUE(a.GroupBox1->isEnabled());
            EXPECT_TRUE(t.f->Button26->isEnabled());
            const QString tag = QString::number(start * 10 + end);
            t.d.t_diverse.fieldByName("tip fm").setAsString("pentru clasele V-VIII" + tag);
            t.d.t_diversebis.fieldByName("dim ani").setAsInteger(start * 10 + end + 1);
            t.d.t_elevi1.fieldByName("nr_matr").setAsString("M" + tag);
            t.d.t_elevi.fieldByName("unic").setAsString("U" + tag);
            t.d.t_clase.fieldByName("acs").setAsString("V");
            navs[end]->click(NavButton::Post);
            EXPECT_FALSE(p.GroupBox10->isEnabled());
            EXPECT_FALSE(t.f->Button19->isEnabled());
            EXPECT_EQ(activ_scroll_elevi, wasScroll);
            EXPECT_EQ(activ_post_clase, wasPost);
            // The class record is left out of this list on purpose: it stays in edit as long as
            // the editor is open, so editing() would be true for it even after a good post. Its
            // stored value is checked separately below.
            for (data::Table* r : {&t.d.t_diverse, &t.d.t_diversebis, &t.d.t_elevi1, &t.d.t_elevi})
                EXPECT_FALSE(r->editing()) << r->name().toStdString();
            EXPECT_EQ(t.extraField("nr_matr").toString(), "M" + tag);
            EXPECT_EQ(t.studentField("unic").toString(), "U" + tag);
            EXPECT_EQ(t.classField("acs").toString(), "V");
            // A second table object on the same database reads the stored row. Asking t_diverse
            // itself would only show what its own cursor holds.
            data::Table stored("s", &t.d.diverse);
            stored.setTableName("Diverse");
            stored.open();
            EXPECT_EQ(stored.fieldByName("tip fm").asString(), "pentru clasele V-VIII" + tag);
        }
    }
    // Cancel from any of them gives every record back as stored.
    p.DBNavigator3->click(NavButton::Edit);
    t.d.t_elevi1.fieldByName("nr_matr").setAsString("NU");
    t.d.t_diverse.fieldByName("format fm").setAsString("A3v1");
    // Cancelled from another navigator than the one that opened the edit. The number goes back to
    // "M22" from the last pass of the loops, and the format to "A4v1", which the fixture had set.
    t.f->DBNavigator10->click(NavButton::Cancel);
    EXPECT_FALSE(t.d.t_diverse.editing());
    EXPECT_EQ(t.extraField("nr_matr").toString(), "M22");
    EXPECT_EQ(t.d.t_diverse.fieldByName("format fm").asString(), "A4v1");
    EXPECT_FALSE(p.GroupBox10->isEnabled());
}

TEST(TranscriptSettings, ARefusedRecordLeavesItsDatabasesRecordsInEditWithTheMessage)
{
    Transcript t;
    t.open();
    t.showTranscript();
    auto& p = t.fm();
    p.DBNavigator3->click(NavButton::Edit);
    t.d.t_elevi1.fieldByName("nr_matr").setAsString("M9");
    t.d.t_elevi.fieldByName("unic").setAsString("U9");
    t.d.t_diverse.fieldByName("tip fm").setAsString("pentru clasele I-IV");
    // The table's own handler is kept and put back right after the refused post. The second post
    // below needs it back, since the replacement throws each time it is called.
    auto own = t.d.t_clase.beforePost;
    t.d.t_clase.beforePost = [](data::DataSet&) { throw data::DataError("Clasa refuzată"); };
    // The flag has to be restored on the failing path too. If the exception skipped that step,
    // later posts in the same session would run with the wrong value.
    const bool wasPost = activ_post_elevi;
    t.boxes.clear();
    p.DBNavigator3->click(NavButton::Post);
    t.d.t_clase.beforePost = own;
    EXPECT_EQ(activ_post_elevi, wasPost);
    EXPECT_TRUE(t.boxes.texts().join('\n').contains("Clasa refuzată")) << t.boxes.texts().join('|').toStdString();
    // Nothing of the school year is stored; its records are in edit with
    // what was typed; the settings were not reached.
    EXPECT_NE(t.extraField("nr_matr").toString(), "M9");
    EXPECT_NE(t.studentField("unic").toString(), "U9");
    for (data::Table* r : {&t.d.t_elevi1, &t.d.t_elevi, &t.d.t_clase, &t.d.t_diverse})
        EXPECT_TRUE(r->editing()) << r->name().toStdString();
    EXPECT_EQ(t.d.t_elevi1.fieldByName("nr_matr").asString(), "M9");
    EXPECT_EQ(t.d.t_elevi.fieldByName("unic").asString(), "U9");
    EXPECT_TRUE(p.GroupBox10->isEnabled());
    // Posting again, the rule gone, stores them all.
    p.DBNavigator3->click(NavButton::Post);
    EXPECT_EQ(t.extraField("nr_matr").toString(), "M9");
    EXPECT_EQ(t.studentField("unic").toString(), "U9");
    EXPECT_EQ(t.d.t_diverse.fieldByName("tip fm").asString(), "pentru clasele I-IV");
    EXPECT_FALSE(t.d.t_diverse.editing());
}

TEST(TranscriptSettings, TheYearBoxesFollowTheStudentsRows)
{
    QStringList fifteen;
    for (int i = 1; i <= 15; ++i) fifteen << QString("C%1").arg(i);
    struct Case {
        QStringList classes;
        int shown;
    };
    for (const Case& c : {Case{{"V", "VI", "VII"}, 3}, Case{fifteen, 13}, Case{{}, 0}}) {
        SCOPED_TRACE(c.classes.join(',').toStdString());
        Transcript t(c.classes);
        t.open();
        t.showTranscript();
        // There are 13 boxes on each page, indexed from 0. With fifteen classes the boxes show C1
        // to C13, and C14 and C15 have none. The text is compared for shown boxes alone; a hidden
        // box may keep any text.
        for (int k = 0; k < 13; ++k) {
            for (ui::DBCheckBox* b : {t.fm().ani[k], t.adev().ani[k]}) {
                EXPECT_EQ(!b->isHidden(), k < c.shown) << k;
                if (k < c.shown) {
                    EXPECT_EQ(b->text(), c.classes[k]);
                }
            }
        }
    }
}

TEST(TranscriptSettings, ShowingTheTabAsksAboutTheAveragesUnlessAnExportRuns)
{
    for (const char* marker : {"", "NU"}) {
        SCOPED_TRACE(marker);
        Transcript t;
        t.open();
        // A non-empty marker suppresses the question. It is global and Transcript's destructor
        // does not reset it, so it is cleared at the end of each pass; otherwise later tests would
        // not be asked either.
        reg::registru().incarca_tab = marker;
        t.boxes.clear();
        t.boxes.answer(Answer::No);
        t.f->PageControl1->setCurrentWidget(t.f->TabSheet5);
        EXPECT_EQ(t.boxes.texts().contains("Doriti recalcularea mediei?"), QString(marker).isEmpty());
        // The equivalences' labels are set up all the same.
        EXPECT_EQ(t.extraField("anul_03").toString(), "XI");
        reg::registru().incarca_tab.clear();
    }
}

TEST(TranscriptSelection, TheTickedRowsAreExactlyThePrintedYears)
{
    QStringList fourteen;
    // Thirteen different classes fill all the boxes, and the fourteenth row repeats "C1". Ticking
    // the first box must print row 1 and not row 14, although both carry the same class.
    for (int i = 1; i <= 13; ++i) fourteen << QString("C%1").arg(i);
    fourteen << "C1";
    struct Case {
        const char* name;
        QStringList classes;
        QList<int> ticked;
        QList<int> rows;  // printed, by position
    };
    // These are the lists where choosing rows by class name would go wrong: "IX" twice, a quote
    // inside "IX'A", and "IX" beside "ix". The selection has to go by position, so the rows
    // expected are the ticked ones in each case.
    for (const Case& c : {Case{"plain", {"IX", "X", "XI"}, {1, 3}, {1, 3}},
                          Case{"repeated", {"IX", "IX", "X"}, {2}, {2}},
                          Case{"apostrophe", {"IX'A", "X", "XI"}, {1, 2}, {1, 2}},
                          Case{"case", {"IX", "ix", "X"}, {1}, {1}},
                          Case{"after the 13th", fourteen, {1, 13}, {1, 13}}}) {
        SCOPED_TRACE(c.name);
        Transcript t(c.classes);
        t.ready(c.ticked);
        t.f->filtrare();
        QStringList want;
        // The fixture's years run on from 2020-2021, so a row number gives its year: row 1 is
        // "2020-2021" and row 3 is "2022-2023". This tells apart rows whose class is the same.
        for (int r : c.rows) want << QString("%1-%2").arg(2019 + r).arg(2020 + r);
        EXPECT_EQ(t.filteredYears(), want);
        // ani_tiparire is read from index 1, in step with the tick positions, while the pages' ani
        // arrays start at 0: position 3 is ani_tiparire[3] but ani[2].
        for (int k = 1; k <= 13; ++k) EXPECT_EQ(reg::registru().ani_tiparire[k], c.ticked.contains(k) ? 1 : 0) << k;
        // Leaving the tab shows every row again.
        t.f->PageControl1->setCurrentWidget(t.f->TabSheet1);
        EXPECT_EQ(t.d.t_matricol_a.recordCount(), c.classes.size());
    }
}

TEST(TranscriptSelection, SubjectsMarkedXAreLeftOutAndTheRestNumbered)
{
    Transcript t;
    t.ready({1});
    data::Table& n = t.d.t_matricol;
    n.first();
    const QString first = n.fieldByName("Disc").asString();
    n.edit();
    n.fieldByName("tip").setAsString("X");
    n.post();
    n.next();
    n.edit();
    n.fieldByName("tip").setAsString("x");
    n.post();
    const int all = n.recordCount();
    t.f->filtrare();
    // Two rows were marked, one with "X" and one with "x", so a difference of 2 shows that the
    // case of the letter does not matter.
    EXPECT_EQ(n.recordCount(), all - 2);
    n.first();
    EXPECT_NE(n.fieldByName("Disc").asString(), first);
    // Numbering counts the left-out rows as well. With subjects 1 and 2 marked, the first one
    // still shown has number 3, and the stored table runs 1, 2, 3 and so on without a gap.
    EXPECT_EQ(n.fieldByName("materie").asInteger(), 3);
    QStringList numbers = t.rowsOf(kRegCnp, {"materie"});
    for (int i = 0; i < numbers.size(); ++i) EXPECT_EQ(numbers[i], QString::number(i + 1));
}

TEST(TranscriptSelection, NoYearTickedIsToldAndNothingIsPrepared)
{
    Transcript t;
    t.ready({});
    t.boxes.clear();
    // With no tick the run must stop before preparing anything, with one message, and must not
    // leave either table filtered; a filter left on would hide rows in the editor.
    t.f->Button38Click();
    ASSERT_EQ(t.boxes.count(), 1);
    EXPECT_EQ(t.boxes.shown()[0].caption, reg::kEsecFiltrare);
    EXPECT_EQ(t.boxes.shown()[0].text, "Nu aţi bifat niciun an şcolar pentru tipărire.");
    EXPECT_TRUE(t.previews.empty());
    EXPECT_FALSE(t.d.t_matricol_a.filtered());
    EXPECT_FALSE(t.d.t_matricol.filtered());
}

TEST(TranscriptRun, EachModelPreparesItsTemplateAndAnotherValueSaysWhyNothingPrints)
{
    for (const char* format : {"A4v1", "A3v1", "A4v2", ""}) {
        SCOPED_TRACE(format);
        Transcript t;
        t.ready({2, 3});
        t.set({{"format fm", format}});
        QStringList called;
        // The fills are replaced by recorders, so the check below sees which model's pair was
        // called and in what order, front before back. They capture called by reference and so
        // must not be used beyond this pass; the fixture's destructor puts the defaults back.
        reg::sheetFill().a4 = {[&](report::Layout&, reg::Tmatricol&) { called << "fata A4"; },
                                  [&](report::Layout&, reg::Tmatricol&) { called << "verso A4"; }};
        reg::sheetFill().a3 = {[&](report::Layout&, reg::Tmatricol&) { called << "fata A3"; },
                                  [&](report::Layout&, reg::Tmatricol&) { called << "verso A3"; }};
        t.boxes.clear();
        t.f->Button38Click();
        const QString f = format;
        // "A4v2" is a value the settings rule knows, yet it has no template to print, so it is
        // refused just like an empty one. Two clicks give the same message twice.
        if (f != "A4v1" && f != "A3v1") {
            // The student's print and the class's both say why, and make nothing.
            t.f->Button39Click();
            EXPECT_EQ(t.boxes.texts(), QStringList(2, reg::noTemplateMessage(f)));
            EXPECT_TRUE(t.boxes.texts()[0].contains(f.isEmpty() ? "nu este ales" : "„A4v2”"));
            EXPECT_TRUE(t.previews.empty());
            EXPECT_TRUE(called.isEmpty());
            continue;
        }
        EXPECT_EQ(t.boxes.count(), 0) << t.boxes.texts().join('|').toStdString();
        const QString m = f.left(2);
        // The first two letters of the format choose both the fills and the template: "A4v1" gives
        // "A4", which is also the text smallTemplate put into the "model" memo.
        EXPECT_EQ(called, QStringList({"fata " + m, "verso " + m}));
        ASSERT_EQ(t.previews.size(), 1u);
        EXPECT_EQ(Transcript::texts(t.previews[0], "model"), QStringList{m});
        EXPECT_EQ(Transcript::texts(t.previews[0], "nume1"), QStringList{"POP ANA"});
        EXPECT_EQ(Transcript::texts(t.previews[0], "clasa"), QStringList({"2021-2022", "2022-2023"}));
        EXPECT_EQ(Transcript::texts(t.previews[0], "subsol").size(), t.previews[0].pageCount());
        EXPECT_FALSE(t.d.t_matricol_a.filtered());
        EXPECT_EQ(t.d.t_matricol_a.recordCount(), 3);
    }
}

TEST(TranscriptRun, AFailedStepWarnsUnderItsTitle)
{
    // A missing template: its warning, nothing previewed, filters lifted.
    {
        Transcript t;
        t.ready({1});
        // Broken after the editor is ready, because the template is read when the print runs. The
        // failure then belongs to the load step and carries its caption.
        t.templates.breakOne("r_matricol_FR.fr3");
        t.boxes.clear();
        t.f->Button38Click();
        ASSERT_EQ(t.boxes.count(), 1);
        EXPECT_EQ(t.boxes.shown()[0].caption, reg::kEsecIncarcare);
        EXPECT_TRUE(t.previews.empty());
        EXPECT_FALSE(t.d.t_matricol_a.filtered());
    }
    // A failed page fill still previews, with its warning.
    for (bool front : {true, false}) {
        Transcript t;
        t.ready({1});
        auto fail = [](report::Layout&, reg::Tmatricol&) { throw data::DataError("Câmp lipsă"); };
        // One side fails at a time, so the caption tells which step was caught. In both cases the
        // run goes on to the preview with the pages it has.
        if (front) reg::sheetFill().a4.fata = fail;
        else reg::sheetFill().a4.verso = fail;
        t.boxes.clear();
        t.f->Button38Click();
        ASSERT_EQ(t.boxes.count(), 1);
        EXPECT_EQ(t.boxes.shown()[0].caption, front ? reg::kEsecPagina1 : reg::kEsecPagini2);
        EXPECT_EQ(t.boxes.shown()[0].text, "Câmp lipsă");
        EXPECT_EQ(t.previews.size(), 1u);
    }
}

TEST(TranscriptRun, AViewOnlyUserPrintsTheSamePagesAndWritesNothing)
{
    Transcript t({"IX", "IX", "X"});
    t.ready({2, 3});
    // The editor is closed before the rows are read, so the lists hold what is stored after an
    // ordinary session. The view-only print must leave exactly that.
    t.close();
    const QStringList subjects = t.rowsOf(kRegCnp, {"materie"});
    const QStringList years = t.rowsOf(kRegCnp + "a", {"an"}, "");
    doar_citire = true;
    t.open();
    t.showTranscript();
    t.f->Button38Click();
    EXPECT_EQ(t.rowsOf(kRegCnp, {"materie"}), subjects);
    EXPECT_EQ(t.rowsOf(kRegCnp + "a", {"an"}, ""), years);
    t.close();
    // The same print is repeated by an ordinary user, so previews[0] is the view-only result and
    // previews[1] the one to match. The boxes are not ticked again: years 2 and 3 must still be in
    // force after the reopenings.
    doar_citire = false;
    t.open();
    t.showTranscript();
    t.f->Button38Click();
    ASSERT_EQ(t.previews.size(), 2u);
    for (const char* item : {"nume1", "clasa", "disc"})
        EXPECT_EQ(Transcript::texts(t.previews[0], item), Transcript::texts(t.previews[1], item)) << item;
    EXPECT_EQ(Transcript::texts(t.previews[0], "clasa"), QStringList({"2021-2022", "2022-2023"}));
}

TEST(TranscriptRun, TheClassRunAppendsEveryStudentAndPutsTheEditorBack)
{
    Transcript t;
    // ALBU DAN, with two years, and ZETU ION, without register tables.
    const QString albu = "1900101123456";
    t.addRow("elevi", {{"nume elev", "ALBU DAN"}, {"cod clasa", t.cls}, {"cnp", albu}});
    t.addRow("elevi", {{"nume elev", "MARE IOANA"}, {"cod clasa", t.cls}, {"cnp", "2900101123456"}});
    t.addRow("elevi", {{"nume elev", "ZETU ION"}, {"cod clasa", t.cls}, {"cnp", "1234"}});
    t.d.t_elevi.refresh();
    // Each student is made current before the tables are closed and opened again, since matricol1
    // and matricola work on the current student. ZETU ION is skipped here and so has no tables for
    // the class run to print.
    for (const char* name : {"ALBU DAN", "MARE IOANA"}) {
        ASSERT_TRUE(t.d.t_elevi.locate("nume elev", name));
        t.d.t_matricol.close();
        t.d.t_matricol_a.close();
        reg::matricol1(t.d);
        reg::matricola(t.d);
        t.addYear("V", QString(name) == "ALBU DAN" ? "2010-2011" : "2012-2013");
        t.addYear("VI", "2011-2012");
    }
    ASSERT_TRUE(t.d.t_elevi.locate("nume elev", "POP ANA"));
    t.d.t_matricol.close();
    t.d.t_matricol_a.close();
    t.ready({1});
    t.f->PageControl1->setCurrentWidget(t.f->TabSheet3);
    // The fill of MARE IOANA fails; the others print.
    QStringList progress;
    // The fill stands in for a probe: it notes the progress window's text for each student
    // reached, then throws for MARE IOANA alone. ZETU ION never gets this far, so the list below
    // has three names for a class of four.
    reg::sheetFill().a4.fata = [&](report::Layout&, reg::Tmatricol& f) {
        const QString name = f.dm().t_elevi.fieldByName("nume elev").asString();
        if (!ui::ProgressWindow::open().isEmpty()) progress << ui::ProgressWindow::open().first()->itemText();
        if (name == "MARE IOANA") throw data::DataError("Lipseşte data naşterii");
    };
    t.boxes.clear();
    t.f->Button39Click();
    EXPECT_TRUE(ui::ProgressWindow::open().isEmpty());
    EXPECT_EQ(progress, QStringList({"ALBU DAN", "MARE IOANA", "POP ANA"}));
    ASSERT_EQ(t.previews.size(), 1u);
    const report::PreparedReport& r = t.previews[0];
    EXPECT_EQ(Transcript::texts(r, "nume1"), QStringList({"ALBU DAN", "POP ANA"}));
    // Year 1 was ticked for POP ANA, the student on screen, and the same position applies to the
    // others: ALBU DAN prints his first row, "2010-2011", and not "2011-2012".
    EXPECT_EQ(Transcript::texts(r, "clasa"), QStringList({"2010-2011", "2020-2021"}));
    // The page footers are hidden in the class run of the A4 model.
    EXPECT_TRUE(Transcript::texts(r, "subsol").isEmpty());
    const QString told = t.boxes.texts().join('\n');
    EXPECT_TRUE(told.contains("MARE IOANA: Lipseşte data naşterii")) << told.toStdString();
    EXPECT_FALSE(told.contains("ALBU DAN"));
    // Back on POP ANA, her tables filtered for printing, her boxes set up.
    EXPECT_EQ(t.d.t_elevi.fieldByName("nume elev").asString(), "POP ANA");
    // The run moves through other students' tables, so the names are checked to be hers again;
    // otherwise later edits would go into another student's register.
    EXPECT_EQ(t.d.t_matricol_a.tableName(), model::schoolYearsTableName(kRegCnp));
    EXPECT_EQ(t.d.t_matricol.tableName(), model::gradesTableName(kRegCnp));
    EXPECT_EQ(t.filteredYears(), QStringList{"2020-2021"});
    EXPECT_EQ(t.fm().ani[2]->text(), "XI");
    EXPECT_FALSE(t.fm().ani[2]->isHidden());
}

TEST(TranscriptRun, AClassRunWithNoPagePreparedSaysSo)
{
    Transcript t;
    t.ready({1});
    t.templates.breakOne("r_matricol_FR.fr3");
    t.boxes.clear();
    // The class run meets the same broken template as the single print, but it must also close its
    // progress window and return to the student it started from.
    t.f->Button39Click();
    EXPECT_TRUE(t.previews.empty());
    EXPECT_TRUE(t.boxes.texts().contains("Nu s-a generat nicio foaie matricolă.")) << t.boxes.texts().join('|').toStdString();
    EXPECT_TRUE(ui::ProgressWindow::open().isEmpty());
    EXPECT_EQ(t.d.t_elevi.fieldByName("nume elev").asString(), "POP ANA");
}

TEST(TranscriptPreview, AClickOnTheNameChangesThatPageOnlyAndThePdfCarriesIt)
{
    Transcript t;
    t.ready({1});
    t.f->Button38Click();
    ASSERT_EQ(t.previews.size(), 1u);
    // The same page is put in twice, so both hold the same name and a change that reached the
    // wrong page, or both, would show.
    report::PreparedReport two = t.previews[0];
    two.append(t.previews[0]);
    report::PreviewPane pane(two, {});
    pane.setClickHandler([&](report::PageItem& item) { return t.f->frxReport1ClickObject(item); });
    const QPointF onName = two.pages[0].find("nume1")->rect.center();
    const QPointF onModel = two.pages[0].find("model")->rect.center();
    {
        ui::InputBoxScript input;
        // Three answers are queued and two are used: the first click cancels, the second changes
        // the name. "NIMIC" must remain, because the click on the model opens no box, which is why
        // the count below is 2.
        input.answer(std::nullopt).answer(QString("POP ANA-MARIA")).answer(QString("NIMIC"));
        EXPECT_FALSE(pane.clickAt(onName));  // cancelled: the text stays
        EXPECT_TRUE(pane.clickAt(onName));
        EXPECT_FALSE(pane.clickAt(onModel));  // no box for another item
        ASSERT_EQ(input.count(), 2);
        EXPECT_EQ(input.shown()[0].caption, "Editare");
        EXPECT_EQ(input.shown()[0].prompt, "Modificati textul");
        EXPECT_EQ(input.shown()[0].defaultText, "POP ANA");
    }
    EXPECT_EQ(pane.report().pages[0].find("nume1")->text, "POP ANA-MARIA");
    EXPECT_EQ(pane.report().pages[1].find("nume1")->text, "POP ANA");
    QTemporaryDir tmp;
    const QString pdf = tmp.filePath("fm.pdf");
    pane.saveAsPdf(pdf);
    const PdfText text = pdfText(pdf);
    ASSERT_TRUE(text.error.isEmpty()) << text.error.toStdString();
    // The first page now has "ANA-MARIA" and the second still has "ANA". One hit for each holds
    // when whole words are compared; a search inside words would find "ANA" on both pages.
    EXPECT_EQ(text.find("ANA-MARIA").size(), 1);
    EXPECT_EQ(text.find("ANA").size(), 1);
    // Nothing of it reached the data.
    EXPECT_EQ(t.studentField("nume elev").toString(), "POP ANA");
}

}  // namespace vel::test
