/**
 * \file datadir.h
 * \brief Where the program's read-only data lie: the sample project and the
 *   assets folder.
 */
#pragma once

#include <filesystem>

namespace project {

/**
 * The data folder, found from the running executable's own location so that
 * it does not depend on the working directory: `<exe dir>/../share/tervalo`
 * when the program is installed (that folder holds sample_project.json),
 * otherwise the source tree's `tervalo/` folder recorded at build time.
 */
std::filesystem::path data_dir();

/// data_dir() / "sample_project.json".
std::filesystem::path sample_path();

/// data_dir() / "assets".
std::filesystem::path assets_dir();

} // namespace project
