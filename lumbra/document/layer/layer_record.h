#pragma once

#include <array>
#include <span>
#include <string>

#include "lumbra/document/interfaces/layer_state.h"
#include "platform/geometry/rect.h"
#include "platform/storage/archive.h"

namespace lumbra {

/// A GBK text field that writes back the very bytes it read, whatever follows the terminator, while its text is as
/// read.
struct KeptGbkField {
  std::string& text;
  std::span<char> stored;
};

template <size_t Width>
KeptGbkField KeptGbkText(const std::string& text, const std::array<char, Width>& stored) {
  return {const_cast<std::string&>(text), std::span(const_cast<std::array<char, Width>&>(stored))};
}

void Transfer(Reader& reader, KeptGbkField field);
void Transfer(Writer& writer, KeptGbkField field);

/// The record that opens every layer's stored block; 1080 bytes. A new one is all zero, but visible.
struct tag_LayerDispInfo {
  static constexpr size_t kNameWidth = 128;
  static constexpr size_t kServerWidth = 128;
  static constexpr size_t kLoginWidth = 128;
  static constexpr size_t kPasswordWidth = 64;

  std::array<char, 4> tag{};  ///< The block's format, such as "GL71".
  std::string name;
  std::string server;
  std::string login;
  std::string password;
  int32_t database_id = 0;
  int32_t class_id = 0;
  Guid database_guid;
  uint32_t reserved = 0;
  D_RECT bound{};
  D_RECT area_of_interest{};
  double max_scale = 0;
  double min_scale = 0;
  int32_t reference_id = 0;
  uint32_t state = kLayerVisible;

  /// Each layer class gives these bytes a meaning of its own, mostly starting with the data URL.
  std::array<char, 512> own_bytes{};

  /// The text fields as they were read.
  std::array<char, kNameWidth> stored_name{};
  std::array<char, kServerWidth> stored_server{};
  std::array<char, kLoginWidth> stored_login{};
  std::array<char, kPasswordWidth> stored_password{};
};

/// The first 568 bytes. A layer whose own bytes have fields describes its block as these, followed by those fields.
/// `password` stands in the place of the password.
template <class Archive, class PasswordField>
void TransferSharedFields(Archive& ar, tag_LayerDispInfo& info, PasswordField&& password) {
  ar(info.tag, KeptGbkText(info.name, info.stored_name));
  ar(KeptGbkText(info.server, info.stored_server), KeptGbkText(info.login, info.stored_login), password);
  ar(info.database_id, info.class_id, info.database_guid, info.reserved);
  ar(info.bound, info.area_of_interest, info.max_scale, info.min_scale, info.reference_id, info.state);
}

template <class Archive>
void Transfer(Archive& ar, tag_LayerDispInfo& info) {
  TransferSharedFields(ar, info, KeptGbkText(info.password, info.stored_password));
  ar(info.own_bytes);
}

/// The header of a group in its container; 1088 bytes.
struct tag_GroupLayerHead {
  tag_LayerDispInfo info;
  int8_t expanded = 0;
  std::array<char, 7> reserved{};
};

template <class Archive>
void Transfer(Archive& ar, tag_GroupLayerHead& head) {
  ar(head.info, head.expanded, head.reserved);
}

}  // namespace lumbra
