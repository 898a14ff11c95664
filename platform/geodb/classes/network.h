#pragma once

#include "platform/geodb/classes/feature_classes.h"

namespace lumbra {

/// The part that a simple feature class plays in a network.
struct NetworkMember {
  int32_t class_id = 0;
  int32_t role = 0;  ///< Kept for the application.

  friend bool operator==(const NetworkMember&, const NetworkMember&) = default;
};

/// A geometric network: simple feature classes that connect, and a class of the nodes at which their lines ended when
/// the network was built.
class CGeomNetCls : public CStoredCls {
 public:
  CGeomNetCls() : CStoredCls(SpaceKind::kNetwork) {}

  /// Builds the network, anew when the name is taken, and opens it; answers its ID. Line ends within the tolerance
  /// share a node.
  int32_t Create(const CGDataBase* database, std::string_view name, double tolerance, int32_t dataset_id,
                 std::span<const NetworkMember> members);
  /// Finds the nodes anew, after lines were edited. All classes keep their IDs.
  bool RebuildNodes();
  void Close() override;

  /// The members that still exist, in order, then the node class. Each call gives the same objects until `Close`.
  std::vector<std::shared_ptr<CSFeatureCls>> GetAllSFeatureCls();
  /// The same without the node class.
  std::vector<std::shared_ptr<CSFeatureCls>> GetMemberSFeatureCls();
  /// The members as the network was built, whether or not their classes still open.
  std::vector<NetworkMember> GetMembers() const;
  int32_t GetTopoNodClsID() const;
  std::optional<NetworkMember> GetFCls(int32_t class_id) const;
  std::optional<double> GetTolerance() const;

 private:
  /// Null when the class does not open.
  std::shared_ptr<CSFeatureCls> OpenedMember(int32_t class_id);

  std::map<int32_t, std::shared_ptr<CSFeatureCls>> opened_;
};

}  // namespace lumbra
