#include "formbase/form_helpers.h"
#include "formbase/status_follow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <memory>

#include "datamodel/globals.h"
#include "platform/data/database.h"
#include "platform/data/dataset.h"
#include "platform/data/datasource.h"
#include "platform/data/sql_writes.h"
#include "platform/ui/application.h"
#include "platform/ui/controls.h"
#include "platform/ui/fieldlink.h"
#include "platform/ui/scaling.h"

namespace vel::forms {

void ExitHooks::add(QWidget* control, std::function<void()> handler)
{
    controls_.insert(control);
    connect(control, &QObject::destroyed, this, [this, control] { controls_.remove(control); });
    ui::addExitRule(control, std::move(handler));
}

void ExitHooks::run(QWidget* control)
{
    if (controls_.contains(control)) ui::runExit(control);
}

void ExitHooks::runFocused() { ui::leaveFocused(); }

void setGreyed(QWidget* w, bool greyed)
{
    if (!w) return;
    w->setProperty("greyed", greyed);
    QPalette p = w->palette();
    const QPalette app = QApplication::palette();
    p.setColor(QPalette::Base, greyed ? app.color(QPalette::Button) : app.color(QPalette::Base));
    w->setPalette(p);
}

void setEnabledGreyed(QWidget* w, bool enabled)
{
    if (!w) return;
    w->setEnabled(enabled);
    setGreyed(w, !enabled);
}

bool isGreyed(const QWidget* w) { return w && w->property("greyed").toBool(); }

QWidget* namedControl(QWidget* root, const QString& name)
{
    if (!root) return nullptr;
    if (root->objectName() == name) return root;
    return root->findChild<QWidget*>(name);
}

QWidget* NamedControls::lookup(const QString& name) const
{
    if (const auto it = found_.constFind(name); it != found_.cend() && *it && (*it)->objectName() == name)
        return *it;
    QWidget* w = namedControl(root_, name);
    // A control not there yet may be made later: only what was found is kept.
    if (w) found_.insert(name, w);
    else found_.remove(name);
    return w;
}

void NamedControls::setTabEnabled(const QString& caption, bool enabled)
{
    if (!root_) return;
    bool kept = pageControlsSought_;
    for (const QPointer<QWidget>& pc : std::as_const(pageControls_)) kept = kept && pc;
    if (!kept) {
        pageControls_.clear();
        for (ui::PageControl* pc : root_->findChildren<ui::PageControl*>()) pageControls_ << pc;
        pageControlsSought_ = true;
    }
    for (const QPointer<QWidget>& pc : std::as_const(pageControls_))
        static_cast<ui::PageControl*>(pc.data())->setPageEnabled(caption, enabled);
}

void NamedControls::setControlEnabled(const QString& control, bool enabled)
{
    if (QWidget* w = lookup(control)) w->setEnabled(enabled);
}

void NamedControls::setControlVisible(const QString& control, bool visible)
{
    if (QWidget* w = lookup(control)) w->setVisible(visible);
}

QString NamedControls::controlText(const QString& control) const
{
    QWidget* w = lookup(control);
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    if (auto* m = qobject_cast<QPlainTextEdit*>(w)) return m->toPlainText();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
    return {};
}

void NamedControls::setControlText(const QString& control, const QString& text)
{
    QWidget* w = lookup(control);
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(text);
    else if (auto* c = qobject_cast<QComboBox*>(w)) c->setCurrentText(text);
    else if (auto* l = qobject_cast<QLabel*>(w)) l->setText(text);
    else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) m->setPlainText(text);
    else if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(text);
}

bool NamedControls::controlChecked(const QString& control) const
{
    auto* b = qobject_cast<QAbstractButton*>(lookup(control));
    return b && b->isChecked();
}

void setStatus(const QString& text)
{
    if (model::DmHost* h = model::dmHost()) h->setStatusText(1, 0, text);
}

void followStatus(QObject* owner, data::DataSource& source, int bar, int panel,
                  std::function<std::optional<QString>()> text)
{
    struct Follow {
        QPointer<data::DataSource> source;
        int bar, panel;
        std::function<std::optional<QString>()> text;
        int rows = -1;  // as last shown; -1: not yet
        quint64 writes = 0;  // the writes to the set's table as last shown
        // What has been written to the set's table, by any cursor or
        // statement: a count can change with the rows the set lists staying
        // as they were (students brought into another class than the one
        // listed).
        quint64 writesNow() const
        {
            auto* t = source ? dynamic_cast<data::Table*>(source->dataSet()) : nullptr;
            const quint64 own = t && t->database() ? t->database()->writesTo(t->tableName()) : 0;
            return own + data::sqlWritesSeen();
        }
        void show()
        {
            data::DataSet* ds = source ? source->dataSet() : nullptr;
            // A closed set has nothing to count (its window is going), and a
            // row being typed is not counted yet.
            if (!ds || !ds->active() || ds->editing()) return;
            rows = ds->recordCount();
            writes = writesNow();
            if (const std::optional<QString> t = text())
                if (model::DmHost* h = model::dmHost()) h->setStatusText(bar, panel, *t);
        }
    };
    auto f = std::make_shared<Follow>(Follow{&source, bar, panel, std::move(text)});
    QObject::connect(&source, &data::DataSource::stateChanged, owner, [f] { f->show(); });
    QObject::connect(&source, &data::DataSource::recordChanged, owner, [f] {
        // A move over the same rows with nothing written since leaves the
        // count as it is, and costs nothing.
        data::DataSet* ds = f->source ? f->source->dataSet() : nullptr;
        const int rows = ds && ds->active() ? ds->recordCount() : 0;
        if (rows != f->rows || f->writesNow() != f->writes) f->show();
    });
}

void scaleOnce(QWidget* w, bool& done)
{
    // Once per window: scaling again at every activation would grow it each time.
    if (done) return;
    done = true;
    if (procent_scalare > 0 && procent_scalare != 100) ui::scaleWidget(w, procent_scalare, 100);
}

}  // namespace vel::forms
