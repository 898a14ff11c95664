/*
 * Runs the map server on a small deployed map and checks what its clients and its operator get to
 * see: pixels, statuses, warnings and counts. The fixture saves a project of four items and
 * deploys it before each test, and the tests find places in the images by map coordinates. Reloads
 * are the common thread of the second half: the server keeps its earlier maps when the deployment
 * cannot be read, and a request under way finishes with the maps it began with. Tests of load and
 * of deadlines depend on real time.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <future>
#include <set>
#include <span>
#include <thread>

#include "apps/server/map_service.h"
#include "lumbra/document/interfaces/layer_roles.h"
#include "platform/display/themes/themes.h"
#include "platform/framework/data_center.h"
#include "platform/geodb/database.h"
#include "platform/os/files.h"
#include "platform/os/site.h"
#include "platform/server/deployment.h"
#include "plugin/netlayer/net_layer_interfaces.h"
#include "suite/project/project_library.h"
#include "tests/support/http_client.h"
#include "tests/support/sample_database.h"
#include "tests/support/server_process.h"
#include "tests/support/site_program.h"

namespace lumbra {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

// `kClear` is what a pixel holds where nothing is drawn, white with an alpha of 0. The others are
// the plain colours of pipes and blocks, and the colour that the theme gives.
constexpr Color kClear{255, 255, 255, 0};
constexpr Color kPipe{0, 0, 255};
constexpr Color kBlock{0, 255, 0};
constexpr Color kThemed{255, 0, 255};

/// All of the sample database, at `scale` pixels to the unit. The half pixel puts the pipes in the middle of their
/// rows.
std::string View(int scale, std::string_view more = "") {
  // At scale 2 the view runs from y = -0.25 to 99.75. A pipe at y = 40 then lies (40 + 0.25) * 2 =
  // 80.5 pixels above the lower edge, the middle of row 80. Without the shift it would lie on the
  // border of two rows, and rounding would choose between them.
  const double half = 0.5 / scale;
  return MapQuery{"city", {0, -half, 100, 100 - half}, 100 * scale, 100 * scale}.Address() + std::string(more);
}

/// What the server has printed since `seen`, which moves on.
std::string PrintedSince(const ServerProcess& server, size_t& seen) {
  // The exchange returns the old position for substr and stores the present length. With `seen` at
  // 0 and 50 characters printed, this answers all 50, and the next call begins at 50.
  return server.output().substr(std::exchange(seen, server.output().size()));
}

using Clients = std::vector<std::unique_ptr<HttpClient>>;

/// Each has sent `start`, from the loopback address that `from` gives for its number.
Clients OpenClients(const ServerProcess& server, int count, const std::function<int(int)>& from,
                    std::string_view start) {
  Clients clients;
  for (int number = 0; number < count; ++number) {
    // Every 127.0.0.x reaches this machine, so one test can appear as many clients, and fill the
    // share of one address or stay below it.
    clients.push_back(std::make_unique<HttpClient>(server.url(), fmt::format("127.0.0.{}", from(number))));
    clients.back()->Send(start);
  }
  return clients;
}

// Takes a span so that a test can also count a part, such as the first hundred clients.
std::ptrdiff_t CountOpen(std::span<const std::unique_ptr<HttpClient>> clients) {
  return std::ranges::count_if(clients, [](const auto& client) { return !client->IsClosed(); });
}

Color At(const Image& image, int x, int y) {
  // The width tells the scale, as a view is 100 units wide. Map rows count from below and image
  // rows from above: in an image of 200 by 200, the place (45, 40) is the pixel (90, 200 - 1 - 80)
  // = (90, 119). An empty image gives a default colour instead of a read outside it.
  const int scale = image.width() / 100;
  return image.empty() ? Color() : image.at(x * scale, image.height() - 1 - y * scale);
}

/// Deploys "city": item 0 is the blocks, 1 the network, 2 its pipes, 3 its valves. The pipe at y = 20 shows from
/// scale 1.5 on, and the theme "材质" colours that at y = 40.
class ServerTest : public testing::Test {
 protected:
  void SetUp() override {
    CXCreateProject(project_.get());
    CXAppendItem(project_.get(), kProjectRootPath, data_.Url(data_.blocks));
    CXAppendItem(project_.get(), kProjectRootPath, data_.Url(data_.network));
    // The network brings its pipes and valves along as items. The tests address items by number,
    // so a different count would make them test something else.
    ASSERT_EQ(CXGetItemCount(project_.get()), 4);

    Ref<IQelNetLayeringOptions> options;
    Item(1).As<IQelNetLayer>()->get_LayeringOptions(&options);
    // Scale 1.5 lies between the two scales that the drawing test uses: the graded pipe is hidden
    // in View(1) and drawn in View(2).
    WriteLayering(*options, {.enable = 1,
                             .field_name = "管径",
                             .order = BySegmentDesc,
                             .levels = {{.edge = Variant::I4(200), .scale = 1.5}}});

    Ref<IUnknown> themes;
    Item(2).As<IThemeRender>()->get_Themes(&themes);
    const auto theme = themes.As<IGisTheme>()->AddClassTheme("材质");
    theme->AddField({.name = "材质", .values = {"PE"}});
    // The same colour as `kThemed`. It applies to pipes whose field holds "PE", and only when a
    // request names the theme.
    theme->SetItemInfo(0, {.value = "PE", .symbols = {.line = {.outclr0 = 0x01FF00FF}}});

    CDeployMapConf deployment;
    // The operands run in order: the project file has to exist, and the present deployment has to
    // be read, before the map is added. It is deployed as "City" but requested as "city", so the
    // tests also rely on names matching without regard to case.
    ASSERT_TRUE(CXSaveProjectAs(project_.get(), file_.string()) && deployment.Read() &&
                deployment.AddMap("City", file_));
  }

  Ref<IMapLayer> Item(int index) {
    Ref<IMapLayer> layer;
    CXGetLayer(project_.get(), CXGetItemDcPath(project_.get(), index), &layer);
    return layer;
  }

  // `project_` is made with the address of `center_`, so it has to follow it here and go before it
  // at the end.
  SampleDatabase data_;
  CDataCenter center_;
  ProjectPtr project_ = CXCreateQelData(&center_);
  std::filesystem::path file_ = ProjectFolder() / "city.qelproj";
};

TEST_F(ServerTest, DrawsPositionsStatesThemesAndGrades) {
  const ServerProcess server;
  const Image all = server.Picture(View(2));
  EXPECT_EQ(At(all, 45, 40), kPipe);
  // One unit above the pipe is two rows away at this scale, so a picture shifted by a row or two,
  // or a line drawn too thick, shows up here.
  EXPECT_EQ(At(all, 45, 41), kClear);
  EXPECT_EQ(At(all, 30, 30), kBlock);
  EXPECT_EQ(At(all, 50, 20), kPipe);

  // Below the grade's scale of 1.5, the pipe at y = 20 disappears while the one at y = 40 remains.
  const Image far = server.Picture(View(1));
  EXPECT_EQ(At(far, 50, 20), kClear);
  EXPECT_EQ(At(far, 70, 40), kPipe);

  // The states go by item number: 0 switches off item 0, the blocks. Items past the end of the
  // list keep their state, so the pipes are still drawn.
  const Image no_blocks = server.Picture(View(2, "&states=0,1"));
  EXPECT_EQ(At(no_blocks, 30, 30), kClear);
  EXPECT_EQ(At(no_blocks, 70, 40), kPipe);

  // Themes go by item number too. Two empty entries skip the blocks and the network, and the third
  // names the theme of the pipes, "材质" as percent-encoded UTF-8. The pipe at y = 60 has no
  // matching value and keeps its own colour.
  const Image themed = server.Picture(View(2, "&themes=,,%E6%9D%90%E8%B4%A8"));
  EXPECT_EQ(At(themed, 70, 40), kThemed);
  EXPECT_EQ(At(themed, 50, 60), kPipe);
}

TEST_F(ServerTest, TheTwoFlagsChooseQualityAndSymbols) {
  const auto colors_of = [](const Image& image) {
    // A multiset keeps how often a colour occurs, for the comparison of red pixels below; a set
    // made from it gives the number of different colours.
    std::multiset<COLORREF> colors;
    for (const Color pixel : image.pixels()) colors.insert(pixel.ToCOLORREF());
    return colors;
  };
  const auto plain = colors_of(ServerProcess().Picture(View(4)));
  const auto smooth = colors_of(ServerProcess({"--high-quality"}).Picture(View(4)));
  const auto bare = colors_of(ServerProcess({"--no-symbols"}).Picture(View(4)));

  // Plain drawing gives exact colours, four in all. Smoothing mixes them along the edges, which
  // yields many more.
  EXPECT_EQ(std::set(plain.begin(), plain.end()).size(), 4u);
  EXPECT_GT(std::set(smooth.begin(), smooth.end()).size(), 8u);
  // Red is the colour that the symbols add. Without them less than a quarter of it may remain: of
  // 1000 red pixels, at most 249.
  EXPECT_LT(bare.count(RGB(255, 0, 0)) * 4, plain.count(RGB(255, 0, 0)));
}

TEST_F(ServerTest, BadRequestsGetClearErrorsAndTheServerGoesOn) {
  std::filesystem::create_directory(SiteFolder() / "plugins");
  std::filesystem::create_symlink(ExecutableFolder() / "../lib/OXL_Example.so",
                                  SiteFolder() / "plugins/OXL_Example.so");
  const ServerProcess server;

  const std::string size = "/maps/city.png?xmin=0&xmax=1&ymin=0&ymax=1&width=";
  // A case without a body is sent with GET, one with a body with POST, even if that is empty. An
  // argument appended to View replaces the earlier one of its name: "&xmax=0" leaves a range from
  // 0 to 0, and "&ymax=-5" puts the top below the bottom at -0.5. From -1e308 to 1e308 both ends
  // are finite, but the width of 2e308 overflows a double. Image sides go from 1 to 8192.
  const struct {
    std::string path;
    std::optional<std::string> body;
    int status;
    const char* says;
  } kCases[] = {
      {"/maps/town.png?xmin=0&xmax=1&ymin=0&ymax=1&width=1&height=1",
       {},
       404,
       "<Code>ErrMapName</Code><IOString>没有缓存该地图数据"},
      {"/maps/city.png", {}, 400, "xmin"},
      {size + "0&height=1", {}, 400, "8192"},
      {size + "8193&height=1", {}, 400, "8192"},
      {size + "1&height=99999999999", {}, 400, "height"},
      {View(1, "&xmax=nan"), {}, 400, "xmax"},
      {View(1, "&xmax=0"), {}, 400, "地图范围无效"},
      {View(1, "&ymax=-5"), {}, 400, "地图范围无效"},
      {View(1, "&xmin=-1e308&xmax=1e308"), {}, 400, "地图范围无效"},
      {View(1, "&states=1,x"), {}, 400, "states"},
      {"/../Deploy-Map.xml", {}, 404, "ErrInvalidRequest"},
      {"/request", {}, 405, "ErrInvalidRequest"},
      {"/maps/city.png", "", 405, "该地址不接受此方法"},
      {"/request", "<Request>", 400, "ErrXmlDeserialize"},
      {"/request", "<Request><Code>Dig</Code></Request>", 400, "不识别功能码"},
      {"/request", "<Request><Code>ListMaps</Code></Request>", 200, "<IOString>City</IOString>"},
      {View(1), {}, 200, "PNG"},
  };
  for (const auto& [path, body, status, says] : kCases) {
    // A new connection for each case, so an answer that closes the connection cannot spoil the
    // next case.
    HttpClient client(server.url());
    const HttpClient::Reply reply = body ? client.Post(path, *body) : client.Get(path);
    EXPECT_EQ(reply.status, status) << path;
    EXPECT_THAT(reply.body, HasSubstr(says)) << path;
  }

  // Sends the head and no byte of the body: the announced length alone has to bring the refusal.
  HttpClient boastful(server.url());
  boastful.Send("POST /request HTTP/1.1\r\nHost: localhost\r\nContent-Length: 99999999\r\n\r\n");
  EXPECT_EQ(boastful.Receive().status, 413);
}

TEST_F(ServerTest, TooLargeRequestsGetAStatusInEveryPart) {
  const ServerProcess server;
  const auto arguments = [](int count) {
    // With the view's own 6, a count of 249 makes 255 arguments, which pass, and 250 makes 256,
    // which do not.
    std::string query = View(1);
    for (int number = 0; number < count; ++number) query += fmt::format("&a{}=1", number);
    return query;
  };
  const auto headers = [](int count, size_t size) {
    std::string head = fmt::format("GET {} HTTP/1.1\r\nHost: localhost\r\n", View(1));
    for (int number = 0; number < count; ++number) head += fmt::format("X-{}: {}\r\n", number, std::string(size, 'a'));
    return head + "\r\n";
  };
  // One header that makes the head this long.
  const auto head_of = [&](size_t size) {
    // Measures the head with an empty value and fills the value with the rest, so the whole head,
    // its closing blank line included, is exactly `size` bytes. `size` must be at least the length
    // of the empty one, or the subtraction wraps around.
    const std::string empty = headers(1, 0);
    return headers(1, size - empty.size());
  };
  // A request line this long, and the end of the head.
  const auto line_of = [](size_t size) {
    // The fixed parts take 19 and 9 characters, so a line of 8192 gets 8164 letters between them.
    // The line break is not counted.
    constexpr std::string_view kStart = "GET /maps/city.png?", kEnd = " HTTP/1.1";
    return fmt::format("{}{}{}\r\n\r\n", kStart, std::string(size - kStart.size() - kEnd.size(), 'a'), kEnd);
  };
  constexpr std::string_view kOurs = "ErrInvalidRequest";
  // The cases sit in pairs on both sides of a limit, then go far past it, since the status and the
  // body must stay the same however large the request is. A line of 8192 is accepted and fails
  // only for its missing xmin, which shows that it was read; one more character gives 414. The 300
  // bare "&" pass because empty arguments do not count. The head may have 32 << 10 = 32,768 bytes.
  const struct {
    std::string request;
    int status;
    std::string_view says;
  } kCases[] = {
      // The view has 6 arguments.
      {fmt::format("GET {} HTTP/1.1\r\n\r\n", arguments(249)), 200, "PNG"},
      {fmt::format("GET {} HTTP/1.1\r\n\r\n", arguments(250)), 414, kOurs},
      {fmt::format("GET {} HTTP/1.1\r\n\r\n", arguments(450)), 414, kOurs},
      {fmt::format("GET {}{} HTTP/1.1\r\n\r\n", View(1), std::string(300, '&')), 200, "PNG"},
      {fmt::format("GET {} HTTP/1.1\r\n\r\n", arguments(2000)), 414, kOurs},
      {fmt::format("GET /maps/city.png?{} HTTP/1.1\r\n\r\n", std::string(9000, 'a')), 414, kOurs},
      {line_of(8192), 400, "xmin"},
      {line_of(8193), 414, kOurs},
      // With Host, 256 lines are the most.
      {headers(255, 1), 200, "PNG"},
      {headers(256, 1), 431, kOurs},
      {headers(255, 100), 200, "PNG"},
      {headers(878, 1), 431, kOurs},
      {headers(896, 1), 431, kOurs},
      {head_of(32 << 10), 200, "PNG"},
      {head_of((32 << 10) + 1), 431, kOurs},
      {head_of(64'900), 431, kOurs},
      {head_of(65'140), 431, kOurs},
      {headers(1, 100'000), 431, kOurs},
      {fmt::format("GET /maps/city.png?{} HTTP/1.1\r\n\r\n", std::string(200'000, 'a')), 414, kOurs},
      {headers(1780, 1), 431, kOurs},
      {headers(5000, 1), 431, kOurs},
      {headers(1, 200'000), 431, kOurs},
  };
  for (const auto& [request, status, says] : kCases) {
    HttpClient client(server.url());
    client.Send(request);
    const HttpClient::Reply reply = client.Receive();
    EXPECT_EQ(reply.status, status) << request.substr(0, 80) << " " << request.size();
    EXPECT_THAT(reply.body, HasSubstr(says)) << request.size();
    // An answer stays short even when the request had 200,000 characters, so it cannot be
    // repeating them.
    EXPECT_LT(reply.body.size(), 1000u);
  }

  // The body's limit is known only as its chunks come, and it is told as soon as they pass it.
  HttpClient chunked(server.url());
  chunked.Send("POST /request HTTP/1.1\r\nHost: localhost\r\nTransfer-Encoding: chunked\r\n\r\n");
  // Hexadecimal 10000 is 65,536, so 17 chunks carry 1,114,112 bytes. The closing chunk of length 0
  // is not sent: the answer must come without waiting for an end of the body.
  for (int chunk = 0; chunk < 17; ++chunk) chunked.Send(fmt::format("10000\r\n{}\r\n", std::string(1 << 16, 'a')));
  EXPECT_THAT(chunked.ReceiveUntilClosed(std::chrono::seconds(3)),
              AllOf(StartsWith("HTTP/1.1 413 "), HasSubstr(kOurs)));
}

TEST_F(ServerTest, MalformedRequestsGetOneAnswerOfOursAtOnce) {
  const ServerProcess server;
  const auto post = [](std::string_view head, std::string_view body = "") {
    return fmt::format("POST /request HTTP/1.1\r\nHost: localhost\r\n{}\r\n\r\n{}", head, body);
  };
  // Leaves out the last blank line, which the table adds, so the head is complete and fails only
  // for its number of lines.
  std::string many_lines = "GET / HTTP/1.1\r\n";
  for (int line = 0; line < 1780; ++line) many_lines += fmt::format("X{}: a\r\n", line);
  // The status separates the kinds of fault: 400 for what cannot be parsed, including a folded
  // header, 413 for a chunk that announces too much, 431 for too many header lines, 501 for a
  // transfer coding other than chunked alone, and 505 for another major version of HTTP.
  const struct {
    std::string request;
    int status;
  } kCases[] = {
      {post("Content-Length: -1"), 400},
      {post("Content-Length: abc"), 400},
      {post("Content-Length: 1e30"), 400},
      {"GET / HTTP/1.1\r\nHost localhost\r\n\r\n", 400},
      {"GET / HTTP/1.x\r\n\r\n", 400},
      {"\x01\x02 garbage\r\n\r\n", 400},
      {post("Transfer-Encoding: chunked", "zz\r\n"), 400},
      {post("Transfer-Encoding: chunked", "FFFFFFFF\r\n"), 413},
      {many_lines + "\r\n", 431},
      {post("Transfer-Encoding: gzip"), 501},
      {post("Transfer-Encoding: gzip, chunked", "0\r\n\r\n"), 501},
      {"GET / HTTP/2.0\r\nHost: localhost\r\n\r\n", 505},
      {"GET / HTTP/10.0\r\nHost: localhost\r\n\r\n", 505},
      {"GET / HTTP/1.1\r\nHost: localhost\r\nX-A: a\r\n folded\r\n\r\n", 400},
  };
  for (const auto& [request, status] : kCases) {
    HttpClient client(server.url());
    client.Send(request);
    // Reads until the server closes, not just one reply, so that a second answer on the same
    // connection would be seen. The 3 seconds keep a server that leaves the connection open from
    // blocking the test.
    const std::string answer = client.ReceiveUntilClosed(std::chrono::seconds(3));
    const std::string_view head = std::string_view(answer).substr(0, answer.find("\r\n\r\n"));
    EXPECT_THAT(answer, StartsWith(fmt::format("HTTP/1.1 {} ", status))) << request.substr(0, 60);
    EXPECT_THAT(answer, HasSubstr("<Error><Code>ErrInvalidRequest</Code>")) << request.substr(0, 60);
    // The search begins after the first head, because its own status line contains "HTTP/" as
    // well.
    EXPECT_EQ(answer.find("HTTP/", head.size()), answer.npos) << "one head, and one answer: " << answer;
  }
}

TEST_F(ServerTest, SlowAndGreedyClientsLeaveRoomForOthers) {
  using namespace std::chrono_literals;
  constexpr int kGreedy = 100;
  constexpr int kSlow = 300;
  const ServerProcess server;

  // A third from one address, the others from twenty, each sending its head a byte at a time.
  const Clients slow = OpenClients(
      server, kSlow, [](int number) { return number < kGreedy ? 2 : 3 + number % 20; }, "G");
  std::this_thread::sleep_for(300ms);
  // Counted before the normal request, with the first hundred clients being the greedy ones.
  const auto greedy_held = CountOpen(std::span(slow).first(kGreedy));

  const auto asked = std::chrono::steady_clock::now();
  EXPECT_EQ(HttpClient(server.url()).Get(View(1)).status, 200);
  EXPECT_LT(std::chrono::steady_clock::now() - asked, 1s) << "a normal client waited";
  const auto held = CountOpen(slow);
  EXPECT_LE(greedy_held, 64);
  // At most 64 + 200 = 264 could be held. The bound shows that the server does not get its room by
  // simply turning slow clients away.
  EXPECT_GT(held, 150);

  // A byte a second keeps every connection active. A limit on silence would not end them; only one
  // that counts from the start of the head does.
  for (int second = 0; second < 6; ++second) {
    std::this_thread::sleep_for(1s);
    for (const auto& client : slow) client->Send("E");
  }
  EXPECT_EQ(CountOpen(slow), 0) << "the head has a deadline";
  fmt::print("{} slow clients held, {} of the greedy one's {}\n", held, greedy_held, kGreedy);
}

TEST_F(ServerTest, SlowBodiesLeaveRoomForOthers) {
  using namespace std::chrono_literals;
  // 224 over four addresses are 56 each, below the share of 64, so the address limit does not help
  // the server here.
  constexpr int kSlow = 224;
  constexpr int kNormal = 30;
  const ServerProcess server;

  // From four addresses, each within its share, whole heads whose bodies come a byte at a time or not at all.
  const Clients slow = OpenClients(
      server, kSlow, [](int number) { return 2 + number % 4; },
      "POST /request HTTP/1.1\r\nHost: localhost\r\nContent-Length: 100\r\n\r\n");
  std::this_thread::sleep_for(300ms);

  int served = 0;
  // One after the other, so each request has to find room by itself while the slow ones stay.
  for (int number = 0; number < kNormal; ++number) {
    const auto asked = std::chrono::steady_clock::now();
    served += HttpClient(server.url()).Get(View(1)).status == 200;
    EXPECT_LT(std::chrono::steady_clock::now() - asked, 1s) << "a normal client waited";
  }
  EXPECT_EQ(served, kNormal);

  // A normal client may cost at most one slow client its place, with four to spare: 224 - 30 - 4 =
  // 190 must still be open.
  EXPECT_GE(CountOpen(slow), kSlow - kNormal - 4);
  for (int second = 0; second < 11; ++second) {
    std::this_thread::sleep_for(1s);
    // Even numbers send a byte a second and reach 11 of the 100 announced; odd numbers stay
    // silent. Both kinds must be gone, so neither progress nor silence may extend the time for a
    // body.
    for (int number = 0; number < kSlow; number += 2) slow[number]->Send("a");
  }
  EXPECT_EQ(CountOpen(slow), 0) << "the body has a deadline";
}

TEST_F(ServerTest, IsBusyWhileUnsentImagesFillItsMemory) {
  // The memory is that of three images of 100 by 100 at four bytes a pixel. With no patience, a
  // request that finds too little is refused at once instead of waiting.
  MapService service({.image_memory = 3 * 4 * 100 * 100, .patience = {}}, [](auto, auto) {});
  const HttpRequest request{
      "GET",
      "/maps/city.png",
      {{"xmin", "0"}, {"xmax", "1"}, {"ymin", "0"}, {"ymax", "1"}, {"width", "100"}, {"height", "100"}}};

  HttpResponse unsent = service.Respond(request);
  EXPECT_EQ(unsent.status, 200u);
  EXPECT_EQ(service.Respond(request).status, 503u);
  // A response holds its memory for as long as it exists, not just while it is drawn. Clearing it
  // makes the same request succeed.
  unsent = {};
  EXPECT_EQ(service.Respond(request).status, 200u);
}

TEST_F(ServerTest, ReloadsWhileServingInParallel) {
  ServerProcess server;
  // Taken before any reload. The maps stay the same through the five rounds, so every later image
  // must equal it byte for byte.
  const std::string expected = HttpClient(server.url()).Get(View(2)).body;
  {
    // The threads are joined at the end of this block, which also asks them to stop. They must be
    // done before the project changes below, as the image differs from then on.
    std::vector<std::jthread> clients;
    for (int count = 0; count < 4; ++count) {
      clients.emplace_back([&](const std::stop_token& stop) {
        // Keeps one connection across the reloads, so a reload that dropped connections would show
        // as a failed comparison.
        for (HttpClient client(server.url()); !stop.stop_requested();)
          ASSERT_TRUE(client.Get(View(2)).body == expected);
      });
    }
    for (int round = 0; round < 5; ++round) server.Reload();
  }

  CXRemoveItem(project_.get(), CXGetItemDcPath(project_.get(), 0));
  ASSERT_TRUE(CXSaveProject(project_.get()));
  server.Reload();
  EXPECT_EQ(At(server.Picture(View(1)), 30, 30), kClear);

  // A file that cannot be parsed leaves the earlier maps in service. The well-formed but empty
  // deployment after it is obeyed, and the map is gone.
  ReplaceFile(SiteFolder() / "Deploy-Map.xml", "<DeployMap>");
  server.Reload();
  EXPECT_EQ(HttpClient(server.url()).Get(View(1)).status, 200);
  ReplaceFile(SiteFolder() / "Deploy-Map.xml", "<DeployMap/>");
  server.Reload();
  EXPECT_EQ(HttpClient(server.url()).Get(View(1)).status, 404);
}

TEST_F(ServerTest, SaysWhatItCouldNotLoadAndServesTheRest) {
  const auto printed_since = PrintedSince;
  ServerProcess server;
  size_t seen = 0;
  EXPECT_THAT(printed_since(server, seen), HasSubstr("Maps served: 1, not loaded: 0; layers left out: 0"));

  // Ours keeps the database open, and the server opens the new file of that name.
  const std::filesystem::path database = SiteFolder() / "databases/City.hdf";
  ASSERT_TRUE(IsFile(database));
  // A case without content removes the file; the others replace it. The reason in the message must
  // tell a missing file from one that is not a database.
  const std::pair<std::optional<std::string_view>, std::string> cases[] = {
      {std::nullopt, "数据库文件不存在"},
      {"", "文件不是地理数据库"},
      {"SQLite format 3", "文件不是地理数据库（file is not a database）"}};
  for (const auto& [content, reason] : cases) {
    if (content) {
      ReplaceFile(database, *content);
    } else {
      std::filesystem::remove(database);
    }
    server.Reload();
    const std::string printed = printed_since(server, seen);
    EXPECT_THAT(printed, HasSubstr("warning: 加载数据 City 时有 4 个图层的数据无法打开"));
    EXPECT_THAT(printed, HasSubstr("warning: 地图 City 的以下 4 个图层无法缓存"));
    EXPECT_THAT(printed, HasSubstr(fmt::format("Blocks  GDBP://KorvelLocal/City/sfcls/Blocks: 数据无法打开, {}：{}\n",
                                               reason, database.string())));
    EXPECT_THAT(printed, Not(HasSubstr("成功")));
    // A map counts as served even when all four of its layers are left out. Its image is then
    // clear where the pipe was, and the output says that no map has data to show.
    EXPECT_THAT(printed, HasSubstr("Maps served: 1, not loaded: 0; layers left out: 4"));
    EXPECT_THAT(printed, AllOf(HasSubstr("No map has data to show"), Not(HasSubstr("lumbra-site deploys"))));
    EXPECT_EQ(At(server.Picture(View(1)), 70, 40), kClear);
  }

  CDeployMapConf deployment;
  // The project file does not exist, so this map counts as not loaded, while "City" goes on as
  // before.
  ASSERT_TRUE(deployment.Read() && deployment.AddMap("Lost", SiteFolder() / "projects/lost.qelproj"));
  server.Reload();
  EXPECT_THAT(printed_since(server, seen),
              AllOf(HasSubstr("warning: 加载数据 Lost 失败\nwarning: 工程文件"), HasSubstr("lost.qelproj 不存在"),
                    HasSubstr("Maps served: 1, not loaded: 1; layers left out: 4")));

  const std::optional<std::string_view> refused[] = {"", "  ", "<Maps><Map name=\"x\" path=\"y\"/></Maps>",
                                                     std::nullopt};
  // No refused deployment may change the counts: the maps of the last good one stay. The database
  // is still broken from the cases above, which is why four layers remain left out and just the
  // status of the image is checked.
  for (const std::optional<std::string_view> content : refused) {
    if (content) {
      ReplaceFile(SiteFolder() / "Deploy-Map.xml", *content);
    } else {
      std::filesystem::remove(SiteFolder() / "Deploy-Map.xml");
    }
    server.Reload();
    EXPECT_THAT(printed_since(server, seen), AllOf(HasSubstr("warning: " + (SiteFolder() / "Deploy-Map.xml").string()),
                                                   HasSubstr("Maps served: 1, not loaded: 1; layers left out: 4")))
        << content.value_or("(removed)");
    EXPECT_EQ(HttpClient(server.url()).Get(View(1)).status, 200) << content.value_or("(removed)");
  }
}

TEST_F(ServerTest, NamesTheDataOfEachNetworkLayerLeftOut) {
  ASSERT_EQ(RunSiteProgram({"--name", "town", "--sample", "10"}).exit_code, 0);
  // Removed before the server starts, so the layers fail in the first loading. The network, a pipe
  // layer and a hydrant layer must each have their own line with the full address.
  std::filesystem::remove(SiteFolder() / "databases/town.hdf");
  const ServerProcess server;
  EXPECT_THAT(server.output(),
              AllOf(HasSubstr("\n供水管网  GDBP://KorvelLocal/town/ds/供水/ncls/供水管网: 数据无法打开"),
                    HasSubstr("\n管段  GDBP://KorvelLocal/town/sfcls/管段: 数据无法打开"),
                    HasSubstr("\n消火栓  GDBP://KorvelLocal/town/sfcls/消火栓: 数据无法打开")));
}

TEST_F(ServerTest, NamesALayerWhoseDataBreaksOffAndCountsIt) {
  {
    // Enough pipes that they fill pages of their own, the last ones of the file.
    const LINSTYLE_INFOstruct style{.outclr0 = SampleDatabase::kLineColor, .xscale = 1, .yscale = 1};
    Transaction adding(&data_.database);
    for (int pipe = 0; pipe < 4000; ++pipe) {
      // The 40 letters make the records long: 4000 of them hold at least 160,000 bytes of text,
      // about 39 pages of 4096 bytes, so the damage below has enough of them to hit.
      const CRecord record = RecordFor(data_.pipes, {100, std::string(40, 'x'), 1});
      ASSERT_GE(data_.pipes.line_Append(CAnyLine({{10, 45}, {90, 45}}), &record, &style), 1);
    }
    ASSERT_TRUE(adding.Commit());
  }
  const std::filesystem::path database = SiteFolder() / "databases/City.hdf";
  const size_t size = std::filesystem::file_size(database);
  // Opened for reading and writing, which keeps the contents; for writing alone the file would be
  // emptied.
  std::fstream file(database, std::ios::in | std::ios::out | std::ios::binary);
  // The whole-number division comes first and gives the start of a page: 409,600 bytes are 100
  // pages, three quarters of them 75, so writing begins at byte 307,200. The ten pages from there
  // lie among the added pipes, and the start of the file, which is needed to open it, stays
  // intact.
  file.seekp(static_cast<std::streamoff>(size / 4096 * 3 / 4 * 4096));
  file << std::string(10 * 4096, '\x55');
  // Writes out what is still buffered, before the server reads the file.
  file.close();

  ServerProcess server;
  size_t seen = 0;
  // The second round reads what the reload printed: the broken layer must be named and counted
  // again, not just at the first loading.
  for (int round = 0; round < 2; ++round) {
    const std::string printed = PrintedSince(server, seen);
    EXPECT_THAT(printed, HasSubstr("Pipes  GDBP://KorvelLocal/City/sfcls/Pipes: 数据无法完整读取")) << printed;
    EXPECT_THAT(printed, HasSubstr("Maps served: 1, not loaded: 0; layers left out: 1"));
    server.Reload();
  }
}

TEST_F(ServerTest, OfTwoNamesThatDifferInCaseServesTheLaterAndSaysSo) {
  // Both names lead to the same project, so the warning can only be about the names.
  ReplaceFile(SiteFolder() / "Deploy-Map.xml",
              fmt::format(R"(<DeployMap><Map name="City" path="{0}"/><Map name="city" path="{0}"/></DeployMap>)",
                          file_.string()));
  const ServerProcess server;
  EXPECT_THAT(server.output(), AllOf(HasSubstr("warning: 地图 City 与 city 的名称只差大小写, 只提供后者"),
                                     HasSubstr("Maps served: 1, not loaded: 0")));
  EXPECT_EQ(HttpClient(server.url()).Get(View(1)).status, 200);
}

TEST_F(ServerTest, AReloadReadsTheDeploymentOnce) {
  namespace fs = std::filesystem;
  ServerProcess server;
  const fs::path file = SiteFolder() / "Deploy-Map.xml", deployed = SiteFolder() / "deployed",
                 empty = SiteFolder() / "empty", next = SiteFolder() / "next";
  // A copy and not a link: renaming one name of a file over another name of the same file does
  // nothing and leaves both, and the next link to `next` would then fail.
  fs::copy_file(file, deployed);
  ReplaceFile(empty, "");
  size_t seen = 0;
  {
    // As fast as files can be swapped, so that two reads of one reload would soon see different ones. A tool that
    // writes the file anew may also delete it first.
    std::jthread rewriter([&](const std::stop_token& stop) {
      // The turns go round: the good deployment, an empty file, no file. The rename swaps the file
      // in one step, so a reader finds one of these states and no half-written text.
      for (int turn = 0; !stop.stop_requested(); turn = (turn + 1) % 3) {
        if (turn == 2) {
          fs::remove(file);
          continue;
        }
        fs::create_hard_link(turn == 1 ? empty : deployed, next);
        fs::rename(next, file);
      }
    });
    for (int round = 0; round < 40; ++round) {
      server.Reload();
      // Whichever state the reload meets, one map is served, read from the good file or kept from
      // before. Two reads could meet two different states and print other counts.
      EXPECT_THAT(PrintedSince(server, seen), HasSubstr("Maps served: 1, not loaded: 0")) << round;
      EXPECT_EQ(HttpClient(server.url()).Get(View(1)).status, 200) << round;
    }
  }
}

TEST_F(ServerTest, ReloadsWhileARequestUsesTheEarlierMaps) {
  std::filesystem::create_directory(SiteFolder() / "plugins");
  std::filesystem::create_symlink(ExecutableFolder() / "../lib/OXL_Scripted.so",
                                  SiteFolder() / "plugins/OXL_Scripted.so");
  ServerProcess server;
  // The request stays open in the server until the file `go` exists, and then answers with the
  // names of the maps it was given.
  const auto wait = [&](const std::filesystem::path& go) {
    return HttpClient(server.url())
        .Post("/request", "<Request><Code>Wait</Code><URL>" + go.string() + "</URL></Request>");
  };
  const std::filesystem::path later = SiteFolder() / "later", now = SiteFolder() / "now";
  // Exists from the start, so a request that waits for it is answered at once.
  ReplaceFile(now, "");

  std::future<HttpClient::Reply> slow = std::async(std::launch::async, wait, later);
  // The file ending in ".begun" tells that the slow request is running and has its maps. Reloading
  // earlier could hand it the new ones. The wait ends after about 10 seconds.
  for (int tries = 0; tries < 1000 && !IsFile(later.string() + ".begun"); ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  CDeployMapConf deployment;
  ASSERT_TRUE(deployment.Read() && deployment.AddMap("Town", file_));
  server.Reload();
  EXPECT_EQ(slow.wait_for(std::chrono::seconds(0)), std::future_status::timeout) << "the reload waited for it";

  EXPECT_THAT(wait(now).body, HasSubstr("<IOString>City,Town</IOString>"));
  EXPECT_EQ(HttpClient(server.url()).Get("/maps/town.png?xmin=0&xmax=1&ymin=0&ymax=1&width=1&height=1").status, 200);
  // Lets the slow request go on; getting its reply before this would block for good. It still
  // lists "City" alone, because the earlier maps stay alive for the request that uses them.
  ReplaceFile(later, "");
  EXPECT_THAT(slow.get().body, HasSubstr("<IOString>City</IOString>"));
}

TEST_F(ServerTest, StopsTakingClientsAtOnceAndFinishesTheOpenRequests) {
  for (const int signal : {SIGINT, SIGTERM}) {
    const ServerProcess server;
    // Has its answer already and stays connected, so the stop finds it without an open request.
    HttpClient idle(server.url());
    ASSERT_EQ(idle.Get(View(1)).status, 200);
    HttpClient slow(server.url());
    slow.Send("POST /request HTTP/1.1\r\nHost: localhost\r\nExpect: 100-continue\r\nContent-Length: 4\r\n\r\n");
    // The 100 shows that the server has taken up the request and waits for its body, so the
    // request is open when the signal comes.
    ASSERT_EQ(slow.Receive().status, 100);

    server.Signal(signal);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(HttpClient(server.url()).IsClosed()) << "a new client is refused";
    EXPECT_TRUE(idle.IsClosed()) << "a connection without a request is closed";
    slow.Send("<a/>");
    // The body arrives after the stop began and still gets its proper answer: 400, as <a/> is not
    // a valid request.
    EXPECT_EQ(slow.Receive().status, 400);
  }
}

}  // namespace
}  // namespace lumbra
