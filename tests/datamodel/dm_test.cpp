/*
 * Exercises the data module against a fresh installation built in a temporary folder. Each test
 * makes its own fixture, so rows appended in one are not seen by another. The fixture builds the
 * folder, binds the module to it and opens four databases; only then do the tests open cursors or
 * move them. The checks cover opening, the master links between cursors, and how a detail list
 * follows its master's current row.
 */
#include <gtest/gtest.h>

#include "datamodel/M_dm.h"
#include "datamodel/templates.h"
#include "platform/data/errors.h"
#include "testutil.h"

namespace vel::test {

using namespace vel::model;

namespace {
// The folder is declared before the module, so the module is destroyed first, while the folder
// object its databases were bound to still exists.
struct DmFixture {
    TempDir dir;
    Tdm d;
    DmFixture()
    {
        makeInstallation(dir.path());
        d.bindToInstallation(dir.path(), "2000");
        for (auto* db : {&d.datele2000, &d.diverse, &d.foimatricole, &d.portofoliu}) db->open();
    }
};

// The list is kept by hand: a cursor missing from it is not covered by the opening test.
QList<data::Table*> everyCursor(Tdm& d)
{
    return {&d.t_clase, &d.t_elevi, &d.t_elevi1, &d.t_comisii, &d.t_statut, &d.t_pers, &d.t_pers_i, &d.t_stat1,
            &d.t_stat2, &d.t_chitante, &d.t_chitante1, &d.t_chitante_toate, &d.t_chitante_sarite, &d.t_miscare,
            &d.t_elevibuni, &d.t_gim, &d.t_l10, &d.t_lic, &d.t_bac, &d.t_ccl1, &d.t_ccl2, &d.t_ccl3, &d.t_ccd,
            &d.t_form, &d.t_acl, &d.t_alsp, &d.t_cal3, &d.t_cal4, &d.t_ccp_ccd, &d.t_afc_ccd, &d.t_def, &d.t_cppp,
            &d.t_cal1, &d.t_cal2, &d.t_cap, &d.t_sam, &d.t_anc, &d.t_cpp, &d.t_cal3_supliment, &d.t_cal4_supliment,
            &d.t_cal5_supliment, &d.t_elevi_i, &d.t_elevi_i_1, &d.t_i_elevi, &d.t_i_form1, &d.t_i_cal3, &d.t_i_cal4,
            &d.t_i_def, &d.t_i_cppp, &d.t_i_elevi1, &d.t_i_acl, &d.t_i_alsp, &d.t_i1_elevi, &d.t_i_clase,
            &d.t_scoli, &d.t_meserii, &d.t_meserii1, &d.t_meserii2, &d.t_materii, &d.t_probe, &d.t_scopadev,
            &d.t_ses, &d.t_ac, &d.t_matr, &d.t_statsum, &d.t_stat, &d.t_antet, &d.t_nivel, &d.t_functii,
            &d.t_vechinv, &d.t_vechmunca, &d.t_spor, &d.t_user, &d.t_diverse, &d.t_diverse1, &d.t_diverse2,
            &d.t_diversebis, &d.t_diverse2bis, &d.t_matricol, &d.t_matricol_a, &d.t_matricol_s, &d.t_matricol_a_s,
            &d.t_matricol1, &d.t_matricol11, &d.t_cap2, &d.t_cap3, &d.t_cap4, &d.t_cap5, &d.t_cap2_s, &d.t_cap3_s,
            &d.t_cap4_s, &d.t_cap5_s};
}
}  // namespace

TEST(DataModule, EveryCursorOpensWithItsOrderAndMaster)
{
    DmFixture f;
    for (data::Table* t : everyCursor(f.d)) {
        // The catch sits inside the loop, so one run reports each cursor that fails with a
        // DataError, by name, instead of stopping at the first.
        try {
            t->open();
        } catch (const data::DataError& e) {
            ADD_FAILURE() << t->name().toStdString() << ": " << e.what();
        }
    }
    // With no class, the students, every document cursor and the class's trades are empty.
    for (data::Table* t : {&f.d.t_elevi, &f.d.t_lic, &f.d.t_bac, &f.d.t_form, &f.d.t_meserii, &f.d.t_meserii1})
        EXPECT_TRUE(t->isEmpty()) << t->name().toStdString();
    EXPECT_EQ(f.d.t_diverse.recordCount(), 1);
    // Addresses are compared: the lookup by code must hand back the module's own cursor, not
    // another one on the same table.
    EXPECT_EQ(f.d.documentCursor("CAL3"), &f.d.t_cal3);
    f.d.closeAll();
}

// Every import twin of a document table follows the import students cursor,
// so that an import writes the row of the person found by CNP, whatever
// class or student the entry form shows.
TEST(DataModule, EveryImportTwinFollowsTheImportStudentsCursor)
{
    // No cursor is opened here, because the check concerns only the wiring set up by the module.
    DmFixture f;
    Tdm& d = f.d;
    for (data::Table* t : {&d.t_i_form1, &d.t_i_cal3, &d.t_i_cal4, &d.t_i_def, &d.t_i_cppp, &d.t_i_elevi1,
                           &d.t_i_acl, &d.t_i_alsp})
        EXPECT_EQ(t->masterSource(), &d.ds_i_elevi) << t->name().toStdString();
}

TEST(DataModule, StaffPickerShowsOnlyPeopleNotInTheStatement)
{
    DmFixture f;
    Tdm& d = f.d;
    d.t_statut.open();
    d.t_pers.open();
    d.t_pers_i.open();
    d.t_statut.first();
    // Four people go under one status: two with "N", one with "D" and one blank. The full list
    // counts 4 and the picker 2.
    for (const char* stat1 : {"N", "D", "N", ""}) {
        d.t_pers.append();
        // The link value is read from the current status row, so the new person belongs to the
        // status both lists are showing.
        d.t_pers.fieldByName("cod statut").setAsString(d.t_statut.fieldByName("cod1").asString());
        d.t_pers.fieldByName("nume").setAsString(QString("P") + stat1);
        d.t_pers.fieldByName("stat1").setAsString(stat1);
        d.t_pers.post();
    }
    // The picker was opened before these rows were posted through the other cursor, so it is
    // reread before counting.
    d.t_pers_i.refresh();
    EXPECT_EQ(d.t_pers.recordCount(), 4);
    EXPECT_EQ(d.t_pers_i.recordCount(), 2);
    // No refresh follows, since moving the master must by itself make the picker follow.
    d.t_statut.next();  // another status: nobody there
    EXPECT_EQ(d.t_pers_i.recordCount(), 0);
}

}  // namespace vel::test
