#pragma once

// At the program's start, before the index opens: settles what a restore or a repair cut short left
// (TrabalhosInterrompidos) and tells the user each thing found; nothing when there was none.
void AvisaTrabalhosInterrompidos();
