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

namespace app {

/// The icons and their file names (assets/icons/NAME.svg).
enum class Icon {
    Info, Site, Layers, Samples, Spt, Results, Report, // the side list
    Open, Save, Run, AddRow, DeleteRows, Paste, Import, Export, Copy, Help, FolderOut, Undo, Redo
};

/// The file name of \p icon (without the folder), e.g. "layers.svg".
QString icon_file(Icon icon);

/// The colour every icon is drawn in unless asked otherwise (the dark accent).
inline constexpr QStringView ICON_INK = u"#10233F";

/**
 * \p icon drawn in \p colour at 16, 24, 32 and 48 pixels; a null icon when
 * its file is missing or cannot be drawn (no SVG support).
 */
QIcon icon(Icon icon, QStringView colour = ICON_INK);

} // namespace app
