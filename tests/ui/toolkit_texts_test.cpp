// The toolkit's own windows in Romanian: every text the file dialog, the
// printer dialog, the page setup, the print preview, the context menus and
// the standard buttons ask the toolkit for is found in the program's
// catalogue, and what the user reads there is Romanian.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QTranslator>
#include <set>

#include "platform/ui/translation.h"
#include "shown_texts.h"

namespace vel::test {
namespace {

// Installed before the catalogue, so asked only for what the catalogue lacks.
class MissingTexts : public QTranslator {
public:
    // A QTranslator with no file loaded counts as empty. This one has no file either, so it says
    // that it has content and is installed like a full translator.
    bool isEmpty() const override { return false; }
    // Qt asks the translators in turn until one returns a string that is not null. Returning a
    // null string here records the question and passes it on, so the window ends up showing the
    // source text as if the probe were not there.
    QString translate(const char* context, const char* source, const char* disambiguation, int) const override
    {
        missing.insert(QStringLiteral("%1 / %2").arg(QString::fromUtf8(context), QString::fromUtf8(source)));
        return {};
    }
    // Mutable because translate() is const. A set, so a text asked for many times is reported
    // once, and in sorted order.
    mutable std::set<QString> missing;
};

// Puts the probe and the catalogue in place for each test and takes both out again, since
// translators belong to the whole application and would otherwise reach later tests.
class ToolkitTexts : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Qt asks the translator installed last first. The probe therefore has to go in before the
        // catalogue; the other way round it would record every text, translated or not.
        QCoreApplication::installTranslator(&probe_);
        ASSERT_TRUE(ui::installToolkitTranslation());
        // Until the catalogue is in, the probe may be asked for texts the catalogue does have. The
        // record is emptied so that it holds what was missed from here on.
        probe_.missing.clear();
    }
    void TearDown() override
    {
        // Finds the catalogue's translators as direct children of the application object. The list
        // is a copy, so deleting them while walking it is fine. The probe is a member without a
        // parent and is not among them.
        for (QTranslator* t : qApp->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly)) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
        QCoreApplication::removeTranslator(&probe_);
        // The attribute holds for the whole process, so it is put back for the tests that follow.
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs, false);
    }
    // To be called at the end of a test: texts are asked for as windows are built and shown, so an
    // earlier call would miss some. Each missing text is a failure of its own, so one run lists
    // them all.
    void expectNothingMissing() const
    {
        for (const QString& m : probe_.missing) ADD_FAILURE() << "not in the catalogue: " << m.toStdString();
    }

    MissingTexts probe_;
};

// Checks both ways: no shown text is on the list of English ones, and each expected text is shown.
// Texts are compared whole, the & of the access key included, so "Salvează" does not stand for
// "&Salvează".
void expectRomanian(QWidget& w, const QStringList& expected)
{
    const QStringList shown = shownTexts(w);
    for (const QString& text : shown)
        EXPECT_FALSE(kEnglish.contains(text)) << "English: " << text.toStdString();
    for (const QString& text : expected) EXPECT_TRUE(shown.contains(text)) << "missing: " << text.toStdString();
}

TEST_F(ToolkitTexts, TheFileDialogInEachOfItsModes)
{
    // The accept mode and the file mode together decide the text of the accept button: the same
    // opening dialog says "&Deschide" for a file and "&Alege" for a folder.
    struct Case {
        QFileDialog::AcceptMode accept;
        QFileDialog::FileMode files;
        const char* button;
    };
    const Case cases[] = {
        {QFileDialog::AcceptSave, QFileDialog::AnyFile, "&Salvează"},
        {QFileDialog::AcceptOpen, QFileDialog::ExistingFile, "&Deschide"},
        {QFileDialog::AcceptOpen, QFileDialog::Directory, "&Alege"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        QFileDialog dlg(nullptr, QStringLiteral("Salvare ca PDF"), QDir::tempPath(), QStringLiteral("Documente PDF (*.pdf)"));
        dlg.setAcceptMode(c.accept);
        dlg.setFileMode(c.files);
        // The program's choice: never the desktop's dialog, in its language.
        ASSERT_TRUE(dlg.testOption(QFileDialog::DontUseNativeDialog) || QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs));
        dlg.show();
        QApplication::processEvents();
        // The column headings expected below, from "Nume" to "Data modificării", belong to the
        // detail view, so the dialog is switched to it before its texts are read.
        dlg.setViewMode(QFileDialog::Detail);
        QApplication::processEvents();
        expectRomanian(dlg, {c.button, "Renunţă", "Caută în:", "Înapoi", "Folderul părinte", "Folder &nou",
                             "&Redenumeşte", "Şt&erge", "Nume", "Mărime", "Tip", "Data modificării"});
        dlg.close();
    }
    expectNothingMissing();
}

TEST_F(ToolkitTexts, ThePrinterDialogWithItsOptionsThePageSetupAndThePreview)
{
    // One printer serves the three dialogs. Each dialog lives in a block of its own and is gone
    // before the next one is made.
    QPrinter printer;
    {
        QPrintDialog dlg(&printer);
        dlg.show();
        QApplication::processEvents();
        // The options are folded away at first. Pressing the button unfolds them and turns its own
        // text from "&Opţiuni >>" to "&Opţiuni <<", which is the form expected below.
        for (auto* b : dlg.findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("&Opţiuni >>")) b->click();
        QApplication::processEvents();
        expectRomanian(dlg, {"Imprimare", "&Imprimă", "Renunţă", "Imprimantă", "&Nume:", "P&roprietăţi",
                             "&Fişier de ieşire:", "Ce se imprimă", "Exemplare:", "Opţiuni", "&Opţiuni <<",
                             "Toate paginile", "Tonuri de gri", "Imprimare faţă-verso"});
        dlg.close();
    }
    {
        QPageSetupDialog dlg(&printer);
        dlg.show();
        QApplication::processEvents();
        expectRomanian(dlg, {"Setarea paginii", "Hârtie", "Dimensiunea paginii:", "Orientare", "Portret", "Peisaj",
                             "Margini", "Milimetri (mm)", "Pagini pe foaie:"});
        dlg.close();
    }
    {
        QPrintPreviewDialog dlg(&printer);
        dlg.show();
        QApplication::processEvents();
        expectRomanian(dlg, {"Previzualizare", "Pagina următoare", "Măreşte", "Micşorează", "Imprimă", "Setarea paginii"});
        dlg.close();
    }
    expectNothingMissing();
}

// The entries of the menu a right click opens on the widget, which is closed.
QStringList contextMenu(QWidget& w)
{
    QStringList entries;
    // Queued before the event is sent: a menu run in its own loop keeps sendEvent from returning,
    // so the reading has to happen from inside that loop.
    QTimer::singleShot(0, [&entries] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            // A menu text may carry its shortcut after a tab. The part before the tab is kept, so
            // "&Copiază\tCtrl+C" gives "&Copiază".
            for (QAction* a : menu->actions())
                if (!a->isSeparator()) entries << a->text().section(QLatin1Char('\t'), 0, 0);
            // Closing the menu ends its loop and lets the sendEvent below return.
            menu->close();
        }
    });
    QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(4, 4), w.mapToGlobal(QPoint(4, 4)));
    QCoreApplication::sendEvent(&w, &e);
    // A menu that only pops up (not run in a loop of its own) is read here.
    QApplication::processEvents();
    return entries;
}

TEST_F(ToolkitTexts, ContextMenusOfEditsAndSpinBoxes)
{
    // Compared as whole lists, so the order of the entries counts as well as their texts.
    const QStringList editing = {"&Anulează", "&Refă", "&Taie", "&Copiază", "&Lipeşte", "Şterge", "Selectează tot"};
    QLineEdit line(QStringLiteral("Popescu"));
    QPlainTextEdit memo(QStringLiteral("Observaţii"));
    QSpinBox spin;
    for (QWidget* w : {static_cast<QWidget*>(&line), static_cast<QWidget*>(&memo)}) w->show();
    spin.show();
    EXPECT_EQ(contextMenu(line), editing);
    QStringList memoMenu;
    {
        // The memo's menu is asked for directly instead of through a right click. The caller owns
        // the menu it gets, hence the unique_ptr.
        std::unique_ptr<QMenu> menu(memo.createStandardContextMenu());
        for (QAction* a : menu->actions())
            if (!a->isSeparator()) memoMenu << a->text().section(QLatin1Char('\t'), 0, 0);
    }
    EXPECT_EQ(memoMenu, editing);
    const QStringList spinMenu = contextMenu(spin);
    // The spin box adds its stepping entries to those of its edit, so its menu is searched for
    // single entries and not compared as a whole.
    for (const char* entry : {"&Selectează tot", "&Creşte", "Sca&de"}) EXPECT_TRUE(spinMenu.contains(entry)) << entry;
    expectNothingMissing();
}

TEST_F(ToolkitTexts, StandardButtonsOfDialogsAndMessageBoxes)
{
    const std::pair<QDialogButtonBox::StandardButton, const char*> buttons[] = {
        {QDialogButtonBox::Ok, "OK"},       {QDialogButtonBox::Cancel, "Renunţă"}, {QDialogButtonBox::Yes, "&Da"},
        {QDialogButtonBox::No, "&Nu"},      {QDialogButtonBox::Save, "Salvează"},  {QDialogButtonBox::Close, "Închide"},
        {QDialogButtonBox::Help, "Ajutor"}, {QDialogButtonBox::Apply, "Aplică"},
    };
    QDialogButtonBox box;
    for (const auto& [button, text] : buttons) EXPECT_EQ(box.addButton(button)->text(), QString::fromUtf8(text));
    // The input dialogs' buttons come from the same catalogue.
    {
        QInputDialog input;
        input.setLabelText(QStringLiteral("Numărul de pagini"));
        input.show();
        QApplication::processEvents();
        expectRomanian(input, {"OK", "Renunţă"});
        // Another input mode puts another editor into the dialog and lays it out anew, so the
        // buttons are read a second time.
        input.setInputMode(QInputDialog::IntInput);
        QApplication::processEvents();
        expectRomanian(input, {"OK", "Renunţă"});
        input.close();
    }
    QMessageBox message(QMessageBox::Warning, QStringLiteral("Velmora"), QStringLiteral("Text"), QMessageBox::Ok);
    // The button that unfolds the details exists only when there is a detailed text.
    message.setDetailedText(QStringLiteral("Detalii"));
    message.show();
    QApplication::processEvents();
    expectRomanian(message, {"Arată detaliile..."});
    message.close();
    expectNothingMissing();
}

}  // namespace
}  // namespace vel::test
