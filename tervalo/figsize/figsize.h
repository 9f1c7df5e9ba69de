/// \file figsize.h
/// \brief The report figures' sizes: how large each figure is laid out and
///   how wide the report places it on the page.  The figures size their
///   texts for the placed width (a text must read at least 7 pt on the
///   page) and the report's chapters place the figures at it, so both read
///   these numbers from here.  Plain constants, needing nothing else.
#pragma once

namespace figsize {

/// Logical pixels per inch of a figure's layout.
inline constexpr double LAYOUT_DPI = 100.0;

/// A figure's layout size, logical pixels.
struct LayoutSize {
    int width;
    int height;
};

/// The factor-of-safety profile: 12.5 in × 6.6 in.
inline constexpr LayoutSize FS{1250, 660};
/// Settlement with depth: 7.5 in × 6.6 in (the height of the
/// factor-of-safety profile, so that the two stand side by side at one scale).
inline constexpr LayoutSize SETTLEMENT{750, 660};
/// The gradation figure with one panel (9.5 in × 5.8 in) and with two
/// panels (13 in × 5.8 in).
inline constexpr LayoutSize GRADATION_ONE{950, 580};
inline constexpr LayoutSize GRADATION_TWO{1300, 580};

/// The cross-section through a site's boreholes: 12.5 in × 8 in.
inline constexpr LayoutSize SECTION{1250, 800};

/// Widths at which the report places the figures, cm.
inline constexpr double FS_PLACED_CM = 17.0;
inline constexpr double SETTLEMENT_PLACED_CM = 13.0;
inline constexpr double GRADATION_PLACED_CM = 16.0;
inline constexpr double SECTION_PLACED_CM = 17.0;

}  // namespace figsize
