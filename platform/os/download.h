#pragma once
// Downloads over HTTPS with libcurl, and the SHA-256 of a file.
//
// Only https addresses are fetched, redirects included; the server's
// certificate and name are always verified. A download is written beside its
// target and put in place only once it is whole, so a failed one never leaves
// a partial file under the target's name.

#include <QByteArray>
#include <QString>

namespace vel::os {

enum class DownloadStatus {
    Ok,
    // The server answered, but not with the file (an HTTP error), or the
    // address is not one we fetch (not https, malformed).
    InvalidResource,
    OutOfMemory,
    // The download could not be attempted at all (the library failed to start).
    Unavailable,
    // Anything else: no connection, no trusted certificate, a broken or
    // stalled transfer, a file too large, a target that cannot be written.
    Failed,
};

struct DownloadResult {
    DownloadStatus status = DownloadStatus::Failed;
    long httpCode = 0;  // the server's last status, 0 when none came
    QString detail;     // the library's explanation of a failure (English)
    bool ok() const { return status == DownloadStatus::Ok; }
};

struct DownloadOptions {
    // A PEM file of certificates trusted in place of the system's (tests).
    QString caFile;
    int connectTimeoutSeconds = 15;
    // A transfer slower than 1 byte/s for this long is given up.
    int stallTimeoutSeconds = 30;
    qint64 maxBytes = qint64(1) << 31;
};

// True for an absolute https address with a host.
bool isHttpsUrl(const QString& url);

// Fetches url into the file at path (replacing it only on success).
DownloadResult downloadToFile(const QString& url, const QString& path, const DownloadOptions& options = {});

// The SHA-256 of a file's content in lower-case hexadecimal; empty when the
// file cannot be read.
QByteArray sha256OfFile(const QString& path);

}  // namespace vel::os
