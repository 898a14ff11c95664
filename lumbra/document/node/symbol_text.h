#pragma once

#include <string>
#include <string_view>

// Symbol records as the text that nodes keep: "libID = 0;symID = 12;height = 2.5;...", one pair for each field.
//
// Parsing sets the fields that the text gives and leaves the others. A key is found anywhere in the text, also inside a
// longer word; a one-byte field whose value is no number becomes 0.

namespace lumbra {

struct LINSTYLE_INFOstruct;
struct PATTERN_INFOstruct;
struct PNTSYMBOL_INFOstruct;

std::string FormatPointInfo(const PNTSYMBOL_INFOstruct& symbol);
std::string FormatLineInfo(const LINSTYLE_INFOstruct& symbol);
std::string FormatRegionInfo(const PATTERN_INFOstruct& symbol);

void ParsePointInfo(std::string_view text, PNTSYMBOL_INFOstruct* symbol);
void ParseLineInfo(std::string_view text, LINSTYLE_INFOstruct* symbol);
void ParseRegionInfo(std::string_view text, PATTERN_INFOstruct* symbol);

}  // namespace lumbra
