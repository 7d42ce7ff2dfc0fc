#pragma once

/*
    The interval tables of the note grid: key-match scales and chord shapes, in
    config::GridModel. Include this where both are needed.
*/
#include "core/ConfigGridModelHarmonic.h"
#include "core/ConfigGridModelScales.h"
