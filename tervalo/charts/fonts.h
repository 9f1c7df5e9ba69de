/**
 * \file fonts.h
 * \brief Font files that travel with the program for the figures, so that
 *   a system without the figures' families (Windows) draws them alike.
 */
#pragma once

#include <filesystem>

namespace charts {

/**
 * Registers every TrueType file (*.ttf) in \p folder as an application
 * font; needs a QGuiApplication. Returns how many were registered; a
 * missing folder registers none (a system that has the families itself).
 */
int add_fonts(const std::filesystem::path& folder);

} // namespace charts
