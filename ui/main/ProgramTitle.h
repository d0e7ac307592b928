#pragma once

// The program's name as the user sees it: the window's caption, the caption
// of every message box, the version box, the creator of a PDF and the message
// of a start without a display.
inline constexpr char ProgramTitle[] = "ゾメルカ";
