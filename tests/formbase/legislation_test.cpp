// The legal texts opened from the entry forms: the site's host checked
// before it becomes an address, https always, the warning when the desktop
// cannot open it; and the baccalaureate grid export's query.

#include <QFile>

#include "documents/baccalaureate/bac_legislation.h"
#include "formbase/legislation.h"
#include "documents/entry_fixture.h"

namespace vel::test {

// Covers how a legal text's address is built and opened, and which students the baccalaureate
// export lists. The host is followed from site.ini through the finished address to the link
// opener, which a lambda replaces so that the test sees each address and decides whether opening
// succeeds. The export test fills the student, document and competence tables and runs the query
// of two family codes on them.
TEST(Legislation, OnlyABareHostNameBecomesTheAddress)
{
    struct Case {
        const char* host;
        bool valid;
    };
    // The case with a trailing newline matters on its own, since the $ of a regular expression
    // also matches just before a final newline.
    const Case cases[] = {{"www.velmora.ro", true},  {"localhost", true},         {"a-b.c1.ro", true},
                          {"", false},               {"http://x.ro", false},      {"x.ro/../y", false},
                          {"user@x.ro", false},      {"x.ro:8080", false},        {"x.ro\n", false},
                          {"-x.ro", false},          {"x..ro", false},            {"x.ro path", false}};
    for (const Case& c : cases) EXPECT_EQ(forms::isValidHost(c.host), c.valid) << c.host;
    EXPECT_EQ(forms::legislationUrl("www.velmora.ro", "/Legislatie/a.pdf").toString(),
              "https://www.velmora.ro/Legislatie/a.pdf");
    // The host is acceptable here; the path without its leading slash is what leaves the address
    // empty.
    EXPECT_TRUE(forms::legislationUrl("x.ro", "Legislatie/a.pdf").isEmpty());
}

TEST(Legislation, TheSettingNamesTheSiteAndAFailureIsTold)
{
    TempDir dir;
    EXPECT_EQ(forms::siteHost(dir.path()), "");
    {
        ui::MsgBoxScript none;
        EXPECT_FALSE(forms::openLegislation(dir.path(), "/a.pdf"));
        EXPECT_TRUE(none.lastText().startsWith("Adresa site-ului programului nu este setată."));
    }
    // The valid host has to come last: the file it leaves behind is the one both openLegislation
    // calls below read.
    for (const auto& [written, host] : {std::pair<const char*, const char*>{"file:///etc/passwd", ""},
                                        std::pair<const char*, const char*>{"www.velmora.ro", "www.velmora.ro"}}) {
        QFile f(dir.file("site.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray("[site]\ngazda=") + written + "\n");
        // Closing writes out the buffered bytes, so siteHost reads the complete file.
        f.close();
        EXPECT_EQ(forms::siteHost(dir.path()), host) << written;
    }
    QList<QUrl> opened;
    ui::MsgBoxScript boxes;
    forms::setLinkOpener([&](const QUrl& u) {
        opened << u;
        // The address is appended first, so the size is 1 on the first call, which succeeds, and 2
        // on the second, which fails.
        return opened.size() == 1;  // the second time the desktop fails
    });
    const QString path = QString::fromLatin1(documents::baccalaureate::bacLegalTexts().first().path);
    EXPECT_TRUE(forms::openLegislation(dir.path(), path));
    EXPECT_FALSE(forms::openLegislation(dir.path(), path));
    // The lambda holds a reference to the local list, so it must be dropped before that list is
    // destroyed.
    forms::setLinkOpener({});
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0].toString(), "https://www.velmora.ro/Legislatie/03_bac_ordin_5453_2020_BAC.pdf");
    EXPECT_EQ(boxes.lastText(), "Fişierul solicitat nu există/Pagina www.velmora.ro nu poate fi accesată/Nu este "
                                "instalat Adobe Acrobat Reader.");
}

class BacExport : public EntryForms {};

TEST_F(BacExport, ListsEveryStudentOfTheFamilyOnce)
{
    const qint64 cls = addRow(d->datele2000, "clase", {{"clasa", "XII A"}});
    auto student = [&](const char* name, const QVariantMap& member, QStringList competences) {
        QVariantMap row = member;
        row.insert("nume elev", name);
        row.insert("cod clasa", cls);
        const qint64 id = addRow(d->datele2000, "elevi", row);
        addRow(d->datele2000, "bac", {{"cod elev", id}, {"nr diploma", name}});
        for (const QString& t : competences) addRow(d->datele2000, t, {{"cod elev", id}});
    };
    const QStringList all = {"Ccl1", "Ccl2", "Ccl3", "Ccd"};
    student("A", {{"Sort1", "b"}}, all);
    student("B", {{"Sort1", "b"}}, {});  // no competence row: listed all the same
    // With two Ccl3 rows for one student, a plain join on that table would return C twice.
    student("C", {{"Sort1", "b"}, {"Sort13", "f"}}, all + QStringList{"Ccl3"});  // two language rows: once
    student("D", {{"Sort13", "f"}}, all);
    // C belongs to both families, through Sort1 and Sort13, so both codes expect it. Comparing
    // whole lists also fixes the order of the names.
    for (const auto& [code, expected] : {std::pair<const char*, QStringList>{"bac", {"A", "B", "C"}},
                                         std::pair<const char*, QStringList>{"bac2", {"C", "D"}}}) {
        data::Query q("q", &d->datele2000);
        q.setSql(documents::baccalaureate::bacExportSql(code));
        q.open();
        QStringList names;
        for (q.first(); !q.eof(); q.next()) names << q.fieldByName("nume elev").asString();
        EXPECT_EQ(names, expected) << code;
        // Each column the export writes must find its field in the query's result, under both
        // codes.
        for (const workbook::ExportColumn& c : documents::baccalaureate::bacExportColumns())
            EXPECT_TRUE(q.findField(c.field)) << c.field.toStdString();
    }
}

}  // namespace vel::test
