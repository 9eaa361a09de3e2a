// The mark edits of every family's entry form, left the two ways a user
// leaves them besides typing: tabbed through untouched on a row whose mark
// is empty, and Post pressed with the focus still in the edit. Either way
// the edit's rule runs: the empty mark is 0, stored.

#include <QApplication>
#include <QLineEdit>

#include "datamodel/M_dm.h"
#include "datamodel/families.h"
#include "documents/entry_fixture.h"
#include "platform/ui/dbnavigator.h"

namespace vel::test {

using ui::Answer;
using ui::NavButton;

class MarkEditExits : public EntryForms {
protected:
    // One class of the family with one student and his empty document row.
    void addMember(const model::DocumentFamily& fam)
    {
        if (!fam.membershipColumn.isEmpty()) {
            addClass("XII EX", fam.membershipColumn, fam.membershipCode, {"EXIT ANA"}, fam.documentTable);
            return;
        }
        const qint64 cls = addRow(d->datele2000, "clase", {{"clasa", "8 EX"}, {"nivel", fam.level}, {"forma inv", "ZI"},
                                                            {"sort", "1"}});
        const qint64 id = addRow(d->datele2000, "elevi", {{"nume elev", "EXIT ANA"}, {"cod clasa", cls},
                                                           {"cnp", "5050101040001"}});
        addRow(d->datele2000, fam.documentTable, {{"cod elev", id}});
    }

    // The mark edits of the open form: its name, its field and its data set.
    struct MarkEdit {
        QString name, field, tab;
        forms::SourceRef source;
    };
    static QList<MarkEdit> markEdits(const forms::EntryForm& f)
    {
        QList<MarkEdit> out;
        for (const forms::TabSpec& t : f.spec().tabs)
            for (const forms::FieldSpec& s : t.fields)
                if (s.markValue && s.kind == forms::FieldKind::Edit) out << MarkEdit{s.name, s.field, t.caption, s.source};
        return out;
    }

    // The mark as stored: -2 while empty.
    double stored(forms::EntryForm& f, const MarkEdit& m)
    {
        data::DataSet& ds = f.dataSet(m.source);
        const data::Field& fld = ds.fieldByName(m.field);
        return fld.isNull() ? -2 : fld.asFloat();
    }
    void clearMark(forms::EntryForm& f, const MarkEdit& m)
    {
        f.editNavigator()->click(NavButton::Edit);
        f.dataSet(m.source).fieldByName(m.field).clear();
        f.editNavigator()->click(NavButton::Post);
    }
};

TEST_F(MarkEditExits, EveryMarkEditOfEveryFamilyIsZeroOnceLeftEmptyEitherWay)
{
    int edits = 0;
    for (const model::DocumentFamily& fam : model::documentFamilies()) {
        if (fam.form.isEmpty() || !fam.cursor) continue;
        SCOPED_TRACE(fam.code.toStdString());
        TearDown();
        SetUp();
        addMember(fam);
        boxes.answers({Answer::Ok});  // a notice some forms show first
        w->openDocument(fam.code);
        settle();
        auto* f = child<forms::EntryForm>();
        if (!f) continue;  // a family whose window is no entry form
        QApplication::setActiveWindow(w.get());
        goTo(*d, "EXIT ANA");
        for (const MarkEdit& m : markEdits(*f)) {
            SCOPED_TRACE(m.name.toStdString());
            auto* e = f->control<QLineEdit>(m.name);
            ASSERT_TRUE(e);
            clearMark(*f, m);
            ASSERT_EQ(stored(*f, m), -2);

            // Tabbed through without a key typed.
            f->editNavigator()->click(NavButton::Edit);
            f->pages()->setActivePage(m.tab);
            // Out of the user's reach on this row: a mother tongue's mark
            // without one, a third test's mark while two are shown.
            if (!e->isEnabled() || !e->isVisible()) {
                f->editNavigator()->click(NavButton::Cancel);
                continue;
            }
            ++edits;
            e->setFocus();
            leave(e);
            EXPECT_EQ(stored(*f, m), 0) << "after the edit was left";
            f->editNavigator()->click(NavButton::Post);
            EXPECT_EQ(stored(*f, m), 0) << "after Post";

            // Post pressed from the edit.
            clearMark(*f, m);
            f->editNavigator()->click(NavButton::Edit);
            f->pages()->setActivePage(m.tab);
            e->setFocus();
            ASSERT_EQ(QApplication::focusWidget(), e);
            f->editNavigator()->click(NavButton::Post);
            EXPECT_FALSE(f->dataSet(m.source).editing());
            EXPECT_EQ(stored(*f, m), 0);
            f->setFocus();
        }
        f->close();
        settle();
    }
    EXPECT_GT(edits, 0);
}

}  // namespace vel::test
