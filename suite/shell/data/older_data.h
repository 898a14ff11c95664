#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "lumbra/layers/legacy/file_analysis.h"
#include "suite/project/project_library.h"

// Older-format data that the desktop adds through the analysis: map projects, class backups, and data files under a
// name that no file layer takes. Their layers keep their classes in the temporary database, so the project reads the
// files again when it is opened and writes the edits back when it is saved.

namespace lumbra {

/// What the file's content is to the analysis; nothing for a file of no older format, and then `why`, when given,
/// says what reading it as a data file found.
std::optional<AnalyzeKind> AnalyzeKindOf(const std::filesystem::path& file, std::string* why = nullptr);

/// Makes the file's layers at the end of the group, and answers how many there are.
int AppendAnalyzedFile(CQelProject* project, std::string_view group, const std::filesystem::path& file,
                       AnalyzeKind kind);

/// Each layer that the analysis made gets a class made anew from its file. Says which files could not be read.
void ReadOlderData(CQelProject* project);
/// Writes every such layer back into its file. Says which files could not be written, each of them staying as it was,
/// and leaves the project modified then.
void WriteBackOlderData(CQelProject* project);

}  // namespace lumbra
