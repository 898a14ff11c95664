/*
 * Runs the site program and the server on a scratch site folder and judges them by exit codes,
 * printed text, files left on disk and the pictures served. A test first makes its maps with
 * RunSiteProgram and then starts a ServerProcess, since Overview finds a map's address in what the
 * server printed. Pictures are mostly compared by their ink, the number of pixels that are not
 * wholly transparent, counted over the whole picture or a band of rows. A site in a folder of its
 * own has to be opened with OpenSite before the server starts.
 */
#include "platform/os/site.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>

#include "platform/geodb/classes/stored_class.h"
#include "platform/geodb/database.h"
#include "platform/os/files.h"
#include "tests/support/command.h"
#include "tests/support/server_process.h"
#include "tests/support/site_program.h"

namespace lumbra {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

/// The picture at the address that the server printed for the map.
Image Overview(const ServerProcess& server, const std::string& map, const std::string& more = "") {
  const std::string& output = server.output();
  // The first match counts, and it matches a prefix: "city" would also find an address of "city2"
  // if that were printed earlier. A map that was not printed gives npos, on which substr throws.
  const size_t start = output.find("/maps/" + map);
  return server.Picture(output.substr(start, output.find('\n', start) - start) + more);
}

// Faint, half-transparent edge pixels count as well, so ink is an area and not a measure of
// darkness.
bool IsInk(Color pixel) { return pixel.alpha != 0; }

int64_t InkOf(const Image& image) { return std::ranges::count_if(image.pixels(), IsInk); }

/// Of the rows from `top` to `bottom`, counted down from the picture's top edge.
int64_t InkBetween(const Image& image, int top, int bottom) {
  // The bottom row is exclusive and the band is clamped to the picture: from -5 to 15 counts rows
  // 0 to 14, and a band wholly outside gives 0.
  int64_t ink = 0;
  for (int y = std::max(top, 0); y < std::min(bottom, image.height()); ++y)
    ink += std::count_if(image.row(y), image.row(y) + image.width(), IsInk);
  return ink;
}

/// The address of a picture of 1600 by 1000 pixels around the centre, `width` map units wide.
std::string ViewAround(const std::string& map, D_DOT centre, double width) {
  // The height follows the picture's own 1600 to 1000, so that a map unit takes as many pixels
  // down as across: 3120 units wide gives 1950 high.
  const double height = width * 1000 / 1600;
  return fmt::format("/maps/{}.png?xmin={}&xmax={}&ymin={}&ymax={}&width=1600&height=1000", map, centre.x - width / 2,
                     centre.x + width / 2, centre.y - height / 2, centre.y + height / 2);
}

TEST(SiteProgramTest, TheSampleTownIsTheSameEveryTimeAndItsSiteCanMove) {
  const fs::path folder = SiteFolder();
  for (const char* site : {"first", "second"})
    ASSERT_EQ(RunSiteProgram({"--sample", "1000"}, folder / site).exit_code, 0);
  // The folder is renamed before a server has opened it, so a site that had stored its own
  // absolute path would fail below.
  fs::rename(folder / "second", folder / "moved");

  // The server is given no folder, so the site opened last is the one it serves. The temporary
  // server ends with its statement, before the next site is opened.
  OpenSite(folder / "first");
  const Image first = Overview(ServerProcess(), "city");
  OpenSite(folder / "moved");
  EXPECT_TRUE(Overview(ServerProcess(), "city") == first);
  // Two blank pictures would be equal too; at least a third of 1600 by 1000 pixels, 533,333, must
  // be drawn.
  EXPECT_GT(InkOf(first), 1600 * 1000 / 3);

  CGDataBase database;
  ASSERT_TRUE(database.Open(nullptr, "city"));
  // The number asked for is a target and not an exact count: 850 to 1150 pipes pass.
  EXPECT_NEAR(OpenClass(&database, database.xcls_IsExist(SpaceKind::kSimpleFeatureClass, "管段"))->GetObjCount(), 1000,
              150);
}

TEST(SiteProgramTest, ServesAGeoPackageWithoutChangingIt) {
  const fs::path file = SiteFolder() / "own.gpkg";
  // One table for each geometry type, both appended to the same file. The quotes written around
  // the WKT keep the polygon's commas within one CSV column.
  const std::pair<std::string, std::string> kTables[] = {{"POINT (5 5)", "POINT"},
                                                         {"POLYGON ((0 0,9 0,9 9,0 9,0 0))", "POLYGON"}};
  for (const auto& [wkt, type] : kTables) {
    ReplaceFile(SiteFolder() / "table.csv", "WKT,名称\n\"" + wkt + "\",甲\n");
    ASSERT_EQ(RunCommand({"ogr2ogr", "-append", "-f", "GPKG", "-nlt", type, "-nln", "表" + type, file,
                          SiteFolder() / "table.csv"})
                  .exit_code,
              0);
  }
  // Read before the first run and compared on the last line, so it covers the failed runs, the
  // good one and the serving.
  const auto before = ReadFile(file);

  // The CSV file is no source that the program takes. The name "own" must stay free after this
  // failure, as a later run uses it.
  EXPECT_NE(RunSiteProgram({"--name", "own", "--from", SiteFolder() / "table.csv"}).exit_code, 0);
  // A site that only a failed run would have made is not left behind; one that was there stays.
  EXPECT_NE(RunSiteProgram({"--from", SiteFolder() / "table.csv"}, SiteFolder() / "new").exit_code, 0);
  EXPECT_FALSE(fs::exists(SiteFolder() / "new"));
  EXPECT_TRUE(fs::exists(SiteFolder() / "table.csv"));
  // Nor is anything that it added to a folder that was there, though no site.
  const fs::path plain = SiteFolder() / "plain";
  ASSERT_TRUE(EnsureFolder(plain) && ReplaceFile(plain / "notes.txt", "mine"));
  EXPECT_NE(RunSiteProgram({"--from", SiteFolder() / "table.csv"}, plain).exit_code, 0);
  // The iterator counts files and folders at every depth, so 1 means that notes.txt is alone.
  EXPECT_EQ(std::distance(fs::recursive_directory_iterator(plain), {}), 1);
  EXPECT_EQ(ReadFile(plain / "notes.txt"), "mine");
  EXPECT_NE(RunSiteProgram({"--name", "../own", "--from", file}).exit_code, 0);
  ASSERT_EQ(RunSiteProgram({"--name", "own", "--from", file}).exit_code, 0);
  // Names that differ only in case clash, so "OWN" is refused once "own" is there.
  EXPECT_THAT(RunSiteProgram({"--name", "OWN", "--sample", "100"}).output, HasSubstr("already"));
  ASSERT_EQ(RunSiteProgram({"--sample", "100"}).exit_code, 0);

  // Started after both maps were made, so that its output has the addresses of both.
  const ServerProcess server;
  EXPECT_GT(InkOf(Overview(server, "own")), 500'000);
  // With this state something is still drawn, but under 500 pixels, far too little for the polygon
  // that fills the picture above.
  EXPECT_THAT(InkOf(Overview(server, "own", "&states=0")), testing::AllOf(testing::Gt(0), testing::Lt(500)));
  EXPECT_GT(InkOf(Overview(server, "city")), 0);
  EXPECT_EQ(ReadFile(file), before);
}

TEST(SiteProgramTest, PipesThatBelongToNoNetworkAreGradedThroughANetworkOfTheSitesOwn) {
  const fs::path file = SiteFolder() / "pipes.gpkg";
  ReplaceFile(SiteFolder() / "pipes.csv",
              "WKT,管径\n\"LINESTRING (0 0,100000 0)\",600\n\"LINESTRING (0 50000,100000 50000)\",100\n");
  // AUTODETECT_TYPE has the diameters read from the CSV as numbers; without it each column would
  // arrive as text.
  ASSERT_EQ(RunCommand({"ogr2ogr", "-oo", "AUTODETECT_TYPE=YES", "-f", "GPKG", "-nlt", "LINESTRING", "-nln", "管段",
                        file, SiteFolder() / "pipes.csv"})
                .exit_code,
            0);
  const auto before = ReadFile(file);
  const CommandResult made = RunSiteProgram({"--name", "pipes", "--from", file});
  ASSERT_EQ(made.exit_code, 0);
  EXPECT_EQ(ReadFile(file), before);
  EXPECT_THAT(made.output, HasSubstr("Copied the 2 pipes of \"管段\" into the site's own database \"pipes-network\", " +
                                     (SiteFolder() / "databases/pipes-network.hdf").string()));

  // Over the whole 100 km only the large pipe below shows; closer in, the small one above does too.
  const ServerProcess server;
  const Image whole = Overview(server, "pipes");
  // Map y grows upwards and picture rows downwards, so the pipe of 100 at y = 50000 would be in
  // the upper half and the one of 600 at y = 0 is in the lower.
  EXPECT_EQ(InkBetween(whole, 0, whole.height() / 2), 0);
  EXPECT_GT(InkBetween(whole, whole.height() / 2, whole.height()), 0);
  // One map unit to a pixel, with the small pipe through the middle of the view.
  EXPECT_GT(InkOf(server.Picture("/maps/pipes.png?xmin=0&xmax=100&ymin=49950&ymax=50050&width=100&height=100")), 0);
}

TEST(SiteProgramTest, ANetworkThinsOutByItsOwnDiametersWhateverTheirUnitsAndItsSize) {
  // Pipes across the whole network, one row for each diameter, the largest at the top.
  const struct {
    std::string_view field;
    std::vector<double> diameters;
    double width;
  } kNetworks[] = {{"Diameter", {1, 1.5, 2, 3, 4, 6, 8, 10, 12, 14}, 100'000},  // Inches, over a plane of feet.
                   {"管径", {50, 80, 100, 150, 200, 300, 400, 600}, 3'000},     // Millimetres, over a small town.
                   {"直径", {100, 150, 200, 300, 500}, 0.5}};                   // Over half a degree.
  for (const auto& [field, diameters, width] : kNetworks) {
    // All three maps go into one site and need different names. The factor of ten keeps 0.5 from
    // being cut to 0: the names are w1000000, w30000 and w5.
    const std::string name = fmt::format("w{}", static_cast<int>(width * 10));
    const double spacing = width / 20;
    // Row k has y = spacing * (size - k), so the first and smallest diameter has the greatest y.
    // For the town of 3000 units the spacing is 150: diameter 50 lies at y = 1200 and 600 at y =
    // 150.
    const auto row_of = [&](size_t k) { return D_DOT{width / 2, spacing * static_cast<double>(diameters.size() - k)}; };
    std::string table = fmt::format("WKT,{}\n", field);
    for (size_t k = 0; k < diameters.size(); ++k)
      table += fmt::format("\"LINESTRING (0 {1},{0} {1})\",{2}\n", width, row_of(k).y, diameters[k]);
    ReplaceFile(SiteFolder() / "pipes.csv", table);
    const fs::path file = SiteFolder() / (name + ".gpkg");
    ASSERT_EQ(RunCommand({"ogr2ogr", "-oo", "AUTODETECT_TYPE=YES", "-f", "GPKG", "-nlt", "LINESTRING", "-nln", "pipes",
                          file, SiteFolder() / "pipes.csv"})
                  .exit_code,
              0);
    ASSERT_EQ(RunSiteProgram({"--name", name, "--from", file}).exit_code, 0);

    const ServerProcess server;
    const D_DOT centre{width / 2, row_of(diameters.size() / 2).y};
    // Four per cent wider than the pipes, which leaves a margin of 2 per cent at either end.
    const Image whole = server.Picture(ViewAround(name, centre, width * 1.04));
    const auto ink_of_row = [&](size_t k) {
      // Row 500 is the middle of the picture. In the town, the row at y = 1200 is 600 units above
      // the centre at 600, and 600 * 1600 / 3120 is 307, so it is drawn near row 192. Rows are
      // about 77 pixels apart in each network, so a band of 10 either way holds one pipe.
      const int y = static_cast<int>(500 - (row_of(k).y - centre.y) * 1600 / (width * 1.04));
      return InkBetween(whole, y - 10, y + 10);
    };
    // A pipe drawn from end to end is about 1538 pixels long here, so 1000 asks for most of it,
    // and the smallest diameter must leave nothing.
    EXPECT_GT(ink_of_row(diameters.size() - 1), 1000) << field;
    EXPECT_EQ(ink_of_row(0), 0) << field;
    // At a fiftieth of the width the view is an eightieth of it high, less than the spacing of a
    // twentieth, so the ink can come from this one pipe alone.
    for (size_t k = 0; k < diameters.size(); ++k)
      EXPECT_GT(InkOf(server.Picture(ViewAround(name, row_of(k), width / 50))), 1000) << field << diameters[k];
  }
}

TEST(SiteProgramTest, AGeoPackageWithANetworkIsShownThroughItAndGradedByDiameter) {
  const fs::path folder = SiteFolder();
  ASSERT_EQ(RunSiteProgram({"--sample", "2000"}, folder / "town").exit_code, 0);
  const fs::path file = folder / "town.gpkg";
  // The site's own database file serves as the GeoPackage, so the source already holds a network
  // and none has to be built for it.
  fs::copy_file(folder / "town" / "databases" / "city.hdf", file);
  const auto before = ReadFile(file);
  ASSERT_EQ(RunSiteProgram({"--name", "copy", "--from", file}).exit_code, 0);
  EXPECT_EQ(ReadFile(file), before);

  // Zoomed out, the copy's pipes show as the town's: the thin ones left out by their grade.
  const std::string network_only = "&states=0,0,0,0,1,1,0,0,0,0,0";  // The network and its pipes.
  OpenSite(folder / "town");
  const Image town = Overview(ServerProcess(), "city", network_only);
  // The copy was made in the folder itself, while the town is a site of its own in a folder below
  // it.
  OpenSite(folder);
  const Image copy = Overview(ServerProcess(), "copy", network_only);
  // Only the town's symbols keep their size closer in.
  EXPECT_NEAR(InkOf(copy), InkOf(town), InkOf(town) / 10);
}

}  // namespace
}  // namespace lumbra
