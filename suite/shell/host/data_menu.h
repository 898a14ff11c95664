#pragma once

namespace lumbra {

class MainWindow;

/// The desktop's own way to data that the library's commands do not reach: 数据, which opens a project of the pool and
/// adds an older-format file under any name.
void AddDataMenu(MainWindow& window);

}  // namespace lumbra
