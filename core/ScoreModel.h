// The whole score model in one include: the grid and its cells, the row
// and per-bar tables, the per-score tables and the Settings array.
#pragma once

#include "core/RowInfo.h"
#include "core/ScoreCell.h"
#include "core/ScoreGrid.h"
#include "core/ScoreLimits.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "core/SettingsSet.h"
