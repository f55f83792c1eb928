#include "platform/http/http_request.h"

#include <curl/curl.h>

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

// State the callbacks share: the body, the read time-out watch, the cancel flag.
struct Transfer {
    std::string body;
    const std::atomic<bool>* cancel = nullptr;
    int32_t readTimeoutMs = 0;
    Clock::time_point lastByte = Clock::now();
    curl_off_t lastDown = 0, lastUp = 0;
    bool stalled = false;
    bool cancelled = false;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    t->body.append(data, size * count);
    t->lastByte = Clock::now();
    return size * count;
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
    if (t->readTimeoutMs > 0 &&
        std::chrono::duration_cast<std::chrono::milliseconds>(now - t->lastByte).count() > t->readTimeoutMs) {
        t->stalled = true;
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

    curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // Cookies live within this request only: an empty cookie file starts the engine.
    curl_easy_setopt(c, CURLOPT_COOKIEFILE, "");
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeoutMs));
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

    transfer.lastByte = Clock::now();
    CURLcode rc = curl_easy_perform(c);
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &result.status);
    if (rc == CURLE_OK) {
        result.ok = true;
        result.body = std::move(transfer.body);
        char* type = nullptr;
        if (curl_easy_getinfo(c, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type) result.contentType = type;
    } else if (transfer.cancelled) {
        result.error = "cancelled";
    } else if (transfer.stalled) {
        result.error = "read time-out";
    } else {
        // curl_easy_strerror names the kind of failure, never the address.
        result.error = curl_easy_strerror(rc);
    }
    return result;
}

}  // namespace plat
