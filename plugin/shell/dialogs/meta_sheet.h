#pragma once

namespace lumbra {

class CGDataBase;
class CObjectSpace;

/// Shows the pages that the registered providers have for a class of the database. Modal.
void ShowMetaSheet(CGDataBase& database, CObjectSpace* cls);

}  // namespace lumbra
