// A message box as the program shows it, on a screen of 1024 x 768: its text
// whole to read (scrolling inside the box when it is taller than the screen
// leaves, broken when a line is wider), its buttons always in view, the box
// no larger than the screen, and each button answering what it reads.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include "platform/ui/export_file.h"
#include "platform/ui/msgbox.h"

namespace vel::test {
namespace {

using ui::Answer;
using ui::MsgButtons;
using ui::MsgIcon;

TEST(MessageBoxLayout, EveryTextFitsTheScreenWithTheButtonsInView)
{
    const QRect screen(0, 0, 1024, 768);
    const int titleBar = 28;
    // Instructions of the length of a SIIIR import's, each line a step.
    QString steps;
    for (int i = 1; i <= 60; ++i)
        steps += QString::fromUtf8("    %1. Selectaţi toate celulele din fişier, faceţi click-dreapta, apoi alegeţi opţiunea "
                                   "\"Format Cells...\" şi selectaţi \"Text\".\n\n")
                     .arg(i);
    struct Case {
        const char* what;
        QString text;
        MsgIcon icon;
        MsgButtons buttons;
        QStringList captions;
        bool scrolls;
    };
    const Case cases[] = {
        {"a short question", QString::fromUtf8("Ştergeţi înregistrarea?"), MsgIcon::Question, MsgButtons::YesNo,
         {"Da", "Nu"}, false},
        {"instructions taller than the screen", steps, MsgIcon::Information, MsgButtons::OkCancel,
         {"OK", QString::fromUtf8("Renunţă")}, true},
        {"one line wider than the screen",
         QString::fromUtf8("COLEGIUL NAŢIONAL „MIHAI EMINESCU” DIN MUNICIPIUL BOTOŞANI, JUDEŢUL BOTOŞANI ").repeated(8),
         MsgIcon::Warning, MsgButtons::Ok, {"OK"}, false},
        {"no icon", QString::fromUtf8("Baza de date a fost restaurată."), MsgIcon::None, MsgButtons::Ok, {"OK"}, false},
        // The start's box of a record of work under way set aside, in the
        // installation of a user with a long name.
        {"a record set aside", QString::fromUtf8(
             "Calculul întrerupt al mediilor unui elev din anul şcolar 2025-26 nu a fost reluat: înregistrarea lui nu "
             "este una pe care programul o poate încheia (coloanele ei (x) nu sunt cele pe care le scrie programul "
             "(tabela, randuri)). Nu s-a modificat nimic din date; înregistrarea a fost pusă deoparte în fişierul "
             "/home/secretariat.colegiulnationaldragosvodacampulungmoldovenesc/.local/share/Velmora/Data/2025-26/"
             "medii_in_curs-pus-deoparte-20261218-010453.json. Trimiteţi acest fişier producătorului."),
         MsgIcon::Warning, MsgButtons::Ok, {"OK"}, false},
        // An export nothing opened, in a documents folder deep and without a
        // blank or a hyphen to break at.
        {"an export nothing opened",
         ui::exportNotOpenedText(QString::fromUtf8("/home/secretariat.colegiulnationaldragosvodacampulungmoldovenesc/"
                                                   "Documente/Secretariat/Exporturi/SituatiiStatistice/ClaseleIXXII/"
                                                   "AnulScolar20252026/excel (2).xlsx")),
         MsgIcon::Information, MsgButtons::Ok, {"OK"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ui::MsgRecord record{ui::MsgKind::Message, QStringLiteral("Velmora"), c.text, Answer::Ok, c.icon, c.buttons};
        const std::unique_ptr<QDialog> box = ui::MsgBox::buildBox(record, nullptr, screen);
        box->show();
        QApplication::processEvents();
        EXPECT_LE(box->width(), screen.width());
        EXPECT_LE(box->height() + titleBar, screen.height());
        QStringList captions;
        for (QPushButton* b : box->findChildren<QPushButton*>()) {
            captions << b->text();
            EXPECT_TRUE(box->rect().contains(QRect(b->mapTo(box.get(), QPoint(0, 0)), b->size()))) << b->text().toStdString();
        }
        EXPECT_EQ(captions, c.captions);
        auto* area = box->findChild<QScrollArea*>(QStringLiteral("MsgBoxTextArea"));
        auto* text = box->findChild<QLabel*>(QStringLiteral("MsgBoxText"));
        ASSERT_TRUE(area && text);
        EXPECT_EQ(text->text(), c.text);
        EXPECT_GE(text->height() + 1, text->heightForWidth(text->width()));
        EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
        EXPECT_EQ(area->verticalScrollBar()->isVisible(), c.scrolls);
        if (!c.scrolls) {
            EXPECT_GE(area->viewport()->height() + 1, text->height());
            // No more room below the text than a line.
            EXPECT_LE(area->height(), text->heightForWidth(text->width()) + text->fontMetrics().lineSpacing());
        }
        // Every word within the text's width: a long path is broken, not cut.
        const int width = text->contentsRect().width();
        EXPECT_LE(text->fontMetrics().boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, text->text()).width(),
                  width);
        if (const QString dir = qEnvironmentVariable("VELMORA_FIT_SHOTS"); !dir.isEmpty())
            box->grab().save(dir + QStringLiteral("/box_%1.png").arg(QString::fromUtf8(c.what).replace(' ', '_')));
        box->close();
    }
}

TEST(MessageBoxLayout, EachButtonAnswersWhatItReadsAndClosingGivesTheCautiousAnswer)
{
    struct Case {
        MsgButtons buttons;
        const char* pressed;  // null: closed with Esc
        int result;
    };
    const Case cases[] = {
        {MsgButtons::YesNo, "Da", int(Answer::Yes) + 1},
        {MsgButtons::YesNo, "Nu", int(Answer::No) + 1},
        {MsgButtons::YesNo, nullptr, 0},
        {MsgButtons::OkCancel, "OK", int(Answer::Ok) + 1},
        {MsgButtons::OkCancel, "Renunţă", int(Answer::Cancel) + 1},
        {MsgButtons::Ok, "OK", int(Answer::Ok) + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pressed ? c.pressed : "Esc");
        const ui::MsgRecord record{ui::MsgKind::Message, QStringLiteral("Velmora"), QStringLiteral("Continuati?"),
                                   Answer::Ok, MsgIcon::Question, c.buttons};
        const std::unique_ptr<QDialog> box = ui::MsgBox::buildBox(record, nullptr);
        box->show();
        QApplication::processEvents();
        if (c.pressed) {
            for (QPushButton* b : box->findChildren<QPushButton*>())
                if (b->text() == QString::fromUtf8(c.pressed)) b->click();
        } else {
            box->reject();
        }
        EXPECT_EQ(box->result(), c.result);
    }
}

}  // namespace
}  // namespace vel::test
