#pragma once

namespace lumbra {

class MainWindow;

/// The desktop's own menus about the tree's current layer, beside the library's: 限制显示, which restricts what the
/// layer shows for the time being, and 图层号, for the layer numbers of its older data.
void AddRestrictionMenu(MainWindow& window);
void AddLayerNumberMenu(MainWindow& window);
/// The desktop's own way to data that the library's commands do not reach: 数据, which opens a project of the pool and
/// adds an older-format file under any name.
void AddDataMenu(MainWindow& window);

}  // namespace lumbra
