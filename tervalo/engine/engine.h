/**
 * \file engine.h
 * \brief Umbrella header of the calculation engine.
 */
#pragma once

#include "engine/analysis.h"
#include "engine/consequences.h"
#include "engine/document.h"
#include "engine/error.h"
#include "engine/gradation.h"
#include "engine/hand_value.h"
#include "engine/input.h"
#include "engine/result_json.h"
#include "engine/site.h"
#include "engine/susceptibility.h"
#include "engine/triggering.h"
