/*
 * Makes the controls of windows that are built in code, each under the parent the caller passes.
 * The data-bound makers create the control, name it through named(), then give it its data source,
 * its field and its own settings before handing it back. editorFrame() prepares a whole form and
 * gives back both its page control and the layout the caller goes on filling. finishEdit() works
 * on data instead: it takes a data set out of editing by posting its row or cancelling it.
 */
#include "builders.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls.h"
#include "dbcontrols.h"
#include "dbnavigator.h"
#include "form.h"
#include "msgbox.h"
#include "platform/data/dataset.h"
#include "platform/data/errors.h"

namespace vel::ui {

QLabel* label(const QString& text, QWidget* parent, const QString& name, Qt::TextFormat format)
{
    auto* l = new QLabel(text, parent);
    if (!name.isEmpty()) l->setObjectName(name);
    // A new QLabel already uses Qt::AutoText, so only another format has to be set.
    if (format != Qt::AutoText) l->setTextFormat(format);
    return l;
}

QGroupBox* groupBox(QWidget* parent, const QString& name, const QString& caption)
{
    return named(new QGroupBox(caption, parent), name);
}

QPushButton* pushButton(QWidget* parent, const QString& name, const QString& caption, const QString& hint)
{
    auto* b = named(new QPushButton(caption, parent), name);
    if (!hint.isEmpty()) b->setToolTip(hint);
    return b;
}

OkCancel okCancelButtons(QWidget* parent, bool escapeCancels)
{
    OkCancel b{pushButton(parent, QStringLiteral("OKBtn"), QStringLiteral("OK")),
               pushButton(parent, QStringLiteral("CancelBtn"), cancelCaption())};
    // In a dialog Enter presses the default button, so OK can be given from the keyboard.
    b.ok->setDefault(true);
    if (escapeCancels) b.cancel->setShortcut(QKeySequence(Qt::Key_Escape));
    return b;
}

DBEdit* dbEdit(QWidget* parent, const QString& name, data::DataSource* ds, const QString& field, bool upperCase)
{
    auto* e = named(new DBEdit(parent), name);
    e->setDataSource(ds);
    e->setDataField(field);
    e->setUpperCase(upperCase);
    return e;
}

DBEdit* dbEdit(QGridLayout* grid, int row, int col, QWidget* parent, const QString& name, data::DataSource* ds,
               const QString& field, const QString& caption, int maxWidth)
{
    // Each call takes two columns: with col 2 the caption stands in column 2 and the edit in
    // column 3. Upper case stays off here; a caller that wants it sets it on the edit it gets
    // back.
    DBEdit* e = dbEdit(parent, name, ds, field);
    e->setMaximumWidth(maxWidth);
    grid->addWidget(new QLabel(caption, parent), row, col);
    grid->addWidget(e, row, col + 1);
    return e;
}

DBMemo* dbMemo(QWidget* parent, const QString& name, data::DataSource* ds, const QString& field, bool wrap)
{
    auto* m = named(new DBMemo(parent), name);
    m->setDataSource(ds);
    m->setDataField(field);
    if (!wrap) m->setLineWrapMode(QPlainTextEdit::NoWrap);
    return m;
}

DBComboBox* dbComboBox(QWidget* parent, const QString& name, data::DataSource* ds, const QString& field,
                       const QStringList& items, bool typed)
{
    auto* c = named(new DBComboBox(parent), name);
    // The sense turns round here: `typed` true means that picking is not the only way.
    c->setPickOnly(!typed);
    c->setItems(items);
    c->setDataSource(ds);
    c->setDataField(field);
    return c;
}

DBCheckBox* dbCheckBox(QWidget* parent, const QString& name, data::DataSource* ds, const QString& field,
                       const QString& caption)
{
    auto* c = named(new DBCheckBox(parent), name);
    c->setText(caption);
    c->setDataSource(ds);
    c->setDataField(field);
    return c;
}

DBRadioGroup* dbRadioGroup(QWidget* parent, const QString& name, const QString& caption, data::DataSource* ds,
                           const QString& field, const QStringList& items, const QStringList& values)
{
    auto* g = named(new DBRadioGroup(parent), name);
    g->setTitle(caption);
    g->setDataSource(ds);
    g->setDataField(field);
    g->setItems(items);
    g->setValues(values);
    return g;
}

DBNavigator* dbNavigator(QWidget* parent, const QString& name, data::DataSource* ds, const QList<NavButton>& buttons,
                         const QStringList& hints)
{
    auto* n = named(new DBNavigator(parent), name);
    n->setDataSource(ds);
    n->setVisibleButtons(buttons);
    if (!hints.isEmpty()) n->setHints(hints);
    return n;
}

PageControl* editorFrame(Form& form, const char* name, int width, int height, QVBoxLayout*& layout)
{
    form.setObjectName(QString::fromLatin1(name));
    form.setCloseAction(CloseAction::Free);
    // CustomizeWindowHint drops the default title bar buttons and only the title is asked for
    // again, so the caller has to add the control that closes the form.
    form.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    form.setFixedSize(width, height);
    // The caller's pointer is overwritten without being read, so it may come in unset; the form
    // owns the layout.
    layout = new QVBoxLayout(&form);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* pages = new PageControl(&form);
    pages->setObjectName(QStringLiteral("PageControl1"));
    pages->setTabsAsButtons(true);
    // The stretch of 1 gives the pages the spare height; what is added later without a stretch
    // keeps to its own height.
    layout->addWidget(pages, 1);
    return pages;
}

void finishEdit(data::DataSet& t)
{
    // A data set that is closed or not in an edit is left as it is.
    if (!t.active() || !t.editing()) return;
    try {
        t.checkBrowseMode();
    } catch (const data::Abort&) {
        // An Abort is a silent refusal: the row is dropped and no box is shown.
        t.cancel();
    } catch (const data::DataError& e) {
        // The reason is told first, then the row is dropped; the exception ends here, so the
        // caller can go on closing its tables.
        MsgBox::warning(nullptr, {}, e.message());
        t.cancel();
    }
}

}  // namespace vel::ui
