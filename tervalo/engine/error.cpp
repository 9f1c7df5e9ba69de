/**
 * \file error.cpp
 * \brief engine::Error.
 */
#include "engine/error.h"

#include <utility>

namespace engine {

// Builds the engine's exception and grows its context from the inside out: each added frame goes
// to the front.
Error::Error(std::string kind, const std::string& message, std::string frame)
    : std::runtime_error(message), kind_(std::move(kind))
{
    if (!frame.empty())
        chain_.push_back(std::move(frame));
}

void Error::add_frame(std::string frame)
{
    chain_.insert(chain_.begin(), std::move(frame));
}

} // namespace engine
