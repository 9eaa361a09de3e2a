#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    QLabel label(QStringLiteral("Velmora 2022 (20.06m)"));
    label.resize(400, 120);
    label.show();
    return app.exec();
}
