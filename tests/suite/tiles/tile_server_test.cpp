/*
 * Draws generated tiles through the map servers and checks the place of a landmark, the settings,
 * the cache and the behaviour towards bad web servers. Settings go in through PutInfo as a draft
 * and take effect with "!updateconfig", which Configure sends last. Picture converts the landmark
 * into the plane in force and draws around it, so a sound picture shows it at pixel (100, 100). A
 * canvas starts out white, so white pixels stand for places where nothing was drawn.
 */
#include "suite/tiles/tile_server.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <QDeadlineTimer>
#include <QTcpServer>
#include <QTest>
#include <cmath>

#include "lumbra/document/edit_layers.h"
#include "platform/framework/map_view.h"
#include "platform/framework/user_break.h"
#include "platform/object/class_registry.h"
#include "platform/object/text.h"
#include "platform/os/files.h"
#include "platform/os/site.h"
#include "tests/support/canvas.h"
#include "tests/support/desktop.h"
#include "tests/support/generated_tiles.h"

namespace lumbra {
namespace {

using namespace testing;

constexpr std::string_view kTown = "EPSG:4547";  // CGCS2000 on the meridian 114.
constexpr int kBannerRows = 24;

/// Blank but for the line across the top that says what went wrong.
bool IsBlankWithBanner(const Image& picture) {
  // The picture has 200 by 200 pixels, of which the 176 rows below the banner must be white: 35200
  // in all. A tile drawn there or a white gap in the banner changes the count.
  return picture.at(100, kBannerRows / 2) != kWhite && CountPixels(picture, kWhite) == 200 * (200 - kBannerRows);
}

/// An address on the loopback interface where nobody listens.
std::string RefusingPattern() {
  QTcpServer closed;
  // Listening yields a free port. The server is destroyed on return, so a connection to that port
  // is refused.
  closed.listen(QHostAddress::LocalHost);
  // Doubled braces come out of fmt as single ones, which leaves {z}, {x}, {y} and {key} for the
  // loader to fill in.
  return fmt::format("http://127.0.0.1:{}/{{z}}/{{x}}/{{y}}.png?key={{key}}", closed.serverPort());
}

class TileServerTest : public Test {
 protected:
  TileServerTest() {
    EnsureApplication();
    server_->PutURL("auto:VectorMap");
  }

  void Configure(const ServiceSettings& settings) {
    for (const auto& [key, value] : settings.Values()) ASSERT_EQ(server_->PutInfo(key, value), S_OK);
    Command("!updateconfig");
  }
  HRESULT Command(std::string_view name, const std::filesystem::path& file = {}) {
    return server_->PutInfo(name, Variant::Text(file.string()));
  }
  Variant Info(std::string_view name) {
    Variant value;
    server_->GetInfo(name, &value);
    return value;
  }
  // Asks by way of a name such as "lbtoxy:114.3,30.5" and splits the answer at its comma. An
  // answer without exactly two fields becomes NAN, which is near no expected point.
  D_DOT Convert(std::string_view conversion, D_DOT point) {
    const auto fields = Split(Info(fmt::format("{}:{},{}", conversion, point.x, point.y)).text(), ',');
    return fields.size() == 2 ? D_DOT{LeadingDouble(fields[0]), LeadingDouble(fields[1])} : D_DOT{NAN, NAN};
  }

  /// A picture of 200 pixels around the landmark.
  Image Picture(double radius = 300) {
    Canvas canvas(D_RECT::Around(Convert("lbtoxy", kLandmark), radius), 200, 200);
    server_->Draw(canvas.display());
    return canvas.image();
  }

  /// The town's own grid: turned, stretched and moved.
  static D_DOT Local(D_DOT degrees) {
    const D_DOT p = Projected(degrees, kTown);
    // The factors 0.8 and 0.61 turn the grid by about 37 degrees and stretch it by about 1.006, as
    // 0.64 + 0.3721 = 1.0121. The projected point (500000, 3380000) lands on (0, 7000).
    return {0.8 * (p.x - 500000) - 0.61 * (p.y - 3380000), 0.61 * (p.x - 500000) + 0.8 * (p.y - 3380000) + 7000};
  }
  static ServiceSettings Fitted() {
    ServiceSettings settings{.projected = true, .projection = "UserDefineCoord", .fitted = {"CGCS2000", 114}};
    // The three places do not lie on one line, so they fix the grid in both directions.
    for (const D_DOT p : {D_DOT{114.2, 30.4}, {114.4, 30.45}, {114.3, 30.6}}) settings.pairs.push_back({p, Local(p)});
    return settings;
  }

  Ref<IMapServer> server_ = CQelBMS::Create();
};

TEST_F(TileServerTest, ConvertsAndDrawsInEveryPlane) {
  const D_DOT town = Projected(kLandmark, kTown);
  // Without settings the plane is Web Mercator. The offsets are subtracted: {30, -40} turns (x, y)
  // into (x - 30, y + 40).
  const std::pair<ServiceSettings, D_DOT> cases[] = {
      {{}, Projected(kLandmark, "EPSG:3857")},
      {{.projected = true, .gauss = {"CGCS2000", 114, {30, -40}}}, {town.x - 30, town.y + 40}},
      {{.projected = true, .gauss = {"BeiJing54", 117}},
       Projected(kLandmark, "+proj=tmerc +lon_0=117 +x_0=500000 +ellps=krass")},
      {Fitted(), Local(kLandmark)},
  };
  WriteTiles(SiteFolder() / "tiles");
  SetTileAddress("Google 矢量地图", "../tiles");

  for (const auto& [settings, expected] : cases) {
    Configure(settings);
    EXPECT_THAT(Convert("lbtoxy", kLandmark), IsNear(expected, 0.01));
    // The way back must meet the same place within 1e-8 degrees, roughly a millimetre on the
    // ground.
    EXPECT_THAT(Convert("xytolb", expected), IsNear(kLandmark, 1e-8));
    for (const double radius : {15.0, 300.0, 2e5}) {
      const Image picture = Picture(radius);
      EXPECT_THAT(FindLandmark(picture), Optional(IsNear(D_DOT{100, 100}, 1))) << radius;
      // The tiles have to cover the picture completely, since a gap between two of them would let
      // the white canvas through.
      EXPECT_EQ(CountPixels(picture, kWhite), 0) << "seams at " << radius;
    }
  }
}

TEST_F(TileServerTest, SurvivesSenselessSettingsAndViews) {
  WriteTiles(SiteFolder() / "tiles");
  SetTileAddress("Google 矢量地图", "../tiles");
  ServiceSettings one_place = Fitted();
  // The same pair twice tells a position but neither a turn nor a scale.
  one_place.pairs = {{kLandmark, {5, 5}}, {kLandmark, {5, 5}}};
  ServiceSettings off_the_earth = Fitted();
  off_the_earth.pairs[0].degrees = {1e300, 999};

  // The order matters at the end: one_place comes last and is still in force for the conversions
  // after the loop.
  for (const ServiceSettings& settings : {ServiceSettings(), off_the_earth, Fitted(), one_place}) {
    Configure(settings);
    // Nothing is compared here; drawing merely has to return, from a view far smaller than a pixel
    // of any tile to one far larger than the earth.
    for (const double radius : {1e-7, 3e7, 1e11}) server_->Draw(Canvas(D_RECT::Around({5, 5}, radius)).display());

    D_RECT bound;
    server_->GetBound(&bound.xmin, &bound.ymin, &bound.xmax, &bound.ymax);
    EXPECT_TRUE(bound.IsValid() && std::isfinite(bound.Width()));
  }
  // With a single known place the fit must still bring that place to its partner. A latitude of 95
  // does not exist, so it gets an empty answer.
  EXPECT_THAT(Convert("lbtoxy", kLandmark), IsNear(D_DOT{5, 5}, 0.01));
  EXPECT_TRUE(Info("lbtoxy:114,95").IsEmpty());
}

TEST_F(TileServerTest, SettingsAreDraftedActivatedStoredAndExchanged) {
  // A second server made through the class registry. Its draft leaves the first server alone, but
  // activating it changes the conversions of both.
  const auto other = CreateInstance<IMapServer>("Varn.Common.QelBMS");
  const auto file = SiteFolder() / "exported.xml";
  const std::string_view meridian = "googleuserdefinecoordmiddleline";
  EXPECT_EQ(Info(meridian), Variant::R8(110));

  const D_DOT before = Convert("lbtoxy", kLandmark);
  other->PutInfo("googleusedynamicproject", Variant::Bool(true));
  EXPECT_EQ(Convert("lbtoxy", kLandmark), before);
  other->PutInfo("!updateconfig", Variant::Missing());
  EXPECT_NE(Convert("lbtoxy", kLandmark), before);

  Configure(Fitted());
  ASSERT_EQ(Command("!exportconfig", file), S_OK);
  // The fitted settings were activated but not saved, so reloading brings back the stored meridian
  // of 110.
  Command("!reloadconfig");
  EXPECT_EQ(Info(meridian), Variant::R8(110));

  ASSERT_EQ(Command("!importconfig", file), S_OK);
  Command("!saveconfig");
  // Puts the defaults in force after saving, so the reload that follows has something to undo.
  Configure({});
  Command("!reloadconfig");
  // An empty file, a foreign root element and an offset that is no number. All are refused, and
  // the comparison at the end shows that they left the settings as they were.
  for (const std::string bad :
       {"", "<other/>", "<TileProjection><googlegausscoordxoffset>x</googlegausscoordxoffset></TileProjection>"}) {
    ReplaceFile(file, bad);
    EXPECT_EQ(Command("!importconfig", file), E_FAIL);
  }
  for (const auto& [key, value] : Fitted().Values()) EXPECT_EQ(Info(key), value) << key;
}

TEST_F(TileServerTest, OverlaysAndMissingTilesLetTheMapShow) {
  WriteTiles(SiteFolder() / "notes", kTransparent);
  Configure({.map_url = (SiteFolder() / "notes").string()});
  const Image picture = Picture();
  EXPECT_TRUE(FindLandmark(picture));
  // The notes have a transparent background, so this corner shows the canvas beneath.
  EXPECT_EQ(picture.at(10, 190), kWhite);

  Configure({.map_url = "nowhere"});
  // Missing tiles in a folder are no trouble: the picture stays white throughout, without a
  // banner.
  EXPECT_EQ(CountPixels(Picture(), kWhite), 200 * 200);

  Configure({});
  EXPECT_NE(Picture().at(1, 1), kWhite) << "a service without an address says so";
  EXPECT_THAT(ReadFile(SettingsFolder() / "TileSources.xml"), Optional(HasSubstr("Google 矢量地图")));
}

TEST_F(TileServerTest, FetchesEachTileOnceUntilTheCacheIsCleared) {
  const TileWebServer web;
  SetTileAddress("Google 矢量地图", web.pattern(), "secret");
  EXPECT_THAT(FindLandmark(Picture()), Optional(IsNear(D_DOT{100, 100}, 1)));

  // The second picture shows the same range and must come from the cache, so the count may not
  // rise until the cache is cleared.
  const int requests = web.requests();
  EXPECT_TRUE(FindLandmark(Picture()));
  EXPECT_EQ(web.requests(), requests);
  Command("!clearcache");
  Picture();
  EXPECT_GT(web.requests(), requests);
}

TEST_F(TileServerTest, BadServersLeaveBlankTilesWithTheReasonAndTheUserMayBreakOff) {
  using enum TileWebServer::Manner;
  for (const auto manner : {kGarbage, kEndless, kSilent}) {
    const TileWebServer web(manner);
    SetTileAddress("Google 矢量地图", web.pattern(), "secret");
    Command("!clearcache");
    {
      // Plays a user who breaks off as soon as a request has reached the server. The poll ends
      // with this scope, so the next picture is left to run its course.
      const ScopedUserBreakPoll impatient([&] { return web.requests() > 0; });
      if (manner == kSilent) Picture();
      // Only the silent server was drawn from under this poll. For the others the answer is still
      // that of an earlier drawing that was not broken off.
      EXPECT_EQ(Info("LastDrawCanceled"), Variant::Bool(manner == kSilent));
    }
    EXPECT_TRUE(IsBlankWithBanner(Picture()));
    EXPECT_EQ(Info("LastDrawCanceled"), Variant::Bool(false));
  }

  Command("!clearcache");  // The last server is gone by now.
  EXPECT_TRUE(IsBlankWithBanner(Picture()));
}

TEST(TileLoaderTest, SaysWhyAServiceSentNoTiles) {
  using enum TileWebServer::Manner;
  EnsureApplication();
  const struct {
    std::optional<TileWebServer::Manner> manner;  ///< None for an address where nobody listens.
    std::optional<std::string> trouble;
  } cases[] = {
      {kSound, std::nullopt},        {kGarbage, "瓦片已损坏"},         {kEndless, "瓦片已损坏"},
      {kSilent, "服务器超时未答复"}, {std::nullopt, "服务器拒绝连接"},
  };
  for (const auto& [manner, trouble] : cases) {
    std::optional<TileWebServer> web;
    if (manner) web.emplace(*manner);
    std::string location = web ? web->pattern() : RefusingPattern();
    // Fills in the placeholders by hand, because the loader is given finished locations here and
    // not a pattern.
    for (const auto& [field, value] : {std::pair{"{z}", "0"}, {"{x}", "0"}, {"{y}", "0"}, {"{key}", "secret"}})
      location.replace(location.find(field), std::string_view(field).size(), value);

    TileLoader loader;
    // A tile kept from earlier could be delivered without asking the server, and its trouble would
    // go unnoticed.
    loader.ClearCache();
    const auto tiles = loader.Load({&location, 1});
    ASSERT_TRUE(tiles);
    // A tile is null exactly when there is trouble to tell of.
    EXPECT_EQ(tiles->front().isNull(), trouble.has_value()) << location;
    EXPECT_EQ(loader.trouble(), trouble) << location;
  }

  // A tile that the server simply does not have is no trouble.
  const TileWebServer web;
  std::string unknown = web.pattern();
  unknown.replace(unknown.find("{key}"), 5, "wrong");
  TileLoader loader;
  ASSERT_TRUE(loader.Load({&unknown, 1}));
  EXPECT_EQ(loader.trouble(), std::nullopt);
}

/// Counts how often it is told to draw again.
class CountingView final : public Object<CountingView, IMapView> {
 public:
  HRESULT Update(uint32_t) override {
    ++updates;
    return S_OK;
  }
  // S_FALSE tells the caller that it was given nothing; this view has no display and no range to
  // offer.
  HRESULT get_Display(Ref<IDisplay>*) override { return S_FALSE; }
  HRESULT get_Extent(D_RECT*) override { return S_FALSE; }

  int updates = 0;
};

TEST_F(TileServerTest, ATileThatComesLateIsDrawnWithoutAsking) {
  TileWebServer web(TileWebServer::Manner::kLate);
  SetTileAddress("Google 矢量地图", web.pattern(), "secret");
  Command("!clearcache");
  const Ref<CountingView> view = CountingView::Create();
  // Late tiles are announced to the active view, so the counting one has to be in place before the
  // first picture asks for them.
  putActiveView(view.get());

  EXPECT_TRUE(IsBlankWithBanner(Picture()));
  // Nothing has arrived yet, so an update at this point would be a false alarm.
  EXPECT_EQ(view->updates, 0);
  web.Release();
  // The silent server is given a rest, so nothing but the late tiles can fill the picture.
  const QDeadlineTimer patience(std::chrono::seconds(20));
  while (!FindLandmark(Picture()) && !patience.hasExpired()) QTest::qWait(20);
  EXPECT_THAT(FindLandmark(Picture()), Optional(IsNear(D_DOT{100, 100}, 1)));
  EXPECT_GT(view->updates, 0);
  // Takes the view out again before the test lets go of it. Only EXPECTs stand above, so a failure
  // does not skip this line.
  putActiveView(nullptr);
}

TEST_F(TileServerTest, KnowsOnlyItsOwnUrls) {
  EXPECT_TRUE(Failed(server_->PutURL("INTERNAL_FORMAT_DYNAMIC,")));
  // The same fixture goes on with the other kind of server, which must refuse the URL that the
  // first one accepts.
  server_ = CQelOGC::Create();
  for (const std::string& url :
       {std::string("auto:VectorMap"), {"WMTS,a,"}, {"file:///none.xml"}, WmtsUrl(std::string(500, 'a'), "", "")}) {
    EXPECT_TRUE(Failed(server_->PutURL(url))) << url;
  }
  EXPECT_TRUE(Failed(server_->PutInfo("restorebox", Variant::Text("0"))));

  const auto source = TileSource::Of("OGC", WmtsUrl("http://host/wmts?tk=1", "a&b.xml", "w"));
  // The address already has a query, so the parameters follow with "&", and the "&" inside the
  // layer's name is written as %26. The tile {3, 4, 5} is matrix 3, column 4 and row 5, and the
  // row is named first.
  EXPECT_THAT(source->LocationOf({3, 4, 5}),
              AllOf(StartsWith("http://host/wmts?tk=1&SERVICE=WMTS&"), HasSubstr("&LAYER=a%26b.xml&"),
                    EndsWith("&TILEMATRIXSET=w&TILEMATRIX=3&TILEROW=5&TILECOL=4")));
  EXPECT_THAT(source->name, Not(EndsWith(".xml")));
}

}  // namespace
}  // namespace lumbra
