#include <fmt/format.h>
#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <thread>

#include "apps/server/map_query.h"
#include "tests/support/http_client.h"
#include "tests/support/server_process.h"
#include "tests/support/site_program.h"

namespace lumbra {
namespace {

using namespace std::chrono_literals;

constexpr int kClients = 64;
constexpr int kRequests = 100'000;
constexpr int kViews = 20;

struct View {
  std::string path;
  std::string image;
};

/// One request of a kind chosen at random. Most are sound.
void Ask(const ServerProcess& server, std::optional<HttpClient>& client, const View& view, unsigned kind) {
  if (!client) client.emplace(server.url());
  const std::string request = fmt::format("GET {} HTTP/1.1\r\nHost: localhost\r\n\r\n", view.path);

  switch (kind % 20) {
    case 0:
      EXPECT_EQ(client->Get(view.path + "&width=-1").status, 400);
      return;
    case 1:
      EXPECT_EQ(client->Post("/request", "<Request").status, 400);
      return;
    case 2:
      client->Send("\x16\x03 no HTTP at all\r\n\r\n");
      return client.reset();
    case 3:
      client->Send(request.substr(0, kind / 20 % 2 ? request.size() : 30));
      return client.reset();
    case 4:
      client->Send(request.substr(0, 30));
      std::this_thread::sleep_for(20ms);
      client->Send(request.substr(30));
      break;
    default:
      client->Send(request);
  }
  EXPECT_TRUE(client->Receive().body == view.image) << view.path;
}

TEST(ServerSoakTest, MixedRequestsGetTheRightAnswersAndMemoryStaysLevel) {
  ASSERT_EQ(RunSiteProgram({"--sample", "5000"}).exit_code, 0);
  ServerProcess server;

  std::vector<View> views;
  for (int number = 0; number < kViews; ++number) {
    const std::string path =
        MapQuery{"city", D_RECT::Around({499000.0 + 100 * number, 3380000}, 60.0 + 20 * number), 256, 256}.Address();
    views.push_back({path, HttpClient(server.url()).Get(path).body});
  }

  std::atomic<int> asked = 0;
  std::vector<std::jthread> clients;
  for (int number = 0; number < kClients; ++number) {
    clients.emplace_back([&, number] {
      std::mt19937 random(number);
      for (std::optional<HttpClient> client; asked++ < kRequests && !HasFailure();)
        Ask(server, client, views[random() % kViews], random());
    });
  }

  int reloads = 0;
  int64_t first_half = 0;
  int64_t second_half = 0;
  for (; asked < kRequests && !HasFailure(); ++reloads) {
    std::this_thread::sleep_for(1s);
    server.Reload();
    int64_t& peak = asked < kRequests / 2 ? first_half : second_half;
    peak = std::max(peak, server.ResidentBytes());
  }

  fmt::print("{} requests, {} reloads; peak memory {} MB in the first half, {} MB in the second\n", kRequests, reloads,
             first_half >> 20, second_half >> 20);
  EXPECT_LT(second_half, first_half * 5 / 4);
}

}  // namespace
}  // namespace lumbra
