// The data-aware controls against a real table: what they show as the cursor
// moves, what typing does to the row and to the data set's state, and the
// refusals (no auto edit, read-only, a bad number).

#include <gtest/gtest.h>

#include <QRadioButton>

#include <QApplication>
#include <QGridLayout>
#include <QLineEdit>

#include "platform/data/errors.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbnavigator.h"
#include "platform/ui/msgbox.h"
#include "ui/ui_fixture.h"

namespace vel::test {

using data::State;
using ui::DBCheckBox;
using ui::DBComboBox;
using ui::DBEdit;
using ui::DBLookupComboBox;
using ui::DBMemo;
using ui::DBNavigator;
using ui::DBRadioGroup;
using ui::NavButton;

TEST(DBEdit, ShowsTheCurrentRowAndFollowsTheCursor)
{
    StudentsDb t;
    DBEdit e;
    e.setDataSource(&t.dsElevi);
    e.setDataField(QStringLiteral("nume"));
    EXPECT_EQ(e.text(), "POPESCU");
    t.elevi.next();
    EXPECT_EQ(e.text(), "IONESCU");
    t.elevi.close();
    EXPECT_EQ(e.text(), "");
    EXPECT_TRUE(e.isReadOnly());
}

// A row that squeezes its edits leaves a date's edit as wide as a whole date
// ("17.12.2026", not "17.12.20").
TEST(DBEdit, ADateShowsWholeInARowThatSqueezesItsEdits)
{
    TempDir dir;
    data::Database db(QStringLiteral("test"));
    db.setFolder(dir.path());
    db.open(true);
    db.createTable(data::TableBuilder(QStringLiteral("elevi")).autoInc(QStringLiteral("cod")).dateTime(QStringLiteral("data_fm")));
    data::Table t(QStringLiteral("t_elevi"));
    t.setDatabase(&db);
    t.setTableName(QStringLiteral("elevi"));
    t.open();
    t.append();
    t.fieldByName(QStringLiteral("data_fm")).setAsDateTime(QDate(2026, 12, 17).startOfDay());
    t.post();
    data::DataSource ds(&t);
    QWidget row;
    auto* g = new QGridLayout(&row);
    DBEdit* date = new DBEdit(&row);
    date->setDataSource(&ds);
    date->setDataField(QStringLiteral("data_fm"));
    for (int k = 0; k < 6; ++k) g->addWidget(new QLineEdit(&row), 0, k);
    g->addWidget(date, 0, 6);
    row.resize(300, 40);
    row.show();
    QApplication::processEvents();
    ASSERT_EQ(date->text(), "17.12.2026");
    const int room = date->contentsRect().width() - date->textMargins().left() - date->textMargins().right() - 4;
    EXPECT_GE(room, date->fontMetrics().horizontalAdvance(date->text())) << date->width();
}

TEST(DBEdit, TypingEntersEditModeAndWritesTheFieldInUpperCaseCutToItsWidth)
{
    StudentsDb t;
    DBEdit e;
    e.setDataSource(&t.dsElevi);
    e.setDataField(QStringLiteral("nume"));
    e.setUpperCase(true);
    EXPECT_EQ(e.maxLength(), 10);  // the field's width
    e.selectAll();
    typeText(&e, QStringLiteral("ştefănescu-pop"));
    EXPECT_EQ(t.elevi.state(), State::Edit);
    EXPECT_EQ(e.text(), "ŞTEFĂNESCU");
    EXPECT_EQ(t.field("nume"), "ŞTEFĂNESCU");
    t.elevi.post();
    t.elevi.first();
    EXPECT_EQ(t.field("nume"), "ŞTEFĂNESCU");
}

TEST(DBEdit, WithoutAutoEditOrOnAReadOnlyTableTypingChangesNothing)
{
    struct Case {
        const char* what;
        bool autoEdit, readOnlyControl, readOnlyTable;
    };
    for (const Case c : {Case{"source without auto edit", false, false, false},
                         Case{"read-only control", true, true, false},
                         Case{"read-only table", true, false, true}}) {
        SCOPED_TRACE(c.what);
        StudentsDb t;
        t.dsElevi.setAutoEdit(c.autoEdit);
        t.elevi.setReadOnly(c.readOnlyTable);
        DBEdit e;
        e.setDataSource(&t.dsElevi);
        e.setDataField(QStringLiteral("nume"));
        e.setReadOnly(c.readOnlyControl);
        typeText(&e, QStringLiteral("X"));
        EXPECT_EQ(t.elevi.state(), State::Browse);
        EXPECT_EQ(t.field("nume"), "POPESCU");
        EXPECT_EQ(e.text(), "POPESCU");
    }
}

TEST(DBEdit, WithoutAutoEditTypingIsTakenOnceTheSetIsEditing)
{
    StudentsDb t;
    t.dsElevi.setAutoEdit(false);
    DBEdit e;
    e.setDataSource(&t.dsElevi);
    e.setDataField(QStringLiteral("sex"));
    EXPECT_TRUE(e.isReadOnly());
    t.elevi.edit();
    EXPECT_FALSE(e.isReadOnly());
    e.selectAll();
    typeText(&e, QStringLiteral("F"));
    EXPECT_EQ(t.field("sex"), "F");
}

TEST(DBEdit, ANumberIsWrittenWhenLeftAndABadOneIsRefusedWithItsMessage)
{
    StudentsDb t;
    DBEdit e;
    e.setDataSource(&t.dsElevi);
    e.setDataField(QStringLiteral("media"));
    EXPECT_EQ(e.text(), "9,50");  // the display format while not editing
    e.selectAll();
    typeText(&e, QStringLiteral("8,75"));
    EXPECT_EQ(t.elevi.state(), State::Edit);
    EXPECT_DOUBLE_EQ(t.elevi.fieldByName(QStringLiteral("media")).asFloat(), 9.5);  // not yet
    emit e.editingFinished();
    EXPECT_DOUBLE_EQ(t.elevi.fieldByName(QStringLiteral("media")).asFloat(), 8.75);

    ui::MsgBoxScript boxes;
    e.selectAll();
    typeText(&e, QStringLiteral("opt"));
    emit e.editingFinished();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.shown()[0].kind, ui::MsgKind::Error);
    EXPECT_DOUBLE_EQ(t.elevi.fieldByName(QStringLiteral("media")).asFloat(), 8.75);
    EXPECT_EQ(e.text(), "8,75");  // back to what the row holds
}

TEST(DBEdit, ARefusedEditLeavesTheRowAsItWas)
{
    StudentsDb t;
    ui::MsgBoxScript boxes;
    t.elevi.beforeEdit = [](data::DataSet&) {
        ui::MsgBox::warning(nullptr, {}, QStringLiteral("Nu se poate modifica."));
        data::abortSilently();
    };
    DBEdit e;
    e.setDataSource(&t.dsElevi);
    e.setDataField(QStringLiteral("nume"));
    typeText(&e, QStringLiteral("Z"));
    EXPECT_EQ(t.elevi.state(), State::Browse);
    EXPECT_EQ(e.text(), "POPESCU");
    EXPECT_EQ(boxes.texts(), QStringList{"Nu se poate modifica."});  // the silent abort adds nothing
}

TEST(DBEdit, AValueACommandWritesThroughTheControlShowsAtOnce)
{
    StudentsDb t;
    DBEdit e;
    e.setDataSource(&t.dsElevi);
    e.setDataField(QStringLiteral("nume"));
    // A button writing through the edit (today's date, a copied value): the
    // edit shows it before the row is posted.
    ASSERT_TRUE(e.link().write([](data::Field& f) { f.setAsString(QStringLiteral("AZI")); }));
    EXPECT_EQ(t.elevi.state(), State::Edit);
    EXPECT_EQ(e.text(), "AZI");
    // A value the field changes on its way in shows as the field keeps it.
    ASSERT_TRUE(e.link().write([](data::Field& f) { f.setAsString(QStringLiteral("PREA-LUNG-DE-TOT")); }));
    EXPECT_EQ(e.text(), "PREA-LUNG-");
    t.elevi.cancel();
    EXPECT_EQ(e.text(), "POPESCU");
}

TEST(DBMemo, ShowsAndWritesAMemoField)
{
    StudentsDb t;
    DBMemo m;
    m.setDataSource(&t.dsElevi);
    m.setDataField(QStringLiteral("obs"));
    EXPECT_EQ(m.toPlainText(), "");
    EXPECT_EQ(t.elevi.state(), State::Browse);
    m.setFocus();
    typeText(&m, QStringLiteral("transferat"));
    EXPECT_EQ(t.field("obs"), "transferat");
    t.elevi.cancel();
    EXPECT_EQ(m.toPlainText(), "");
}

TEST(DBCheckBox, BooleanAndTextFields)
{
    StudentsDb t;
    DBCheckBox flag, text;
    flag.setDataSource(&t.dsElevi);
    flag.setDataField(QStringLiteral("activ"));
    text.setDataSource(&t.dsElevi);
    text.setValueChecked(QStringLiteral("DA"));
    text.setValueUnchecked(QStringLiteral("NU"));
    text.setDataField(QStringLiteral("bursa"));
    EXPECT_TRUE(flag.isChecked());
    EXPECT_TRUE(text.isChecked());
    t.elevi.next();
    EXPECT_FALSE(flag.isChecked());
    EXPECT_FALSE(text.isChecked());

    flag.click();
    text.click();
    EXPECT_TRUE(t.elevi.fieldByName(QStringLiteral("activ")).asBoolean());
    EXPECT_EQ(t.field("bursa"), "DA");
    text.click();
    EXPECT_EQ(t.field("bursa"), "NU");

    t.elevi.post();
    t.dsElevi.setAutoEdit(false);
    flag.click();  // refused: the box shows the row again
    EXPECT_TRUE(flag.isChecked());
    EXPECT_EQ(t.elevi.state(), State::Browse);
}

TEST(DBRadioGroup, MapsItemsToStoredValues)
{
    StudentsDb t;
    DBRadioGroup g;
    g.setItems({QStringLiteral("masculin"), QStringLiteral("feminin")});
    g.setValues({QStringLiteral("M"), QStringLiteral("F")});
    g.setDataSource(&t.dsElevi);
    g.setDataField(QStringLiteral("sex"));

    struct Case {
        const char* stored;
        int index;
    };
    for (const Case c : {Case{"M", 0}, Case{"F", 1}, Case{"f", 1}, Case{"X", -1}, Case{"", -1}}) {
        SCOPED_TRACE(c.stored);
        t.elevi.edit();
        t.elevi.fieldByName(QStringLiteral("sex")).setAsString(QString::fromLatin1(c.stored));
        EXPECT_EQ(g.itemIndex(), c.index);
        t.elevi.cancel();
    }

    t.elevi.first();
    g.button(1)->click();
    EXPECT_EQ(t.elevi.state(), State::Edit);
    EXPECT_EQ(t.field("sex"), "F");
    EXPECT_EQ(g.itemIndex(), 1);
}

// A rule that follows a field's value hears every change of it: the row
// moving, another writer, and the control's own click or typing.
TEST(FieldLink, TheValueNoticeComesForEveryWriteTheControlsOwnIncluded)
{
    StudentsDb t;
    QWidget w;
    auto* sex = new DBRadioGroup(&w);
    sex->setItems({QStringLiteral("masculin"), QStringLiteral("feminin")});
    sex->setValues({QStringLiteral("M"), QStringLiteral("F")});
    sex->setDataSource(&t.dsElevi);
    sex->setDataField(QStringLiteral("sex"));
    auto* name = new DBEdit(&w);
    name->setDataSource(&t.dsElevi);
    name->setDataField(QStringLiteral("nume"));
    QStringList heard, typed;
    sex->link().onValueChanged = [&] { heard << sex->link().field()->asString(); };
    name->link().onValueChanged = [&] { typed << name->link().field()->asString(); };

    sex->button(1)->click();
    EXPECT_EQ(heard.value(heard.size() - 1), "F") << "its own click";
    t.elevi.fieldByName(QStringLiteral("sex")).setAsString(QStringLiteral("M"));
    EXPECT_EQ(heard.value(heard.size() - 1), "M") << "another writer";
    t.elevi.cancel();
    t.elevi.next();
    EXPECT_EQ(heard.value(heard.size() - 1), "F") << "another row";

    typed.clear();
    name->setFocus();
    typeText(name, QStringLiteral("AB"));
    EXPECT_EQ(typed.value(typed.size() - 1), "IONESCUAB");
    EXPECT_EQ(name->text(), "IONESCUAB");  // the typing itself is not disturbed
}

// A control's exit rules run whenever it is left, typed into or not; a
// navigator runs them first while the focus stays in the control, and a
// refusal there stops the button. A menu or another window taking the
// focus for a while is no leaving.
TEST(ExitRules, RunOnEveryLeaveAndBeforeANavigatorActs)
{
    StudentsDb t;
    QWidget w;
    auto* media = new DBEdit(&w);
    media->setDataSource(&t.dsElevi);
    media->setDataField(QStringLiteral("media"));
    auto* other = new DBEdit(&w);
    other->setDataSource(&t.dsElevi);
    other->setDataField(QStringLiteral("nume"));
    auto* n = new DBNavigator(&w);
    n->setDataSource(&t.dsElevi);
    int runs = 0;
    bool refuse = false;
    double seen = 0;
    ui::addExitRule(media, [&] {
        ++runs;
        seen = t.elevi.fieldByName(QStringLiteral("media")).asFloat();
        if (refuse) data::abortSilently();
    });
    w.show();
    QApplication::setActiveWindow(&w);

    struct Leave {
        Qt::FocusReason reason;
        bool runs;
    } leaves[] = {{Qt::TabFocusReason, true},      {Qt::BacktabFocusReason, true}, {Qt::MouseFocusReason, true},
                  {Qt::OtherFocusReason, true},    {Qt::PopupFocusReason, false},  {Qt::ActiveWindowFocusReason, false}};
    for (const Leave& l : leaves) {
        SCOPED_TRACE(int(l.reason));
        runs = 0;
        QFocusEvent out(QEvent::FocusOut, l.reason);
        QCoreApplication::sendEvent(media, &out);
        EXPECT_EQ(runs, l.runs ? 1 : 0);
    }

    // Typed and the navigator's Post pressed: the text reached the field
    // before the rule ran, once.
    media->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), media);
    media->selectAll();
    typeText(media, QStringLiteral("6,5"));
    runs = 0;
    n->click(NavButton::Post);
    EXPECT_EQ(runs, 1);
    EXPECT_DOUBLE_EQ(seen, 6.5);
    EXPECT_EQ(t.elevi.state(), State::Browse);

    // A refusal keeps the row in edit.
    t.elevi.edit();
    refuse = true;
    n->click(NavButton::Post);
    EXPECT_EQ(t.elevi.state(), State::Edit);
    refuse = false;
    n->click(NavButton::Cancel);
    EXPECT_EQ(t.elevi.state(), State::Browse);

    // From a control without rules only its text is taken.
    other->setFocus();
    runs = 0;
    t.elevi.edit();
    n->click(NavButton::Post);
    EXPECT_EQ(runs, 0);

    // A control destroyed with the focus in it is not left: its window,
    // which its rules serve, is being closed.
    auto* gone = new DBEdit(&w);
    gone->setDataSource(&t.dsElevi);
    gone->setDataField(QStringLiteral("media"));
    int goneRuns = 0;
    ui::addExitRule(gone, [&] { ++goneRuns; });
    gone->show();
    gone->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), gone);
    delete gone;
    EXPECT_EQ(goneRuns, 0);
}

TEST(DBRadioGroup, WithoutValuesTheCaptionIsStored)
{
    StudentsDb t;
    DBRadioGroup g;
    g.setDataSource(&t.dsElevi);
    g.setDataField(QStringLiteral("bursa"));
    g.setItems({QStringLiteral("DA"), QStringLiteral("NU")});
    EXPECT_EQ(g.itemIndex(), 0);
    int clicks = 0;
    g.onClick = [&] { ++clicks; };
    g.clickItem(1);
    EXPECT_EQ(t.field("bursa"), "NU");
    EXPECT_EQ(clicks, 1);
}

TEST(DBComboBox, PickOnlyAndTyped)
{
    StudentsDb t;
    DBComboBox pick;
    pick.setItems({QStringLiteral("DA"), QStringLiteral("NU")});
    pick.setDataSource(&t.dsElevi);
    pick.setDataField(QStringLiteral("bursa"));
    EXPECT_EQ(pick.currentIndex(), 0);
    pick.pick(1);
    EXPECT_EQ(t.field("bursa"), "NU");
    t.elevi.fieldByName(QStringLiteral("bursa")).setAsString(QStringLiteral("??"));
    EXPECT_EQ(pick.currentIndex(), -1);  // a value not in the list shows nothing
    t.elevi.cancel();

    DBComboBox typed;
    typed.setItems({QStringLiteral("M"), QStringLiteral("F")});
    typed.setPickOnly(false);
    typed.setDataSource(&t.dsElevi);
    typed.setDataField(QStringLiteral("nume"));
    EXPECT_EQ(typed.currentText(), "POPESCU");
    typed.lineEdit()->selectAll();
    typeText(typed.lineEdit(), QStringLiteral("NOU"));
    EXPECT_EQ(t.field("nume"), "NOU");
}

TEST(DBLookupComboBox, ShowsTheListFieldOfTheKeyAndStoresTheKey)
{
    StudentsDb t;
    t.scoli.next();  // the list set stands on its second row
    t.schoolScrolls = 0;
    DBLookupComboBox c;
    c.setListSource(&t.dsScoli);
    c.setKeyField(QStringLiteral("cod"));
    c.setListField(QStringLiteral("nume"));
    c.setDataSource(&t.dsElevi);
    c.setDataField(QStringLiteral("cod scoala"));
    EXPECT_EQ(c.count(), 3);
    EXPECT_EQ(c.currentText(), "Colegiul Naţional");  // key 2
    t.elevi.next();
    EXPECT_EQ(c.currentText(), "Liceul Teoretic");  // key 1

    // Reading the list neither scrolls the list set nor moves it.
    EXPECT_EQ(t.schoolScrolls, 0);
    EXPECT_EQ(t.scoli.fieldByName(QStringLiteral("cod")).asInteger(), 2);

    c.pick(2);
    EXPECT_EQ(t.elevi.state(), State::Edit);
    EXPECT_EQ(t.elevi.fieldByName(QStringLiteral("cod scoala")).asInteger(), 3);

    // A school added to the list is offered at the next look.
    t.elevi.post();
    t.addSchool(4, "Liceul Tehnologic");
    c.showPopup();
    c.hidePopup();
    EXPECT_EQ(c.count(), 4);
    t.elevi.edit();
    t.elevi.fieldByName(QStringLiteral("cod scoala")).setAsInteger(99);
    EXPECT_EQ(c.currentIndex(), -1);
}

TEST(ForEachRowQuietly, WalksWithoutScrollEventsAndPutsTheCursorBack)
{
    StudentsDb t;
    struct Case {
        const char* where;
        std::function<void(data::DataSet&)> go;
    };
    for (const Case& c : {Case{"first row", [](data::DataSet& d) { d.first(); }},
                          Case{"middle row", [](data::DataSet& d) { d.first(); d.next(); }},
                          Case{"past the end", [](data::DataSet& d) { d.last(); d.next(); }}}) {
        SCOPED_TRACE(c.where);
        c.go(t.elevi);
        const int rec = t.elevi.recNo();
        const bool bof = t.elevi.bof(), eof = t.elevi.eof();
        t.scrolls = 0;
        int records = 0;
        int notices = 0;
        auto conn = QObject::connect(&t.dsElevi, &data::DataSource::recordChanged, [&] { ++notices; });
        EXPECT_TRUE(ui::forEachRowQuietly(t.elevi, [&] { ++records; }));
        QObject::disconnect(conn);
        EXPECT_EQ(records, 3);
        EXPECT_EQ(t.scrolls, 0);
        EXPECT_EQ(t.elevi.recNo(), rec);
        EXPECT_EQ(t.elevi.bof(), bof);
        EXPECT_EQ(t.elevi.eof(), eof);
        EXPECT_TRUE(bool(t.elevi.afterScroll));
        EXPECT_LE(notices, 1);
    }
    t.elevi.edit();
    EXPECT_FALSE(ui::forEachRowQuietly(t.elevi, [] {}));  // never posts the user's row
    EXPECT_EQ(t.elevi.state(), State::Edit);
}

}  // namespace vel::test
