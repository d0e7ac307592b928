#pragma once

// The program's name as the user sees it: the window's caption, the caption
// of every message box, the version box and the creator of a PDF.
inline constexpr char ProgramTitle[] = "ゾメルカ";
