#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "lumbra/document/interfaces/class_layers.h"
#include "lumbra/document/layer/class_layer_base.h"
#include "lumbra/feature/shared/stored_password.h"
#include "platform/geodb/classes/stored_class.h"
#include "platform/geometry/spatial_reference.h"

namespace lumbra {

class CGDBServer;

/// How the layer classes differ in reaching their class.
struct ConnectionRules {
  int32_t class_kind = 0;
  /// Whether a record without a data URL may name another server than the local one.
  bool logs_in_anywhere = true;
  /// Whether `kTempDatabaseId` in the record names the temporary database.
  bool uses_temporary_database = true;
  /// Whether `ConnectData` does nothing unless it is given its out-pointer.
  bool connecting_needs_answer = false;
  /// The word of the catalogue's save flag, and whether that is read at each save instead of at each login.
  std::string_view catalog_word = "Ckecked";
  bool reads_catalog_at_save = false;
  /// How many GBK bytes of the database's name a URL composed for the class keeps.
  size_t composed_database_width = 32;
  /// Whether the record takes the ID of the database of a class that it opens by URL or adopts. Its GUID it always
  /// takes.
  bool takes_database_id = true;
  /// Whether an adopted class gives the record its name and identity also while the layer's own class is open.
  bool adopted_class_renames_open_layer = false;
  /// Whether opening by URL takes the data type from the property "DATATYPE".
  bool reads_data_type = true;
  /// Whether an adopted class is a class to work on before its owner opened it.
  bool adopted_class_counts_unopened = false;
};

/// A layer over one class: one that the caller opened and handed over, or else its own. It opens that when it first
/// needs it after `ConnectData`: in the temporary database, by its data URL, or by the login and the IDs of its record.
///
/// A cancelled login, and a URL that is not to be found again, end all attempts for good; only `put_URL` still opens.
class ConnectedLayer : public Implements<ClassLayerBase, IDataItem> {
 public:
  static constexpr size_t kUrlWidth = 260;

  HRESULT ConnectData(int16_t* connected) override;
  /// S_FALSE, and no change, for a class of another kind.
  HRESULT Attach_XClsHandle(CObjectSpace* opened_class) override;
  /// Also switches the layer numbers off, even while the layer's own class is open.
  HRESULT Detach_XClsHandle() override { return Attach_XClsHandle(nullptr); }

  HRESULT GetLayerBound(D_RECT* bound, int32_t* valid) override;
  HRESULT put_SpatialReference(int32_t reference_id) override;
  HRESULT GetSRS(MAP_SRSstruct* reference) override;
  /// Also becomes the class's stored scale, unless the layer is projected dynamically.
  HRESULT put_SymbolScale(double scale) override;

  /// Opens with the URL's login, and keeps the URL without it.
  HRESULT put_URL(std::string_view url) override;
  /// The kept URL, or one composed for the open class. It never holds a login.
  HRESULT get_URL(std::string* url) override;
  // Only a layer over a file keeps this value.
  HRESULT put_Modified(int32_t modified) override;
  HRESULT get_Modified(int32_t* modified) override;
  HRESULT Commit() override;

 protected:
  virtual ConnectionRules Rules() const = 0;

  /// The layer now works on this open class, or on none. Whatever points at the earlier one must let go of it.
  virtual void OnClassChanged(CStoredCls* cls) = 0;

  /// Whether a database that is found by its GUID has its present name written into the data URL.
  virtual bool FollowsRenamedDatabase() const { return true; }
  /// The server is connected, but the record names no class.
  virtual void OnLoginWithoutClass(const CGDBServer& /*server*/) {}
  /// What the password field of a loaded record means.
  virtual std::string DecodePassword(const PasswordField& field) const { return UnscramblePassword(field); }

  /// Gives the layer an own class that is not open yet. Null when it cannot be made.
  CStoredCls* CreateOwnClass();
  /// Opens the class when that is due. Answers whether the layer has one to work on.
  bool ConnectDataSource();
  /// Allows the connection and makes it.
  bool ConnectNow();

  /// The adopted class, else the own one; null unless it is open. Does not connect.
  CStoredCls* GetDataClass() const;
  template <class Class>
  Class* DataClassAs() const {
    return dynamic_cast<Class*>(GetDataClass());
  }
  /// The adopted class while it is open, else the own class once connecting opened it: what the class getters hand
  /// out. Connects.
  CStoredCls* OpenClassToHandOut();
  /// The body of `get_SFeatureClass` and its like.
  template <class Class>
  HRESULT GiveDataClass(Class** out) {
    return Give(out, out ? dynamic_cast<Class*>(OpenClassToHandOut()) : nullptr);
  }

  /// A `get_SymbolScale` that first takes the class's stored scale, unless the layer is projected dynamically.
  /// Connects.
  HRESULT GiveSymbolScaleOfClass(double* scale);

  /// Writes the layer's record after its size, without the password. `own_fields(archive)` describes what follows the
  /// fields that all layers share. Unless the user wants logins remembered, the layer forgets its password.
  template <class Description>
  bool WriteRecord(IStream& stream, Description own_fields);
  /// Reads a record of any size: fields that it does not reach stay, and a surplus is skipped. A stream that ends
  /// within it answers false and changes nothing, or with `keeps_what_arrived` the bytes that did arrive.
  template <class Description>
  bool ReadRecord(IStream& stream, Description own_fields, bool keeps_what_arrived = false);

  std::string url_;
  /// Which part of a file is shown, or the geometry of a class to be created.
  int8_t data_type_ = 0;
  /// The way from the document to the layer's file, as it was stored.
  std::string relative_path_;
  bool remembers_login_ = false;

 private:
  template <class Description>
  struct Record {
    tag_LayerDispInfo& info;
    Description own_fields;
    PasswordField password{};

    template <class Archive>
    friend void Transfer(Archive& ar, Record& record) {
      TransferSharedFields(ar, record.info, record.password);
      record.own_fields(ar);
    }
  };

  bool OpenTempData();
  bool OpenDataByUrl();
  bool OpenByLogin();
  bool LogIn(CGDBServer* server);
  bool OpenInRenamedDatabase(const CGDataBase& database);
  bool OpenById(const CGDataBase* database);

  void SetOwnClass(std::unique_ptr<CStoredCls> cls);
  void TakeIdentityOf(CStoredCls& cls);
  void TakeSymbolScaleOf(CStoredCls& cls);
  /// Its scale and the symbol library it names.
  void TakeSymbolsOf(CStoredCls& cls);
  void RegisterLogin() const;
  void ApplyPasswordRule();
  bool IsProjectedDynamically();

  std::unique_ptr<CStoredCls> own_class_;
  CStoredCls* adopted_class_ = nullptr;
  bool connect_pending_ = false;
  bool connect_failed_ = false;
  bool shows_file_ = false;
  int32_t file_modified_ = 0;
  MAP_SRSstruct reference_;
  /// The library that the class names, as the class was opened; nothing reads it, since our driver has one library.
  Guid symbol_library_;
};

template <class Description>
bool ConnectedLayer::WriteRecord(IStream& stream, Description own_fields) {
  ApplyPasswordRule();
  return WriteFields(stream, CountedText(ToBytes(Record<Description>{info_, own_fields})));
}

template <class Description>
bool ConnectedLayer::ReadRecord(IStream& stream, Description own_fields, bool keeps_what_arrived) {
  Reader reader(stream);
  const auto size = reader.Read<uint32_t>();
  if (!reader.ok()) return false;
  const std::string bytes = reader.Bytes(size);
  if (!reader.ok() && !keeps_what_arrived) return false;

  Record<Description> record{info_, own_fields};
  ReadOver(bytes, record);
  info_.password = DecodePassword(record.password);
  return reader.ok();
}

/// Replaces the texts that are given, cut to their fields.
void SetLoginTexts(tag_LayerDispInfo& info, OptionalText server, OptionalText login, OptionalText password);

/// The login accessors of a connected layer, for an interface that has them: `ILayerLogin` or `IFeatureLayer`.
template <class LoginInterface>
class LoginAccessors : public Implements<ConnectedLayer, LoginInterface> {
 public:
  HRESULT ConnectData(int16_t* connected) override { return ConnectedLayer::ConnectData(connected); }

  HRESULT get_DataSource(std::string* server) override { return Give(server, this->info_.server); }
  HRESULT put_DataSource(OptionalText server) override {
    SetLoginTexts(this->info_, server, {}, {});
    return S_OK;
  }

  HRESULT GetGDBLogInfo(std::string* server, int32_t* database_id, std::string* login, std::string* password,
                        int32_t* class_id) override {
    const tag_LayerDispInfo& info = this->info_;
    return Give(server, info.server) | Give(database_id, info.database_id) | Give(login, info.login) |
           Give(password, info.password) | Give(class_id, info.class_id);
  }
  HRESULT SetGDBLogInfo(OptionalText server, int32_t database_id, OptionalText login, OptionalText password,
                        int32_t class_id) override {
    SetLoginTexts(this->info_, server, login, password);
    this->info_.database_id = database_id;
    this->info_.class_id = class_id;
    return S_OK;
  }
};

}  // namespace lumbra
