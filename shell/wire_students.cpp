// The students form: the toolbar button and "Elevi - date generale" open it;
// its buttons that belong to other windows reach them through the main
// window's commands.

#include <QMenu>
#include <memory>
#include <optional>

#include "F_anscolar.h"
#include "F_main.h"
#include "datamodel/M_dm.h"
#include "datamodel/families.h"
#include "datamodel/globals.h"
#include "documents/europass/F_importsuplimente.h"
#include "maintenance_common.h"
#include "platform/data/database.h"
#include "platform/ui/controls.h"
#include "retea.h"
#include "students/F_caut_elev.h"
#include "students/F_import.h"
#include "students/F_schimbclasa.h"
#include "students/F_schimbscoala.h"
#include "platform/ui/look.h"
#include "platform/ui/menus.h"
#include "students/F_elevi.h"
#include "students/F_excel_elevi.h"
#include "students/f_adev.h"
#include "students/imports.h"
#include "students/registru_unic.h"
#include "students/statistica.h"
#include "wiring.h"
#include "year_access.h"

namespace vel::shell {

// How the search reaches the school years: the year folders of the data
// folder, or the server's year schemas on a network.
students::YearAccess yearAccess()
{
    students::YearAccess a;
    a.years = [] { return aniScolari(); };
    a.openYear = [] { return linkedSchoolYear(*model::dm); };
    a.bind = [](data::Database& db, const QString& an) {
        if (linkedToServer(*model::dm)) db.setServer(networkServer().server, networkServer().schema(yearAlias(an)));
        else db.setFolder(schoolYearFolder(an));
    };
    a.switchTo = [](const QString& an) { switchSchoolYear(*model::dm, an); };
    return a;
}

namespace {

// "Selectare elevi / personal" in a family of students.
void selectInFamily(Tmain& m)
{
    const model::DocumentFamily* f = model::documentFamily(cod_document);
    if (!f || !f->hasMembership()) return;  // nothing a selection could write
    // The bar is hidden while the selection is open, its room kept: the
    // work area and the family's window under the selection stay as they
    // were instead of growing into the bar's place.
    QSizePolicy keep = m.StatusBar2->sizePolicy();
    const bool kept = keep.retainSizeWhenHidden();
    keep.setRetainSizeWhenHidden(true);
    m.StatusBar2->setSizePolicy(keep);
    m.StatusBar2->hide();
    struct Show {
        Tmain& m;
        bool kept;
        ~Show()
        {
            m.StatusBar2->show();
            QSizePolicy p = m.StatusBar2->sizePolicy();
            p.setRetainSizeWhenHidden(kept);
            m.StatusBar2->setSizePolicy(p);
        }
    } show{m, kept};
    auto* w = new students::Timport(*model::dm, *f, &m);
    w->showModal();
    m.StatusBar2->setPanelText(1, students::selectionTotalText(*model::dm));
}

void search(Tmain& m)
{
    auto* w = new students::Tcaut_elev(*model::dm, yearAccess(), &m);
    w->showModal();
}

}  // namespace

void installStudents(Tmain& m)
{
    // The supplement copy of the qualification forms lists the years as the search does.
    qualification::supplementYearAccess() = [] { return yearAccess(); };
    m.setCommand(QStringLiteral("ImportClick"), [&m] { selectInFamily(m); });
    m.setCommand(QStringLiteral("Tschimbclasa"), [&m] { (new students::Tschimbclasa(*model::dm, &m))->showModal(); });
    m.setCommand(QStringLiteral("Tschimbscoala"), [&m] { (new students::Tschimbscoala(*model::dm, &m))->showModal(); });
    // The students form and the entry forms name the search each its own way.
    m.setCommand(students::Televi::kSearch, [&m] { search(m); });
    m.setCommand(QStringLiteral("Tcaut_elev"), [&m] { search(m); });
    m.setCommand(students::Televi::kUniqueRegister, [&m] { students::singleRegisterPreview(*model::dm, &m); });
    // The imports, the export and the statistics.
    const std::pair<QString, students::ImportKind> imports[] = {
        {students::Televi::kImportGeneral, students::ImportKind::SiiirGeneral},
        {students::Televi::kImportSpecific, students::ImportKind::SiiirSpecific},
        {students::Televi::kImportWorkbook, students::ImportKind::Workbook},
    };
    for (const auto& [name, kind] : imports)
        m.setCommand(name, [&m, kind] {
            students::runImport(kind, students::ImportFrame{*model::dm, m.OpenDialog2, students::elevi.get()});
        });
    m.setCommand(students::Televi::kExport, [&m] { students::exportStudents(*model::dm, students::elevi.get() ? static_cast<QWidget*>(students::elevi.get()) : &m); });
    m.setCommand(QStringLiteral("Statisticaelevi1Click"), [&m] { students::runStatistics(*model::dm, &m); });
    // The attestation: one window, brought forward when it is open already.
    m.setFormFactory(QStringLiteral("Tadev"), [&m]() -> ui::Form* {
        if (students::adev) return students::adev.get();
        return new students::Tadev(*model::dm, &m);
    });
    m.setFormFactory(QStringLiteral("Televi"), [&m]() -> ui::Form* {
        students::Televi::Seams seams;
        seams.command = [&m](const QString& name, const QString& description) {
            // The attestation has its own checks and caption in the main window.
            if (name == students::Televi::kAttestation) m.Adeverinta1Click();
            else m.runCommand(name, description);
        };
        // While a student is edited the main window offers nothing that
        // works on the current student; afterwards "Utilitare" is as the
        // students screen found it.
        auto utilitare = std::make_shared<std::optional<bool>>();
        seams.editing = [&m, utilitare](bool editing) {
            if (editing) {
                if (!*utilitare) *utilitare = ui::isMenuEnabled(m.Utilitare1);
                ui::setMenuEnabled(m.Utilitare1, false);
                ui::setMenuEnabled(m.Diverseelevi1, false);
            } else {
                if (*utilitare) ui::setMenuEnabled(m.Utilitare1, **utilitare);
                utilitare->reset();
                ui::setMenuEnabled(m.Diverseelevi1, true);
            }
            ui::look::redrawMenuBar(m.menuBar());
        };
        return new students::Televi(*model::dm, std::move(seams), [&m] { m.DataScreenReturn(true); });
    });
}

}  // namespace vel::shell
