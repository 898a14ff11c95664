#pragma once

#include <map>

#include "platform/geodb/store/entry.h"
#include "platform/geodb/store/sqlite.h"

namespace lumbra::geodb {

/// One open database: its connection, its transactions, and its list of classes as the file now has it.
class Store {
 public:
  /// Gives a thread the same store for as long as it uses the file. Nothing is written.
  static std::shared_ptr<Store> Open(const std::filesystem::path& file);
  /// In an empty file, or without a path in none.
  static std::shared_ptr<Store> Create(const std::filesystem::path& file);

  explicit Store(const std::filesystem::path& file);

  Connection& connection() { return connection_; }
  /// Null for a file that other programs made.
  const Guid& guid() const { return guid_; }

  /// Takes notice of what other connections changed.
  void Refresh();

  // These see what `Refresh` last saw, and every change made here.
  std::shared_ptr<Entry> Find(int32_t id) const;
  std::shared_ptr<Entry> Find(int32_t kind, std::string_view name) const;
  std::vector<ClassInfo> List() const;

  /// Adds a dataset, or a class with the table that its kind needs. Answers its ID.
  int32_t Add(ClassInfo info, const CATT_STRU& structure = {});
  void Remove(int32_t id);
  /// Writes the entry's description, settings and field heads. Only within `Edit`.
  void Save(const Entry& entry);
  /// Looks at the entry's table again after its columns changed.
  void Redescribe(Entry& entry);

  void Begin();
  /// Rolls back when it fails.
  void Commit();
  void Rollback() noexcept;

  /// Runs `change`, all or nothing, and answers what it answers.
  template <class Change>
  auto Edit(Change change) {
    Begin();
    Undo undo{this};
    if constexpr (std::is_void_v<decltype(change())>) {
      change();
      std::exchange(undo.store, nullptr)->Commit();
    } else {
      auto answer = change();
      std::exchange(undo.store, nullptr)->Commit();
      return answer;
    }
  }

  /// For a change of one statement, which needs no savepoint of its own within a transaction.
  template <class Change>
  auto EditRow(Change change) {
    if (depth_ == 0) return Edit(change);
    RequireTransaction();
    return change();
  }

 private:
  struct Undo {
    ~Undo() {
      if (store) store->Rollback();
    }
    Store* store;
  };

  void Load();
  std::map<int32_t, Entry> ReadOwnEntries();
  void ReadForeignEntries(std::map<int32_t, Entry>& entries);
  void EnsureOwnTables();
  void CheckNew(const ClassInfo& info) const;
  void RequireTransaction() const;
  void WriteEditedContents();

  Connection connection_;
  Guid guid_;
  std::map<int32_t, std::shared_ptr<Entry>> entries_;  ///< Removed ones stay, since a rollback may bring them back.
  std::optional<int64_t> data_version_;
  int depth_ = 0;
};

/// Fails unless the database is open.
Store& StoreOf(const CGDataBase* database);

TIMESTAMPstruct Now();

}  // namespace lumbra::geodb
