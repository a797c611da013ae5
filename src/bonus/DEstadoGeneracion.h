#pragma once

// What the module's entries must know of a generation under way. Header-only, so the main form
// can set it without linking the entry unit.
namespace bonus {

// True while a generation runs; the main form sets it around the run. Meanwhile the module's
// window ignores close requests and the stop entry frees nothing: the run is on the stack of the
// user-interface thread, inside the form's own handler.
inline bool gBoGenerando = false;
// Set by a stop entry that arrived during a generation; the run stops after the contract at hand
// and clears it.
inline bool gBoCancelarGeneracion = false;

} // namespace bonus
