#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace lumbra {

class CQelDataTmpl;

/// One sitting in which the user makes or changes a template. It ends with a successful `Save`, with `Cancel` or with
/// `Delete`. Whatever goes wrong is shown to the user here.
class TemplateEdit {
 public:
  struct Texts {
    std::string name;
    std::string alias;
    std::string type;
    std::string description;
    std::string wizard;
  };

  /// Opens the template's data. A template without a name is new, and will get a folder of its own in `root`.
  TemplateEdit(CQelDataTmpl& edited, const std::filesystem::path& root);

  bool is_new() const { return is_new_; }

  /// The classes are copied only by `Save`.
  void Import(const std::vector<std::string>& urls, bool structure_only);

  /// Refuses, and says nothing, while the name or the type is empty.
  bool Save(const Texts& texts);
  void Cancel();
  void Delete();

 private:
  bool Write();
  void WarnOfFailedImports() const;

  CQelDataTmpl& edited_;
  bool is_new_;
  std::filesystem::path root_;
};

}  // namespace lumbra
