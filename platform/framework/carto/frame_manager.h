#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/geometry/rect.h"

namespace lumbra {

struct IDisplay;
struct IStream;
struct IUnknown;

/// The border of one printed sheet.
struct PageFrame {
  /// Without one, the frame bears the map's name.
  std::string title;
  D_RECT bound;

  friend bool operator==(const PageFrame&, const PageFrame&) = default;
};

/// The page frames of one map. At most one is active, and the map's bound takes that one in.
class CFrameManager {
 public:
  /// The map is not counted: it owns the manager.
  void SetMap(IUnknown* map) { map_ = map; }

  /// The new frame becomes the active one.
  void AddFrame(PageFrame frame);
  const std::vector<PageFrame>& frames() const { return frames_; }

  /// False without an active frame.
  bool GetActiveFrameBound(D_RECT* bound) const;

  void Draw(IDisplay* display) const;

  /// Replaces the stream's content.
  bool Save(IStream& stream) const;
  /// An empty stream holds no frames. A damaged one changes nothing.
  bool Load(IStream& stream);

 private:
  IUnknown* map_ = nullptr;
  std::vector<PageFrame> frames_;
  uint32_t active_ = 0;  ///< No frame is active while this lies past the end.
};

}  // namespace lumbra
