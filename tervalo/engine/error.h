/**
 * \file error.h
 * \brief The one exception type of the engine, with a kind and a chain of context.
 *
 * The engine guards its arithmetic explicitly: a quantity that is undefined
 * (zero effective stress, zero cyclic stress ratio, a root of a negative
 * number, a result that is not finite) is thrown as an engine::Error rather
 * than passed on as NaN or infinity.
 *
 * Each layer of the analysis that catches an Error adds its own frame and
 * rethrows, so that the caller receives the whole path from the outside in,
 * for example
 *   chain() = {"analysis", "SPT test at 3.5 m", "NCEER method, M = 7.5"}
 * (the frame texts are Persian, see messages.h). what() is the Persian
 * message that names the cause and the depth.
 */
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

/// Failure of an analysis. Derives from std::runtime_error; what() is the
/// Persian message (UTF-8).
class Error : public std::runtime_error {
public:
    /**
     * \param kind short English kind name, one of the constants below.
     * \param message Persian message that names the cause and, where there is
     *   one, the depth.
     * \param frame innermost context frame; none when empty.
     */
    Error(std::string kind, const std::string& message, std::string frame = {});

    /// Short English kind name ("InvalidProject", "EffectiveStress", ...).
    const std::string& kind() const noexcept { return kind_; }

    /// Context frames, outermost first (analysis, SPT test, method).
    const std::vector<std::string>& chain() const noexcept { return chain_; }

    /// Puts \p frame in front of the chain (it becomes the outermost frame).
    void add_frame(std::string frame);

private:
    std::string kind_;
    std::vector<std::string> chain_;
};

/// Kind names carried by engine::Error.
inline constexpr const char* KIND_INVALID_PROJECT = "InvalidProject";
inline constexpr const char* KIND_EFFECTIVE_STRESS = "EffectiveStress";
inline constexpr const char* KIND_ZERO_CSR = "ZeroCSR";
inline constexpr const char* KIND_NEGATIVE_BLOW_COUNT = "NegativeBlowCount";
inline constexpr const char* KIND_NON_FINITE = "NonFinite";
inline constexpr const char* KIND_NO_MAGNITUDE = "NoMagnitude";

} // namespace engine
