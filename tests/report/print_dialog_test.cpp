// Printing prepared pages after the printer dialog: a cancelled dialog
// prints nothing, a confirmed one prints every page on the printer it set
// up, and an empty report asks nothing.

#include <QFile>
#include <QPrinter>
#include <gtest/gtest.h>

#include "pdf_probe.h"
#include "platform/report/print_dialog.h"
#include "platform/report/xmltemplate.h"
#include "testutil.h"

namespace vel::test {

namespace {

report::PreparedReport twoPages()
{
    // The second page leaves out its orientation and is expected 210 mm wide, so it covers the
    // portrait default; the first is 297 mm wide.
    const QByteArray xml = R"(<layout name="t" version="1">
      <page name="p" orientation="landscape"><label name="a" left="20" top="20">UNU</label></page>
      <page name="q"><label name="b" left="30" top="40">DOI</label></page></layout>)";
    return report::prepare(report::readLayoutXml(xml));
}

}  // namespace

TEST(PrintDialog, PrintsOnlyWhatTheUserConfirms)
{
    TempDir dir;
    for (const bool confirm : {false, true}) {
        SCOPED_TRACE(confirm);
        const QString path = dir.file(confirm ? "yes.pdf" : "no.pdf");
        int asked = 0;
        QString job;
        // The hook takes the place of the dialog. It reads the job name on entry, so the title has
        // to be on the printer before the user is asked. The output file it sets must then be the
        // one that printing uses.
        report::printDialogHook = [&](QPrinter& p) {
            ++asked;
            job = p.docName();
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(path);
            return confirm;
        };
        EXPECT_EQ(report::printWithDialog(twoPages(), "Supliment"), confirm);
        // The hook captures this pass's locals by reference, so it is cleared before they go out
        // of scope.
        report::printDialogHook = nullptr;
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(job, "Supliment");
        EXPECT_EQ(QFile::exists(path), confirm);
        if (!confirm) continue;
        const PdfText pdf = pdfText(path);
        ASSERT_EQ(pdf.pages.size(), 2);
        EXPECT_NEAR(pdf.pages[0].width(), 297, 0.5);
        EXPECT_NEAR(pdf.pages[1].width(), 210, 0.5);
        ASSERT_EQ(pdf.find("DOI").size(), 1);
        // The probe counts pages from 0, so 1 is the second page.
        EXPECT_EQ(pdf.find("DOI")[0].page, 1);
    }
}

TEST(PrintDialog, AnEmptyReportAsksNothing)
{
    int asked = 0;
    // The comma expression counts the call and then confirms, so a hook called by mistake could
    // not pass for a cancelled dialog.
    report::printDialogHook = [&](QPrinter&) { return ++asked, true; };
    EXPECT_FALSE(report::printWithDialog({}, {}));
    report::printDialogHook = nullptr;
    EXPECT_EQ(asked, 0);
}

}  // namespace vel::test
