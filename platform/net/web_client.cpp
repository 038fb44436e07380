/*
 * Fetches web addresses with libcurl on one worker thread and returns each outcome to its request
 * object on the main thread. Start notes the request in waiting_, queues a job and wakes the
 * worker; Run turns jobs into transfers through Begin, drives them and passes the ended ones to
 * Finish. Finish settles the outcome, and Hand posts it to the engine so that Deliver can fill in
 * the request. The threads exchange work through queued_, cancelled_, busy_ and stop_ under
 * mutex_, while waiting_ stays with the main thread and transfers_ with the worker. Cancelling
 * removes the waiting_ entry at once, so a late result finds nobody to deliver to.
 */
#include "platform/net/web_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <mutex>

#include "platform/engine/application.h"
#include "platform/engine/log.h"

namespace fr {

namespace {

constexpr size_t kMaxUrlLength = 2048;
constexpr char kUserAgent[] = "FreeRoam/" FR_VERSION;

// Called from UrlProblem as well as the constructor, because an address can be checked before a
// WebClient exists. The once_flag makes repeated calls cost nothing.
void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Why URL cannot be requested, or empty when it can.
std::string UrlProblem(std::string_view url) {
  if (url.empty()) return "no address given";
  if (url.size() > kMaxUrlLength) return "the address is longer than " + std::to_string(kMaxUrlLength) + " characters";
  // Passes '!' (0x21) to '~' (0x7E); a blank inside an address must already be written as %20.
  for (unsigned char c : url)
    if (c <= 0x20 || c >= 0x7F) return "the address holds a blank, a control character or a non-ASCII byte";
  InitCurlOnce();
  CURLU* u = curl_url();
  if (!u) return "out of memory";
  std::string problem;
  char* scheme = nullptr;
  char* host = nullptr;
  // With flags 0 libcurl does not guess a missing scheme, so "host/page" is refused here as
  // malformed.
  if (curl_url_set(u, CURLUPART_URL, std::string(url).c_str(), 0) != CURLUE_OK) {
    problem = "the address is malformed";
  } else if (curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK ||
             (std::strcmp(scheme, "http") != 0 && std::strcmp(scheme, "https") != 0)) {
    problem = "only http and https addresses are fetched";
  } else if (curl_url_get(u, CURLUPART_HOST, &host, 0) != CURLUE_OK || !host || !*host) {
    problem = "the address names no host";
  }
  // Either string may still be null when an earlier check failed; curl_free accepts that.
  curl_free(scheme);
  curl_free(host);
  curl_url_cleanup(u);
  return problem;
}

std::string Bytes(size_t n) { return std::to_string(n) + " bytes"; }

}  // namespace

// One running download, owned by transfers_ and used by the worker alone. libcurl holds raw
// pointers to this object and to errorText, so it must stay at one address until the easy handle
// is cleaned up; the destructor does that before the members go.
struct WebClient::Transfer {
  uint64_t id = 0;
  CURL* easy = nullptr;
  std::string url;
  std::vector<uint8_t> body;
  size_t cap = 0;
  bool overCap = false;
  char errorText[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
  }

  // Counts the bytes as they arrive, so a body of unknown length is capped too.
  static size_t OnData(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // The body never grows past the cap, so the subtraction cannot wrap. With a cap of 262144 and
    // 262000 bytes held, 144 still fit and a chunk of 200 ends the transfer. overCap tells Finish
    // why, since libcurl itself reports just a write error.
    if (n > t->cap - t->body.size()) {
      t->overCap = true;
      return CURL_WRITEFUNC_ERROR;
    }
    t->body.insert(t->body.end(), reinterpret_cast<uint8_t*>(data), reinterpret_cast<uint8_t*>(data) + n);
    return n;
  }
};

// ---------------- WebRequest ----------------

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, WebRequestLimits limits) {
  Engine* e = Engine::Current();
  if (!e) {
    // Without an engine there is no queue to deliver through, so the request comes back already
    // finished. Its id 0 is one that Start never gives out, as nextId_ begins at 1.
    auto r = std::make_shared<WebRequest>(std::move(url), 0);
    r->done_ = true;
    r->error_ = "no engine is running";
    return r;
  }
  return e->GetOrAddSystem<WebClient>().Start(std::move(url), limits);
}

Routine WebRequest::Wait(std::shared_ptr<WebRequest> request) {
  while (request && !request->isDone()) co_await NextFrame{};
}

// Runs when the caller drops the last reference, since waiting_ holds weak ones. A finished
// request has nothing left to cancel, and id 0 was never registered.
WebRequest::~WebRequest() {
  if (done_ || id_ == 0) return;
  if (Engine* e = Engine::Current())
    if (WebClient* c = e->GetSystem<WebClient>()) c->Cancel(id_);
}

// Completes the request here and now instead of waiting for the worker. Cancel has already removed
// the waiting_ entry, so a result still in the engine's queue cannot overwrite the "cancelled"
// state.
void WebRequest::Abort() {
  if (done_) return;
  if (Engine* e = Engine::Current())
    if (WebClient* c = e->GetSystem<WebClient>()) c->Cancel(id_);
  done_ = true;
  error_ = "cancelled";
  body_.clear();
}

bool WebRequest::IsAllowedUrl(std::string_view url) { return UrlProblem(url).empty(); }

int WebRequest::InFlight() {
  Engine* e = Engine::Current();
  WebClient* c = e ? e->GetSystem<WebClient>() : nullptr;
  return c ? c->InFlight() : 0;
}

// ---------------- WebClient ----------------

WebClient::WebClient(Engine& engine) : engine_(engine) {
  InitCurlOnce();
  multi_ = curl_multi_init();
  // With no multi handle the worker never starts; Start then refuses each request, so nothing is
  // queued that no thread would take.
  if (!multi_) {
    Log::Error("The web client could not start (libcurl gave no multi handle); downloads will fail.");
    return;
  }
  worker_ = std::thread([this] { Run(); });
}

// The order matters: set stop_, wake the worker out of its poll, join it, and only then free
// multi_, which the worker uses until its last step.
WebClient::~WebClient() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  if (multi_) curl_multi_wakeup(multi_);
  if (worker_.joinable()) worker_.join();
  if (multi_) curl_multi_cleanup(multi_);
}

std::shared_ptr<WebRequest> WebClient::Start(std::string url, const WebRequestLimits& limits) {
  const uint64_t id = nextId_++;
  // Copies URL, which is still needed for the check and for the job below.
  auto request = std::make_shared<WebRequest>(url, id);
  waiting_[id] = request;

  std::string refused = UrlProblem(url);
  if (refused.empty() && Application::internetReachability() == NetworkReachability::NotReachable)
    refused = "no internet connection";
  if (refused.empty() && !multi_) refused = "the web client is not running";
  if (!refused.empty()) {
    // A refusal is posted, not set directly, so the caller holds the request before it completes.
    // It never counts in busy_, because the worker has no part in it.
    Hand({id, refused, 0, {}});
    return request;
  }
  {
    std::lock_guard lock(mutex_);
    queued_.push_back({id, std::move(url), limits});
    ++busy_;
  }
  curl_multi_wakeup(multi_);
  return request;
}

void WebClient::Cancel(uint64_t id) {
  // No entry means the request was already delivered or cancelled, and the worker need not hear of
  // it.
  if (waiting_.erase(id) == 0) return;
  {
    std::lock_guard lock(mutex_);
    cancelled_.push_back(id);
  }
  if (multi_) curl_multi_wakeup(multi_);
}

// Waits for the worker's side only: when busy_ reaches 0 the results are posted but perhaps not
// delivered, so InFlight can still be above 0 until the engine runs its queue. Returns false on
// timeout; a negative time counts as 0.
bool WebClient::WaitIdle(double seconds) {
  std::unique_lock lock(mutex_);
  return idle_.wait_for(lock, std::chrono::duration<double>(std::max(0.0, seconds)), [this] { return busy_ == 0; });
}

void WebClient::Hand(Result result) {
  engine_.Post([this, r = std::move(result)]() mutable { Deliver(r); });
}

// The only place where a worker's result reaches a request. It runs on the main thread, so the
// request's fields need no lock.
void WebClient::Deliver(Result& result) {
  auto it = waiting_.find(result.id);
  if (it == waiting_.end()) return;  // cancelled meanwhile
  std::shared_ptr<WebRequest> request = it->second.lock();
  waiting_.erase(it);
  if (!request) return;
  request->done_ = true;
  request->error_ = std::move(result.error);
  request->responseCode_ = result.responseCode;
  request->body_ = std::move(result.body);
}

void WebClient::Run() {
  std::vector<Job> jobs;
  std::vector<uint64_t> cancels;
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      if (stop_) break;
      // Swapping keeps the lock short: the libcurl calls below run without it, and Start and
      // Cancel do not wait for them.
      jobs.swap(queued_);
      cancels.swap(cancelled_);
    }
    // Jobs begin before cancels are handled. A request started and cancelled between two passes
    // has both entries here, and the other order would miss the cancel and let the transfer run.
    for (const Job& job : jobs) Begin(job);
    // Must be empty before the next swap, or these jobs would return to queued_ and start twice.
    jobs.clear();
    int dropped = 0;
    for (uint64_t id : cancels) {
      auto it = transfers_.find(id);
      // The transfer already ended or never began, and busy_ was lowered then; counting it again
      // would take busy_ below the true number.
      if (it == transfers_.end()) continue;
      // An easy handle has to leave the multi handle before it is cleaned up, which the erase does
      // through ~Transfer.
      curl_multi_remove_handle(multi_, it->second->easy);
      transfers_.erase(it);
      ++dropped;
    }
    cancels.clear();
    if (dropped > 0) {
      std::lock_guard lock(mutex_);
      busy_ -= dropped;
      if (busy_ == 0) idle_.notify_all();
    }

    int running = 0;
    curl_multi_perform(multi_, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      Transfer* t = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
      // Read before the handle is removed, because MSG does not stay valid after that.
      const CURLcode code = msg->data.result;
      curl_multi_remove_handle(multi_, msg->easy_handle);
      if (t) Finish(*t, code);
    }
    // Sleeps until there is socket activity, a wakeup or one second has passed. A wakeup sent
    // before the poll starts makes it return at once, so work queued since the swap is not held
    // up.
    curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
  }
  // Quitting: what still runs is dropped, not waited for.
  for (auto& [id, t] : transfers_) curl_multi_remove_handle(multi_, t->easy);
  transfers_.clear();
}

void WebClient::Begin(const Job& job) {
  auto t = std::make_unique<Transfer>();
  t->id = job.id;
  t->url = job.url;
  t->cap = job.limits.maxBytes;
  t->easy = curl_easy_init();
  if (!t->easy) {
    // Each way a job can end posts its result first and lowers busy_ afterwards, so an idle worker
    // has no result left to post.
    Hand({job.id, std::string("out of memory"), 0, {}});
    std::lock_guard lock(mutex_);
    if (--busy_ == 0) idle_.notify_all();
    return;
  }
  CURL* h = t->easy;
  const WebRequestLimits& l = job.limits;
  curl_easy_setopt(h, CURLOPT_URL, t->url.c_str());
  // Lets Run find the Transfer again from the bare easy handle in a completion message.
  curl_easy_setopt(h, CURLOPT_PRIVATE, t.get());
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, t->errorText);
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &Transfer::OnData);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, t.get());
  // Keeps libcurl from using signals for timeouts, which do not go together with threads.
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_USERAGENT, kUserAgent);
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(h, CURLOPT_MAXREDIRS, static_cast<long>(WebRequest::kMaxRedirects));
  curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  // Seconds become milliseconds, 10.f giving 10000. To libcurl a 0 means its default connect
  // timeout here, and no time limit at all in the total below.
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(l.connectSeconds * 1000.f));
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(l.totalSeconds * 1000.f));
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, l.minBytesPerSecond);
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, l.stallSeconds);
  // A body announced as too long is refused before it is read; one of
  // unknown length is stopped by OnData.
  curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(l.maxBytes));
  // Quitting never waits for a name lookup still running.
  curl_easy_setopt(h, CURLOPT_QUICK_EXIT, 1L);
  if (curl_multi_add_handle(multi_, h) != CURLM_OK) {
    Hand({job.id, std::string("the transfer could not be started"), 0, {}});
    std::lock_guard lock(mutex_);
    if (--busy_ == 0) idle_.notify_all();
    return;
  }
  // Moves the pointer, not the Transfer, so the addresses given to libcurl above remain valid.
  transfers_[job.id] = std::move(t);
}

void WebClient::Finish(Transfer& t, int curlCode) {
  const auto code = static_cast<CURLcode>(curlCode);
  Result r;
  r.id = t.id;
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.responseCode);
  curl_off_t announced = -1;
  curl_easy_getinfo(t.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
  long redirects = 0;
  curl_easy_getinfo(t.easy, CURLINFO_REDIRECT_COUNT, &redirects);
  // errorText is the more specific message, but libcurl does not fill it for every failure.
  const std::string detail = t.errorText[0] ? std::string(t.errorText) : std::string(curl_easy_strerror(code));

  // Comes first because a body stopped by OnData carries a general write error in CODE, which
  // would otherwise be logged without the real reason.
  if (t.overCap || code == CURLE_FILESIZE_EXCEEDED) {
    r.error = "the response is larger than the limit of " + Bytes(t.cap);
  } else if (code == CURLE_PARTIAL_FILE) {
    r.error = "the body was cut short (" + Bytes(t.body.size()) + " of " +
              Bytes(static_cast<size_t>(std::max<curl_off_t>(announced, 0))) + ")";
  } else if (code == CURLE_TOO_MANY_REDIRECTS) {
    r.error = "more than " + std::to_string(WebRequest::kMaxRedirects) + " redirects";
  } else if (code == CURLE_UNSUPPORTED_PROTOCOL && redirects > 0) {
    r.error = "a redirect to an address that is not https was refused";
  } else if (code == CURLE_OPERATION_TIMEDOUT) {
    r.error = "timed out: " + detail;
  } else if (code != CURLE_OK) {
    r.error = detail;
  } else if (r.responseCode < 200 || r.responseCode >= 300) {
    r.error = "HTTP status " + std::to_string(r.responseCode);
  } else if (announced >= 0 && static_cast<size_t>(announced) != t.body.size()) {
    // ANNOUNCED is -1 when the server gave no length, and then there is nothing to compare with.
    r.error = "the body was cut short (" + Bytes(t.body.size()) + " of " + Bytes(static_cast<size_t>(announced)) + ")";
  }
  // A failed request keeps its status, such as 404, but gets no body.
  if (!r.error) r.body = std::move(t.body);

  // Copied because the erase destroys T, and its id with it.
  const uint64_t id = t.id;
  transfers_.erase(id);  // frees T
  Hand(std::move(r));
  std::lock_guard lock(mutex_);
  if (--busy_ == 0) idle_.notify_all();
}

}  // namespace fr
