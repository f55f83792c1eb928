#include "platform/http/http_request.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>

namespace plat {

namespace {

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

using Clock = std::chrono::steady_clock;

constexpr int64_t kDeadlineBackstopMs = 1000;

// State the callbacks share: the body and its cap, the read time-out and
// deadline watches, the cancel flag.
struct Transfer {
    std::string body;
    size_t maxBody = 0;
    const std::atomic<bool>* cancel = nullptr;
    int32_t readTimeoutMs = 0;
    int64_t deadlineMs = 0;
    Clock::time_point start = Clock::now();
    Clock::time_point lastByte = start;
    curl_off_t lastDown = 0, lastUp = 0;
    bool stalled = false;
    bool overDeadline = false;
    bool tooLarge = false;
    bool cancelled = false;
};

int64_t Elapsed(Clock::time_point since, Clock::time_point now) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(now - since).count();
}

// Stops reading at the cap: the bytes past it are never kept.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (n > t->maxBody - t->body.size()) {
        t->tooLarge = true;
        return 0;  // libcurl ends the transfer with a write error
    }
    t->body.append(data, n);
    t->lastByte = Clock::now();
    return n;
}

// The read time-out is the time without a byte in either direction; libcurl
// has no such setting, so the progress callback watches it.
int Progress(void* user, curl_off_t, curl_off_t down, curl_off_t, curl_off_t up) {
    auto* t = static_cast<Transfer*>(user);
    auto now = Clock::now();
    if (down != t->lastDown || up != t->lastUp) {
        t->lastDown = down;
        t->lastUp = up;
        t->lastByte = now;
    }
    if (t->cancel && t->cancel->load(std::memory_order_acquire)) {
        t->cancelled = true;
        return 1;
    }
    if (t->readTimeoutMs > 0 && Elapsed(t->lastByte, now) > t->readTimeoutMs) {
        t->stalled = true;
        return 1;
    }
    // A server that sends a byte now and then never trips the read
    // time-out; the whole exchange still has its end.
    if (t->deadlineMs > 0 && Elapsed(t->start, now) > t->deadlineMs) {
        t->overDeadline = true;
        return 1;
    }
    return 0;
}

struct CurlDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct MimeDeleter {
    void operator()(curl_mime* m) const { curl_mime_free(m); }
};

}  // namespace

int64_t HttpRequest::DeadlineMs() const {
    if (deadlineMs > 0) return deadlineMs;
    return static_cast<int64_t>(std::max(connectTimeoutMs, 0)) + std::max(readTimeoutMs, 0);
}

bool IsHttpAddress(const std::string& url) {
    auto starts = [&](const char* scheme) {
        size_t n = std::char_traits<char>::length(scheme);
        if (url.size() <= n) return false;
        for (size_t i = 0; i < n; ++i) {
            char c = url[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != scheme[i]) return false;
        }
        return true;
    };
    return starts("http://") || starts("https://");
}

HttpResult PerformHttp(const HttpRequest& request, const std::atomic<bool>* cancel) {
    HttpResult result;
    if (!IsHttpAddress(request.url)) {
        result.error = "not an http(s) address";
        return result;
    }
    InitCurlOnce();
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) {
        result.error = "no HTTP client";
        return result;
    }
    CURL* c = curl.get();
    Transfer transfer;
    transfer.cancel = cancel;
    transfer.readTimeoutMs = request.readTimeoutMs;
    transfer.deadlineMs = request.DeadlineMs();
    transfer.maxBody = request.maxBodyBytes;

    curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // Cookies live within this request only: an empty cookie file starts the engine.
    curl_easy_setopt(c, CURLOPT_COOKIEFILE, "");
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeoutMs));
    // libcurl's own whole-transfer limit, a little later, backs the watch of
    // the progress callback (a name look-up, for one, runs before any progress).
    if (transfer.deadlineMs > 0)
        curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(transfer.deadlineMs + kDeadlineBackstopMs));
    // A reply that announces a length above the cap is refused before its body.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
    // Certificates are checked (libcurl's defaults, stated so nobody turns them off quietly).
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);

    std::unique_ptr<curl_mime, MimeDeleter> mime;
    if (request.method == HttpMethod::PostForm) {
        mime.reset(curl_mime_init(c));
        for (const HttpFormPart& p : request.form) {
            curl_mimepart* part = curl_mime_addpart(mime.get());
            curl_mime_name(part, p.name.c_str());
            curl_mime_data(part, p.value.data(), p.value.size());
            if (p.isFile) {
                curl_mime_filename(part, p.fileName.c_str());
                if (!p.contentType.empty()) curl_mime_type(part, p.contentType.c_str());
            }
        }
        curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());
    } else if (request.method == HttpMethod::PostUrlEncoded) {
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
        curl_easy_setopt(c, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
    }

    transfer.start = transfer.lastByte = Clock::now();
    CURLcode rc = curl_easy_perform(c);
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &result.status);
    if (rc == CURLE_OK) {
        result.ok = true;
        result.body = std::move(transfer.body);
        char* type = nullptr;
        if (curl_easy_getinfo(c, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type) result.contentType = type;
    } else if (transfer.cancelled) {
        result.error = "cancelled";
    } else if (transfer.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
        result.error = "too large";
        result.tooLarge = true;
    } else if (transfer.stalled) {
        result.error = "read time-out";
    } else if (transfer.overDeadline ||
               (rc == CURLE_OPERATION_TIMEDOUT && Elapsed(transfer.start, Clock::now()) >= transfer.deadlineMs)) {
        result.error = "deadline";
    } else {
        // curl_easy_strerror names the kind of failure, never the address.
        result.error = curl_easy_strerror(rc);
    }
    return result;
}

}  // namespace plat
