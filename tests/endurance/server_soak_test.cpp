#include <fmt/format.h>
#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <thread>

#include "apps/server/map_query.h"
#include "apps/server/map_service.h"
#include "platform/object/text.h"
#include "platform/os/files.h"
#include "platform/os/site.h"
#include "platform/server/deployment.h"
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

/// What the counts of a run were, as measured.
struct Counts {
  std::atomic<int> asked = 0;
  std::atomic<int> compared = 0;
  std::atomic<int> refused = 0;
  std::atomic<int> abandoned = 0;
};

/// The request of an address, as the HTTP server hands it on.
HttpRequest RequestOf(std::string_view address) {
  const size_t question = address.find('?');
  HttpRequest request{"GET", std::string(address.substr(0, question))};
  for (const std::string& argument : Split(address.substr(question + 1), '&')) {
    const size_t equals = argument.find('=');
    request.query[argument.substr(0, equals)] = argument.substr(equals + 1);
  }
  return request;
}

/// One request of a kind chosen at random. Most are sound.
void Ask(const ServerProcess& server, std::optional<HttpClient>& client, const View& view, unsigned kind,
         Counts& counts, const std::string& from) {
  if (!client) client.emplace(server.url(), from);
  const std::string request = fmt::format("GET {} HTTP/1.1\r\nHost: localhost\r\n\r\n", view.path);

  switch (kind % 20) {
    case 0:
      EXPECT_EQ(client->Get(view.path + "&width=-1").status, 400);
      ++counts.refused;
      return;
    case 1:
      EXPECT_EQ(client->Post("/request", "<Request").status, 400);
      ++counts.refused;
      return;
    case 2:
      client->Send("\x16\x03 no HTTP at all\r\n\r\n");
      ++counts.abandoned;
      return client.reset();
    case 3:
      client->Send(request.substr(0, kind / 20 % 2 ? request.size() : 30));
      ++counts.abandoned;
      return client.reset();
    case 4:
      client->Send(request.substr(0, 30));
      std::this_thread::sleep_for(20ms);
      client->Send(request.substr(30));
      break;
    default:
      client->Send(request);
  }
  const HttpClient::Reply reply = client->Receive();
  EXPECT_TRUE(reply.body == view.image) << view.path << " gave " << reply.status << ", " << reply.body.size()
                                        << " bytes in place of " << view.image.size();
  ++counts.compared;
}

TEST(ServerSoakTest, MixedRequestsGetTheRightAnswersAndMemoryStaysLevel) {
  ASSERT_EQ(RunSiteProgram({"--sample", "5000"}).exit_code, 0);
  ServerProcess server;

  // The right images are drawn here, by the same maps in this process, not by the server under test.
  std::vector<View> views;
  {
    MapService drawn_here({}, [](auto, auto) {});
    for (int number = 0; number < kViews; ++number) {
      const std::string path =
          MapQuery{"city", D_RECT::Around({499000.0 + 100 * number, 3380000}, 60.0 + 20 * number), 256, 256}.Address();
      const HttpResponse image = drawn_here.Respond(RequestOf(path));
      ASSERT_EQ(image.status, HttpResponse::kOk) << image.body;
      views.push_back({path, image.body});
    }
  }

  Counts counts;
  std::vector<std::jthread> clients;
  for (int number = 0; number < kClients; ++number) {
    // Each from an address of its own, as the server holds only so many connections of one.
    clients.emplace_back([&, number, from = fmt::format("127.0.0.{}", 2 + number)] {
      std::mt19937 random(number);
      for (std::optional<HttpClient> client; counts.asked++ < kRequests && !HasFailure();)
        Ask(server, client, views[random() % kViews], random(), counts, from);
    });
  }

  int reloads = 0;
  int64_t first_half = 0;
  int64_t second_half = 0;
  for (; counts.asked < kRequests && !HasFailure(); ++reloads) {
    std::this_thread::sleep_for(1s);
    server.Reload();
    int64_t& peak = counts.asked < kRequests / 2 ? first_half : second_half;
    peak = std::max(peak, server.ResidentBytes());
  }
  clients.clear();

  fmt::print(
      "{} answers compared with images drawn apart, {} refusals, {} requests abandoned; {} reloads; peak memory {} MB "
      "in the first half, {} MB in the second\n",
      counts.compared.load(), counts.refused.load(), counts.abandoned.load(), reloads, first_half >> 20,
      second_half >> 20);
  EXPECT_LT(second_half, first_half * 5 / 4);
}

TEST(ServerSoakTest, MemoryThatAReloadFreesGoesBackToTheSystem) {
  constexpr int kMaps = 300;
  ASSERT_EQ(RunSiteProgram({"--sample", "5000"}).exit_code, 0);
  const std::filesystem::path project = ProjectFolder() / "city.qelproj";
  CDeployMapConf deployment;
  ASSERT_TRUE(deployment.Read());
  for (int number = 1; number < kMaps; ++number) ASSERT_TRUE(deployment.AddMap(fmt::format("city{}", number), project));
  const std::string many = *ReadFile(SiteFolder() / "Deploy-Map.xml");

  ServerProcess server;
  const int64_t serving_many = server.ResidentBytes();
  ReplaceFile(SiteFolder() / "Deploy-Map.xml", fmt::format(R"(<DeployMap><Map name="city" path="{}"/></DeployMap>)",
                                                           SiteRelativePath(project).string()));
  server.Reload();
  const int64_t serving_one = server.ResidentBytes();
  ReplaceFile(SiteFolder() / "Deploy-Map.xml", many);
  server.Reload();

  fmt::print("{} maps: {} MB; after a reload to one: {} MB; again {} maps: {} MB\n", kMaps, serving_many >> 20,
             serving_one >> 20, kMaps, server.ResidentBytes() >> 20);
  EXPECT_LT(serving_one * 4, serving_many);
}

}  // namespace
}  // namespace lumbra
