/*
 * Finds the font that best matches a fixed pattern and turns its characters into closed rings of
 * straight pieces, measured in shares of the em square. GlyphOf passes the character to one Font
 * shared by the process, which opens its face when it is built and reads a glyph when it is first
 * asked for. Flattener receives FreeType's outline steps and appends them to the glyph's Paths.
 * One mutex covers both the map and the face, because loading a character overwrites the face's
 * single glyph slot.
 */
#include "platform/display/raster/font.h"

#include <fontconfig/fontconfig.h>
#include <freetype/freetype.h>
#include <freetype/ftoutln.h>

#include <memory>
#include <mutex>
#include <unordered_map>

#include "platform/display/raster/clipping.h"

namespace lumbra {
namespace {

constexpr const char* kFontPattern = "WenQuanYi Micro Hei,Noto Sans CJK SC,sans-serif:lang=zh-cn:scalable=true";
/// How far the base line lies above the bottom of a Chinese character's square.
constexpr double kBaseLine = 0.14;
constexpr int kPiecesPerCurve = 4;

template <class T, auto Free>
using Owned = std::unique_ptr<T, decltype([](T* object) { Free(object); })>;

/// Turns the curves of an outline into rings of straight pieces.
class Flattener {
 public:
  Flattener(Paths& rings, double units_per_em) : rings_(rings), units_per_em_(units_per_em) {}

  void Flatten(FT_Outline& outline) {
    // `shift` and `delta` are left at zero, so the coordinates arrive in font units.
    const FT_Outline_Funcs steps{
        .move_to = [](const FT_Vector* to, void* self) { return Of(self).StartRing(to); },
        .line_to = [](const FT_Vector* to, void* self) { return Of(self).Add(Of(self).Scaled(to)); },
        .conic_to =
            [](const FT_Vector* control, const FT_Vector* to, void* self) {
              return Of(self).AddCurve({control, to});
            },
        .cubic_to =
            [](const FT_Vector* first, const FT_Vector* second, const FT_Vector* to, void* self) {
              return Of(self).AddCurve({first, second, to});
            }};
    FT_Outline_Decompose(&outline, &steps, this);
  }

 private:
  static Flattener& Of(void* self) { return *static_cast<Flattener*>(self); }

  // With 1000 units per em, a point at (500, 0) becomes (0.5, 0.14): the base line moves up into
  // the square.
  D_DOT Scaled(const FT_Vector* point) const {
    return {point->x / units_per_em_, point->y / units_per_em_ + kBaseLine};
  }

  FT_Error StartRing(const FT_Vector* point) {
    // The count must exist before Add, which raises the last one.
    rings_.ne.push_back(0);
    return Add(Scaled(point));
  }

  FT_Error Add(D_DOT point) {
    rings_.xy.push_back(point);
    ++rings_.ne.back();
    return FT_Err_Ok;
  }

  // Splits a curve by repeated interpolation from the ring's last point, so a ring must have been
  // started. Controls at x = 0, 1, 0 with a share of 0.25 give 0.25 and 0.75, then 0.375.
  FT_Error AddCurve(std::initializer_list<const FT_Vector*> controls) {
    std::vector<D_DOT> hull{rings_.xy.back()};
    for (const FT_Vector* control : controls) hull.push_back(Scaled(control));

    for (int piece = 1; piece <= kPiecesPerCurve; ++piece) {
      std::vector<D_DOT> points = hull;
      for (; points.size() > 1; points.pop_back()) {
        for (size_t i = 0; i + 1 < points.size(); ++i) {
          points[i] = Between(points[i], points[i + 1], 1.0 * piece / kPiecesPerCurve);
        }
      }
      Add(points[0]);
    }
    return FT_Err_Ok;
  }

  Paths& rings_;
  double units_per_em_;
};

class Font {
 public:
  Font() {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != FT_Err_Ok) return;
    library_.reset(library);
    OpenBestFace();
  }

  // The reference outlives the lock: map nodes stay put on a rehash, and entries are neither
  // erased nor changed once read. A failed read stays as a blank glyph and is not tried again.
  const Glyph& Find(char32_t character) {
    const std::lock_guard lock(mutex_);
    const auto [entry, is_new] = glyphs_.try_emplace(character);
    if (is_new) Read(character, entry->second);
    return entry->second;
  }

 private:
  void OpenBestFace() {
    const Owned<FcConfig, FcConfigDestroy> config(FcInitLoadConfigAndFonts());
    const Owned<FcPattern, FcPatternDestroy> wanted(FcNameParse(reinterpret_cast<const FcChar8*>(kFontPattern)));
    if (!config || !wanted) return;
    FcConfigSubstitute(config.get(), wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());

    FcResult result;
    // `file` points into this pattern, which must therefore live until the face is open.
    const Owned<FcPattern, FcPatternDestroy> match(FcFontMatch(config.get(), wanted.get(), &result));
    FcChar8* file = nullptr;
    int index = 0;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) return;
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);

    // The library owns its faces.
    if (FT_New_Face(library_.get(), reinterpret_cast<const char*>(file), index, &face_) != FT_Err_Ok) face_ = nullptr;
  }

  void Read(char32_t character, Glyph& glyph) {
    // Without scaling, no size need be set. A character the font lacks is no error: FreeType loads
    // glyph 0 instead.
    if (!face_ || !FT_IS_SCALABLE(face_) || FT_Load_Char(face_, character, FT_LOAD_NO_SCALE) != FT_Err_Ok) return;

    const double units_per_em = face_->units_per_EM;
    glyph.advance = face_->glyph->metrics.horiAdvance / units_per_em;
    Flattener(glyph.outline, units_per_em).Flatten(face_->glyph->outline);
  }

  Owned<FT_LibraryRec_, FT_Done_FreeType> library_;
  FT_Face face_ = nullptr;
  std::mutex mutex_;
  std::unordered_map<char32_t, Glyph> glyphs_;
};

}  // namespace

const Glyph& GlyphOf(char32_t character) {
  static Font font;
  return font.Find(character);
}

}  // namespace lumbra
