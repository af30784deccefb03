/*
 * Declares Avisa, the warning call that the matching source defines.
 */
#pragma once

void Avisa();
