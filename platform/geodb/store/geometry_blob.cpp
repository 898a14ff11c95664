/*
 * Builds and takes apart the GeoPackage geometry blob: a header of eight bytes, an envelope that
 * may be absent, then WKB. `WkbOf` is the gate for reading, and answers nothing for a blob that is
 * too short, has another magic or version, or is marked empty. The SQL functions rest on it
 * through `BoundsOf`, so that SQLite can ask for an object's range within a statement or trigger.
 */
#include "platform/geodb/store/geometry_blob.h"

#include <sqlite3.h>

#include <algorithm>

#include "platform/geodb/store/sqlite.h"
#include "platform/storage/archive.h"

namespace lumbra::geodb {
namespace {

// The length is given because the zero byte would otherwise end the text after two characters.
constexpr std::string_view kMagicAndVersion{"GP\0", 3};
constexpr size_t kFlagsOffset = 3;
constexpr size_t kSrsOffset = 4;
constexpr size_t kHeaderSize = 8;

constexpr uint8_t kLittleEndian = 0x01;
constexpr uint8_t kPlaneEnvelope = 0x02;
constexpr uint8_t kEnvelopeMask = 0x0E;
constexpr uint8_t kEmptyGeometry = 0x10;
// Indexed by the envelope's three bits, so the eight entries cover every value. 32 bytes are four
// doubles; the last three codes name no envelope and count as none.
constexpr size_t kEnvelopeSizes[] = {0, 32, 48, 48, 64, 0, 0, 0};

uint8_t FlagsOf(std::string_view blob) { return static_cast<uint8_t>(blob[kFlagsOffset]); }

D_RECT BoundsOf(std::string_view blob) {
  const std::string_view wkb = WkbOf(blob);
  if (wkb.empty()) return D_RECT::Nothing();

  // WKB that does not start right after the header means an envelope, whose first four doubles are
  // the plane range. It is whole, because a blob that ends inside it has no WKB. Big-endian
  // envelopes are not read; their range comes from the shape.
  if ((FlagsOf(blob) & kLittleEndian) && wkb.data() != blob.data() + kHeaderSize) {
    D_RECT bounds;
    Reader(blob.substr(kHeaderSize))(bounds.xmin, bounds.xmax, bounds.ymin, bounds.ymax);
    return bounds;
  }
  thread_local Shape shape;
  return ReadWkb(wkb, &shape) ? shape.get().CalRect() : D_RECT::Nothing();
}

std::string_view BytesOf(sqlite3_value* value) {
  // SQLite wants the blob fetched before its size, as fetching may convert the value. A null gives
  // an empty view, and the view holds only during the call.
  const auto* bytes = static_cast<const char*>(sqlite3_value_blob(value));
  return {bytes, static_cast<size_t>(sqlite3_value_bytes(value))};
}

void IsEmpty(sqlite3_context* context, int, sqlite3_value** arguments) {
  sqlite3_result_int(context, !BoundsOf(BytesOf(arguments[0])).IsValid());
}

template <double D_RECT::*Edge>
void EdgeOf(sqlite3_context* context, int, sqlite3_value** arguments) {
  const D_RECT bounds = BoundsOf(BytesOf(arguments[0]));
  // Without a result set here, SQLite answers NULL.
  if (bounds.IsValid()) sqlite3_result_double(context, bounds.*Edge);
}

void WithSrs(sqlite3_context* context, int, sqlite3_value** arguments) {
  std::string blob(BytesOf(arguments[0]));
  if (blob.size() < kHeaderSize) return sqlite3_result_value(context, arguments[0]);

  std::string id = ToBytes(int32_t{sqlite3_value_int(arguments[1])});
  // The number has to follow the header's byte order: 4326 is E6 10 00 00 in a little-endian blob
  // and 00 00 10 E6 in a big-endian one.
  if (!(FlagsOf(blob) & kLittleEndian)) std::ranges::reverse(id);
  blob.replace(kSrsOffset, id.size(), id);
  sqlite3_result_blob64(context, blob.data(), blob.size(), SQLITE_TRANSIENT);
}

void Single(sqlite3_context* context, int, sqlite3_value** arguments) {
  if (sqlite3_value_type(arguments[0]) != SQLITE_FLOAT) return sqlite3_result_value(context, arguments[0]);
  sqlite3_result_double(context, RoundToSingle(sqlite3_value_double(arguments[0])));
}

}  // namespace

void WriteGeometryBlob(const CGeomBase& geometry, int32_t srs_id, WkbForm form, Writer& writer) {
  const D_RECT bounds = geometry.CalRect();
  // A single point has a range without width or height and gets no envelope, while a level line
  // still does.
  const bool with_envelope = bounds.Width() > 0 || bounds.Height() > 0;

  writer.Bytes(kMagicAndVersion);
  writer(static_cast<uint8_t>(kLittleEndian | (with_envelope ? kPlaneEnvelope : 0)), srs_id);
  if (with_envelope) writer(bounds.xmin, bounds.xmax, bounds.ymin, bounds.ymax);
  WriteWkb(geometry, writer, form);
}

bool IsMarkedEmpty(std::string_view blob) { return blob.size() >= kHeaderSize && (FlagsOf(blob) & kEmptyGeometry); }

std::string_view WkbOf(std::string_view blob) {
  if (blob.size() < kHeaderSize || !blob.starts_with(kMagicAndVersion) || IsMarkedEmpty(blob)) return {};

  // With flags 0x03 the envelope code is 1, so the WKB starts at 8 + 32 = 40; with 0x01 it starts
  // at 8. The cut to the blob's size keeps `substr` from throwing on a truncated one.
  const size_t start = kHeaderSize + kEnvelopeSizes[(FlagsOf(blob) & kEnvelopeMask) >> 1];
  return blob.substr(std::min(start, blob.size()));
}

uint32_t WkbTypeOf(std::string_view wkb) {
  constexpr uint32_t kDimensionStep = 1000;
  constexpr uint32_t kWithoutFlags = 0xFFFF;

  Reader reader(wkb);
  const bool little_endian = reader.Read<uint8_t>() != 0;
  const auto type = reader.Read<uint32_t>();
  // Removes both ways of marking further dimensions: 1003 and 0x80000003 each become 3, a polygon.
  return ((little_endian ? type : __builtin_bswap32(type)) & kWithoutFlags) % kDimensionStep;
}

void RegisterSqlFunctions(Connection& connection) {
  constexpr struct {
    const char* name;
    int arguments;
    void (*body)(sqlite3_context*, int, sqlite3_value**);
  } kFunctions[] = {
      {"ST_IsEmpty", 1, IsEmpty},
      {"ST_MinX", 1, EdgeOf<&D_RECT::xmin>},
      {"ST_MaxX", 1, EdgeOf<&D_RECT::xmax>},
      {"ST_MinY", 1, EdgeOf<&D_RECT::ymin>},
      {"ST_MaxY", 1, EdgeOf<&D_RECT::ymax>},
      {"lumbra_with_srs", 2, WithSrs},
      {"lumbra_single", 1, Single},
  };
  for (const auto& function : kFunctions) {
    // Functions belong to one connection, so each needs its own registration. The innocuous flag
    // lets triggers and views in the file call them even where SQLite is set to distrust the
    // schema.
    sqlite3_create_function(connection.handle(), function.name, function.arguments,
                            SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr, function.body, nullptr,
                            nullptr);
  }
}

}  // namespace lumbra::geodb
