// The game's one web client: GET requests for documents and images.
//
// Transfers run on one worker thread (libcurl's multi interface); their
// results come back on the main thread at the start of a frame, through the
// engine's queue, so game code never sees another thread. A routine waits for
// a request with
//
//   auto www = WebRequest::Get(url, WebRequestLimits::Document());
//   co_await WebRequest::Wait(www);
//   if (www->error()) Log::Error("... " + *www->error()); else Use(www->text());
//
// Every request keeps to these rules, whatever its limits say: only http and
// https addresses; at most 3 redirects, each to an https address; TLS
// certificates and host names verified; a status outside 200..299 and a body
// shorter than its announced length are errors; the body is capped, counted as
// it arrives (a server that announces no length cannot slip past the cap).
// With no internet connection (Application::internetReachability) a request
// fails at once. Requests still running when the engine goes are cancelled,
// not waited for; dropping the last reference to a running request cancels it.
//
// Main thread only, unless a declaration says otherwise.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/routine.h"

namespace fr {

struct WebRequestLimits {
  size_t maxBytes = 256 * 1024;  // longest body accepted
  float connectSeconds = 10.f;   // to open the connection, TLS included
  float totalSeconds = 30.f;     // for the whole transfer
  // A transfer slower than minBytesPerSecond for stallSeconds is cut off.
  long minBytesPerSecond = 256;
  long stallSeconds = 10;

  // A small document (descriptors, settings): 256 KiB.
  static WebRequestLimits Document() { return {}; }
  // An image: 4 MiB, a minute in all.
  static WebRequestLimits Image() {
    WebRequestLimits l;
    l.maxBytes = 4 * 1024 * 1024;
    l.totalSeconds = 60.f;
    return l;
  }
};

class WebRequest {
 public:
  static constexpr int kMaxRedirects = 3;

  // Starts a GET of URL. A refused address (not http or https, malformed) or
  // a missing connection completes with an error at the next frame, like any
  // other failure, so callers handle one path.
  static std::shared_ptr<WebRequest> Get(std::string url, WebRequestLimits limits = {});

  // A routine that ends when REQUEST is done (at once if it already is).
  static Routine Wait(std::shared_ptr<WebRequest> request);

  bool isDone() const { return done_; }
  // None on success; otherwise what went wrong, in words for the log. Also
  // set (to "not finished") while the request runs.
  const std::optional<std::string>& error() const { return error_; }
  // The final HTTP status, or 0 when no response arrived.
  long responseCode() const { return responseCode_; }
  // The body, as text and as bytes; empty on error.
  std::string_view text() const { return {reinterpret_cast<const char*>(body_.data()), body_.size()}; }
  std::span<const uint8_t> data() const { return body_; }
  const std::string& url() const { return url_; }

  // Cancels the transfer; the request completes with the error "cancelled".
  void Abort();

  // Whether URL is one a request would be made for: an http or https
  // address with a host, printable ASCII, at most 2048 characters.
  static bool IsAllowedUrl(std::string_view url);

  // Requests started and not yet delivered to their callers.
  static int InFlight();
  // (Scripts and tests wait for them with BackgroundWork::RunFramesUntilIdle,
  // platform/background.h.)

  // Public for std::make_shared; use Get.
  WebRequest(std::string url, uint64_t id) : url_(std::move(url)), id_(id) {}
  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

 private:
  friend class WebClient;
  std::string url_;
  uint64_t id_ = 0;
  bool done_ = false;
  std::optional<std::string> error_ = std::string("not finished");
  long responseCode_ = 0;
  std::vector<uint8_t> body_;
};

}  // namespace fr
