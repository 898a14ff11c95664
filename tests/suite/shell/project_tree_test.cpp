/*
 * Selects a layer in the project tree and compares single pixels of its row to tell a plain
 * highlight from one with a frame.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QTreeWidget>

#include "tests/support/desktop.h"
#include "tests/support/sample_database.h"

namespace lumbra {
namespace {

TEST(ProjectTreeTest, TheCurrentItemIsHighlightedWithoutAFrameThatLooksLikeARenameBox) {
  SampleDatabase data;
  Desktop desktop;
  desktop.Command("AppendItem", "", data.Url(data.pipes));
  desktop.window().show();
  desktop.Click("Pipes");
  Desktop::Settle();

  CQelDcTreeCtrl& tree = desktop.tree();
  QTreeWidgetItem* const item = tree.findItems("Pipes", Qt::MatchRecursive).value(0);
  ASSERT_TRUE(item);
  ASSERT_EQ(tree.currentItem(), item);
  const QRect cell = tree.visualItemRect(item);
  const QImage picture = tree.viewport()->grab().toImage();

  // The name's cell has the row's colour up to its edges.
  const QColor inside = picture.pixelColor(cell.right() - 40, cell.top() + 3);
  // QRect::bottom() is the last row inside the cell, so both lines test its outermost rows. A
  // frame would give them another colour than the row three pixels below the top.
  EXPECT_EQ(picture.pixelColor(cell.right() - 40, cell.top()), inside);
  EXPECT_EQ(picture.pixelColor(cell.right() - 40, cell.bottom()), inside);
}

}  // namespace
}  // namespace lumbra
