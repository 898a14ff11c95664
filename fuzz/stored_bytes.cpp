// Targets for what is read from files.

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "fuzz/fuzz_target.h"
#include "fuzz/sample_project.h"
#include "lumbra/document/map/map_interfaces.h"
#include "mapcache/map_cache.h"
#include "platform/display/driver/kernel_driver.h"
#include "platform/framework/data_center.h"
#include "platform/geometry/region.h"
#include "platform/geometry/shape_codec.h"
#include "platform/os/files.h"
#include "platform/os/messages.h"
#include "platform/os/site.h"
#include "platform/storage/archive.h"
#include "platform/storage/element.h"
#include "suite/project/project_library.h"
#include "tests/support/canvas.h"

namespace lumbra {
namespace {

// What can be decoded is encoded again, so the writer also gets to work on the odd trees that
// changed inputs produce.
class CompoundFiles final : public FuzzTarget {
  std::vector<std::string> Seeds() override {
    Element root{.is_storage = true, .state_bits = 3};
    root.children["Small"] = std::make_shared<Element>(Element{.bytes = "pipes"});
    // The right side is evaluated first, so the copy is taken before "Group" is entered: the inner
    // storage holds "Small", but not itself.
    root.children["Group"] = std::make_shared<Element>(root);
    return {*EncodeCompoundFile(root)};
  }

  void Run(std::string_view input) override {
    if (const auto root = DecodeCompoundFile(input)) EncodeCompoundFile(*root);
  }
};

/// Random changes to a whole file would hardly get past its container. So the first byte chooses one stream of a sound
/// project, and the rest takes that stream's place. One more choice takes the rest for the project's node tree, which
/// rebuilds the layers from their URLs.
class Projects final : public FuzzTarget {
 public:
  // The members have already saved the sample and decoded it into `root_`. What is left is to list
  // its streams and to export the node tree from the opened project.
  Projects() {
    CollectStreams(*root_, {});
    // Storage names are new in every sample, so the streams are ordered by what stays: the classes and sizes of the
    // storages above them, and their own size. A finding then chooses the same stream again.
    std::ranges::stable_sort(streams_, {}, &Stream::key);

    CDataCenter center;
    const ProjectPtr project = CXCreateQelData(&center);
    if (!CXOpenProject(project.get(), sample_.file.string()) || !CXExportXml(project.get(), node_tree_.string())) {
      throw std::runtime_error("The sample project has no node tree.");
    }
  }

 private:
  struct Stream {
    std::string key;
    // Points into the tree under `root_`, so that changed bytes are there when the whole tree is
    // encoded.
    Element* element;
  };

  // Goes down depth first, and each storage adds its class and its number of children to the key
  // of all that lies below it.
  void CollectStreams(Element& storage, const std::string& key) {
    const std::string storage_key = key + fmt::format("{}:{}/", storage.class_id.ToString(), storage.children.size());
    for (const auto& [name, child] : storage.children) {
      if (child->is_storage) {
        CollectStreams(*child, storage_key);
      } else {
        // The size is padded to eight digits so that text order follows number order: 42 bytes
        // give "00000042", which sorts before "00000100".
        streams_.push_back({storage_key + fmt::format("{:08}", child->bytes.size()), child.get()});
      }
    }
  }

  std::vector<std::string> Seeds() override {
    std::vector<std::string> seeds;
    // The first byte is the stream's place in the sorted list, as the number of seeds so far
    // equals it.
    for (const Stream& stream : streams_) seeds.push_back(static_cast<char>(seeds.size()) + stream.element->bytes);
    // The node tree comes after the last stream, the very choice that `Run` takes for it. One byte
    // can tell them all apart as long as there are at most 255 streams.
    seeds.push_back(static_cast<char>(seeds.size()) + ReadFile(node_tree_).value_or(""));
    return seeds;
  }

  void Run(std::string_view input) override {
    if (input.empty()) return;
    // With 10 streams there are 11 choices, so byte 10 and byte 21 both choose the node tree.
    const size_t choice = static_cast<uint8_t>(input.front()) % (streams_.size() + 1);
    const std::filesystem::path& file = choice < streams_.size() ? sample_.file : node_tree_;
    if (choice < streams_.size()) {
      std::string& bytes = streams_[choice].element->bytes;
      // The sound bytes are kept and put back once the file is written. Without that, the changes
      // of one input would leak into the next, and a finding could not be repeated from its input
      // alone.
      const std::string sound = std::exchange(bytes, input.substr(1));
      ReplaceFile(file, *EncodeCompoundFile(*root_));
      bytes = sound;
    } else {
      ReplaceFile(file, input.substr(1));
    }

    // Declared before the project, and so destroyed after it.
    CDataCenter center;
    const ProjectPtr project = CXCreateQelData(&center);
    if (CXOpenProject(project.get(), file.string())) Use(project.get());
  }

  // Takes an opened project through drawing, caching and saving, to reach damage that opening
  // alone does not bring out.
  static void Use(CQelProject* project) {
    Canvas canvas({0, 0, 100, 100}, 32, 32);
    Ref<IMap> map;
    CXGetMap(project, &map);
    map->Draw(canvas.display());
    map->DynamicDraw(canvas.display());

    CQelMapCache cache;
    cache.Cache(project, /*huanyuan=*/true, /*high_quality=*/false);
    cache.Draw(canvas.driver(), {0, 0, 100, 100}, {0, 0, 32, 32});
    // May write over the file that was opened. `Run` writes that file anew before it opens it
    // again.
    CXSaveProject(project);
  }

  // Comes first among the members, so that it is in place while the sample is built: a message is
  // answered with Cancel at once instead of waiting for somebody.
  decltype(_uiMessageBox)::Replacement silence_{_uiMessageBox, [](const Message&) { return Answer::kCancel; }};
  SampleProject sample_;
  std::filesystem::path node_tree_ = ProjectFolder() / "sample.xml";
  // Reads the file that `sample_` has saved, so it must be declared after it.
  std::shared_ptr<Element> root_ = DecodeCompoundFile(*ReadFile(sample_.file));
  std::vector<Stream> streams_;
};

class Geometries final : public FuzzTarget {
  std::vector<std::string> Seeds() override {
    CMultiPolygon regions;
    regions.Assign(CPolygon(D_RECT{10, 10, 60, 60}));

    std::vector<std::string> seeds;
    // Each shape gives two seeds, one in each of the encodings that `Run` tries.
    for (const Shape& shape :
         {Shape(CPoints({1, 2})), Shape(CAnyLine(LineKind::kArc, {50, 50, 20, 0, 0.1})), Shape(regions)}) {
      Writer plain, exact;
      WriteWkb(shape.get(), plain);
      WriteExact(shape.get(), exact);
      seeds.insert(seeds.end(), {plain.bytes(), exact.bytes()});
    }
    return seeds;
  }

  void Run(std::string_view input) override {
    Shape shape;
    // The exact encoding is tried only when the input cannot be read as WKB; an input that is
    // neither ends here.
    if (!ReadWkb(input, &shape) && !ReadExact(input, &shape)) return;

    Writer writer;
    WriteWkb(shape.get(), writer);
    Intersects(shape.get(), {0, 0, 50, 50});
    CMultiLine lines;
    CMultiPolygon regions;
    // The `||` stands for a condition: clipping into regions is tried only when clipping into
    // lines returns false.
    region_.Clip(shape.get(), &lines) || region_.Clip(shape.get(), &regions);

    Paths paths;
    shape.get().AppendTo(paths);
    // The same points are drawn as a line and then as a filled polygon, whatever kind of shape
    // they came from.
    canvas_.driver().DrawPolyline(paths.xy, {.linstyID = 2, .outpenw0 = 3, .xscale = 9});
    canvas_.driver().DrawPolygon(paths.xy, paths.ne, {.patID = 2, .fillclr = 3, .pathei = 5});
  }

  Canvas canvas_;
  // Overlaps the polygon among the seeds, which reaches from 10 to 60, so that clipping has to cut
  // it at 50.
  Region region_{CPolygon(D_RECT{0, 0, 50, 50})};
};

const RegisterFuzzTarget<CompoundFiles> kCompoundFiles("compound_file");
const RegisterFuzzTarget<Projects> kProjects("project");
const RegisterFuzzTarget<Geometries> kGeometries("geometry");

}  // namespace
}  // namespace lumbra
