#pragma once
// A file the user keeps (a saved page, an exported workbook) is written whole
// and private from its first byte: into a temporary file beside it, created
// readable and writable by its owner alone, flushed to the disk, then renamed
// over the target in one step. Until that rename the older file of the name
// is untouched; a failed save removes its temporary file, and one a stopped
// process left behind is removed by the next save into that folder (and by
// the program's start in the documents folder).

#include <QFile>
#include <QString>
#include <functional>

namespace vel::os {

class WholeFile {
public:
    // Creates the temporary file beside `target`. Throws data::DataError
    // (Romanian) when the folder does not take it.
    explicit WholeFile(const QString& target);
    ~WholeFile();  // the temporary file is removed unless committed
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    // The temporary file, open for writing; a writer that writes to a name
    // (libxlsxwriter) gets tempPath() instead and writes it whole before
    // commit().
    QFile& device() { return file_; }
    QString tempPath() const { return temp_; }
    QString target() const { return target_; }

    // Flushes the temporary file to the disk and renames it over the target
    // in one step. Throws data::DataError; the target then is as it was.
    void commit();
    // The same without replacing anything: under the target's name when no
    // file has it, else "name (2).ext", "name (3).ext", ... Returns the path
    // the file has now.
    QString commitAsNew();

private:
    void sync();
    QString target_, temp_;
    QFile file_;
    int fd_ = -1;
    bool done_ = false;
};

// Writes `write`'s bytes to `target` whole, as above.
void writeWhole(const QString& target, const std::function<void(QIODevice&)>& write);

// Removes from `folder` the temporary files of saves that a stopped process
// left there; a save still running in another process keeps its own.
void removeStaleSaves(const QString& folder);

// Whether `fileName` names a temporary file of a save.
bool isSaveTemporary(const QString& fileName);

// "name.ext" when `folder` has no such entry, else the first free
// "name (N).ext", N from 2.
QString freeFileName(const QString& folder, const QString& name);

}  // namespace vel::os
