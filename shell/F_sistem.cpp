/*
 * Builds a fixed-size window with two read-only text columns, labels on the left and values on the
 * right, and refills both when the window is activated. The values come from shared strings filled
 * elsewhere, from expanded environment variables and from the program folder. The columns are
 * separate texts joined only by line position, so labels and values have to be built in the same
 * order. etichete() and valori() read the lines back out of the widgets.
 */
#include "F_sistem.h"

#include <QGridLayout>
#include <QPlainTextEdit>
#include <QPushButton>

#include "datamodel/templates.h"
#include "platform/ui/look.h"
#include "shell/main_state.h"

namespace vel::shell {

namespace {

// The longest text the system's expansion gives back; a longer one is left out.
constexpr int kLungimeMaxima = 32767 - 1;

QPlainTextEdit* memo(QWidget* parent, const QString& name)
{
    auto* m = new QPlainTextEdit(parent);
    m->setObjectName(name);
    m->setReadOnly(true);
    // A wrapped long path would take two rows on the screen and push the values below it away from
    // their labels.
    m->setLineWrapMode(QPlainTextEdit::NoWrap);
    return m;
}

// Empty parts are kept, so an empty memo gives a list with one empty string, not an empty list.
QStringList lines(const QPlainTextEdit* m) { return m->toPlainText().split(QLatin1Char('\n')); }

}  // namespace

// Returns a reference to a function-local static: an assignment through it replaces the lookup for
// all windows, and formActivate uses it from the next filling on.
os::EnvironmentLookup& Tsistem::environment()
{
    static os::EnvironmentLookup lookup = os::systemEnvironment;
    return lookup;
}

Tsistem::Tsistem(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("sistem"));
    setCaption(QStringLiteral("Informaţii despre sistem"));
    setCloseAction(ui::CloseAction::Free);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    QFont f = font();
    f.setBold(true);
    setFont(f);

    Memo1 = memo(this, QStringLiteral("Memo1"));
    Memo1->setPlainText(QStringLiteral("Informaţia"));
    Memo2 = memo(this, QStringLiteral("Memo2"));
    Memo2->setPlainText(QStringLiteral("Valoarea"));
    for (QPlainTextEdit* h : {Memo1, Memo2}) h->setFixedHeight(h->fontMetrics().height() + 12);
    informatia = memo(this, QStringLiteral("informatia"));
    valoarea = memo(this, QStringLiteral("valoarea"));
    Button1 = new QPushButton(QStringLiteral("Ieşire"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    connect(Button1, &QPushButton::clicked, this, [this] { close(); });

    auto* g = new QGridLayout(this);
    g->addWidget(Memo1, 0, 0);
    g->addWidget(Memo2, 0, 1);
    g->addWidget(informatia, 1, 0);
    g->addWidget(valoarea, 1, 1);
    g->addWidget(Button1, 2, 0, 1, 2, Qt::AlignHCenter);
    g->setColumnStretch(0, 2);
    g->setColumnStretch(1, 5);
    setFixedSize(720, 330);
    centreOnScreen();
}

QStringList Tsistem::etichete() const { return lines(informatia); }
QStringList Tsistem::valori() const { return lines(valoarea); }

void Tsistem::formActivate()
{
    ui::look::applyToAllWindows();
    const QStringList labels = {QStringLiteral("Nume calculator:"), QStringLiteral("Nume user:"),
                                QStringLiteral("Folder sistem:"),   QStringLiteral("Folder Windows:"),
                                QStringLiteral("Sistem de operare:"), QStringLiteral("HOMEPATH:"),
                                QStringLiteral("TEMP:"),            QStringLiteral("TMP:"),
                                QStringLiteral("Folder Velmora:")};
    QStringList values = {nume_calculator, nume_utilizator, folder_sistem, folder_windows};
    // These follow the first four values in the order of the labels from "Sistem de operare:" to
    // "TMP:".
    for (const char* s : {"%OS%", "%HOMEPATH%", "%TEMP%", "%TMP%"}) {
        const QString e = os::expandEnvironmentStrings(QString::fromLatin1(s), environment());
        if (e.size() <= kLungimeMaxima) values << e;
    }
    // The program folder is the installation root.
    const QString root = folder_program.isEmpty() ? model::defaultInstallationRoot() : folder_program;
    // Shown with a closing slash in either case: "/opt/x" becomes "/opt/x/", and "/opt/x/" stays
    // as it is.
    values << (root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'));
    informatia->setPlainText(labels.join(QLatin1Char('\n')));
    valoarea->setPlainText(values.join(QLatin1Char('\n')));
}

void Tsistem::formClose(ui::CloseAction& action) { action = ui::CloseAction::Free; }

void Informaiidespresistem1Click()
{
    sistem = new Tsistem;
    sistem->show();
}

}  // namespace vel::shell
