#include "translation.h"

#include <QCoreApplication>
#include <QTranslator>

extern const unsigned char velmoraToolkitRo[];
extern const unsigned velmoraToolkitRo_size;

namespace vel::ui {

bool installToolkitTranslation()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return false;
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    // Read in place from the program's own image: nothing is opened, nothing
    // copied at the start.
    auto* catalogue = new QTranslator(app);
    if (!catalogue->load(velmoraToolkitRo, int(velmoraToolkitRo_size)) || !QCoreApplication::installTranslator(catalogue)) {
        delete catalogue;
        return false;
    }
    return true;
}

}  // namespace vel::ui
