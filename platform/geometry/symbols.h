/*
 * Defines four plain records for the look of points, lines, regions and annotations, and one way
 * to walk through their fields. An overload of `ForEachField` for each record hands a visitor the
 * key and a reference to every field, and `Transfer` passes those references on to an archive
 * without the keys. As fields travel one by one, padding in memory does not reach the stored
 * bytes. A new field has to be added to the struct and to its walk, and it changes the stored
 * size.
 */
#pragma once

#include <concepts>
#include <cstdint>
#include <type_traits>

// How an object looks. Sizes and pen widths are in map units at symbol scale 1, angles in degrees counter-clockwise,
// and colours are numbers of the colour library. A record's fields are listed once, by `ForEachField`, for its stored
// form, its text form and conditions over it.

namespace lumbra {

/// A point symbol; 52 bytes when stored.
struct PNTSYMBOL_INFOstruct {
  // Stored without gaps: 2 + 4 + 6 × 4 + 3 × 4 + 2 × 1 + 2 × 4 = 52. In memory, alignment usually
  // adds gaps after `libID` and `fillflg`, so the struct cannot be copied to storage as one block.
  int16_t libID = 0;
  int32_t symID = 0;
  float height = 0;
  float width = 0;
  float angle = 0;
  float outpenw0 = 0;
  float outpenw1 = 0;
  float outpenw2 = 0;
  int32_t outclr0 = 0;
  int32_t outclr1 = 0;
  int32_t outclr2 = 0;
  int8_t ovprnt = 0;
  int8_t fillflg = 0;
  float backexp = 0;
  int32_t backclr = 0;

  // Compares field by field, so padding does not count. A NaN in a float field makes a record
  // unequal even to itself.
  friend bool operator==(const PNTSYMBOL_INFOstruct&, const PNTSYMBOL_INFOstruct&) = default;
};

/// A line style; 43 bytes when stored.
struct LINSTYLE_INFOstruct {
  // 2 + 4 + 1 puts `outpenw0` at the odd offset 7 in the stored form; the whole is 7 + 6 × 4 + 4 ×
  // 1 + 2 × 4 = 43 bytes.
  int16_t libID = 0;
  int32_t linstyID = 0;
  int8_t ovprnt = 0;
  float outpenw0 = 0;
  float outpenw1 = 0;
  float outpenw2 = 0;
  int32_t outclr0 = 0;
  int32_t outclr1 = 0;
  int32_t outclr2 = 0;
  int8_t headtype = 0;
  int8_t jointype = 0;
  int8_t adjustflg = 0;
  int8_t makemethod = 0;
  float xscale = 0;
  float yscale = 0;

  friend bool operator==(const LINSTYLE_INFOstruct&, const LINSTYLE_INFOstruct&) = default;
};

/// A region's fill; 38 bytes when stored.
struct PATTERN_INFOstruct {
  // `fillmode` takes two bytes, unlike the one-byte flags around it, so `fillclr` starts at stored
  // offset 2 + 4 + 1 + 2 = 9.
  int16_t libID = 0;
  int32_t patID = 0;
  int8_t ovprnt = 0;
  int16_t fillmode = 0;
  int32_t fillclr = 0;
  int32_t endclr = 0;
  float pathei = 0;
  float patwid = 0;
  float ang = 0;
  int32_t patclr = 0;
  float outpenw = 0;
  int8_t fullpatflg = 0;

  friend bool operator==(const PATTERN_INFOstruct&, const PATTERN_INFOstruct&) = default;
};

/// How an annotation's text is set; 48 bytes when stored.
struct ANN_STR_INFO {
  // Here `libID` is the seventh field, not the first as in the other records, so it must be found
  // by key or name and not by position.
  float height = 0;
  float width = 0;  ///< Of a full-width character.
  float space = 0;  ///< Between characters.
  float font_angle = 0;
  float angle = 0;
  int16_t font = 0;
  int16_t libID = 0;
  int8_t chinese_font = 0;
  int8_t vertical = 0;
  int32_t color = 0;
  int8_t font_style = 0;
  int8_t ovprnt = 0;
  float backexp = 0;
  int32_t backclr = 0;
  float offset_x = 0;
  float offset_y = 0;

  friend bool operator==(const ANN_STR_INFO&, const ANN_STR_INFO&) = default;
};

// Accepts exactly this record, const or not, and no derived type. One walk can thus serve both
// reading into a record and writing from a const one.
template <class T, class Record>
concept MaybeConst = std::same_as<std::remove_const_t<T>, Record>;

// Each calls `visit(key, field)` for every field, in stored order.

void ForEachField(MaybeConst<PNTSYMBOL_INFOstruct> auto& record, auto visit) {
  // The visitor meets fields of several types, so it has to be generic. It is taken by value:
  // results must be kept through references, as a counter inside it would be lost with the copy.
  visit("libID", record.libID);
  visit("symID", record.symID);
  visit("height", record.height);
  visit("width", record.width);
  visit("angle", record.angle);
  visit("outpenw0", record.outpenw0);
  visit("outpenw1", record.outpenw1);
  visit("outpenw2", record.outpenw2);
  visit("outclr0", record.outclr0);
  visit("outclr1", record.outclr1);
  visit("outclr2", record.outclr2);
  visit("ovprnt", record.ovprnt);
  visit("fillflg", record.fillflg);
  visit("backexp", record.backexp);
  visit("backclr", record.backclr);
}

void ForEachField(MaybeConst<LINSTYLE_INFOstruct> auto& record, auto visit) {
  visit("libID", record.libID);
  visit("linstyID", record.linstyID);
  visit("ovprnt", record.ovprnt);
  visit("outpenw0", record.outpenw0);
  visit("outpenw1", record.outpenw1);
  visit("outpenw2", record.outpenw2);
  visit("outclr0", record.outclr0);
  visit("outclr1", record.outclr1);
  visit("outclr2", record.outclr2);
  visit("headtype", record.headtype);
  visit("jointype", record.jointype);
  visit("adjustflg", record.adjustflg);
  visit("makemethod", record.makemethod);
  visit("xscale", record.xscale);
  visit("yscale", record.yscale);
}

void ForEachField(MaybeConst<PATTERN_INFOstruct> auto& record, auto visit) {
  visit("libID", record.libID);
  visit("patID", record.patID);
  visit("ovprnt", record.ovprnt);
  visit("fillmode", record.fillmode);
  visit("fillclr", record.fillclr);
  visit("endclr", record.endclr);
  visit("pathei", record.pathei);
  visit("patwid", record.patwid);
  visit("ang", record.ang);
  visit("patclr", record.patclr);
  visit("outpenw", record.outpenw);
  visit("fullpatflg", record.fullpatflg);
}

void ForEachField(MaybeConst<ANN_STR_INFO> auto& record, auto visit) {
  visit("height", record.height);
  visit("width", record.width);
  visit("space", record.space);
  visit("font_angle", record.font_angle);
  visit("angle", record.angle);
  visit("font", record.font);
  visit("libID", record.libID);
  visit("chinese_font", record.chinese_font);
  visit("vertical", record.vertical);
  visit("color", record.color);
  visit("font_style", record.font_style);
  visit("ovprnt", record.ovprnt);
  visit("backexp", record.backexp);
  visit("backclr", record.backclr);
  visit("offset_x", record.offset_x);
  visit("offset_y", record.offset_y);
}

// Limits the `Transfer` below to these four records. Without it the template would accept every
// type and compete with the `Transfer` overloads of others.
template <class T>
concept SymbolRecord = MaybeConst<T, PNTSYMBOL_INFOstruct> || MaybeConst<T, LINSTYLE_INFOstruct> ||
    MaybeConst<T, PATTERN_INFOstruct> || MaybeConst<T, ANN_STR_INFO>;

template <class Archive, SymbolRecord Record>
void Transfer(Archive& ar, Record& record) {
  // The archive sets the direction: a reader fills the field through the reference, a writer takes
  // its value.
  ForEachField(record, [&](const char*, auto& field) { ar(field); });
}

}  // namespace lumbra
