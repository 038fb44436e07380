/*
 * Checks web requests against a loopback server whose routes each answer well or fail in one
 * particular way. A request works in the background while frames run, so most tests start one, let
 * Settle step the engine until nothing is pending, and then read the text, bytes or error. The
 * tests of quitting and of being offline build their own engine, because they need to destroy it
 * mid-request or configure it differently. The last test does the waiting through a script command
 * instead of Settle.
 */
#include "platform/net.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>

#include "harness/script.h"
#include "platform/background.h"
#include "tests/engine_fixture.h"
#include "tests/loopback_server.h"

namespace fr {
namespace {

using test::EngineTest;
using test::LoopbackServer;

class WebRequestTest : public EngineTest {
 protected:
  WebRequestTest() {
    server.Serve("/hello", "hello, world", "text/plain");
    server.server.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    // Sends a body along with the error status, so the fault test can see that the body of a
    // failed answer is not handed on.
    server.server.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("oops", "text/plain");
    });
    // Announces 1000 bytes, sends 10 and hangs up.
    server.server.Get("/short", [](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(1000, "application/octet-stream", [](size_t offset, size_t, httplib::DataSink& sink) {
        // Returning false after the first ten bytes makes the server give up on the answer, far
        // short of the announced 1000.
        if (offset == 0) sink.write("0123456789", 10);
        return false;
      });
    });
    server.Serve("/big", std::string(5000, 'x'));
    // The same body without a length: only the running count can stop it.
    server.server.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("application/octet-stream", [](size_t offset, httplib::DataSink& sink) {
        // Ends after 50 chunks of 1000 bytes. Under a limit of 4096 the fifth chunk already goes
        // over.
        if (offset >= 50000) {
          sink.done();
          return true;
        }
        const std::string chunk(1000, 'y');
        return sink.write(chunk.data(), chunk.size());
      });
    });
    server.server.Get("/to-http", [this](const httplib::Request&, httplib::Response& res) {
      res.set_redirect(server.Url("/hello"));
    });
    server.ServeStall("/stall");
  }

  // Runs frames until every request is delivered (at most 10 s of wall time).
  void Settle() {
    // A timeout fails the test but returns only from Settle, so callers still check isDone before
    // they read a result.
    ASSERT_TRUE(BackgroundWork::RunFramesUntilIdle(10.0, [this] { Step(); }));
  }
  std::shared_ptr<WebRequest> Fetch(const std::string& url, WebRequestLimits limits = {}) {
    auto r = WebRequest::Get(url, limits);
    Settle();
    return r;
  }

  LoopbackServer server;
};

TEST_F(WebRequestTest, DeliversTheBodyAsTextAndBytesOnTheMainThread) {
  auto r = WebRequest::Get(server.Url("/hello"));
  // No frame has run since Get, so the request may not be done yet, however quickly the server
  // answers.
  EXPECT_FALSE(r->isDone());
  EXPECT_EQ(WebRequest::InFlight(), 1);
  Settle();
  ASSERT_TRUE(r->isDone());
  EXPECT_FALSE(r->error()) << *r->error();
  EXPECT_EQ(r->responseCode(), 200);
  EXPECT_EQ(r->text(), "hello, world");
  EXPECT_EQ(r->data().size(), 12u);
  EXPECT_EQ(WebRequest::InFlight(), 0);
}

TEST_F(WebRequestTest, FaultsAreErrorsWithNoBody) {
  // The limit lies below the 5000 bytes of /big, so that one can be refused by its announced
  // length.
  WebRequestLimits small;
  small.maxBytes = 4096;
  WebRequestLimits impatient;
  // Less than 1000 bytes a second for one second counts as a stall, which keeps the /stall case
  // short.
  impatient.minBytesPerSecond = 1000;
  impatient.stallSeconds = 1;
  struct Case {
    std::string url;
    WebRequestLimits limits;
    const char* error;
  };
  // Each error is matched as a part of the message; "onnect" fits both a capital and a small first
  // letter.
  const Case cases[] = {
      {"http://127.0.0.1:1/", {}, "onnect"},  // nothing listens on port 1
      {server.Url("/missing"), {}, "HTTP status 404"},
      {server.Url("/broken"), {}, "HTTP status 500"},
      {server.Url("/short"), {}, "cut short"},
      {server.Url("/big"), small, "larger than the limit of 4096 bytes"},
      {server.Url("/big-chunked"), small, "larger than the limit of 4096 bytes"},
      {server.Url("/to-http"), {}, "not https"},
      {server.Url("/stall"), impatient, "timed out"},
      {"ftp://127.0.0.1/file", {}, "only http and https"},
      {"file:///etc/passwd", {}, "only http and https"},
      {"http://127.0.0.1/a b", {}, "blank"},
      {"", {}, "no address"},
  };
  for (const Case& c : cases) {
    auto r = Fetch(c.url, c.limits);
    ASSERT_TRUE(r->isDone()) << c.url;
    ASSERT_TRUE(r->error()) << c.url;
    EXPECT_NE(r->error()->find(c.error), std::string::npos) << c.url << ": " << *r->error();
    // Holds even where bytes did arrive, such as the "oops" of /broken and the ten bytes of
    // /short.
    EXPECT_TRUE(r->data().empty()) << c.url;
  }
}

TEST_F(WebRequestTest, WaitingRoutineResumesWithTheResult) {
  struct Waiter : Component {
    std::string got;
    // The address is taken by value because the routine outlives the call: a reference to the
    // caller's temporary would dangle after the first co_await. The local www also keeps the
    // request from being dropped, and so cancelled, during the wait.
    Routine Run(std::string url) {
      auto www = WebRequest::Get(url);
      co_await WebRequest::Wait(www);
      got = www->error() ? "error" : std::string(www->text());
    }
  };
  Waiter& w = GameObject::Create("Waiter").AddComponent<Waiter>();
  w.StartCoroutine(w.Run(server.Url("/hello")));
  Settle();
  // One more frame gives the waiting routine its turn after the delivery.
  Step();
  EXPECT_EQ(w.got, "hello, world");
}

TEST_F(WebRequestTest, DroppingOrAbortingARequestCancelsIt) {
  auto kept = WebRequest::Get(server.Url("/stall"));
  WebRequest::Get(server.Url("/stall"));  // dropped at once
  // Only the kept request counts: the other one's pointer died at the end of its statement.
  EXPECT_EQ(WebRequest::InFlight(), 1);
  kept->Abort();
  EXPECT_TRUE(kept->isDone());
  EXPECT_EQ(*kept->error(), "cancelled");
  EXPECT_EQ(WebRequest::InFlight(), 0);
  Settle();
}

TEST(WebRequestLifetime, QuittingCancelsRunningRequestsInsteadOfWaiting) {
  LoopbackServer server;
  server.ServeStall("/stall", 30.0);
  // The server is declared before the clock starts and ends after the check below, so its own
  // shutdown is not measured.
  const auto start = std::chrono::steady_clock::now();
  {
    Engine engine(EngineConfig::Quiet());
    auto r = WebRequest::Get(server.Url("/stall"));
    // Waits up to 20 * 5 ms = 100 ms for the request to reach the server, so that it is really
    // running when the block ends.
    for (int i = 0; i < 20 && server.Requests().empty(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      engine.Step();
    }
    EXPECT_FALSE(r->isDone());
  }
  // The server would stall for 30 s, so staying under 10 s means that nothing waited for its
  // answer.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

TEST(WebRequestLifetime, OfflineRequestsFailAtOnce) {
  LoopbackServer server;
  server.Serve("/hello", "hi");
  EngineConfig config = EngineConfig::Quiet();
  config.offline = true;
  Engine engine(std::move(config));
  auto r = WebRequest::Get(server.Url("/hello"));
  ASSERT_TRUE(BackgroundWork::RunFramesUntilIdle(5.0, [&] { engine.Step(); }));
  ASSERT_TRUE(r->error());
  EXPECT_EQ(*r->error(), "no internet connection");
  // The route exists and would have answered, so an empty list shows that the request failed
  // before it reached the network.
  EXPECT_TRUE(server.Requests().empty());
}

TEST_F(WebRequestTest, ScriptWaitsForRequestsInWallTime) {
  EXPECT_NE(ParseScript("wait-requests soon\n").error.find("wait-requests needs seconds"), std::string::npos);
  ScriptParse parsed = ParseScript("wait-requests 5\n");
  ASSERT_TRUE(parsed.error.empty()) << parsed.error;
  auto r = WebRequest::Get(server.Url("/hello"));
  ScriptHost host;
  host.frame = [this] { Step(); };
  std::ostringstream out;
  host.out = &out;
  // Nobody calls Settle here: the script command itself runs the frames, through host.frame, until
  // the request is done or its 5 seconds are up.
  EXPECT_EQ(RunScript(parsed.commands, host), 0);
  EXPECT_TRUE(r->isDone());
  EXPECT_EQ(r->text(), "hello, world");
}

}  // namespace
}  // namespace fr
