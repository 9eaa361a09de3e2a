/*
 * Copies whole chapters from another student's portfolio into the open one. OKBtnClick checks the
 * picked student, then calls copyChapter for each number in chapters_; that reads the source table
 * into memory through sourceCursor and hands the rows to replaceChapter. Chapters stand alone: one
 * that is absent or fails is reported and the loop goes on. copiate_ keeps the numbers that went
 * through.
 */
#include "F_importcap.h"

#include <QVariantList>

#include "capitole.h"
#include "datamodel/M_dm.h"
#include "datamodel/cnp.h"
#include "datamodel/globals.h"
#include "datamodel/templates.h"
#include "platform/data/errors.h"
#include "platform/ui/msgbox.h"

namespace vel::port {

using ui::MsgBox;

Timportcap::Timportcap(model::Tdm& dm, QList<int> chapters, QWidget* parent)
    : forms::StudentPicker(dm,
                           {.objectName = QStringLiteral("importcap"),
                            .caption = QStringLiteral("Selectare anistudii"),
                            .filter = QStringLiteral("PO=true"),
                            .onClose = model::PickFilter::ClearText},
                           parent),
      chapters_(std::move(chapters))
{
}

Timportcap::~Timportcap() = default;

bool Timportcap::copyChapter(int n, const QString& sourceCnp)
{
    data::Database& db = dm_.portofoliu;
    const QString source = model::chapterTableName(sourceCnp, n);
    if (!db.tableExists(source)) {
        MsgBox::information(this, {},
                            QStringLiteral("Elevul selectat nu are cap. %1 de la Portofoliu.").arg(capitol(n).roman));
        return false;
    }
    // The same field list is used for the read here and belongs to the chapter, so the values in
    // each row stand in the order of campuri.
    const QStringList& fields = capitol(n).campuri;
    // The source is read whole first: a failure to read it changes nothing.
    QList<QStringList> rows;
    // The cursor is shared by the calls for a chapter, so it is closed before its table name is
    // changed.
    data::Table& s = sourceCursor(dm_, n);
    s.close();
    s.setTableName(source);
    s.open();
    for (s.first(); !s.eof(); s.next()) {
        QStringList row;
        for (const QString& f : fields) row << s.fieldByName(f).asString();
        rows << row;
    }
    s.close();
    replaceChapter(dm_, n, rows);
    return true;
}

void Timportcap::OKBtnClick()
{
    copiate_.clear();
    const std::optional<QString> picked = pickedCnp(QStringLiteral("Nu ati selectat nici un elev."));
    if (!picked) return;
    if (portfolioReadOnly(dm_)) {
        MsgBox::message(QStringLiteral("Nu aveţi dreptul să modificaţi portofoliul."));
        return;
    }
    const QString& sourceCnp = *picked;
    if (sourceCnp == cnp_port) {
        MsgBox::information(this, {},
                            QStringLiteral("Elevul selectat este chiar elevul acestui portofoliu: nu s-a copiat nimic."));
        return;
    }
    // The CNP becomes part of the source table's name in copyChapter, so its shape is checked
    // before any name is built from it.
    if (!model::isCnpShape(sourceCnp)) {
        MsgBox::information(this, {},
                            QStringLiteral("CNP-ul elevului selectat („%1”) nu are 13 cifre: nu are portofoliu.")
                                .arg(sourceCnp));
        return;
    }
    // Empty while the chapters are copied; Back's destructor sets "port" on each way out of the
    // function, an exception included.
    cod_document.clear();
    struct Back {
        ~Back() { cod_document = QStringLiteral("port"); }
    } back;
    for (int n : chapters_) {
        try {
            if (copyChapter(n, sourceCnp)) copiate_ << n;
        } catch (const data::DataError& e) {
            // A read that throws skips the close in copyChapter, so the cursor is closed here
            // before the next chapter.
            sourceCursor(dm_, n).close();
            MsgBox::warning(this, {},
                            QStringLiteral("Capitolul %1 nu a putut fi copiat şi a rămas cum era: %2")
                                .arg(capitol(n).roman, e.message()));
        }
    }
}

}  // namespace vel::port
