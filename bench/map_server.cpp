/*
 * Measures the map server on one city of 1,000,000 pipes: the time to draw, encode and cache it,
 * the memory its cache takes and the images per second it serves over HTTP. Each comparison is a
 * constant that pairs a label and a target with a lambda, which does its own setup and then
 * measures. Every setup passes through DeployGrid, so the comparisons do not depend on their
 * order: the first to run makes the map for the rest.
 */
#include <libdeflate.h>
#include <malloc.h>

#include <atomic>
#include <cmath>
#include <stdexcept>
#include <thread>

#include "apps/server/map_service.h"
#include "bench/bare_outline.h"
#include "bench/bare_sqlite.h"
#include "bench/comparison.h"
#include "bench/pipe_grid.h"
#include "platform/display/raster/png.h"
#include "platform/framework/data_center.h"
#include "platform/os/site.h"
#include "platform/server/deployment.h"
#include "suite/project/project_library.h"
#include "tests/support/http_client.h"
#include "tests/support/sample_database.h"

namespace lumbra {
namespace {

using Varn::Server::MapProcessorQ8;

// A square number, because GridPipe cuts the root of the count down to whole columns while ViewOf
// uses the root as it is. Here both give 1000 columns of 20 units, a city 20,000 units wide.
constexpr int kCity = 1'000'000;
constexpr int kSide = 1024;
constexpr int kRounds = 15;
constexpr std::string_view kMapName = "grid";

void Require(bool done, const char* what) {
  if (!done) throw std::runtime_error(what);
}

/// Deploys a map of the street grid, once in a run.
void DeployGrid() {
  CDeployMapConf deployment;
  if (deployment.Read() && deployment.HasMap(kMapName)) return;

  CDataCenter center;
  const ProjectPtr project = CXCreateQelData(&center);
  const std::filesystem::path file = ProjectFolder() / "grid.qelproj";
  CXCreateProject(project.get());
  // Runs in order and stops at the first failure: the project has to hold the pipes before it is
  // saved, and be saved before the deployment gets its path.
  Require(CXAppendItem(project.get(), kProjectRootPath, LocalUrlOf(PipeGrid(kCity))) != kNoItem &&
              CXSaveProjectAs(project.get(), file.string()) && deployment.AddMap(kMapName, file),
          "The grid was not deployed.");
}

/// A processor that has opened the grid's map and not cached it.
std::unique_ptr<MapProcessorQ8> OpenGrid() {
  DeployGrid();
  auto processor = std::make_unique<MapProcessorQ8>();
  Require(processor->LoadData(kMapName), "The grid's map did not open.");
  return processor;
}

/// The middle of the city, so many times narrower than all of it.
D_RECT ViewOf(int zoom) {
  // Half the city's width, 1000 * 20 / 2 = 10,000, is also both coordinates of its middle. Zoom 50
  // leaves 10,000 / 50 = 200 to each side, a view 400 units wide.
  const double half = std::sqrt(kCity) * kGridPipeLength / 2;
  return D_RECT::Around({half, half}, half / zoom);
}

/// The least that an image can cost: clearing it, drawing the lines in view from a flat array, deflating once.
class Floor {
 public:
  explicit Floor(const D_RECT& view) : view_(view) {
    // The search through the whole city stays out of the timed call. A pipe with any of its three
    // points in view is kept whole, so points_ holds runs of three with no mark between pipes.
    for (int index = 0; index < kCity; ++index) {
      const auto points = GridPipe(index, kCity).points;
      if (std::ranges::any_of(points, [&](D_DOT point) { return view.Contains(point); })) {
        points_.insert(points_.end(), points.begin(), points.end());
      }
    }
  }

  void operator()() {
    MapProcessorQ8::FillBackgroud(image_);
    DrawBareOutlines(image_, points_, view_);
    libdeflate_zlib_compress(compressor_.get(), image_.row(0), image_.pixels().size_bytes(), packed_.data(),
                             packed_.size());
  }

 private:
  D_RECT view_;
  std::vector<D_DOT> points_;
  Image image_{kSide, kSide};
  // Has to be declared after image_, whose size it reads. Twice the raw size leaves room for
  // pixels that do not shrink; libdeflate returns 0 when its output does not fit.
  std::vector<char> packed_ = std::vector<char>(2 * image_.pixels().size_bytes());
  std::unique_ptr<libdeflate_compressor, void (*)(libdeflate_compressor*)> compressor_{libdeflate_alloc_compressor(1),
                                                                                       libdeflate_free_compressor};
};

/// A view as the server draws it: with its allocator settings, one image after another.
class ServedView {
 public:
  ServedView(int zoom, bool high_quality) : view_(ViewOf(zoom)) {
    KeepImageBuffersForReuse();
    processor_ = OpenGrid();
    processor_->CacheMap(kMapName, true, high_quality);
    // An image with nothing on it would make the timings worthless. Alpha tells drawn pixels from
    // empty ones only once the background has been made transparent.
    Require(std::ranges::any_of(Transparent().pixels(), [](Color pixel) { return pixel.alpha > 0; }),
            "The map is blank.");
  }

  const D_RECT& view() const { return view_; }

  Image operator()() const {
    return processor_->DrawMap(kMapName, view_.xmin, view_.xmax, view_.ymin, view_.ymax, kSide, kSide, 96, {}, {});
  }

  /// The image as the server sends it, made transparent as it is written.
  std::string Png() const { return EncodePng((*this)(), MapProcessorQ8::Transparency()); }

  /// The image made transparent by a pass of its own.
  Image Transparent() const {
    Image image = (*this)();
    MapProcessorQ8::MakeTransparent(image);
    return image;
  }

 private:
  D_RECT view_;
  std::unique_ptr<MapProcessorQ8> processor_;
};

/// The level at which the server deflated its images' rows of colour and alpha before it used palettes.
constexpr int kFormerLevel = 1;

std::string ToPng(const std::string& view, bool high_quality = false) {
  return "server: " + view + (high_quality ? " in high quality" : "") + ", to PNG";
}

Comparison ImageRow(const std::string& view, int zoom, bool high_quality, double target) {
  // The lambda copies the parameters, since it outlives this call. The view and the floor are
  // built before the timing starts, and the floor is passed by reference because its compressor
  // cannot be copied.
  return {{ToPng(view, high_quality), "bare draw and deflate", target}, [=] {
            const ServedView draw(zoom, high_quality);
            Floor floor(draw.view());
            return TimeInTurns([&] { draw.Png(); }, std::ref(floor), kRounds);
          }};
}

Comparison EncodingRow(const std::string& view, int zoom, double target) {
  return {{"display: the PNG of " + view, "the same image written as a stored PNG", target}, [=] {
            const Image image = ServedView(zoom, false).Transparent();
            return TimeInTurns([&] { EncodePng(image); }, [&] { EncodeRgbaPng(image, 0); }, kRounds);
          }};
}

Comparison FormerEncodingRow(const std::string& view, int zoom) {
  return {{ToPng(view), "the same as RGBA, unfiltered, at level 1", 0.5}, [=] {
            const ServedView draw(zoom, false);
            // Both sides draw the view anew each time, so the ratio includes drawing, which
            // EncodingRow leaves out.
            return TimeInTurns([&] { draw.Png(); }, [&] { EncodeRgbaPng(draw.Transparent(), kFormerLevel); }, kRounds);
          }};
}

const Comparison kImageRows[] = {
    ImageRow("1,000,000 pipes", 1, false, 1.3),
    ImageRow("a tenth of the city's width", 10, false, 1.5),
    ImageRow("a fiftieth of the city's width", 50, false, 1.5),
    ImageRow("1,000,000 pipes", 1, true, 10),
    ImageRow("a tenth of the city's width", 10, true, 3),
    ImageRow("a fiftieth of the city's width", 50, true, 3),
    EncodingRow("1,000,000 pipes", 1, 2),
    EncodingRow("a tenth of the city's width", 10, 3),
    EncodingRow("a fiftieth of the city's width", 50, 3),
    FormerEncodingRow("a tenth of the city's width", 10),
    FormerEncodingRow("a fiftieth of the city's width", 50),
};

const Comparison kBuild({"server: cache 1,000,000 pipes", "bare SQLite scan", 5}, [] {
  const std::unique_ptr<MapProcessorQ8> processor = OpenGrid();
  return TimeInTurns([&] { processor->CacheMap(kMapName, true, false); },
                     [] { ScanGeometryColumn(PipeGrid(kCity).GetGDataBase()->GetFile()); });
});

const Comparison kMemory({"server: cache memory for each pipe", "the allowance", 1}, [] {
  constexpr double kAllowance = 200;
  // glibc counts large blocks that it maps on their own in hblkhd and not in uordblks, so both are
  // added.
  const auto allocated = [] { return static_cast<double>(mallinfo2().uordblks + mallinfo2().hblkhd); };

  const std::unique_ptr<MapProcessorQ8> processor = OpenGrid();
  // Taken once the map is open, so that only the cache counts. Growth by 150,000,000 bytes would
  // be 150 bytes for each pipe, against the allowance of 200.
  const double before = allocated();
  processor->CacheMap(kMapName, true, false);
  return Figures{(allocated() - before) / kCity, kAllowance, "bytes"};
});

/// So many clients share the fetching of `images` images.
void Fetch(const HttpServer& server, int clients, int images) {
  const std::string address = MapQuery{std::string(kMapName), ViewOf(50), kSide, kSide}.Address();
  std::atomic<int> left = images;
  std::atomic<bool> failed = false;
  {
    // The threads join where this block ends, so `failed` is final when it is read below.
    std::vector<std::jthread> threads;
    for (int i = 0; i < clients; ++i) {
      threads.emplace_back([&] {
        HttpClient client(server.url());
        // Each pass claims an image before asking for it, so the threads together fetch exactly
        // `images`. With 240 images and 8 clients the counter ends at -8, as each thread counts
        // down once more to learn that none are left.
        while (left-- > 0) {
          if (client.Get(address).status != HttpResponse::kOk) failed = true;
        }
      });
    }
  }
  Require(!failed, "The server refused an image.");
}

const Comparison kClients({"server: the smallest view over HTTP, 8 clients", "1 client", 4, /*at_least=*/true}, [] {
  constexpr int kImages = 240;

  DeployGrid();
  // Declared before the server, whose handler refers to it, and so destroyed after it.
  MapService service({}, [](std::string_view, auto) {});
  const HttpServer server("127.0.0.1:0", [&](const HttpRequest& request) { return service.Respond(request); });
  const Figures times = TimeInTurns([&] { Fetch(server, 8, kImages); }, [&] { Fetch(server, 1, kImages); }, 5);
  // Turns times in milliseconds into rates: 240 images in 600 ms are 240 * 1000 / 600 = 400
  // images/s. More is better here, hence a target that is a lower bound.
  return Figures{kImages * 1000 / times.work, kImages * 1000 / times.baseline, "images/s"};
});

}  // namespace
}  // namespace lumbra
