#pragma once

#include <string>

namespace lumbra {

class CGeomNetCls;

/// Lets the user build a network of classes that they choose. Answers its URL; empty when they cancel.
std::string _CnShowCreateNetWizard();

/// Lets the user add the points and lines of a CAD class to the network.
void GVConvertCadToNetWizard(CGeomNetCls& network);

}  // namespace lumbra
