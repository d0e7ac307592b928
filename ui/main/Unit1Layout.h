#pragma once

class TForm1;

// Creates every control of the window below the menu bar, each owned by its
// parent and stored in its member of `form`, with its name, its place, its
// initial text and what a screen reader announces for it; in an order whose
// focus chain is the window's tab order. Sets no handler.
void CreateControls(TForm1& form);
