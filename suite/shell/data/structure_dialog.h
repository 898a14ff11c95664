#pragma once

namespace lumbra {

class CStoredCls;

/// Lets the user add, remove and change the fields of a class. Answers whether they changed.
bool _uiEditAttStru(CStoredCls* cls, bool read_only);

}  // namespace lumbra
