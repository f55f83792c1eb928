#pragma once
// HTTP requests of the web client over libcurl: one request and one result
// object per call, run either blocking (Perform) or on a worker thread
// (HttpWorkers). Bodies are bytes as received; nothing here logs a URL, a
// field or a body, since they may carry credentials.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// One part of a multipart form: a plain field, or a file part whose
// content comes from `value` (already read) with its own content type.
struct HttpFormPart {
    std::string name;
    std::string value;
    bool isFile = false;
    std::string fileName;     // the part's file name (file parts)
    std::string contentType;  // file parts: the part's type ("file")
};

enum class HttpMethod : uint8_t { Get, PostForm, PostUrlEncoded };

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    // PostForm: the parts, in order.
    std::vector<HttpFormPart> form;
    // PostUrlEncoded: the body as already encoded ("a=1&b=2").
    std::string body;
    // Time allowed to connect, and time allowed without a byte moving, in ms.
    int32_t connectTimeoutMs = 15000;
    int32_t readTimeoutMs = 15000;
    // Time allowed for the whole exchange, however the bytes trickle in; 0
    // gives the connect and read time-outs added together.
    int32_t deadlineMs = 0;
    // Largest reply body taken: the transfer stops at this many bytes and
    // the reply counts as none.
    size_t maxBodyBytes = DefaultMaxBodyBytes;
    static constexpr size_t DefaultMaxBodyBytes = 4u << 20;

    // The deadline in force (deadlineMs, or the two time-outs added).
    int64_t DeadlineMs() const;
};

struct HttpResult {
    // True when a reply arrived whole with a status below 400.
    bool ok = false;
    long status = 0;
    // The reply body when ok; empty otherwise (also after an error status).
    std::string body;
    // The reply's Content-Type header ("" when it gave none).
    std::string contentType;
    // A short reason for a failure, without the address (no secrets):
    // "read time-out", "deadline", "too large", "cancelled", or libcurl's.
    std::string error;
    // The reply was bigger than the request's maxBodyBytes.
    bool tooLarge = false;
};

// Runs the request on the calling thread. `cancel`, when given and set,
// ends the transfer early (it is polled while the transfer runs).
HttpResult PerformHttp(const HttpRequest& request, const std::atomic<bool>* cancel = nullptr);

// True for an address with the http:// or https:// scheme (any case).
bool IsHttpAddress(const std::string& url);

}  // namespace plat
