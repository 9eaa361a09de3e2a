// The entry-form base on the admission form (a family that uses these
// mechanics): the walk over a whole list with the lists switched off, where
// what one student's row refuses undoes the whole walk and gives the form
// back as it was, and the "+" and "-" of the student's photo.

#include <QComboBox>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>

#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "documents/admission/F_tu.h"
#include "documents/baccalaureate/F_bac1.h"
#include "documents/entry_fixture.h"
#include "platform/data/errors.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/dbnavigator.h"

namespace vel::test {

using ui::Answer;
using ui::NavButton;

class QuietWalk : public EntryForms {
protected:
    void SetUp() override
    {
        EntryForms::SetUp();
        const qint64 cls = addRow(d->datele2000, "clase", {{"clasa", "8A"}, {"nivel", "GIM"}, {"forma inv", "ZI"}});
        int k = 0;
        for (const char* s : {"ALBU ANA", "BALAN ION", "CRISAN DAN"})
            addRow(d->datele2000, "elevi",
                   {{"nume elev", QString::fromUtf8(s)}, {"cod clasa", cls},
                    {"cnp", QStringLiteral("50501010%1").arg(20000 + ++k)}, {"rom28", 5}});
        boxes.answers({Answer::Ok});
        f = open<admission::Ttu>("tu");
    }

    bool listsEnabled() const
    {
        return f->classGrid()->isEnabled() && f->studentGrid()->isEnabled() && f->studentNavigator()->isEnabled() &&
               f->editNavigator()->isEnabled();
    }

    admission::Ttu* f = nullptr;
};

TEST_F(QuietWalk, AFailingStudentUndoesTheWalkAndTheFormComesBackAsItWas)
{
    ASSERT_TRUE(f);
    goTo(*d, "BALAN ION");
    f->editNavigator()->click(NavButton::Edit);
    data::Table& e = d->t_elevi;
    int walked = 0;
    bool quietWhileWalking = true;
    EXPECT_THROW(f->walkListQuietly([&] {
        ++walked;
        quietWhileWalking = quietWhileWalking && !listsEnabled() && !activ_scroll_elevi;
        e.edit();
        e.fieldByName("rom28").setAsFloat(9);
        e.post();
        if (e.fieldByName("nume elev").asString() == "CRISAN DAN") throw data::DataError("refuzat");
    }),
                 data::DataError);
    EXPECT_EQ(walked, 3);
    EXPECT_TRUE(quietWhileWalking);
    EXPECT_TRUE(listsEnabled());
    EXPECT_TRUE(activ_scroll_elevi);
    EXPECT_EQ(e.fieldByName("nume elev").asString(), "BALAN ION");
    EXPECT_TRUE(e.editing());  // the pending edit is taken up again
    f->editNavigator()->click(NavButton::Cancel);
    for (const char* s : {"ALBU ANA", "BALAN ION", "CRISAN DAN"}) EXPECT_EQ(valueOf("elevi", s, "rom28"), "5") << s;
}

// The pending edit is stored before the walk: a row that refuses it stops the
// walk before any student and leaves the edit as Post does, the row as stored.
TEST_F(QuietWalk, APendingEditThatCannotBeStoredStopsTheWalkBeforeAnyStudent)
{
    ASSERT_TRUE(f);
    goTo(*d, "BALAN ION");
    f->editNavigator()->click(NavButton::Edit);
    data::Table& e = d->t_elevi;
    e.fieldByName("rom28").setAsFloat(7);
    const data::DataSet::Handler kept = e.beforePost;
    e.beforePost = [](data::DataSet&) { throw data::DataError("refuzat"); };
    int walked = 0;
    EXPECT_THROW(f->walkListQuietly([&] { ++walked; }), data::DataError);
    e.beforePost = kept;
    EXPECT_EQ(walked, 0);
    EXPECT_FALSE(f->editing());
    EXPECT_FALSE(e.editing());
    EXPECT_TRUE(listsEnabled());
    EXPECT_EQ(valueOf("elevi", "BALAN ION", "rom28"), "5");
    f->editNavigator()->click(NavButton::Edit);  // and the edit starts again
    EXPECT_TRUE(f->editing());
    f->editNavigator()->click(NavButton::Cancel);
}

TEST_F(QuietWalk, AViewOnlyUserIsRefusedBeforeAnyStudent)
{
    ASSERT_TRUE(f);
    doar_citire = true;
    int walked = 0;
    EXPECT_FALSE(f->walkListQuietly([&] { ++walked; }));
    doar_citire = false;
    EXPECT_EQ(walked, 0);
    EXPECT_EQ(boxes.lastText(), "Nu aveţi dreptul să utilizaţi această opţiune!");
}

TEST_F(QuietWalk, ThePhotoButtonsActOnlyWhileTheStudentIsEdited)
{
    ASSERT_TRUE(f);
    QTemporaryDir dir;
    const QString png = dir.filePath("poza.png");
    QImage img(8, 10, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(png));
    auto* photo = f->findChild<ui::DBImage*>("DBImage1");
    ASSERT_TRUE(photo);
    ui::DialogScript dialogs;
    dialogs.choose(png);
    f->loadPhoto();  // outside an edit: no dialog
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_FALSE(f->button("Button3")->isEnabled());

    poza_stearsa = QStringLiteral("nu");
    f->editNavigator()->click(NavButton::Edit);
    f->button("Button3")->click();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(photo->hasPicture());
    EXPECT_FALSE(d->t_elevi.fieldByName("Poza").isNull());
    f->button("Button1")->click();
    EXPECT_FALSE(photo->hasPicture());
    EXPECT_EQ(poza_stearsa, "da");
    f->editNavigator()->click(NavButton::Cancel);
    poza_stearsa = QStringLiteral("nu");
}


// Two schools of one name: each item keeps its own code, so the second can be
// chosen and stored, and a row naming it shows that item, not the first.
class SchoolCodes : public EntryForms {};

TEST_F(SchoolCodes, TheSecondOfTwoSameNamedSchoolsIsChosenAndShownByItsOwnCode)
{
    addClass("XII G", "Sort5", "s", {"ALBU ANA"}, "bac");
    const qint64 first = addRow(d->diverse, "scoli", {{"nume scoala", "LICEUL TEORETIC"}});
    const qint64 second = addRow(d->diverse, "scoli", {{"nume scoala", "LICEUL TEORETIC"}});
    ASSERT_NE(first, second);
    boxes.answers({Answer::Ok});
    auto* f = open<baccalaureate::Tbac1>("bac1");
    ASSERT_TRUE(f);
    auto* exam = f->control<QComboBox>("ComboBox2");
    ASSERT_TRUE(exam);
    const int place = exam->findData(second);
    ASSERT_GT(place, exam->findData(first));
    f->editNavigator()->click(NavButton::Edit);
    exam->setCurrentIndex(place);
    emit exam->activated(place);
    f->editNavigator()->click(NavButton::Post);
    EXPECT_EQ(valueOf("bac", "ALBU ANA", "cod scoala examen"), QString::number(second));

    exam->setCurrentIndex(0);
    EXPECT_TRUE(f->showSchoolCode("ComboBox2", second));
    EXPECT_EQ(exam->currentIndex(), place);
    EXPECT_TRUE(f->showSchoolCode("ComboBox2", first));
    EXPECT_EQ(exam->currentIndex(), exam->findData(first));
    EXPECT_FALSE(f->showSchoolCode("ComboBox2", 9999));  // no such school
    EXPECT_TRUE(f->showSchoolCode("ComboBox2", 0));
    EXPECT_EQ(exam->currentIndex(), 0);
}

}  // namespace vel::test
