#pragma once

#include <cstdint>
#include <memory>

namespace lumbra {

class CClnTraceAnaly;
class CGeomNetCls;
class CQelProject;

// One trace analyser for each network of the loaded projects, for server plug-ins. The list belongs to the process, and
// its functions may be called from any thread. An analyser points at its project's class, so free them before a project
// closes.
extern "C" {

/// Adds an analyser for each network of the project that has none.
int AddTraceAnalyCacheObject(CQelProject* project);
/// Replaces them, whoever still uses them.
int UpdateTraceAnalyCacheObject(CQelProject* project);
/// Destroys all, whatever the argument.
int FreeTraceAnalyCacheObject(CQelProject* project);

/// Counts one more user. Null for a network without an analyser.
CClnTraceAnaly* GetTraceAnalyCacheObject(CGeomNetCls* network);
/// Clears its flags and barriers, and answers how many users are left.
int32_t ReleaseTraceAnalyCacheObject(CClnTraceAnaly* analyser);
}

/// Empties the list as `FreeTraceAnalyCacheObject` does, but the analysers last as long as what is returned, for the
/// requests that still use them. It must not outlive their projects.
std::shared_ptr<const void> RetireTraceAnalyCacheObjects();

}  // namespace lumbra
