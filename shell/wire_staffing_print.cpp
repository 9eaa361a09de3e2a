// The staffing toolbar's print and preview commands and the statement's
// export window, on the program's data module and message boxes.

#include "wire_staffing_print.h"

#include "F_main.h"
#include "datamodel/M_dm.h"
#include "masterdata/F_excel_sf.h"
#include "masterdata/F_nivel.h"
#include "masterdata/R_statr.h"
#include "platform/ui/msgbox.h"

namespace vel::shell {

void installStaffingPrint(Tmain& m) { installStaffingPrint(m, {}); }

void installStaffingPrint(Tmain& m, const printing::Output& output)
{
    Tmain* w = &m;
    printing::Messages messages;
    messages.confirm = [w](const QString& caption, const QString& text) { return ui::MsgBox::yesNo(w, caption, text); };
    messages.inform = [](const QString& text) { ui::MsgBox::message(text); };

    // The toolbar has set varianta_stat before it calls; the variant is in
    // the command's name as well.
    for (const char* variant : {"nivele", "toate", "centralizator"})
        for (const char* mode : {"preview", "print"}) {
            const QString v = QString::fromLatin1(variant), md = QString::fromLatin1(mode);
            m.setCommand(QStringLiteral("ActStat_") + v + QLatin1Char('_') + md,
                         [v, md, messages, output] { masterdata::ActStat(*model::dm, v, md, messages, output); });
        }
    m.setCommand(QStringLiteral("Texcel_sf"), [w] { masterdata::showStatementExport(*model::dm, w); });
    // The level picker the statement editor's Insert opens.
    m.setCommand(QStringLiteral("Tnivel"), [w] { masterdata::showLevelPicker(*model::dm, {}, w); });
}

}  // namespace vel::shell
