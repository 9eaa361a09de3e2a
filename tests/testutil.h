#pragma once
#include <QString>
#include <QTemporaryDir>

namespace vel::test {

// A temporary folder that lives for one test.
class TempDir {
public:
    TempDir() { dir_.setAutoRemove(true); }
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};

}  // namespace vel::test
