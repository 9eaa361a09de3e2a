/*
 * Fetches a file through libcurl into a QSaveFile and hashes files. downloadToFile checks the
 * address, makes sure the library is ready, opens the target and only then starts the transfer,
 * during which libcurl hands each block to writeToSink. The sink counts the bytes and can stop the
 * transfer; statusOf then reduces libcurl's result to a DownloadStatus. The file reaches its final
 * name only through commit, after a transfer without error.
 */
#include "download.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSaveFile>
#include <QUrl>
// The members of the table below carry the functions' own names.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>
#include <memory>
#include <mutex>

#include "platform/data/errors.h"
#include "platform/data/lazy_library.h"

namespace vel::os {

namespace {

// libcurl is opened at the first download, not at every start (see
// lazy_library.h).
#define VEL_CURL(f) VEL_LAZY_FUNCTION("libcurl.so.4", "curl", f)
struct LibCurl {
    VEL_CURL(curl_easy_cleanup)
    VEL_CURL(curl_easy_getinfo)
    VEL_CURL(curl_easy_init)
    VEL_CURL(curl_easy_perform)
    VEL_CURL(curl_easy_setopt)
    VEL_CURL(curl_easy_strerror)
    VEL_CURL(curl_global_init)
    VEL_CURL(curl_slist_append)
    VEL_CURL(curl_slist_free_all)
};
#undef VEL_CURL

const LibCurl& libcurl() { return data::lazyTable<LibCurl>(); }

// Global initialisation runs once per process, even with several threads arriving together. Its
// outcome is remembered, so after a failure later downloads are refused without another attempt.
bool curlReady()
{
    static std::once_flag once;
    static bool ready = false;
    std::call_once(once, [] {
        try {
            ready = libcurl().curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        } catch (const data::DataError&) {
            ready = false;  // no libcurl on this computer: downloads are unavailable
        }
    });
    return ready;
}

struct Sink {
    QSaveFile* file;
    qint64 written = 0;
    qint64 limit;
};

// Called by libcurl for each block received. Returning a count other than the block's size makes
// libcurl abort with a write error, which statusOf reports as Failed. With a limit of 100 and 90
// bytes written, a block of 10 is accepted and one of 11 stops the transfer.
size_t writeToSink(char* data, size_t size, size_t count, void* user)
{
    auto* sink = static_cast<Sink*>(user);
    const qint64 n = qint64(size * count);
    if (sink->written + n > sink->limit) return 0;  // too large: the transfer stops
    if (sink->file->write(data, n) != n) return 0;
    sink->written += n;
    return size_t(n);
}

// A 404 arrives here as CURLE_HTTP_RETURNED_ERROR because FAILONERROR is set, and a redirect to
// plain http as an unsupported protocol; both become InvalidResource. Too many redirects fall to
// Failed.
DownloadStatus statusOf(CURLcode rc)
{
    switch (rc) {
    case CURLE_OK: return DownloadStatus::Ok;
    case CURLE_HTTP_RETURNED_ERROR:
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL: return DownloadStatus::InvalidResource;
    case CURLE_OUT_OF_MEMORY: return DownloadStatus::OutOfMemory;
    case CURLE_FAILED_INIT: return DownloadStatus::Unavailable;
    default: return DownloadStatus::Failed;
    }
}

struct EasyDeleter {
    void operator()(CURL* c) const { libcurl().curl_easy_cleanup(c); }
};
struct ListDeleter {
    void operator()(curl_slist* l) const { libcurl().curl_slist_free_all(l); }
};

}  // namespace

bool isHttpsUrl(const QString& url)
{
    const QUrl u(url, QUrl::StrictMode);
    return u.isValid() && u.scheme() == QLatin1String("https") && !u.host().isEmpty();
}

DownloadResult downloadToFile(const QString& url, const QString& path, const DownloadOptions& options)
{
    DownloadResult result;
    if (!isHttpsUrl(url)) {
        result.status = DownloadStatus::InvalidResource;
        result.detail = QStringLiteral("only https addresses are fetched");
        return result;
    }
    if (!curlReady()) {
        result.status = DownloadStatus::Unavailable;
        result.detail = QStringLiteral("libcurl could not be initialised");
        return result;
    }
    std::unique_ptr<CURL, EasyDeleter> curl(libcurl().curl_easy_init());
    if (!curl) {
        result.status = DownloadStatus::Unavailable;
        result.detail = QStringLiteral("libcurl could not be initialised");
        return result;
    }

    // Writes go to a temporary file; leaving the function without commit discards it and keeps
    // what was at path.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        result.status = DownloadStatus::Failed;
        result.detail = file.errorString();
        return result;
    }
    Sink sink{&file, 0, options.maxBytes};

    // Intermediate caches must not hand back an old copy.
    std::unique_ptr<curl_slist, ListDeleter> headers(libcurl().curl_slist_append(nullptr, "Cache-Control: no-cache"));
    // Appending returns the head of the same list. Ownership is released first, since reset would
    // otherwise free the list it is being given.
    headers.reset(libcurl().curl_slist_append(headers.release(), "Pragma: no-cache"));

    // Starts empty, so that an error for which libcurl writes no text can be recognised below.
    char error[CURL_ERROR_SIZE] = {};
    const QByteArray u = url.toUtf8();
    const QByteArray ca = QFile::encodeName(options.caFile);
    // libcurl keeps pointers to the header list, the error buffer and the sink instead of copying
    // them, so these locals must live until the transfer ends. The options are variadic: numbers
    // need the exact type libcurl expects, hence the casts to long and curl_off_t.
    CURL* c = curl.get();
    libcurl().curl_easy_setopt(c, CURLOPT_URL, u.constData());
    libcurl().curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
    libcurl().curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    libcurl().curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    libcurl().curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    libcurl().curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    libcurl().curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    libcurl().curl_easy_setopt(c, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
    if (!options.caFile.isEmpty()) {
        libcurl().curl_easy_setopt(c, CURLOPT_CAINFO, ca.constData());
        // Drops the default certificate directory, so that only the given file decides which
        // authorities are trusted.
        libcurl().curl_easy_setopt(c, CURLOPT_CAPATH, nullptr);
    }
    libcurl().curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
    // Keeps libcurl from using signals for its timeouts, which would disturb other threads.
    libcurl().curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    libcurl().curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(options.connectTimeoutSeconds));
    libcurl().curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    libcurl().curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, long(options.stallTimeoutSeconds));
    // Refuses early when the server announces too great a length; writeToSink enforces the limit
    // on the bytes that actually arrive.
    libcurl().curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(options.maxBytes));
    libcurl().curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    libcurl().curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
    libcurl().curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, writeToSink);
    libcurl().curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);

    const CURLcode rc = libcurl().curl_easy_perform(c);
    // Read before the result is examined, so that a failed download also reports its HTTP status.
    libcurl().curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &result.httpCode);
    result.status = statusOf(rc);
    if (rc != CURLE_OK) {
        result.detail = QString::fromUtf8(error[0] ? error : libcurl().curl_easy_strerror(rc));
        file.cancelWriting();
        return result;
    }
    // The transfer may succeed and the final replacement still fail, which turns Ok into Failed.
    if (!file.commit()) {
        result.status = DownloadStatus::Failed;
        result.detail = file.errorString();
    }
    return result;
}

// An empty file still gives a 64-digit hash, so an empty result means only that reading failed.
QByteArray sha256OfFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QCryptographicHash h(QCryptographicHash::Sha256);
    if (!h.addData(&f)) return {};
    return h.result().toHex();
}

}  // namespace vel::os
