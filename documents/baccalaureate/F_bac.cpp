#include "documents/baccalaureate/F_bac.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHash>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "documents/baccalaureate/average.h"
#include "documents/baccalaureate/bac_import.h"
#include "platform/data/database.h"
#include "documents/common/form_helpers.h"
#include "platform/ui/application.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbnavigator.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/msgbox.h"
#include "platform/workbook/workbook.h"

namespace vel::baccalaureate {

using forms::CopyFrom;
using forms::EntryForm;
using forms::FieldKind;
using forms::FieldSpec;
using forms::TabSpec;
using forms::UpDownSpec;
using model::Tdm;
using ui::MsgBox;

namespace {

const QString kWholeClass = QStringLiteral("Copiaza pentru intreaga clasa");
const QString kUnicHint = QStringLiteral("Scrie nr. unic pentru intreaga clasa");
const QStringList kMotherTongues = {QStringLiteral("MAGHIARĂ"), QStringLiteral("GERMANĂ"), QStringLiteral("SLOVACĂ"),
                                    QStringLiteral("UCRAINEANĂ"), QStringLiteral("RUSĂ"), QStringLiteral("TURCĂ")};
const char* const kMarkBoxes[] = {"DBEdit_rom", "DBEdit_proba4", "DBEdit_proba5", "DBEdit_materna"};

FieldSpec fld(FieldKind kind, const char* name, const char* caption, forms::SourceRef source, const char* field,
              const char* copyName = nullptr, const QString& hint = kWholeClass, CopyFrom from = CopyFrom::Current,
              const QString& group = {})
{
    FieldSpec f;
    f.kind = kind;
    f.name = QString::fromLatin1(name);
    f.caption = QString::fromUtf8(caption);
    f.source = source;
    f.field = QString::fromUtf8(field);
    if (copyName) f.copy = {QString::fromLatin1(copyName), hint, from, {}, {}};
    f.group = group;
    return f;
}

FieldSpec in(const QString& group, FieldSpec f)
{
    f.group = group;
    return f;
}

FieldSpec items(QStringList l, FieldSpec f)
{
    f.items = std::move(l);
    return f;
}

forms::ButtonSpec command(const char* name, const char* caption, const char* what, const QString& group = {})
{
    const QString n = QString::fromLatin1(what), c = QString::fromUtf8(caption);
    return {QString::fromLatin1(name), c, {},
            [n, c](EntryForm& f) {
                if (f.host().command) f.host().command(n, c);
            },
            group};
}

// The font sizes of the diploma: four groups, one row per printed item.
TabSpec fontsTab()
{
    struct Row {
        int upDown;
        const char *group, *item;
        bool bis;
        const char* field;
        int max, initial;
    };
    const char *cf = "Cotor faţă", *df = "Diplomă faţă", *dv = "Diplomă verso", *cv = "Cotor verso";
    const Row rows[] = {
        {21, cf, "Nume elev .....", false, "bac nume s", 14, 10},
        {30, cf, "Şcoala abs. ...", false, "B sc abs s", 12, 9},
        {42, cf, "Loc. şc. abs. ..", true, "bacf_loc0_s", 12, 9},
        {43, cf, "Jud. şc. abs. ..", true, "bacf_jud0_s", 12, 9},
        {31, cf, "Filieră ............", false, "B fil s", 12, 9},
        {32, cf, "Profil ..............", false, "B pr s", 12, 9},
        {33, cf, "Specializare ..", false, "B sp s", 12, 9},
        {46, cf, "Şcoala elib. ....", true, "bac_sc_elib_s", 12, 9},
        {34, cf, "Şcoala org. ....", false, "b sc ex s", 12, 9},
        {44, cf, "Loc. şc. org. ..", true, "bacf_loc_s", 12, 9},
        {45, cf, "Jud. şc. org. ..", true, "bacf_jud_s", 12, 9},
        {35, df, "Nume elev .....", false, "nume bac f", 16, 12},
        {36, df, "Şcoala abs. ...", false, "B sc abs d", 12, 11},
        {40, df, "Loc. şc. abs. ..", true, "bacf_loc0_d", 12, 11},
        {41, df, "Jud. şc. abs. ..", true, "bacf_jud0_d", 12, 11},
        {37, df, "Filieră ............", false, "B fil d", 12, 11},
        {38, df, "Profil ..............", false, "B pr d", 12, 11},
        {39, df, "Specializare ..", false, "B sp d", 12, 11},
        {47, df, "Şcoala elib. ....", true, "bac_sc_elib_d", 12, 11},
        {7, df, "Şcoala org. ....", false, "B sc ex d", 15, 11},
        {22, df, "Loc. şc. org. ..", false, "bac f loc d", 12, 11},
        {29, df, "Jud. şc. org. ..", true, "bacf_jud_d", 12, 11},
        {8, df, "Sesiune ........", false, "b ses d", 12, 11},
        {9, dv, "Discipline", false, "b disc s", 12, 11},
        {23, dv, "Şcoala", false, "b sc s", 14, 11},
        {14, dv, "Română", false, "b rom s", 12, 11},
        {16, dv, "Maternă", false, "b mat s", 12, 11},
        {12, dv, "Limba", false, "b exam s", 12, 11},
        {18, dv, "Digitale", false, "b dig s", 12, 11},
        {24, dv, "Echivalate", false, "b echiv s", 12, 11},
        {27, dv, "Sesiune", false, "b ses1 v", 12, 11},
        {26, dv, "Limba, digi", false, "bac limba digi s", 12, 11},
        {10, cv, "Discipline", false, "b disc d", 12, 9},
        {11, cv, "Şcoala", false, "b sc d", 12, 9},
        {15, cv, "Română", false, "b rom d", 12, 9},
        {17, cv, "Maternă", false, "b mat d", 12, 9},
        {13, cv, "Limba", false, "b exam d", 12, 9},
        {19, cv, "Digitale", false, "b dig d", 12, 9},
        {25, cv, "Echivalate", false, "b echiv d", 12, 9},
        {20, cv, "Sesiune", false, "b ses v", 12, 9},
        {28, cv, "Limba, digi", false, "bac limba digi d", 12, 9},
    };
    TabSpec t{.caption = QStringLiteral("Fonturi"), .initialValuesButton = true};
    for (const Row& r : rows)
        t.upDowns << UpDownSpec{QStringLiteral("UpDown%1").arg(r.upDown), QString::fromUtf8(r.item),
                                r.bis ? &Tdm::ds_diversebis : &Tdm::ds_diverse, QString::fromUtf8(r.field), 4, r.max,
                                1, {}, {}, double(r.initial), QString::fromUtf8(r.group)};
    return t;
}

TabSpec positionTab()
{
    TabSpec t{.caption = QStringLiteral("Poziţie text")};
    const forms::SourceRef d = &Tdm::ds_diverse;
    const char* sides[][4] = {{"Diplomă faţă", "Bac f top", "Bac f left", "Bf cotor"},
                              {"Diplomă verso", "Bac v top", "Bac v left", "Bv cotor"}};
    int n = 1;
    for (auto& s : sides) {
        const QString g = QString::fromUtf8(s[0]);
        t.upDowns << UpDownSpec{QStringLiteral("UpDown%1").arg(n++), QStringLiteral("Margine sus (mm)"), d,
                                QString::fromLatin1(s[1]), -100, 100, 0.5, QStringLiteral("TOT textul mai JOS"),
                                QStringLiteral("TOT textul mai SUS"), -1, g}
                  << UpDownSpec{QStringLiteral("UpDown%1").arg(n++), QStringLiteral("Margine stânga (mm)"), d,
                                QString::fromLatin1(s[2]), -100, 100, 0.5, QStringLiteral("TOT textul mai la DREAPTA"),
                                QStringLiteral("TOT textul mai la STÂNGA"), -1, g}
                  << UpDownSpec{QStringLiteral("UpDown%1").arg(n++), QStringLiteral("Deplasare cotor (mm)"), d,
                                QString::fromLatin1(s[3]), -10, 10, 0.5, QStringLiteral("DOAR cotorul mai SUS"),
                                QStringLiteral("DOAR cotorul mai JOS"), -1, g};
    }
    return t;
}

Tbac& bacOf(EntryForm& f) { return static_cast<Tbac&>(f); }

// A control and the caption of its row shown or hidden together.
void setRowVisible(QWidget* w, bool visible)
{
    if (!w || !w->parentWidget()) return;
    auto* g = qobject_cast<QGridLayout*>(w->parentWidget()->layout());
    const int i = g ? g->indexOf(w) : -1;
    if (i < 0) {
        w->setVisible(visible);
        return;
    }
    int row, col, rs, cs;
    g->getItemPosition(i, &row, &col, &rs, &cs);
    for (int c = 0; c < g->columnCount(); ++c)
        if (QLayoutItem* it = g->itemAtPosition(row, c))
            if (it->widget()) it->widget()->setVisible(visible);
}

void enableGreyed(QWidget* w, bool on)
{
    if (!w) return;
    w->setEnabled(on);
    forms::setGreyed(w, !on);
}

}  // namespace

QString bacStudentFilter(const QString& code, int appeal)
{
    const QString family = code == QLatin1String("bac2") ? QStringLiteral("Sort13='f'") : QStringLiteral("Sort1='b'");
    if (appeal == 1) return family + QStringLiteral(" and contestatie_BAC=true");
    if (appeal == 2) return family + QStringLiteral(" and contestatie_BAC=false");
    return family;
}

forms::EntryFormSpec bacSpec(const QString& code)
{
    const forms::SourceRef doc = forms::kDocument, elevi = &Tdm::ds_elevi, d = &Tdm::ds_diverse,
                           b = &Tdm::ds_diversebis, ccl1 = &Tdm::ds_ccl1, ccl2 = &Tdm::ds_ccl2, ccl3 = &Tdm::ds_ccl3,
                           ccd = &Tdm::ds_ccd;
    const FieldKind E = FieldKind::Edit, Chk = FieldKind::Check, L = FieldKind::List, TL = FieldKind::TypedList,
                    M = FieldKind::Memo;
    forms::EntryFormSpec s;
    s.familyCode = code;
    s.objectName = QStringLiteral("bac");
    s.caption = code == QLatin1String("bac2") ? QStringLiteral("Diplomă de bacalaureat bilingv (limba franceză)")
                                              : QStringLiteral("Diplomă de bacalaureat");
    s.tables = {{&Tdm::t_elevi, QStringLiteral("elevi")}, {&Tdm::t_elevi1, QStringLiteral("elevi1")},
                {&Tdm::t_clase, QStringLiteral("clase")}, {&Tdm::t_scoli, QStringLiteral("scoli")},
                {&Tdm::t_bac, QStringLiteral("bac")},     {&Tdm::t_meserii, QStringLiteral("meserii")},
                {&Tdm::t_comisii, QStringLiteral("comisii")}, {&Tdm::t_ccl1, QStringLiteral("Ccl1")},
                {&Tdm::t_ccl2, QStringLiteral("Ccl2")},   {&Tdm::t_ccl3, QStringLiteral("Ccl3")},
                {&Tdm::t_ccd, QStringLiteral("Ccd")}};
    s.abortOnMissingTable = true;
    if (code == QLatin1String("bac2")) s.beforeOpen = [](Tdm& dm) { deriveFrenchMembership(dm); };
    s.editOrder = {&Tdm::t_diverse, &Tdm::t_diversebis, &Tdm::t_elevi, &Tdm::t_bac,
                   &Tdm::t_ccl1,    &Tdm::t_ccl2,       &Tdm::t_ccl3,  &Tdm::t_ccd};
    s.postOrder = {&Tdm::t_diverse, &Tdm::t_diversebis, &Tdm::t_ccl1, &Tdm::t_ccl2,
                   &Tdm::t_ccl3,    &Tdm::t_ccd,        &Tdm::t_bac,  &Tdm::t_elevi};
    s.toggleButton = QStringLiteral("Button43");
    s.toggleHint = QStringLiteral("Afişare elevi alfabetic sau pe clase");

    // --- "Generale"
    const QString commission = QStringLiteral("Comisia de examen"), session = QStringLiteral("Sesiune examen");
    TabSpec general{.caption = QStringLiteral("Generale")};
    FieldSpec president = fld(FieldKind::Lookup, "DBLookupComboBox1", "Preşedinte", doc, "cod comisie", "Button11",
                              QStringLiteral("Comisia acestui elev pentru intreaga clasa"), CopyFrom::Current, commission);
    president.listSource = &Tdm::ds_comisii;
    president.keyField = QStringLiteral("cod");
    president.listField = QStringLiteral("presedinte");
    FieldSpec sessionName = fld(TL, "DBComboBox_sesiune", "Sesiune", doc, "sesiune examen", "Button10",
                                QStringLiteral("Sesiunea acestui elev pentru intreaga clasa"), CopyFrom::Current, session);
    sessionName.copy.alsoFields = {QStringLiteral("an examen")};
    general.fields = {
        fld(FieldKind::SchoolCode, "ComboBox1", "Şcoala absolvită", doc, "cod scoala absolvita", "Button8",
            QStringLiteral("Scoala absolvita a acestui elev pentru intreaga clasa")),
        fld(FieldKind::SchoolCode, "ComboBox3", "Şcoala care eliberează diploma de Bacalaureat", doc, "cod scoala elib",
            "Button46", QStringLiteral("Scoala care elibereaza diploma a acestui elev pentru intreaga clasa")),
        fld(FieldKind::SchoolCode, "ComboBox2", "Şcoala de examen", doc, "cod scoala examen", "Button9",
            QStringLiteral("Scoala de examen a acestui elev pentru intreaga clasa")),
        fld(E, "DBEdit_digitale", "EXAMEN DIGITALE RECUNOSCUT (ECDL etc.)", doc, "examen_digitale", "Button14",
            QStringLiteral("Examen digitale al acestui elev pentru intreaga clasa")),
        fld(E, "DBEdit_limba", "EXAMEN LIMBĂ RECUNOSCUT (CAMBRIDGE etc.)", doc, "examen_limba", "Button15",
            QStringLiteral("Examen limba al acestui elev pentru intreaga clasa")),
        fld(E, "DBEdit_nivel3", "NIVEL CAMBRIDGE etc.", ccl3, "nivel3", "Button45",
            QStringLiteral("Nivelul examen limba al acestui elev pentru intreaga clasa")),
        president,
        fld(FieldKind::ReadOnlyEdit, "DBEdit_secretar", "Secretar", &Tdm::ds_comisii, "secretar", nullptr, {},
            CopyFrom::Current, commission),
        sessionName,
        items(forms::issueYears(), fld(L, "DBComboBox_an_examen", "Anul", doc, "an examen", nullptr, {},
                                       CopyFrom::Current, session)),
    };

    // --- "Examen"
    const QString written = QStringLiteral("Probele scrise"), levels = QStringLiteral("Competenţe lingvistice şi digitale");
    TabSpec exam{.caption = QStringLiteral("Examen")};
    FieldSpec test4 = items({QStringLiteral("ISTORIE"), QStringLiteral("Istorie"), QStringLiteral("MATEMATICĂ"),
                             QStringLiteral("Matematică")},
                            fld(TL, "DBComboBox_proba4", "Proba E c)", doc, "nume proba4", "Button13",
                                QStringLiteral("Copiază denumirile probelor scrise ale acestui elev pentru întreaga clasă"),
                                CopyFrom::Current, written));
    test4.copy.alsoFields = {QStringLiteral("materna"), QStringLiteral("limba materna"), QStringLiteral("nume proba5"),
                             QStringLiteral("scrisd"), QStringLiteral("scrise")};
    test4.copy.afterSet = [](EntryForm& f) { bacOf(f).CalculMedieBac(true); };
    FieldSpec level = fld(E, "DBEdit_nivel", "Limba modernă - nivel general", ccl3, "nivel", nullptr, {},
                          CopyFrom::Current, levels);
    exam.fields = {
        fld(E, "DBEdit_rom", "LIMBA ROMÂNĂ ------------------", doc, "nota rom scris", nullptr, {}, CopyFrom::Current,
            written),
        in(written, fld(Chk, "DBCheckBox1", "Limba maternă", doc, "materna")),
        in(written, items(kMotherTongues, fld(L, "DBComboBox_materna", "Limba maternă", doc, "limba materna"))),
        in(written, fld(E, "DBEdit_materna", "Nota limba maternă", doc, "nota materna scris")),
        test4,
        in(written, fld(E, "DBEdit_proba4", "Nota proba E c)", doc, "nota proba4")),
        in(written, fld(Chk, "DBCheckBox_scrisd", "Tipăreşte \" - SCRIS\" după proba E c)", doc, "scrisd")),
        in(written, fld(TL, "DBComboBox_proba5", "Proba E d)", doc, "nume proba5")),
        in(written, fld(E, "DBEdit_proba5", "Nota proba E d)", doc, "nota proba5")),
        in(written, fld(Chk, "DBCheckBox_scrise", "Tipăreşte \" - SCRIS\" după proba E d)", doc, "scrise")),
        in(written, fld(TL, "DBComboBox_proba6", "Proba 6", doc, "nume proba6")),
        in(written, fld(FieldKind::ReadOnlyEdit, "DBEdit_media", "Media", doc, "media bac")),
        fld(Chk, "DBCheckBox17", "Bifaţi dacă elevul a luat bacul francofon", doc, "bac fr"),
        fld(Chk, "DBCheckBox_contestatie", "Bifaţi dacă elevul a depus contestaţie", elevi, "contestatie_BAC"),
        in(levels, fld(E, "DBEdit_nivel1", "Limba română", ccl1, "nivel1")),
        in(levels, fld(E, "DBEdit_ccl2_materna", "Limba maternă", ccl2, "materna")),
        in(levels, fld(E, "DBEdit_nivel2", "Limba maternă - nivel", ccl2, "nivel2")),
        in(levels, fld(E, "DBEdit_moderna", "Limba modernă", ccl3, "moderna")),
        level,
        in(levels, fld(E, "DBEdit_niv1", "ITA", ccl3, "niv1")),
        in(levels, fld(E, "DBEdit_niv2", "ITC", ccl3, "niv2")),
        in(levels, fld(E, "DBEdit_niv3", "PMS", ccl3, "niv3")),
        in(levels, fld(E, "DBEdit_niv4", "PMO", ccl3, "niv4")),
        in(levels, fld(E, "DBEdit_niv5", "IO", ccl3, "niv5")),
        in(levels, fld(E, "DBEdit_nivel4", "Competenţe digitale - nivel", ccd, "nivel4")),
        in(levels, fld(E, "DBEdit_echivalat", "Nivel echivalat examen digitale", ccd, "nivel echivalat")),
        in(levels, fld(E, "DBEdit_puncte", "Competenţe digitale - puncte", ccd, "puncte")),
    };
    exam.buttons = {
        {QStringLiteral("Button47"), QStringLiteral(">"),
         QStringLiteral("Copiaza nivelul general la cele 5 niveluri particulare pentru toata clasa"),
         [](EntryForm& f) { bacOf(f).Button47Click(); }, levels},
        {QStringLiteral("Button48"), QStringLiteral("Recalculare medii clasa curentă"),
         QStringLiteral("Se actualizează notele şi mediile la teze unice, pentru corectarea erorilor de rotunjire de "
                        "la versiunile precedente."),
         [](EntryForm& f) { bacOf(f).Button48Click(); }},
    };

    // --- "Diplomă"
    const QString blank = QStringLiteral("Date diplomă"), issued = QStringLiteral("Data eliberării");
    TabSpec diploma{.caption = QStringLiteral("Diplomă")};
    FieldSpec date = fld(Chk, "DBCheckBox2", "Data eliberării", doc, "data", "Button7",
                         QStringLiteral("Data acestui elev pentru intreaga clasa"), CopyFrom::Current, issued);
    date.copy.alsoFields = {QStringLiteral("zi elib"), QStringLiteral("luna elib"), QStringLiteral("an elib")};
    diploma.fields = {
        fld(Chk, "DBCheckBox7", "Bifaţi dacă doriţi tipărirea feţei cu caractere îngroşate", d, "boldf bac"),
        fld(Chk, "DBCheckBox8", "Bifaţi dacă doriţi tipărirea versoului cu caractere îngroşate", d, "bold bac"),
        fld(E, "DBEdit_serie", "Serie", doc, "serie diploma", "Button16",
            QStringLiteral("Seria acestui elev pentru intreaga clasa"), CopyFrom::Current, blank),
        fld(E, "DBEdit_numar", "Număr", doc, "nr diploma", "Button52",
            QStringLiteral("Incrementează nr. acestui elev pentru elevii următori"), CopyFrom::Numbering, blank),
        fld(E, "DBEdit_inreg", "Număr înregistrare", doc, "nr inreg", "Button17",
            QStringLiteral("Copiaza nr. unic ca nr. de inregistrare pentru intreaga clasa"), CopyFrom::OwnUnic),
        fld(E, "DBEdit_an_abs", "Anul absolvirii", elevi, "an abs", "Button6",
            QStringLiteral("Anul acestui elev pentru intreaga clasa")),
        date,
        items(forms::dayNumbers(), fld(L, "ComboBox_zi", "Zi", doc, "zi elib", nullptr, {}, CopyFrom::Current, issued)),
        items(forms::monthNames(), fld(L, "ComboBox_luna", "Luna", doc, "luna elib", nullptr, {}, CopyFrom::Current, issued)),
        items(forms::issueYears(), fld(L, "ComboBox_an", "An", doc, "an elib", nullptr, {}, CopyFrom::Current, issued)),
    };

    // --- "Adev. 1", "Adev. 2", "Adev. 3"
    TabSpec adev1{.caption = QStringLiteral("Adev. 1")};
    adev1.fields = {
        fld(E, "DBEdit_adev1_nr", "Nr. înreg.", doc, "nr adev1", "Button27", kUnicHint, CopyFrom::OwnUnic),
        fld(E, "DBEdit_adev1_data", "Data elib.", doc, "data adev1", "Button28"),
        fld(M, "DBMemo_servi1", "S-a eliberat prezenta pentru a-i servi la ", doc, "servi1", "Button24"),
        fld(Chk, "DBCheckBox_opt1", "Bifaţi dacă doriţi tipărirea textului de mai sus pe Adeverinţa 1", d, "opt_adev_bac"),
    };
    adev1.buttons = {command("Button_adev1", "Adev. 1", "CreareAdevBac1")};
    TabSpec adev2{.caption = QStringLiteral("Adev. 2")};
    adev2.fields = {
        fld(E, "DBEdit20", "A absolvit învăţământul", doc, "invatamant", "Button19"),
        fld(E, "DBEdit21", "Data încheierii cursurilor", doc, "data incheiere", "Button20"),
        fld(E, "DBEdit22", "Anul absolvirii", elevi, "an abs", "Button21"),
        fld(E, "DBEdit23", "Data absolvirii", elevi, "data absolvire", "Button22"),
        fld(M, "DBMemo1", "S-a eliberat prezenta pentru a-i servi la ", doc, "servi", "Button23"),
        fld(Chk, "DBCheckBox19", "Bifaţi dacă doriţi tipărirea textului de mai sus pe Adeverinţa 2", d, "opt_adev_bac2"),
        fld(E, "DBEdit24", "Nr. înreg.", doc, "nr adev2", "Button25", kWholeClass, CopyFrom::OwnUnic),
        fld(E, "DBEdit25", "Data elib.", doc, "data adev2", "Button26"),
        fld(E, "DBEdit26", "Examen", elevi, "examen", "Button39"),
        fld(E, "DBEdit27", "La cererea", elevi, "cererea", "Button40"),
        fld(FieldKind::Radio, "DBRadioGroup1", "", d, "secr"),
    };
    adev2.fields[10].items = {QStringLiteral("Secretar-şef"), QStringLiteral("Secretar")};
    adev2.fields[10].values = {QStringLiteral("True"), QStringLiteral("False")};
    adev2.buttons = {command("Button_adev2", "Adev. 2", "CreareAdevBac2")};
    TabSpec adev3{.caption = QStringLiteral("Adev. 3"), .lockedAtOpen = false};
    adev3.fields = {
        fld(E, "DBEdit_adev3_nr", "Nr. înreg.", doc, "nr adev1", "Button30", kUnicHint, CopyFrom::OwnUnic),
        fld(E, "DBEdit_adev3_data", "Data elib.", doc, "data adev1", "Button31"),
        fld(M, "DBMemo_adev3_servi1", "S-a eliberat prezenta pentru a-i servi la ", doc, "servi1", "Button32"),
        fld(E, "DBEdit_promotia", "Promoţia", doc, "promotia", "Button33"),
        fld(E, "DBEdit_rom_real", "Limba română (Real, Uman etc.)", elevi, "rom real", "Button34"),
        fld(E, "DBEdit_mat_real", "Limba maternă (Real, Uman etc.)", elevi, "mat real", "Button35"),
        fld(E, "DBEdit_nr_comisie", "Comisia", doc, "nr comisie", "Button36"),
        fld(E, "DBEdit_pozitia", "Poziţia", doc, "pozitia", "Button38"),
        fld(Chk, "DBCheckBox20", "Bifaţi dacă doriţi tipărirea nr. sentinţei", d, "sentinta"),
        fld(E, "DBEdit_sentinta", "Nr. sentinta", doc, "sentinta"),
    };
    adev3.buttons = {command("Button_adev3", "Adev. 3", "CreareAdevBac3")};

    // --- "Borderou", "Listare", "Legislaţie"
    TabSpec list{.caption = QStringLiteral("Borderou"), .lockedAtOpen = false};
    list.fields = {
        fld(TL, "sesiune_borderou", "Sesiune", b, "sesiune_bac"),
        fld(E, "DBEdit_bacnr", "Nr. borderou", d, "bacnr"),
        fld(E, "DBEdit_bacdata", "Data borderou", d, "bacdata"),
        fld(E, "DBEdit_secretar_sef", "Secretar-şef", b, "secretar_sef"),
        fld(E, "DBEdit_responsabil", "Responsabil", b, "responsabil_bac"),
        fld(E, "DBEdit_nr_acte", "Nr. acte studii timbru sec", b, "nr_acte_bac"),
        fld(E, "DBEdit_judet", "Judeţ IŞJ", b, "judet_bac"),
        fld(E, "DBEdit_data_timbru", "Data timbru sec", b, "data_timbru_bac"),
        fld(E, "DBEdit_ridicate", "Nr. acte studii ridicate de la IŞJ", b, "nr_ridicate_bac"),
        fld(E, "DBEdit_data_pv", "Data proces verbal", b, "data_pv_bac"),
        fld(E, "DBEdit_dela", "Seria de la ...", b, "dela_bac"),
        fld(E, "DBEdit_panala", "până la ...", b, "panala_bac"),
        fld(E, "DBEdit_nefolosite", "Nr. acte studii nefolosite", b, "nr_nefolosite_bac"),
        fld(E, "DBEdit_anulate", "Nr. acte studii anulate", b, "nr_anulate_bac"),
    };
    list.buttons = {command("Button_borderou", "Borderou", "BorderouBac")};
    TabSpec printing{.caption = QStringLiteral("Listare"), .lockedAtOpen = false, .hidden = true};
    printing.fields = {fld(FieldKind::Radio, "cine", "Opţiuni", b, "bac_cine")};
    printing.fields[0].items = {QStringLiteral("Elevul curent"), QStringLiteral("Toată clasa")};
    printing.fields[0].values = {QStringLiteral("1"), QStringLiteral("2")};
    TabSpec law{.caption = QStringLiteral("Legislaţie"), .lockedAtOpen = false};
    law.buttons = {command("Button_legislatie", "Legislaţie bacalaureat", "LegislatieBac")};

    s.tabs = {general, exam, diploma, positionTab(), fontsTab(), adev1, adev2, adev3, list, printing, law};
    s.buttons = {
        {QStringLiteral("Button3"), QStringLiteral("Import Excel"), QStringLiteral("Importă notele de examen din Excel"),
         [](EntryForm& f) { bacOf(f).Button3Click(); }},
        command("Button4", "Caută elev", "Tcaut_elev"),
        command("Button12", "Export Excel", "Texcel_bac"),
        {QStringLiteral("Button1"), QStringLiteral("Ieşire"), {}, [](EntryForm& f) { f.close(); }},
    };
    return s;
}

void deriveFrenchMembership(Tdm& dm)
{
    // A view-only user opens the list as it stands.
    if (doar_citire) return;
    data::Database& db = dm.datele2000;
    data::Table bac(QStringLiteral("t_fr_bac"), &db), students(QStringLiteral("t_fr_elevi"), &db),
        classes(QStringLiteral("t_fr_clase"), &db);
    bac.setTableName(QStringLiteral("bac"));
    students.setTableName(QStringLiteral("elevi"));
    classes.setTableName(QStringLiteral("clase"));
    bac.open();
    QHash<qint64, bool> french;
    for (bac.first(); !bac.eof(); bac.next())
        french.insert(bac.fieldByName(QStringLiteral("cod elev")).asInteger(),
                      bac.fieldByName(QStringLiteral("bac fr")).asBoolean());
    const QString f = QStringLiteral("f"), out = QStringLiteral("-");
    db.transaction([&] {
        // The standard list's students follow their tick.
        students.open();
        QHash<qint64, bool> classHasFrench;
        for (students.first(); !students.eof(); students.next()) {
            const qint64 id = students.fieldByName(QStringLiteral("cod")).asInteger();
            const qint64 cls = students.fieldByName(QStringLiteral("cod clasa")).asInteger();
            data::Field& mark = students.fieldByName(QStringLiteral("sort13"));
            if (students.fieldByName(QStringLiteral("sort1")).asString() == QLatin1String("b") && french.contains(id)) {
                const bool want = french.value(id);
                if (want && mark.asString() != f) {
                    students.edit();
                    mark.setAsString(f);
                    students.post();
                } else if (!want && mark.asString() == f) {
                    students.edit();
                    mark.setAsString(out);
                    students.post();
                }
            }
            if (mark.asString() == f) classHasFrench[cls] = true;
        }
        // A class of the standard list is French while it has a French member.
        classes.open();
        for (classes.first(); !classes.eof(); classes.next()) {
            if (classes.fieldByName(QStringLiteral("sort1")).asString() != QLatin1String("b")) continue;
            const bool want = classHasFrench.value(classes.fieldByName(QStringLiteral("cod")).asInteger());
            data::Field& mark = classes.fieldByName(QStringLiteral("sort13"));
            if (want != (mark.asString() == f)) {
                classes.edit();
                mark.setAsString(want ? f : out);
                classes.post();
            }
        }
    });
}

Tbac::Tbac(Tdm& dm, const QString& code, Host host, QWidget* parent)
    : EntryForm(dm, bacSpec(code), std::move(host), parent), code_(code)
{
    if (openFailed()) return;
    addMethod(QStringLiteral("ActBac"), [this] { ActBac(); });
    addMethod(QStringLiteral("ComboScoliBac"), [this] { ComboScoliBac(); });

    // "Afişează": the appeal filter of the list, above the lists.
    auto* appeal = appeal_ = new QComboBox(this);
    appeal->setObjectName(QStringLiteral("ComboBox4"));
    appeal->addItems({QStringLiteral("TOŢI elevii"), QStringLiteral("Elevii CU contestaţie"),
                      QStringLiteral("Elevii FĂRĂ contestaţie")});
    if (auto* root = qobject_cast<QBoxLayout*>(layout()))
        if (auto* left = qobject_cast<QBoxLayout*>(root->itemAt(0)->layout())) {
            auto* row = new QHBoxLayout;
            row->addWidget(new QLabel(QStringLiteral("Afişează"), this));
            row->addWidget(appeal, 1);
            left->insertLayout(0, row);
        }
    connect(appeal, &QComboBox::activated, this, [this](int i) { ui::guarded([&] { ComboBox4Click(i); }); });

    auto onClick = [this](const char* name, void (Tbac::*handler)()) {
        if (auto* c = control<ui::DBCheckBox>(QString::fromLatin1(name))) c->onClick = [this, handler] { (this->*handler)(); };
    };
    onClick("DBCheckBox1", &Tbac::DBCheckBox1MouseUp);
    onClick("DBCheckBox2", &Tbac::DBCheckBox2MouseUp);
    onClick("DBCheckBox20", &Tbac::DBCheckBox20MouseUp);
    if (auto* c = control<ui::DBLookupComboBox>(QStringLiteral("DBLookupComboBox1")))
        connect(c, &QComboBox::activated, this, [this] { ActBac(); });
    // Leaving a mark box: an empty mark is 0, and the average follows.
    auto* hooks = new forms::ExitHooks(this);
    for (const char* name : kMarkBoxes)
        if (auto* e = control<ui::DBEdit>(QString::fromLatin1(name)))
            hooks->add(e, [this, e, name] {
                data::DataSet& b = this->dm().t_bac;
                if (!b.editing()) return;
                static const QHash<QString, QString> fields = {{"DBEdit_rom", "nota rom scris"},
                                                                {"DBEdit_proba4", "nota proba4"},
                                                                {"DBEdit_proba5", "nota proba5"},
                                                                {"DBEdit_materna", "nota materna scris"}};
                if (e->text().trimmed().isEmpty()) b.fieldByName(fields.value(QString::fromLatin1(name))).setAsFloat(0);
                CalculMedieBac();
            });
    if (QWidget* w = control(QStringLiteral("DBComboBox_proba6"))) setRowVisible(w, false);

    fillLists();
    ComboScoliBac();
    ActBac();
    DBCheckBox20MouseUp();
    // The stored option opens the list without the appellants; the selector
    // and the counts say so.
    data::DataSet& bis = this->dm().t_diversebis;
    const bool withoutAppeal = bis.active() && !bis.isEmpty() &&
                               bis.fieldByName(QStringLiteral("contestatie_BAC")).asBoolean();
    ComboBox4Click(withoutAppeal ? 2 : 0);
}

void Tbac::fillLists()
{
    auto read = [&](data::Table& t, const char* field) {
        QStringList l;
        const bool wasOpen = t.active();
        try {
            if (!wasOpen) t.open();
            for (t.first(); !t.eof(); t.next()) l << t.fieldByName(QString::fromLatin1(field)).asString();
        } catch (const std::exception&) {
        }
        if (!wasOpen && t.active()) t.close();
        return l;
    };
    const QStringList subjects = read(dm().t_materii, "Nume materie"), sessions = read(dm().t_ses, "luna");
    for (const char* name : {"DBComboBox_proba5", "DBComboBox_proba6"})
        if (auto* c = control<ui::DBComboBox>(QString::fromLatin1(name))) c->setItems(subjects);
    for (const char* name : {"DBComboBox_sesiune", "sesiune_borderou"})
        if (auto* c = control<ui::DBComboBox>(QString::fromLatin1(name))) c->setItems(sessions);
}

int Tbac::appealChoice() const
{
    return appeal_ ? appeal_->currentIndex() : 0;
}

void Tbac::ComboBox4Click(int item)
{
    if (appeal_) appeal_->setCurrentIndex(item);
    data::Table& students = dm().t_elevi;
    students.setFilter(bacStudentFilter(code_, item));
    students.setFiltered(true);
    writeStatus();
}

void Tbac::ComboScoliBac()
{
    data::DataSet& b = dm().t_bac;
    const bool row = b.active() && !b.isEmpty();
    const char* combos[][3] = {{"ComboBox1", "cod scoala absolvita", "Scoala absolvita nu este selectata"},
                               {"ComboBox2", "cod scoala examen", "Scoala de examen nu este selectata"},
                               {"ComboBox3", "cod scoala elib", "Scoala care elibereaza diploma nu este selectata"}};
    for (auto& c : combos) {
        const qint64 code = row ? b.fieldByName(QString::fromLatin1(c[1])).asInteger() : 0;
        if (!showSchoolCode(QString::fromLatin1(c[0]), code)) MsgBox::message(QString::fromLatin1(c[2]));
        if (QWidget* w = control(QString::fromLatin1(c[0]))) w->setEnabled(true);
    }
}

void Tbac::ActBac()
{
    data::DataSet& b = dm().t_bac;
    const bool row = b.active() && !b.isEmpty();
    // The commission's secretary: the commissions follow the row's commission.
    data::Table& commissions = dm().t_comisii;
    const qint64 commission = row ? b.fieldByName(QStringLiteral("cod comisie")).asInteger() : 0;
    bool shown = false;
    if (commissions.active() && commission != 0) shown = commissions.locate(QStringLiteral("cod"), commission);
    if (auto* c = control<QComboBox>(QStringLiteral("DBLookupComboBox1"))) shown = shown && !c->currentText().isEmpty();
    setRowVisible(control(QStringLiteral("DBEdit_secretar")), shown);
    const bool mother = row && b.fieldByName(QStringLiteral("materna")).asBoolean();
    enableGreyed(control(QStringLiteral("DBComboBox_materna")), mother);
    enableGreyed(control(QStringLiteral("DBEdit_materna")), mother);
    const bool date = row && b.fieldByName(QStringLiteral("data")).asBoolean();
    for (const char* name : {"ComboBox_zi", "ComboBox_luna", "ComboBox_an"})
        enableGreyed(control(QString::fromLatin1(name)), date);
}

void Tbac::CalculMedieBac(bool flagFromRow)
{
    data::DataSet& b = dm().t_bac;
    if (!b.editing()) return;
    bool mother = b.fieldByName(QStringLiteral("materna")).asBoolean();
    if (!flagFromRow)
        if (auto* c = control<QCheckBox>(QStringLiteral("DBCheckBox1"))) mother = c->isChecked();
    auto mark = [&](const char* f) { return b.fieldByName(QString::fromLatin1(f)).asFloat(); };
    b.fieldByName(QStringLiteral("media bac"))
        .setAsFloat(bacAverage(mark("nota rom scris"), mark("nota proba4"), mark("nota proba5"),
                               mark("nota materna scris"), mother));
}

void Tbac::DBCheckBox1MouseUp()
{
    auto* c = control<QCheckBox>(QStringLiteral("DBCheckBox1"));
    data::DataSet& b = dm().t_bac;
    if (!c || !b.editing()) return;
    const bool on = c->isChecked();
    b.fieldByName(QStringLiteral("materna")).setAsBoolean(on);
    enableGreyed(control(QStringLiteral("DBComboBox_materna")), on);
    enableGreyed(control(QStringLiteral("DBEdit_materna")), on);
    if (on) {
        b.fieldByName(QStringLiteral("limba materna")).setAsString(kMotherTongues.first());
    } else {
        b.fieldByName(QStringLiteral("limba materna")).setAsString(QString());
        b.fieldByName(QStringLiteral("nota materna oral")).setAsString(QString());
        b.fieldByName(QStringLiteral("nota materna scris")).setAsFloat(0);
    }
    CalculMedieBac();
}

void Tbac::DBCheckBox2MouseUp()
{
    auto* c = control<QCheckBox>(QStringLiteral("DBCheckBox2"));
    const bool on = c && c->isChecked();
    for (const char* name : {"ComboBox_zi", "ComboBox_luna", "ComboBox_an"})
        enableGreyed(control(QString::fromLatin1(name)), on);
}

void Tbac::DBCheckBox20MouseUp()
{
    auto* c = control<QCheckBox>(QStringLiteral("DBCheckBox20"));
    setRowVisible(control(QStringLiteral("DBEdit_sentinta")), c && c->isChecked());
}

void Tbac::Button47Click()
{
    data::Table& levels = dm().t_ccl3;
    walkList([&] {
        const QString general = levels.isEmpty() ? QString() : levels.fieldByName(QStringLiteral("nivel")).asString();
        levels.edit();
        for (int i = 1; i <= 5; ++i) levels.fieldByName(QStringLiteral("niv%1").arg(i)).setAsString(general);
        levels.post();
    });
}

void Tbac::Button48Click()
{
    data::Table& b = dm().t_bac;
    walkList([&] {
        if (b.isEmpty()) return;  // no row: nothing to compute
        b.edit();
        CalculMedieBac(true);
        b.post();
    });
}

void Tbac::editStateChanged(ui::NavButton b)
{
    if (QWidget* w = control(QStringLiteral("Button3"))) w->setEnabled(b != ui::NavButton::Edit);
    if (b == ui::NavButton::Cancel) {
        ComboScoliBac();
        ActBac();
    }
}

void Tbac::Button3Click()
{
    if (doar_citire) {
        MsgBox::message(QStringLiteral("Nu aveţi dreptul să utilizaţi această opţiune!"));
        return;
    }
    if (anyEditing()) return;
    if (!MsgBox::okCancel(this, QString(), bacImportInstructions())) return;
    ui::FileDialog dialog;
    dialog.filter = QStringLiteral("Fisiere Excel (*.xls *.xlsx)");
    dialog.folder = QDir::currentPath();
    const QString path = dialog.open(this);
    if (path.isEmpty()) return;
    std::optional<workbook::Sheet> sheet;
    try {
        sheet = workbook::Workbook::load(path).sheet(0);
    } catch (const std::exception& e) {
        MsgBox::warning(this, QString(), QString::fromUtf8(e.what()));
        return;
    }
    if (!MsgBox::yesNo(this, QString(),
                       QStringLiteral("Datele din tabela ") + path +
                           QStringLiteral(" vor fi copiate prin suprascriere in baza de date a programului Velmora."
                                          "\n\nContinuati?")))
        return;
    BacImportResult r;
    try {
        r = importBacResults(dm(), *sheet, dm().t_elevi.filter(),
                             afisare_pe_clase ? QStringLiteral("i_codclasa_nume") : QStringLiteral("i_nume"));
    } catch (const std::exception& e) {
        MsgBox::warning(this, QString(),
                        QStringLiteral("Importul nu s-a făcut; nu s-a modificat nimic.\n\n") + QString::fromUtf8(e.what()));
        return;
    }
    for (data::Table* t : {&dm().t_bac, &dm().t_ccl1, &dm().t_ccl2, &dm().t_ccl3, &dm().t_ccd})
        if (t->active()) t->refresh();
    if (r.written()) MsgBox::information(this, QString(), r.summary());
    else MsgBox::warning(this, QString(), r.summary());
}

}  // namespace vel::baccalaureate
