/*
 * Describes five writes, each with its preparation, the write of state 0 or 1, and a reader that
 * tells which state is stored. The parts of one entry share no open objects, only names and what
 * lies on disk, so a reader sees what a write left there and not what it had in memory. Building
 * the list touches no file: paths are worked out when the functions run, so the list can be made
 * before a site is open.
 */
#include "tests/support/guarded_writes.h"

#include "common/data/classes/data_class.h"
#include "common/data/copy/class_copy.h"
#include "common/utility/pending_operations.h"
#include "platform/framework/data_center.h"
#include "platform/geometry/transform_parameters.h"
#include "platform/object/text.h"
#include "platform/os/files.h"
#include "platform/os/site.h"
#include "platform/os/xml.h"
#include "plugin/shell/templates/data_template.h"
#include "suite/project/project_library.h"
#include "tests/support/sample_database.h"

namespace lumbra {
namespace {

/// The project holds five groups, and one more in state 1.
GuardedWrite ProjectSave() {
  // The project goes at the end of the return statement and the data center after it, so `use`
  // must return a plain value and nothing that points into the project.
  const auto with_project = [](const auto& use) {
    CDataCenter center;
    return use(CXCreateQelData(&center).get());
  };
  const auto file = [] { return (ProjectFolder() / "a.qelproj").string(); };
  return {
      "saving a project",
      [] {},
      [=](int state) {
        return with_project([&](CQelProject* project) {
          CXCreateProject(project);
          for (int group = 0; group < 5 + state; ++group) CXAppendGroup(project, kProjectRootPath);
          return CXSaveProjectAs(project, file());
        });
      },
      [=] {
        return with_project([&](CQelProject* project) {
          // Five groups give state 0 and six give state 1; a project that does not open gives no
          // state.
          return CXOpenProject(project, file()) ? std::optional(CXGetItemCount(project) - 5) : std::nullopt;
        });
      },
  };
}

/// The two states hold different classes, so a description beside the other's archive would come up empty.
GuardedWrite TemplateSave() {
  const auto file = [] { return SiteFolder() / "template" / kTemplateDescriptionFile; };
  return {
      "saving a template",
      [=] {
        EnsureFolder(file().parent_path());
        SampleDatabase();
      },
      [=](int state) {
        CQelDataTmpl edited;
        // The result is not looked at, since there may be no template before the first write.
        edited.Load(file());
        edited.OpenData();
        edited.name.value = "water";
        // Marks the items of the earlier state before the new one is added. In the other order the
        // new item would be marked too, and the reader, which insists on exactly one item, would
        // find no state.
        for (const auto& item : edited.items) item->removed = true;
        edited.AddItemFromUrl(state ? "GDBP://KorvelLocal/City/sfcls/Blocks" : "GDBP://KorvelLocal/City/ocls/Owners");
        return edited.Save(file());
      },
      [=]() -> std::optional<int> {
        CQelDataTmpl loaded;
        loaded.Load(file());
        if (!loaded.OpenData() || loaded.items.size() != 1) return std::nullopt;
        // The comparison becomes the state: Blocks is 1 and another class is 0. The check of the
        // size above also makes begin() valid.
        return (*loaded.items.begin())->class_name.value == "Blocks";
      },
  };
}

/// The class has 2000 points, and one more in state 1.
GuardedWrite ClassCopy() {
  return {
      "copying a class",
      [] {
        // Both sources exist before any write, so a write has only the copying to do.
        for (const int state : {0, 1}) {
          const CGDataBase database = CreateLocalDatabase("From" + std::to_string(state));
          CSFeatureCls points;
          points.Create(&database, {"Points", SimpleGeometry::kPoint});
          Transaction transaction(&database);
          for (int index = 0; index < 2000 + state; ++index)
            points.pnt_Append(CPoints({index * 1.0, 0}), nullptr, nullptr);
          // ASSERT_TRUE returns from the function it stands in, here the lambda, which therefore
          // must return void.
          ASSERT_TRUE(transaction.Commit());
        }
      },
      [](int state) {
        return CSCopyUrlToUrl("GDBP://KorvelLocal/From" + std::to_string(state) + "/sfcls/Points",
                              "GDBP://KorvelLocal/To/sfcls/Points") > 0;
      },
      []() -> std::optional<int> {
        CGDataBase database;
        if (!database.Open(nullptr, "To")) return std::nullopt;
        const auto points = OpenClass(&database, database.xcls_IsExist(SpaceKind::kSimpleFeatureClass, "Points"));
        // The points lie at y = 0 with x from 0 to at most 2000, so this rectangle holds them all
        // with room to spare.
        const D_RECT everywhere{-1, -1, 1e4, 1};
        CObjectSet indexed;
        // A copy counts as whole only when selecting by rectangle finds as many objects as the
        // class says it has. Then 2000 objects mean state 0 and 2001 mean state 1.
        if (!points || !points->RectSelect(&everywhere, &indexed) || indexed.GetObjCount() != points->GetObjCount()) {
          return std::nullopt;
        }
        return points->GetObjCount() - 2000;
      },
  };
}

/// The class has 2000 points on the line y = state.
GuardedWrite ClassMove() {
  // Callers declare the database before the class, so the class is destroyed while its database
  // still exists.
  const auto open = [](CGDataBase& database, CQelDataCls& points) {
    return database.Open(nullptr, "Moving") && points.OpenByName(&database, SpaceKind::kSimpleFeatureClass, "Points");
  };
  return {
      "moving a class",
      [] {
        const CGDataBase database = CreateLocalDatabase("Moving");
        CSFeatureCls points;
        points.Create(&database, {"Points", SimpleGeometry::kPoint});
        Transaction transaction(&database);
        for (int index = 0; index < 2000; ++index) points.pnt_Append(CPoints({index * 1.0, 0}), nullptr, nullptr);
        ASSERT_TRUE(transaction.Commit());
      },
      [=](int state) {
        CGDataBase database;
        CQelDataCls points;
        D_RECT range;
        if (!open(database, points) || !points.GetRange(&range)) return false;
        // The shift is taken from where the points are now: from y = 1 to state 0 it is -1, and
        // writing the state already stored shifts by 0. Writes may thus come in any order.
        const CTRAN_PAR move{.steps = {CTRAN_PAR::kTranslate}, .dy = state - range.ymin};
        return points.Transform(&move, false);
      },
      [=]() -> std::optional<int> {
        CGDataBase database;
        CQelDataCls points;
        D_RECT range;
        // Different lowest and highest y mean that some points moved and others did not, which is
        // neither state.
        if (!open(database, points) || !points.GetRange(&range) || range.ymin != range.ymax) return std::nullopt;
        // The band reaches half a unit to each side. For points at y = 1 it spans 0.5 to 1.5, so a
        // selection that still places some at y = 0 finds fewer than 2000 and the state is
        // refused.
        const D_RECT line{-1, range.ymin - 0.5, 1e4, range.ymin + 0.5};
        CObjectSet indexed;
        auto* const cls = static_cast<CSFeatureCls*>(points.GetInnerCls());
        if (!cls->RectSelect(&line, &indexed) || indexed.GetObjCount() != 2000) return std::nullopt;
        return static_cast<int>(range.ymin);
      },
  };
}

/// One path stays pending throughout, and another is pending in state 1.
GuardedWrite PendingOperations() {
  const auto staying = [] { return (TemporaryFolder() / "a").string(); };
  const auto coming_and_going = [] { return (TemporaryFolder() / "b").string(); };
  return {
      "writing pending operations",
      [=] { CTPendRemovePath(staying(), /*try_now=*/false); },
      [=](int state) {
        return state ? CTPendRemovePath(coming_and_going(), false) : CTCancelRemovePath(coming_and_going());
      },
      [=]() -> std::optional<int> {
        CXMLDocment pending;
        if (!CQelPendingManager::OpenPendingFile(&pending)) return std::nullopt;
        const std::string bytes = pending.ToBytes();
        // The staying path is in both states, so a file that lost it is not whole. The two paths
        // differ in their last letter alone, so neither can be found inside the other.
        if (!Contains(bytes, staying())) return std::nullopt;
        return Contains(bytes, coming_and_going());
      },
  };
}

}  // namespace

std::vector<GuardedWrite> GuardedWrites() {
  return {ProjectSave(), TemplateSave(), ClassCopy(), ClassMove(), PendingOperations()};
}

std::string TestNameOf(const testing::TestParamInfo<GuardedWrite>& info) {
  std::string name;
  // GoogleTest takes only letters, digits and underscores in the names of parameterized tests, so
  // the spaces go and capitals mark the words.
  for (const std::string& word : Split(info.param.name, ' ')) name += ToUpper(word.substr(0, 1)) + word.substr(1);
  return name;
}

}  // namespace lumbra
