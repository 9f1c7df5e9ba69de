/**
 * \file icons.h
 * \brief The program's own icons: simple line drawings in
 *   assets/icons/NAME.svg, drawn in the colour asked for, so that no icon
 *   depends on an emoji or symbol font.
 */
#pragma once

#include <QIcon>
#include <QString>
#include <QStringView>

#include <filesystem>

namespace app {

/// The icons and their file names (assets/icons/NAME.svg).
enum class Icon {
    Info, Site, Layers, Samples, Spt, Results, Report, // the side list
    Open, Save, Run, AddRow, DeleteRows, Paste, Import, Export, Copy, Help, FolderOut, Undo, Redo
};

/// The file name of \p icon (without the folder), e.g. "layers.svg".
QString icon_file(Icon icon);

/// The sizes every icon is drawn at, in pixels.
inline constexpr int ICON_SIZES[] = {16, 24, 32, 48};

/**
 * The file name of an icon drawn beforehand at \p size pixels, for a build
 * without SVG support: assets/icons/png/NAME_SIZE.png, e.g. "layers_16.png",
 * \p name without ".svg".
 */
QString icon_png_name(QStringView name, int size);

/// The colour every icon is drawn in unless asked otherwise (the dark accent).
inline constexpr QStringView ICON_INK = u"#10233F";

/**
 * \p icon drawn in \p colour at ICON_SIZES: from its SVG where SVG images
 * can be read, else from the PNGs drawn beforehand (icon_png_name), whose
 * ink takes \p colour; a null icon when neither can be read.
 */
QIcon icon(Icon icon, QStringView colour = ICON_INK);

/**
 * The icon from its PNGs in \p folder alone (the route of a build without
 * SVG support, from assets/icons/png), \p colour replacing the ink while
 * each pixel keeps its coverage; a null icon when one is missing.
 */
QIcon icon_from_png(Icon icon, QStringView colour, const std::filesystem::path& folder);

} // namespace app
