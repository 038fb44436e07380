// The stand-in promotion server: it serves the top-level ".json" files (with
// its own address in place of {{server}}) and the pictures/ folder, nothing
// else, on loopback, from a thread of its own.
#include "platform/file_server.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>

#include "tests/temp_dir.h"

namespace fr {
namespace {

TEST(LocalFileServer, ServesTheDescriptorsAndPicturesAndNothingElse) {
  test::TempDir dir;
  std::ofstream(dir.path() / "apps.json") << R"({"icon": "{{server}}/pictures/a.png"})";
  std::ofstream(dir.path() / "notes.txt") << "private";
  std::filesystem::create_directories(dir.path() / "pictures");
  std::ofstream(dir.path() / "pictures/a.png") << "png bytes";

  LocalFileServer server;
  std::string error;
  ASSERT_TRUE(server.Start(dir.path(), 0, &error)) << error;
  httplib::Client client("127.0.0.1", server.port());
  const auto descriptor = client.Get("/apps.json");
  ASSERT_TRUE(descriptor);
  EXPECT_EQ(descriptor->status, 200);
  EXPECT_EQ(descriptor->body, R"({"icon": ")" + server.address() + R"(/pictures/a.png"})");
  const auto picture = client.Get("/pictures/a.png");
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->body, "png bytes");
  for (const char* refused : {"/notes.txt", "/pictures/../notes.txt", "/%2e%2e/notes.txt", "/missing.json"}) {
    const auto r = client.Get(refused);
    ASSERT_TRUE(r) << refused;
    EXPECT_EQ(r->status, 404) << refused;
  }
  server.Stop();
  EXPECT_FALSE(client.Get("/apps.json")) << "stopped";

  LocalFileServer missing;
  EXPECT_FALSE(missing.Start(dir.path() / "nowhere", 0, &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace fr
