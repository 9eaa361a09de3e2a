/*
 * Builds the table that describes each kind of school document: its form, menu and button texts,
 * document table, class membership mark, tabs and printing words. build() appends the rows, partly
 * from literals and partly through cal5 and a loop over Competence, and a last pass derives the
 * class filter and the new-row fields from what the rows hold. documentFamilies keeps the finished
 * list for the life of the program, and the lookups hand out pointers into it. Rows name their
 * cursor and source as members of Tdm, so they can be built before a Tdm exists; documentCursor
 * and documentSource bind them to one.
 */
#include "families.h"

#include "M_dm.h"

namespace vel::model {

namespace {

using M = FamilyMode;

// These shared constants are set up when the program starts, while build() runs at the first call
// of documentFamilies. A static initialiser in another source file must not make that call, since
// it could find them still empty.
const QStringList kTabsFull = {QStringLiteral("Generale"), QStringLiteral("Examen"), QStringLiteral("Diplomă"),
                               QStringLiteral("Poziţie text")};
// The short set, for forms whose rows lock only the diploma and text position tabs; the
// definitive-teaching row adds a fonts tab to it.
const QStringList kTabsDiploma = {QStringLiteral("Diplomă"), QStringLiteral("Poziţie text")};

const QString kDiploma = QStringLiteral("DIPLOMA");
const QString kAtestat = QStringLiteral("ATESTAT");
const QString kCertificat = QStringLiteral("CERTIFICAT");
// Shared by the three language certificates; the digital one, built in the same loop, has its own
// refusal text.
const QString kCclBack = QStringLiteral("Certificatele de competenta lingvistică nu se imprima pe verso.");

// The level-5 certificate of a post-secondary school and of a foremen school
// share the family row of "c5": only the code and the membership differ.
DocumentFamily cal5(const char* code, const char* membership)
{
    // Designated initialisers must follow the order in which DocumentFamily declares its fields,
    // so a new field goes in at its declared place. Fields not named take the defaults of the
    // struct; here button, menu and caption are left that way, and build() fills them in for "c5"
    // alone.
    DocumentFamily f{
        .code = QString::fromLatin1(code),
        .level = QStringLiteral("CAL5"),
        .mode = M::Certificate,
        .form = QStringLiteral("Tspl"),
        .documentTable = QStringLiteral("form"),
        .cursor = &Tdm::t_form,
        .source = &Tdm::ds_form,
        .membershipColumn = QStringLiteral("Sort2"),
        .membershipCode = QString::fromLatin1(membership),
        .verifyCodes = {QStringLiteral("c5"), QStringLiteral("pl"), QStringLiteral("sm")},
        // The form switches among the three by the class's level: a class
        // marked with any of them is the form's.
        .listedCodes = {QStringLiteral("c5"), QStringLiteral("pl"), QStringLiteral("sm")},
        .documentScroll = true,
        .lockedTabs = kTabsFull,
        .toolBar = 3,
        .scrollMenus = true,
        .scrollCalls = {QStringLiteral("ActForm1"), QStringLiteral("ComboScoliForm1")},
        .settingsSuffix = QStringLiteral("cal5"),
        .printsAs = QStringLiteral("c5"),
        .frontWord = kCertificat,
        .backWord = kCertificat,
    };
    // The rows "pl" and "sm" print as "c5". The "c5" row is that target itself, so it names no
    // other family.
    if (f.code == QLatin1String("c5")) f.printsAs.clear();
    return f;
}

// Row order matters where several rows share a form, because familyOfForm returns the first match:
// "bac" must stay before "bac2", "at" before "a1", and "c5" before "pl" and "sm". Codes must be
// unique, since documentFamily also stops at its first match.
QList<DocumentFamily> build()
{
    QList<DocumentFamily> l;
    // The only row in Admission mode and the only one that writes its own class filter. It goes by
    // the class's level and names no membership column, so the last pass has nothing to derive for
    // it.
    l << DocumentFamily{
        .code = QStringLiteral("tu"),
        .level = QStringLiteral("GIM"),
        .mode = M::Admission,
        .form = QStringLiteral("Ttu"),
        .button = QStringLiteral("b_gim"),
        .buttonText = QStringLiteral("GIM"),
        .hint = QStringLiteral("Gimnaziu - ADMITERE LICEU - Evaluare naţională - Absolvire gimnaziu"),
        .menu = {QStringLiteral("Gimnaziu - ADMITERE LICEU - Evaluare naţională - Absolvire gimnaziu")},
        .caption = QStringLiteral("Gimnaziu - ADMITERE LICEU - Evaluare naţională - Absolvire gimnaziu"),
        .documentTable = QStringLiteral("gim"),
        .cursor = &Tdm::t_gim,
        .source = &Tdm::ds_gim,
        .classFilter = QStringLiteral("nivel='GIM'"),
        .settingsSuffix = QStringLiteral("gim"),
        .frontWord = kDiploma,
        .backRefusal = QStringLiteral("Certificatele de absolvire a gimnaziului nu se imprima pe verso."),
    };
    // Membership is the mark "i" in Sort6. The row's code is "l10", so the two must not be
    // swapped: the code finds the family, the mark finds its classes. It gives a refusal text for
    // the back and no word to print there.
    l << DocumentFamily{
        .code = QStringLiteral("l10"),
        .level = QStringLiteral("LIC"),
        .mode = M::Certificate,
        .form = QStringLiteral("Tl10"),
        .button = QStringLiteral("b_l10"),
        .buttonText = QStringLiteral("LIC10"),
        .hint = QStringLiteral("Liceu - Certificat de absolvire a ciclului inferior al liceului"),
        .menu = {QStringLiteral("Liceu - Certificat de absolvire a ciclului inferior al liceului")},
        .caption = QStringLiteral("Liceu - Certificat de absolvire a ciclului inferior al liceului"),
        .documentTable = QStringLiteral("l10"),
        .cursor = &Tdm::t_l10,
        .source = &Tdm::ds_l10,
        .membershipColumn = QStringLiteral("Sort6"),
        .membershipCode = QStringLiteral("i"),
        .verifyCodes = {QStringLiteral("i")},
        .documentScroll = true,
        .lockedTabs = kTabsDiploma,
        .toolBar = 2,
        .settingsSuffix = QStringLiteral("l10"),
        .frontWord = kDiploma,
        .backRefusal =
            QStringLiteral("Certificatele de absolvire a ciclului inferior al liceului nu se imprima pe verso."),
    };
    // Built like the lower-cycle row above, with its own table, cursor and source. The mark "l"
    // sits in Sort4, a different column from that row's Sort6, so one class can carry both marks
    // at once.
    l << DocumentFamily{
        .code = QStringLiteral("lic"),
        .level = QStringLiteral("LIC"),
        .mode = M::Certificate,
        .form = QStringLiteral("Tlic"),
        .button = QStringLiteral("b_lic"),
        .buttonText = QStringLiteral("LIC"),
        .hint = QStringLiteral("Liceu - Diploma de absolvire"),
        .menu = {QStringLiteral("Liceu - Diplomă de absolvire a liceului")},
        .caption = QStringLiteral("Liceu - Diplomă de absolvire a liceului"),
        .documentTable = QStringLiteral("lic"),
        .cursor = &Tdm::t_lic,
        .source = &Tdm::ds_lic,
        .membershipColumn = QStringLiteral("Sort4"),
        .membershipCode = QStringLiteral("l"),
        .verifyCodes = {QStringLiteral("l")},
        .documentScroll = true,
        .lockedTabs = kTabsDiploma,
        .toolBar = 2,
        .settingsSuffix = QStringLiteral("lic"),
        .frontWord = kDiploma,
        .backRefusal = QStringLiteral("Certificatele de absolvire a liceului nu se imprima pe verso."),
    };
    // Taken by the "bac" and "bac2" rows, which open the same form. The "bac1" form is another
    // one, and its row adds only the fonts tab to the full set.
    const QStringList bacTabs = kTabsFull + QStringList{QStringLiteral("Fonturi"), QStringLiteral("Adev. 1"),
                                                        QStringLiteral("Adev. 2")};
    // First of three rows on the table "bac", all going through t_bac and ds_bac. Neither the
    // table nor the cursor tells them apart; the marks do: "b" in Sort1 here, "s" in Sort5 for
    // "bac1" and "f" in Sort13 for "bac2".
    l << DocumentFamily{
        .code = QStringLiteral("bac"),
        .level = QStringLiteral("LIC"),
        .mode = M::Diploma,
        .form = QStringLiteral("Tbac"),
        .button = QStringLiteral("b_bac"),
        .buttonText = QStringLiteral("BAC"),
        .hint = QStringLiteral("Liceu - Diploma de Bacalaureat"),
        .menu = {QStringLiteral("Liceu - Diplomă de Bacalaureat")},
        .caption = QStringLiteral("Liceu - Diplomă de Bacalaureat"),
        .documentTable = QStringLiteral("bac"),
        .cursor = &Tdm::t_bac,
        .source = &Tdm::ds_bac,
        .membershipColumn = QStringLiteral("Sort1"),
        .membershipCode = QStringLiteral("b"),
        .verifyCodes = {QStringLiteral("b")},
        .documentScroll = true,
        .lockedTabs = bacTabs,
        .toolBar = 2,
        .scrollCalls = {QStringLiteral("ActBac"), QStringLiteral("ComboScoliBac")},
        .settingsSuffix = QStringLiteral("bac"),
        .frontWord = kDiploma,
        .backWord = kDiploma,
    };
    // Has its own form, its own scroll calls and its own settings suffix, but prints as "bac". The
    // notice text is set only here and on the "bac2" row.
    l << DocumentFamily{
        .code = QStringLiteral("bac1"),
        .level = QStringLiteral("LIC"),
        .mode = M::Diploma,
        .form = QStringLiteral("Tbac1"),
        .button = QStringLiteral("b_bac1"),
        .buttonText = QStringLiteral("BAC1"),
        .hint = QStringLiteral("Liceu - Diploma de Bacalaureat SPECIAL (Limba germana)"),
        .menu = {QStringLiteral("Liceu - Diplomă de Bacalaureat SPECIAL (Limba germană)")},
        .caption = QStringLiteral("Liceu - Diplomă de Bacalaureat SPECIAL (Limba germană)"),
        .notice = QStringLiteral("Acest modul este numai pentru clasele speciale de limba germana."),
        .documentTable = QStringLiteral("bac"),
        .cursor = &Tdm::t_bac,
        .source = &Tdm::ds_bac,
        .membershipColumn = QStringLiteral("Sort5"),
        .membershipCode = QStringLiteral("s"),
        .verifyCodes = {QStringLiteral("s")},
        .documentScroll = true,
        .lockedTabs = kTabsFull + QStringList{QStringLiteral("Fonturi")},
        .toolBar = 2,
        .scrollCalls = {QStringLiteral("ActBac1"), QStringLiteral("ComboScoliBac1")},
        .settingsSuffix = QStringLiteral("bac_germ"),
        .printsAs = QStringLiteral("bac"),
        .frontWord = kDiploma,
        .backWord = kDiploma,
    };
    // Shares the form "Tbac", the scroll calls and the settings suffix with "bac", so a change to
    // any of those touches both. Looking up "Tbac" by form gives the "bac" row; this one is
    // reached by its code.
    l << DocumentFamily{
        .code = QStringLiteral("bac2"),
        .level = QStringLiteral("LIC"),
        .mode = M::Diploma,
        .form = QStringLiteral("Tbac"),
        .button = QStringLiteral("b_bac2"),
        .buttonText = QStringLiteral("BAC2"),
        .hint = QStringLiteral("Liceu - Diploma de Bacalaureat BILINGV (Limba franceza)"),
        .menu = {QStringLiteral("Liceu - Diplomă de Bacalaureat BILINGV (Limba franceză)")},
        .caption = QStringLiteral("Liceu - Diplomă de Bacalaureat BILINGV (Limba franceză)"),
        .notice = QStringLiteral("Acest modul este numai pentru clasele speciale BILINGVE de limba franceză."),
        .documentTable = QStringLiteral("bac"),
        .cursor = &Tdm::t_bac,
        .source = &Tdm::ds_bac,
        .membershipColumn = QStringLiteral("Sort13"),
        .membershipCode = QStringLiteral("f"),
        .verifyCodes = {QStringLiteral("f")},
        .documentScroll = true,
        .lockedTabs = bacTabs,
        .toolBar = 2,
        .scrollCalls = {QStringLiteral("ActBac"), QStringLiteral("ComboScoliBac")},
        .settingsSuffix = QStringLiteral("bac"),
        .frontWord = kDiploma,
        .backWord = kDiploma,
    };
    // The three language certificates and the digital one differ only in their names.
    struct Competence {
        // Plain char pointers keep the table below compact. The hint and caption go through
        // fromUtf8, since captions hold Romanian letters; the others go through fromLatin1 and
        // must stay plain ASCII.
        const char *code, *button, *text, *hint, *caption, *table, *column, *membership;
        // A pointer to a member of Tdm, not to an object: it says which cursor to use and is
        // applied to a given Tdm in documentCursor.
        data::Table Tdm::*cursor;
        // Must name the source that goes with the cursor on the same line, as each entry below
        // does; the compiler cannot check the pairing.
        data::DataSource Tdm::*source;
    };
    // The values are matched by position. The first eight are all strings, so two of them
    // exchanged would still compile and put, say, a mark where the column belongs.
    const Competence competences[] = {
        {"ccl1", "b_ccl1", "CCL1", "Certificat de competenta lingvistica de comunicare orala in limba romana",
         "Certificat de competenţă lingvistică de comunicare orală în limba română", "Ccl1", "Sort9", "c1",
         &Tdm::t_ccl1, &Tdm::ds_ccl1},
        {"ccl2", "b_ccl2", "CCL2", "Certificat de competenta lingvistica de comunicare orala in limba materna",
         "Certificat de competenţă lingvistică de comunicare orală în limba maternă", "Ccl2", "Sort10", "c2",
         &Tdm::t_ccl2, &Tdm::ds_ccl2},
        {"ccl3", "b_ccl3", "CCL3", "Certificat de competenta lingvistica intr-o limba de circulatie internationala",
         "Certificat de competenţă lingvistică într-o limbă de circulaţie internaţională", "Ccl3", "Sort11", "c3",
         &Tdm::t_ccl3, &Tdm::ds_ccl3},
        {"ccd", "b_ccd", "CCD", "Certificat de competente digitale", "Certificat de competenţe digitale", "Ccd",
         "Sort12", "cd", &Tdm::t_ccd, &Tdm::ds_ccd},
    };
    for (const Competence& c : competences) {
        // One code yields three fields: "ccl1" is the family code, "Tccl1" the form and "ccl1"
        // again the settings suffix. Renaming a code therefore moves the form name and the
        // settings with it.
        const QString code = QString::fromLatin1(c.code);
        // The membership mark differs from the code, "c1" against "ccl1", and it is the mark that
        // goes into verifyCodes. The marks lie in four neighbouring columns, Sort9 to Sort12, so a
        // class may hold several of these certificates.
        l << DocumentFamily{
            .code = code,
            .level = QStringLiteral("LIC"),
            .mode = M::Certificate,
            .form = QLatin1Char('T') + code,
            .button = QString::fromLatin1(c.button),
            .buttonText = QString::fromLatin1(c.text),
            .hint = QString::fromUtf8(c.hint),
            .menu = {QString::fromUtf8(c.caption)},
            .caption = QString::fromUtf8(c.caption),
            .documentTable = QString::fromLatin1(c.table),
            .cursor = c.cursor,
            .source = c.source,
            .membershipColumn = QString::fromLatin1(c.column),
            .membershipCode = QString::fromLatin1(c.membership),
            .verifyCodes = {QString::fromLatin1(c.membership)},
            .documentScroll = true,
            .lockedTabs = kTabsDiploma,
            .toolBar = 2,
            .scrollMenus = true,
            .settingsSuffix = code,
            .frontWord = kDiploma,
            .backRefusal = code == QLatin1String("ccd")
                               ? QStringLiteral("Certificatele de competente digitale nu se imprima pe verso.")
                               : kCclBack,
        };
    }
    // Used as verifyCodes of the "at" row only. It also names "pl" and "sm", whose rows share
    // Sort2 and the table "form" with "at".
    const QStringList professional = {QStringLiteral("at"), QStringLiteral("pl"), QStringLiteral("sm"),
                                      QStringLiteral("sp"), QStringLiteral("su")};
    // Sort2 holds one mark for this row and the three level-5 rows, so a class is marked "at" or
    // with one of "c5", "pl" and "sm", not both. They share t_form too, so the cursor alone does
    // not tell which family is at work.
    l << DocumentFamily{
        .code = QStringLiteral("at"),
        .level = QStringLiteral("LIC"),
        .mode = M::Diploma,
        .form = QStringLiteral("Tform1"),
        .button = QStringLiteral("b_ap1"),
        .buttonText = QStringLiteral("AP"),
        .hint = QStringLiteral("Liceu - Atestat de compente profesionale"),
        .menu = {QStringLiteral("Liceu - Atestat de competenţe profesionale")},
        .caption = QStringLiteral("Liceu - Atestat de competenţe profesionale"),
        .captionAfterCreate = QStringLiteral("Competente profesionale liceu"),
        .documentTable = QStringLiteral("form"),
        .cursor = &Tdm::t_form,
        .source = &Tdm::ds_form,
        .membershipColumn = QStringLiteral("Sort2"),
        .membershipCode = QStringLiteral("at"),
        .verifyCodes = professional,
        .documentScroll = true,
        .lockedTabs = kTabsFull,
        .toolBar = 3,
        .scrollCalls = {QStringLiteral("ActForm1"), QStringLiteral("ComboScoliForm1")},
        .settingsSuffix = QStringLiteral("ap1"),
        .frontWord = kAtestat,
        .backWord = kAtestat,
    };
    // The second attestation has its own mark, "a1" in Sort3, so a class can have it beside the
    // first one in Sort2. It names the table "form1" but goes through the same t_form and ds_form
    // as "at". It sets no button, only a menu entry, and it prints as "at" with the same settings
    // suffix.
    l << DocumentFamily{
        .code = QStringLiteral("a1"),
        .level = QStringLiteral("LIC"),
        .mode = M::Diploma,
        .form = QStringLiteral("Tform1"),
        .menu = {QStringLiteral(
            "Liceu - Atestat de competenţe profesionale (pentru elevii care susţin al doilea atestat)")},
        .caption =
            QStringLiteral("Liceu - Atestat de competenţe profesionale (pentru elevii care susţin al doilea atestat)"),
        .captionAfterCreate = QStringLiteral("Competente profesionale liceu"),
        .documentTable = QStringLiteral("form1"),
        .cursor = &Tdm::t_form,
        .source = &Tdm::ds_form,
        .membershipColumn = QStringLiteral("Sort3"),
        .membershipCode = QStringLiteral("a1"),
        .verifyCodes = {QStringLiteral("a1")},
        .documentScroll = true,
        .lockedTabs = kTabsFull,
        .toolBar = 3,
        .scrollCalls = {QStringLiteral("ActForm1"), QStringLiteral("ComboScoliForm1")},
        .settingsSuffix = QStringLiteral("ap1"),
        .printsAs = QStringLiteral("at"),
        .frontWord = kAtestat,
        .backWord = kAtestat,
    };
    // Code, table, settings suffix and mark are all "acl". The scroll calls bear the names of the
    // professional form's methods, so this form has to answer to "ActForm1" and "ComboScoliForm1"
    // as well.
    l << DocumentFamily{
        .code = QStringLiteral("acl"),
        .level = QStringLiteral("LIC"),
        .mode = M::Diploma,
        .form = QStringLiteral("Tacl"),
        .button = QStringLiteral("b_acl"),
        .buttonText = QStringLiteral("ACL"),
        .hint = QStringLiteral("Liceu - Atestat de competenta lingvistica"),
        .menu = {QStringLiteral("Liceu - Atestat de competenţe lingvistice")},
        .caption = QStringLiteral("Liceu - Atestat de competenţe lingvistice"),
        .captionAfterCreate = QStringLiteral("Atestat de competente lingvistice"),
        .documentTable = QStringLiteral("acl"),
        .cursor = &Tdm::t_acl,
        .source = &Tdm::ds_acl,
        .membershipColumn = QStringLiteral("Sort15"),
        .membershipCode = QStringLiteral("acl"),
        .verifyCodes = {QStringLiteral("acl")},
        // As the professional attestation's: a move to another row shows its
        // schools and secretary, and the data tabs wait for Edit again.
        .documentScroll = true,
        .lockedTabs = kTabsFull,
        .toolBar = 3,
        .scrollCalls = {QStringLiteral("ActForm1"), QStringLiteral("ComboScoliForm1")},
        .settingsSuffix = QStringLiteral("acl"),
        .frontWord = kAtestat,
        .backWord = kAtestat,
    };
    // Same shape as the "acl" row, with the mark in Sort17. Its table is not among those the last
    // pass knows, so its new-row setting stays at the default while "acl" gets the commission.
    l << DocumentFamily{
        .code = QStringLiteral("alsp"),
        .level = QStringLiteral("LIC"),
        .mode = M::Diploma,
        .form = QStringLiteral("Talsp"),
        .button = QStringLiteral("b_alsp"),
        .buttonText = QStringLiteral("ALSP"),
        .hint = QStringLiteral("Liceu pedagogic - Atestat predare limba straina la invatamantul primar"),
        .menu = {QStringLiteral("Liceu pedagogic - Atestat predare limbă străină la învăţământul primar")},
        .caption = QStringLiteral("Liceu pedagogic - Atestat predare limbă străină la învăţământul primar"),
        .captionAfterCreate = QStringLiteral("Atestat de predare a unei limbi straine la invatamantul primar"),
        .documentTable = QStringLiteral("alsp"),
        .cursor = &Tdm::t_alsp,
        .source = &Tdm::ds_alsp,
        .membershipColumn = QStringLiteral("Sort17"),
        .membershipCode = QStringLiteral("alsp"),
        .verifyCodes = {QStringLiteral("alsp")},
        // As the professional attestation's: a move to another row shows its
        // schools and secretary, and the data tabs wait for Edit again.
        .documentScroll = true,
        .lockedTabs = kTabsFull,
        .toolBar = 3,
        .scrollCalls = {QStringLiteral("ActForm1"), QStringLiteral("ComboScoliForm1")},
        .settingsSuffix = QStringLiteral("alsp"),
        .frontWord = kAtestat,
        .backWord = kAtestat,
    };
    // Shares Sort8 with the level-4 row: "3" there means this family and "4" the other, so a class
    // belongs to one at most. The table is written "Cal3" with a capital, which the last pass
    // allows for by lowering the name before it compares.
    l << DocumentFamily{
        .code = QStringLiteral("c3"),
        .level = QStringLiteral("SP"),
        .mode = M::Certificate,
        .form = QStringLiteral("Tcal3"),
        .button = QStringLiteral("b_cal3"),
        .buttonText = QStringLiteral("CAL3"),
        .hint = QStringLiteral("Scoala profesionala - Certificat de calificare profesionala nivel 3"),
        .menu = {QStringLiteral("Şcoala profesională - Certificat de calificare profesională nivel 3")},
        .caption = QStringLiteral("Şcoala profesională - Certificat de calificare profesională nivel 3"),
        .documentTable = QStringLiteral("Cal3"),
        .cursor = &Tdm::t_cal3,
        .source = &Tdm::ds_cal3,
        .membershipColumn = QStringLiteral("Sort8"),
        .membershipCode = QStringLiteral("3"),
        .verifyCodes = {QStringLiteral("3")},
        .documentScroll = true,
        .lockedTabs = kTabsFull,
        .toolBar = 3,
        .scrollMenus = true,
        .scrollCalls = {QStringLiteral("ActCal3"), QStringLiteral("ComboScoliCal3")},
        .settingsSuffix = QStringLiteral("cal3"),
        .frontWord = kDiploma,
        .backWord = kDiploma,
    };
    // Differs from level 3 in more than the number: the level is "LIC" instead of "SP", a caption
    // is set for after creation, and the table "cal4" gets no new-row setting from the last pass.
    l << DocumentFamily{
        .code = QStringLiteral("c4"),
        .level = QStringLiteral("LIC"),
        .mode = M::Certificate,
        .form = QStringLiteral("Tcal4"),
        .button = QStringLiteral("b_cal4"),
        .buttonText = QStringLiteral("CAL4"),
        .hint = QStringLiteral("Liceu tehnologic - Certificat de calificare profesionala nivel 4"),
        .menu = {QStringLiteral("Liceu tehnologic - Certificat de calificare profesională nivel 4")},
        .caption = QStringLiteral("Liceu tehnologic - Certificat de calificare profesională nivel 4"),
        .captionAfterCreate = QStringLiteral("Certificat de calificare profesionala nivel 4"),
        .documentTable = QStringLiteral("cal4"),
        .cursor = &Tdm::t_cal4,
        .source = &Tdm::ds_cal4,
        .membershipColumn = QStringLiteral("Sort8"),
        .membershipCode = QStringLiteral("4"),
        .verifyCodes = {QStringLiteral("4")},
        .documentScroll = true,
        .lockedTabs = kTabsFull,
        .toolBar = 3,
        .scrollMenus = true,
        .scrollCalls = {QStringLiteral("ActCal4"), QStringLiteral("ComboScoliCal4")},
        .settingsSuffix = QStringLiteral("cal4"),
        .frontWord = kDiploma,
        .backWord = kDiploma,
    };
    // Kept in a variable because this one of the three level-5 rows also needs a button, a menu
    // and a caption, which cal5 leaves out.
    DocumentFamily c5 = cal5("c5", "c5");
    c5.button = QStringLiteral("b_cal5");
    c5.buttonText = QStringLiteral("CAL5");
    c5.hint = QStringLiteral("SPL/SM - Certificat de calificare profesionala nivel 5");
    // Two menu entries, for the post-secondary and the foremen school, lead to the same family.
    c5.menu = {QStringLiteral("Şcoala postliceală - Certificat de calificare profesională nivel 5"),
               QStringLiteral("Scoala de maiştri - Certificat de calificare profesională nivel 5")};
    c5.caption = QStringLiteral("Certificat de calificare profesională nivel 5");
    // "c5" goes in first so that a lookup of the form "Tspl" finds the row with the button and the
    // menu. The other two are found by code and add no menu entries of their own.
    l << c5 << cal5("pl", "pl") << cal5("sm", "sm");
    // Uses Sort1 like the "bac" row, but with the mark "d" instead of "b" and the level "CCD"
    // instead of "LIC". A column name therefore identifies a family only together with its mark.
    l << DocumentFamily{
        .code = QStringLiteral("ccp"),
        .level = QStringLiteral("CCD"),
        .mode = M::Certificate,
        .form = QStringLiteral("Tccp_ccd"),
        .button = QStringLiteral("b_ccp"),
        .buttonText = QStringLiteral("CCP"),
        .hint = QStringLiteral("Certificat de competente profesionale ale personalului didactic"),
        .menu = {QStringLiteral("Certificat de competenţe profesionale ale personalului didactic")},
        .caption = QStringLiteral("Certificat de competenţe profesionale ale personalului didactic"),
        .documentTable = QStringLiteral("ccp_ccd"),
        .cursor = &Tdm::t_ccp_ccd,
        .source = &Tdm::ds_ccp_ccd,
        .membershipColumn = QStringLiteral("Sort1"),
        .membershipCode = QStringLiteral("d"),
        .verifyCodes = {QStringLiteral("d")},
        .documentScroll = true,
        .lockedTabs = kTabsDiploma,
        .toolBar = 2,
        .scrollMenus = true,
        .settingsSuffix = QStringLiteral("ccp"),
        .frontWord = kDiploma,
        .backRefusal =
            QStringLiteral("Certificatele de competente profesionale ale personalului didactic nu se imprima pe verso."),
    };
    // Its mark "a" shares Sort3 with "a1" of the second attestation. The filters compare whole
    // values, so the common first letter does not mix them up. The locked tabs are its own pair,
    // as no other row has a decision tab.
    l << DocumentFamily{
        .code = QStringLiteral("afc"),
        .level = QStringLiteral("CCD"),
        .mode = M::Diploma,
        .form = QStringLiteral("Tafc_ccd"),
        .button = QStringLiteral("b_afc"),
        .buttonText = QStringLiteral("AFC"),
        .hint = QStringLiteral("Atestat de formare continua a personalului didactic"),
        .menu = {QStringLiteral("Atestat de formare continuă a personalului didactic")},
        .caption = QStringLiteral("Atestat de formare continuă a personalului didactic"),
        .documentTable = QStringLiteral("afc_ccd"),
        .cursor = &Tdm::t_afc_ccd,
        .source = &Tdm::ds_afc_ccd,
        .membershipColumn = QStringLiteral("Sort3"),
        .membershipCode = QStringLiteral("a"),
        .verifyCodes = {QStringLiteral("a")},
        .documentScroll = true,
        .lockedTabs = {QStringLiteral("Diplomă"), QStringLiteral("Decizie")},
        .toolBar = 2,
        .scrollMenus = true,
        .settingsSuffix = QStringLiteral("afc"),
        .frontWord = kDiploma,
        .backRefusal = QStringLiteral("Atestatele de formare continua a personalului didactic nu se imprima pe verso."),
    };
    // The mark is "df" while the code, the table and the settings suffix are "def"; the class
    // filter becomes Sort16='df'.
    l << DocumentFamily{
        .code = QStringLiteral("def"),
        .level = QStringLiteral("DEF"),
        .mode = M::Certificate,
        .form = QStringLiteral("Tdef"),
        .button = QStringLiteral("b_def"),
        .buttonText = QStringLiteral("DEF"),
        .hint = QStringLiteral("Certificat de acordare a definitivarii in invatamant"),
        .menu = {QStringLiteral("Certificat de acordare a definitivării în învăţământ")},
        .caption = QStringLiteral("Certificat de acordare a definitivării în învăţământ"),
        .documentTable = QStringLiteral("def"),
        .cursor = &Tdm::t_def,
        .source = &Tdm::ds_def,
        .membershipColumn = QStringLiteral("Sort16"),
        .membershipCode = QStringLiteral("df"),
        .verifyCodes = {QStringLiteral("df")},
        .documentScroll = true,
        .lockedTabs = kTabsDiploma + QStringList{QStringLiteral("Fonturi")},
        .toolBar = 2,
        .settingsSuffix = QStringLiteral("def"),
        .frontWord = kAtestat,
        .backRefusal =
            QStringLiteral("Certificatele de acordare a definitivatului in invatamant nu se imprima pe verso."),
    };
    // Names no locked tabs, tool bar or scroll behaviour, so those keep the struct's defaults. Its
    // new-row setting survives the last pass only because "cppp" is not a table that pass assigns.
    l << DocumentFamily{
        .code = QStringLiteral("cppp"),
        .level = QStringLiteral("CPPP"),
        .mode = M::Certificate,
        .form = QStringLiteral("Tcppp"),
        .button = QStringLiteral("b_CPPP"),
        .buttonText = QStringLiteral("CPPP"),
        .hint = QStringLiteral("Certificat de pregătire psihopedagogică"),
        .menu = {QStringLiteral("Certificat de pregătire psihopedagogică")},
        .caption = QStringLiteral("Certificat de pregătire psihopedagogică"),
        .captionAfterCreate = QStringLiteral("Certificat de pregătire psihopedagogică"),
        .documentTable = QStringLiteral("cppp"),
        .cursor = &Tdm::t_cppp,
        .source = &Tdm::ds_cppp,
        .membershipColumn = QStringLiteral("Sort18"),
        .membershipCode = QStringLiteral("cppp"),
        .verifyCodes = {QStringLiteral("cppp")},
        // Its form has no box for "data": a new row prints its issue date.
        .newRow = NewRowFields::IssueDate,
        .settingsSuffix = QStringLiteral("cppp"),
        .frontWord = kCertificat,
        .backWord = kCertificat,
    };
    // Runs after every row is in, so rows from cal5 and from the loop are completed the same way
    // as the literal ones. The reference is needed: a copy would lose the changes.
    for (DocumentFamily& f : l) {
        // A filter written in the row wins, and a row without membership is left as it is.
        if (f.classFilter.isEmpty() && f.hasMembership()) {
            QStringList any;
            // One comparison for each code. Codes go between the quotes as they stand, so a code
            // must not contain an apostrophe.
            for (const QString& c : f.shownCodes()) any << f.membershipColumn + QStringLiteral("='") + c + QLatin1Char('\'');
            // With Sort2 and the codes c5, pl and sm this gives Sort2='c5' or Sort2='pl' or
            // Sort2='sm'; a single code gives one comparison and no "or". There are no brackets
            // around the whole, so whoever joins it to another condition with "and" must add them,
            // since "and" binds tighter in SQL.
            f.classFilter = any.join(QStringLiteral(" or "));
        }
        // The exam tables hold a commission and an exam year; the
        // baccalaureate's also the mother-tongue flag.
        const QString t = f.documentTable.toLower();
        // Chosen by table, not by family, so the three baccalaureate rows get the same value, as
        // do "at" and the level-5 rows on "form". For the tables named here it overwrites what a
        // row sets itself; for others the row's own value or the default stays.
        if (t == QLatin1String("bac")) f.newRow = NewRowFields::CommissionAndMaterna;
        else if (t == QLatin1String("form") || t == QLatin1String("form1") || t == QLatin1String("acl"))
            f.newRow = NewRowFields::Commission;
        else if (t == QLatin1String("cal3")) f.newRow = NewRowFields::Schools;
    }
    return l;
}

}  // namespace

// Built at the first call and kept until the program ends. The list is const and does not change
// afterwards, so references to it and pointers to its rows stay valid, and C++ runs the
// initialisation once even if two threads arrive together.
const QList<DocumentFamily>& documentFamilies()
{
    static const QList<DocumentFamily> list = build();
    return list;
}

// A plain walk over a couple of dozen rows, comparing case and all: "BAC" does not find "bac". An
// unknown code gives nullptr, which the caller must test.
const DocumentFamily* documentFamily(const QString& code)
{
    // The loop variable has to be a reference, since its address is returned; a copy would be gone
    // once the function returns.
    for (const DocumentFamily& f : documentFamilies())
        if (f.code == code) return &f;
    return nullptr;
}

// Gives the first row that opens the form, so the answer stands for a group where a form serves
// several families: "Tform1" gives "at" and never "a1", and "Tspl" gives "c5". Code that needs the
// exact family must go by its code.
const DocumentFamily* familyOfForm(const QString& formClass)
{
    for (const DocumentFamily& f : documentFamilies())
        if (f.form == formClass) return &f;
    return nullptr;
}

// Applies the row's member pointer to the given Tdm; the reference is to that object's own member
// and lives no longer than it. Each row built above sets a cursor, and a new row must too, because
// applying a null member pointer is undefined.
data::Table& documentCursor(Tdm& dm, const DocumentFamily& f) { return dm.*(f.cursor); }
// The same for the data source, with the same need for the row to have set it.
data::DataSource& documentSource(Tdm& dm, const DocumentFamily& f) { return dm.*(f.source); }

}  // namespace vel::model
