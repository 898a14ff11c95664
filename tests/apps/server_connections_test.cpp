/*
 * Puts the map server under strain and checks that other clients still get an answer: with few
 * descriptors left, with its image memory taken, and with reloads and a stop that overlap. Most
 * tests run the real server as a process and talk to it through raw clients on different loopback
 * addresses, because its limits count by address. The last one calls the map service directly,
 * which lets it decide when an earlier response gives its memory back. They share the deployed map
 * "city", and depend on pauses long enough for the server to reach the state in question.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sys/resource.h>

#include <csignal>
#include <future>
#include <thread>

#include "apps/server/map_service.h"
#include "platform/framework/data_center.h"
#include "platform/os/files.h"
#include "platform/os/site.h"
#include "platform/server/deployment.h"
#include "suite/project/project_library.h"
#include "tests/support/http_client.h"
#include "tests/support/sample_database.h"
#include "tests/support/server_process.h"
#include "tests/support/site_program.h"

namespace lumbra {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::StartsWith;

std::string Image(int side) {
  return fmt::format("/maps/city.png?xmin=0&xmax=100&ymin=0&ymax=100&width={0}&height={0}", side);
}

/// What a client that the server closed was told; nothing while it is held open.
std::optional<std::string> ToldWhenClosed(HttpClient& client) {
  return client.IsClosed() ? std::optional(client.ReceiveUntilClosed(1s)) : std::nullopt;
}

// The sanitizers make loading maps slower by far: fewer take as long. Their own checks need descriptors too, and
// report a fault where they find none.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr std::string_view kPipes = "5000";
// Counts the first "town" too: the loop that adds copies begins at 2, so 1 adds none and 12 adds
// eleven.
constexpr int kMaps = 1;
constexpr bool kRunsOutOfDescriptors = false;
#else
constexpr std::string_view kPipes = "20000";
constexpr int kMaps = 12;
constexpr bool kRunsOutOfDescriptors = true;
#endif

/// Deploys "city", of the sample's blocks.
class ServerConnectionsTest : public testing::Test {
 protected:
  void SetUp() override {
    CXCreateProject(project_.get());
    CXAppendItem(project_.get(), kProjectRootPath, data_.Url(data_.blocks));
    CDeployMapConf deployment;
    ASSERT_TRUE(CXSaveProjectAs(project_.get(), file_.string()) && deployment.Read() &&
                deployment.AddMap("city", file_));
  }

  // The order matters: `project_` is made with the address of `center_`, so it must come later and
  // be destroyed earlier.
  SampleDatabase data_;
  CDataCenter center_;
  ProjectPtr project_ = CXCreateQelData(&center_);
  std::filesystem::path file_ = ProjectFolder() / "city.qelproj";
};

TEST_F(ServerConnectionsTest, KeepsServingWhenDescriptorsRunOut) {
  // With 1024 descriptors all 220 clients fit. With 64, the 120 cannot all be held, and those let
  // go must be told 503.
  const struct {
    rlim_t descriptors;
    int clients;
    bool all_held;
  } kCases[] = {{1024, 220, true}, {64, 120, false}};
  for (const auto [descriptors, count, all_held] : kCases) {
    if (!all_held && !kRunsOutOfDescriptors) continue;
    const ServerProcess server;
    rlimit limit{};
    // Reads the limits first, so that the second call changes the soft limit and keeps the hard
    // one. The server is already running and meets the new limit from outside.
    ASSERT_EQ(prlimit(server.id(), RLIMIT_NOFILE, nullptr, &limit), 0);
    limit.rlim_cur = descriptors;
    ASSERT_EQ(prlimit(server.id(), RLIMIT_NOFILE, &limit, nullptr), 0);

    // Half a head each, from four addresses, each within its share, and fewer than make the server close the slowest.
    std::vector<std::unique_ptr<HttpClient>> clients;
    for (int number = 0; number < count; ++number) {
      clients.push_back(std::make_unique<HttpClient>(server.url(), fmt::format("127.0.0.{}", 2 + number % 4)));
      clients.back()->Send("GET /maps/town.png?");
    }
    std::this_thread::sleep_for(500ms);
    int held = 0;
    for (const auto& client : clients) {
      const std::optional<std::string> told = ToldWhenClosed(*client);
      held += !told;
      EXPECT_THAT(told.value_or("HTTP/1.1 503 "), StartsWith("HTTP/1.1 503 ")) << descriptors;
    }
    EXPECT_EQ(held == count, all_held) << held << " held, one descriptor each";
    EXPECT_GT(held, 0);

    // Comes from an address that none of the held clients use, so no share of theirs can be the
    // reason for a refusal.
    const HttpClient::Reply meanwhile = HttpClient(server.url(), "127.0.0.9").Get(Image(8));
    EXPECT_THAT(meanwhile.status, testing::AnyOf(200, 503)) << descriptors;
    // The heads' deadline gives their descriptors back.
    std::this_thread::sleep_for(5s);
    EXPECT_EQ(HttpClient(server.url(), "127.0.0.9").Get(Image(8)).status, 200) << descriptors;
  }
}

TEST_F(ServerConnectionsTest, NewcomersGetAnAnswerWhileLargeImagesHoldEveryPlace) {
  const ServerProcess server;
  // Four addresses with their full share, each asking for an image that takes most of the memory for images, and
  // again as soon as it is answered.
  const std::string large = fmt::format("GET {} HTTP/1.1\r\nHost: localhost\r\n\r\n", Image(8192));
  // 256 clients, 64 to an address. At four bytes a pixel, one image of 8192 by 8192 takes 256 MiB.
  // The three requests go out together, so the next is waiting as soon as one is answered.
  std::vector<std::unique_ptr<HttpClient>> greedy;
  for (int number = 0; number < 4 * 64; ++number) {
    greedy.push_back(std::make_unique<HttpClient>(server.url(), fmt::format("127.0.0.{}", 2 + number % 4)));
    greedy.back()->Send(large + large + large);
  }
  std::this_thread::sleep_for(500ms);

  for (int number = 0; number < 30; ++number) {
    const HttpClient::Reply reply = HttpClient(server.url(), fmt::format("127.0.0.{}", 10 + number)).Get(Image(8));
    EXPECT_THAT(reply.status, testing::AnyOf(200, 503)) << number;
    // The body must fit the status: a refusal names its code, and an image has "PNG" in its
    // signature.
    EXPECT_THAT(reply.body, HasSubstr(reply.status == 503 ? "<Code>ErrServerBusy</Code>" : "PNG"));
  }
}

TEST_F(ServerConnectionsTest, AsksForTheBodyOnlyOfAClientThatWaitsToSendOne) {
  const ServerProcess server;
  // None of these clients waits to send a body: the first speaks HTTP/1.0, the second has no body,
  // and the third announces an empty one. An interim 100 would be received first and fail the
  // comparison.
  const struct {
    std::string request;
    int status;
  } kCases[] = {
      {"POST /request HTTP/1.0\r\nExpect: 100-continue\r\nContent-Length: 4\r\n\r\n<a/>", 400},
      {fmt::format("GET {} HTTP/1.1\r\nHost: localhost\r\nExpect: 100-continue\r\n\r\n", Image(8)), 200},
      {"POST /request HTTP/1.1\r\nHost: localhost\r\nExpect: 100-continue\r\nContent-Length: 0\r\n\r\n", 400},
  };
  for (const auto& [request, status] : kCases) {
    HttpClient client(server.url());
    client.Send(request);
    EXPECT_EQ(client.Receive().status, status) << request;
  }
}

TEST_F(ServerConnectionsTest, StopsListeningAtOnceAlsoWhileItReloads) {
  // Maps enough to take a while to load.
  ASSERT_EQ(RunSiteProgram({"--name", "town", "--sample", std::string(kPipes)}).exit_code, 0);
  CDeployMapConf deployment;
  ASSERT_TRUE(deployment.Read());
  for (int copy = 2; copy <= kMaps; ++copy)
    ASSERT_TRUE(deployment.AddMap(fmt::format("town{}", copy), ProjectFolder() / "town.qelproj"));

  ServerProcess server;
  const auto start = std::chrono::steady_clock::now();
  server.Reload();
  // The signals below need a loading that is still under way 150 ms after it began, so a quicker
  // reload would make the test meaningless.
  ASSERT_GT(std::chrono::steady_clock::now() - start, 400ms) << "the reload is too short to show anything";

  // The first SIGHUP starts a loading, the second asks for another while that one runs, and
  // SIGTERM then has to win over both.
  server.Signal(SIGHUP);
  std::this_thread::sleep_for(50ms);
  server.Signal(SIGHUP);
  server.Signal(SIGTERM);
  std::this_thread::sleep_for(100ms);
  EXPECT_TRUE(HttpClient(server.url()).IsClosed()) << "a new client is refused";
  server.Stop();
  int announced = 0;
  for (size_t at = 0; (at = server.output().find("Serving on ", at)) != std::string::npos; ++at) ++announced;
  // One line each for the start, the reload above and the first SIGHUP.
  EXPECT_EQ(announced, 3) << "the loading under way ends, and the one asked for after it never begins";
}

TEST_F(ServerConnectionsTest, AnImageIsDrawnFromTheMapsServedWhenItsDrawingBegins) {
  // Room for three images of 100 by 100 at four bytes a pixel, 120,000 bytes. One unsent response
  // leaves too little for a second drawing, which then waits up to 10 seconds.
  MapService service({.image_memory = 3 * 4 * 100 * 100, .patience = 10s}, [](auto, auto) {});
  const HttpRequest request{
      "GET",
      "/maps/city.png",
      {{"xmin", "0"}, {"xmax", "100"}, {"ymin", "0"}, {"ymax", "100"}, {"width", "100"}, {"height", "100"}}};
  HttpResponse unsent = service.Respond(request);
  ASSERT_EQ(unsent.status, 200u);
  const std::string with_blocks = unsent.body;

  std::future<HttpResponse> waiting = std::async(std::launch::async, [&] { return service.Respond(request); });
  CXRemoveItem(project_.get(), CXGetItemDcPath(project_.get(), 0));
  ASSERT_TRUE(CXSaveProject(project_.get()) && service.LoadMaps());
  // Gives the memory back only after the new maps are loaded. The waiting request can begin to
  // draw now, and must use those maps although it came before them.
  unsent = {};
  HttpResponse drawn = waiting.get();
  EXPECT_EQ(drawn.status, 200u);
  EXPECT_NE(drawn.body, with_blocks);
  // Empties `drawn` while keeping its body, which frees its memory; otherwise the request below
  // would wait for it.
  const std::string without_blocks = std::exchange(drawn, {}).body;
  EXPECT_EQ(without_blocks, service.Respond(request).body);
}

}  // namespace
}  // namespace lumbra
