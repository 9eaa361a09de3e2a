// The table of document families against the catalogue and the data module:
// every row names a document table that exists, a cursor on it and its data
// source, a membership column that students and classes both have, a print
// row, and its delivery-list settings.

#include <gtest/gtest.h>

#include <QSet>

#include "datamodel/M_dm.h"
#include "datamodel/catalog.h"
#include "datamodel/families.h"
#include "printing/dispatch.h"

namespace vel::test {

namespace {

const data::TableDef* findDef(const QList<data::TableDef>& defs, const QString& name)
{
    for (const data::TableDef& d : defs)
        if (d.name.compare(name, Qt::CaseInsensitive) == 0) return &d;
    return nullptr;
}

}  // namespace

TEST(Families, EveryRowStandsOnTheCatalogueTheDataModuleAndThePrintTable)
{
    model::Tdm dm;
    const QList<data::TableDef> year = model::schoolYearTables();
    const data::TableDef* students = findDef(year, QStringLiteral("elevi"));
    const data::TableDef* classes = findDef(year, QStringLiteral("clase"));
    ASSERT_TRUE(students && classes);
    const data::TableDef bis = model::documentSettingsTable();
    printing::PrintRegistry registry;

    QSet<QString> codes;
    for (const model::DocumentFamily& f : model::documentFamilies()) {
        SCOPED_TRACE(f.code.toStdString());
        EXPECT_FALSE(codes.contains(f.code));
        codes.insert(f.code);
        EXPECT_TRUE(findDef(year, f.documentTable)) << f.documentTable.toStdString();

        // The cursor stands on the family's table, or on the table of the
        // family whose form it shares (the second attestation's "form1" is
        // edited through the first's cursor).
        data::Table& cursor = model::documentCursor(dm, f);
        bool onItsTable = cursor.tableName().compare(f.documentTable, Qt::CaseInsensitive) == 0;
        for (const model::DocumentFamily& g : model::documentFamilies())
            if (g.form == f.form && cursor.tableName().compare(g.documentTable, Qt::CaseInsensitive) == 0)
                onItsTable = true;
        EXPECT_TRUE(onItsTable) << cursor.tableName().toStdString();
        EXPECT_EQ(model::documentSource(dm, f).dataSet(), &cursor);

        if (f.hasMembership()) {
            EXPECT_TRUE(students->field(f.membershipColumn)) << f.membershipColumn.toStdString();
            EXPECT_TRUE(classes->field(f.membershipColumn)) << f.membershipColumn.toStdString();
            EXPECT_TRUE(f.verifyCodes.contains(f.membershipCode));
            EXPECT_TRUE(f.shownCodes().contains(f.membershipCode));
            QStringList any;
            for (const QString& c : f.shownCodes()) any << f.membershipColumn + QStringLiteral("='") + c + QStringLiteral("'");
            EXPECT_EQ(f.classFilter, any.join(" or "));
        } else {
            EXPECT_FALSE(f.classFilter.isEmpty());
        }

        const printing::DocumentRow* row = registry.row(f.code);
        ASSERT_TRUE(row);
        EXPECT_TRUE(row->codes.contains(f.printCode()));
        EXPECT_FALSE(row->frontWord.isEmpty());
        EXPECT_NE(row->backWord.isEmpty(), row->backRefusal.isEmpty());

        EXPECT_TRUE(bis.field(QStringLiteral("nr_acte_") + f.settingsSuffix)) << f.settingsSuffix.toStdString();
        if (f.documentScroll) {
            EXPECT_FALSE(f.lockedTabs.isEmpty());
            EXPECT_TRUE(f.toolBar == 2 || f.toolBar == 3);
        }
        EXPECT_EQ(model::familyOfForm(f.form)->form, f.form);
    }
    EXPECT_EQ(codes.size(), 23);
}

}  // namespace vel::test
