#pragma once
// First start: when the user's data folder does not exist yet, it is created
// with a copy of the data folder bundled with the program (tables,
// catalogue, help page), the job an installer would otherwise do. An
// existing data folder is never touched.
#include <filesystem>

namespace revalor {

enum class FirstStartResult {
    AlreadyThere,    // the data folder existed; nothing was done
    Created,         // the data folder was created with the bundled files
    NoBundledFolder, // no bundled folder to copy; nothing was created
};

// Creates `dataFolder` as a copy of `bundledFolder` when `dataFolder` does
// not exist. The copy is made in a temporary folder beside it and renamed
// into place at the end, so an interrupted first start leaves no half-filled
// data folder behind (the next start copies again). Fails with "Não foi
// possível criar a pasta de dados <path>" when the folder cannot be made.
FirstStartResult ensureDataFolder(const std::filesystem::path& dataFolder,
                                  const std::filesystem::path& bundledFolder);

// The bundled data folder: "<program folder>/../share/revalor/data" for an
// installed program ("<program folder>\dados" on Windows); otherwise, for a program run from its build tree, the
// source tree's "data" folder. Empty when neither exists.
std::filesystem::path bundledDataFolder(const std::filesystem::path& programFolder);

}  // namespace revalor
