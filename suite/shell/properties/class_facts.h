#pragma once

#include <string>
#include <vector>

namespace lumbra {

class CStoredCls;

struct ClassFact {
  std::string name;
  std::string value;
};

/// What the database knows of an open class, for people to read. What it does not know is left out.
std::vector<ClassFact> FactsOf(CStoredCls& cls);

}  // namespace lumbra
