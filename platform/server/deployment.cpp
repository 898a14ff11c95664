/*
 * Reads the deployment file into an XML document, answers questions from it and adds maps to it.
 * `Read` has to come first: until then there is no root, so the queries find no maps and `AddMap`
 * fails. Results are built from the document at each call, while credentials and environment
 * variables are looked up only when the list is made. A failed `Read` leaves the document empty,
 * so no part of a bad file is served.
 */
#include "platform/server/deployment.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

#include "platform/object/text.h"
#include "platform/os/credentials.h"
#include "platform/os/files.h"
#include "platform/os/site.h"
#include "platform/server/plug_in.h"

namespace lumbra {
namespace {

constexpr std::string_view kRoot = "DeployMap";
constexpr std::string_view kMap = "Map";

std::filesystem::path DeploymentFile() { return _gbaGetConfPath() / "Deploy-Map.xml"; }

// The sources override each other in order. A credential that is found replaces the user as well
// as the password; if it is not found, the "user" attribute stands. The environment variable, when
// set, replaces only the password.
_DATA_DSN ReadLogin(CXMLNode element) {
  Credential login{element.Attribute("user").value_or("")};
  if (const auto name = element.Attribute("credential")) login = FindCredential(*name).value_or(login);
  if (const char* password = std::getenv(element.Attribute("passwordVariable").value_or("").c_str())) {
    login.password = password;
  }
  return {element.Attribute("source").value_or(""), login.user, login.password};
}

}  // namespace

bool CDeployMapConf::Read() {
  const std::filesystem::path file = DeploymentFile();
  // Asked once: a file that is written anew may be missing at one look and back at the next.
  found_ = IsFile(file);
  if (!found_) {
    // Gives `AddMap` a root to append to. Nothing is written until then.
    document_.CreateRoot(kRoot);
    return true;
  }
  // `Open` also succeeds for a file that is empty or has vanished since the check above, hence the
  // separate test for a root.
  if (!document_.Open(file)) return Fail(document_.error());
  // A file that is not a deployment would otherwise drop every map that was served.
  if (!document_.Root()) return Fail("文件是空的, 不是部署文件");
  if (const std::string root = document_.Root().Name(); root != kRoot)
    return Fail(fmt::format("根元素是 <{}>, 不是部署文件的 <{}>", root, kRoot));
  return true;
}

bool CDeployMapConf::Fail(std::string_view reason) {
  error_ = fmt::format("{}: {}", DeploymentFile().string(), reason);
  // Must come after the message is built, since `reason` may refer to the error text inside
  // `document_`.
  document_ = {};
  return false;
}

std::vector<CMapItem> CDeployMapConf::GetMapItemList() const {
  std::vector<CMapItem> items;
  for (const CXMLNode element : document_.Root().Children(kMap)) {
    CMapItem& item = items.emplace_back();
    item.name = element.Attribute("name").value_or("");
    // An absolute path replaces the site folder in this expression, so both forms that
    // `SiteRelativePath` stores are resolved.
    item.project = SiteFolder() / NativePath(element.Attribute("path").value_or(""));
    for (const CXMLNode login : element.Children("Login")) item.logins.push_back(ReadLogin(login));
  }
  return items;
}

bool CDeployMapConf::HasMap(std::string_view name) const {
  return std::ranges::any_of(document_.Root().Children(kMap), [&](CXMLNode element) {
    return EqualsNoCase(element.Attribute("name").value_or(""), name);
  });
}

// Does not look for a map of the same name; `HasMap` answers that beforehand.
bool CDeployMapConf::AddMap(std::string_view name, const std::filesystem::path& project) {
  CXMLNode root = document_.Root();
  root.SetText("");  // The old indentation would pile up.
  CXMLNode element = root.AppendChild(kMap);
  // A null element refuses its attributes, so the file is saved only when the new map is complete.
  return element.SetAttribute("name", name) && element.SetAttribute("path", SiteRelativePath(project).string()) &&
         document_.Save(DeploymentFile(), {.indented = true});
}

}  // namespace lumbra
